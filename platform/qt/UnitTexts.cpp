#include "platform/qt/UnitTexts.h"

#include <QCoreApplication>

namespace {

// The clock formats of engine/TimeUnits.h, listed here so that the translation tools find them
// (the engine knows nothing of the toolkit).
[[maybe_unused]] const char* const UnitTexts[] = {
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
