#include "platform/qt/UnitTexts.h"

#include <QCoreApplication>

namespace {

// The texts of engine/TimeUnits.h, listed here so that the translation tools find them (the
// engine knows nothing of the toolkit).
[[maybe_unused]] const char* const UnitTexts[] = {
    QT_TRANSLATE_NOOP("TimeUnit", "24 hour days"),
    QT_TRANSLATE_NOOP("TimeUnit", "8 hour days"),
    QT_TRANSLATE_NOOP("TimeUnit", "Hours"),
    QT_TRANSLATE_NOOP("TimeUnit", "Minutes"),
    QT_TRANSLATE_NOOP("TimeUnit", "Seconds"),
    QT_TRANSLATE_NOOP("TimeUnit", "days"),
    QT_TRANSLATE_NOOP("TimeUnit", "8-hour days"),
    QT_TRANSLATE_NOOP("TimeUnit", "hours"),
    QT_TRANSLATE_NOOP("TimeUnit", "minutes"),
    QT_TRANSLATE_NOOP("TimeUnit", "seconds"),
    QT_TRANSLATE_NOOP("TimeUnit", "time units"),
    QT_TRANSLATE_NOOP("TimeUnit", "%7.3f  24-hour days"),
    QT_TRANSLATE_NOOP("TimeUnit", "%7.3f  8-hour workdays"),
    QT_TRANSLATE_NOOP("TimeUnit", "%7.3f  hours"),
    QT_TRANSLATE_NOOP("TimeUnit", "%7.2f  minutes"),
    QT_TRANSLATE_NOOP("TimeUnit", "%7.0f  seconds"),
};

}  // namespace

QString TimeUnitText(const char* English) {
    return QCoreApplication::translate("TimeUnit", English);
}
