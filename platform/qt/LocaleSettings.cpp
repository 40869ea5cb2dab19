/*
 * Builds the number and time separators from a QLocale; the time separator has to be cut out of
 * the locale's long time format.
 */
#include "platform/qt/LocaleSettings.h"

#include <QRegularExpression>

TFormatSettings FormatSettingsOf(const QLocale& Locale) {
    TFormatSettings Settings;
    Settings.DecimalSeparator = Locale.decimalPoint().toStdString();
    Settings.ThousandSeparator = Locale.groupSeparator().toStdString();
    // The separator is what stands between the hours and the minutes of the long time format.
    const QString Format = Locale.timeFormat(QLocale::LongFormat);
    const qsizetype Hours = Format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    if (Hours >= 0) {
        qsizetype At = Hours;
        while (At < Format.size() && (Format[At] == 'h' || Format[At] == 'H')) ++At;
        qsizetype End = At;
        while (End < Format.size() && Format[End] != 'm') ++End;
        // In "HH:mm:ss" At stops at 2 and End at 3, which gives ":". Without hours, minutes or
        // anything between them, TimeSeparator keeps its default.
        if (End < Format.size() && End > At)
            Settings.TimeSeparator = Format.mid(At, End - At).toStdString();
    }
    return Settings;
}
