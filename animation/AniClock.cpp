#include "animation/AniClock.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string_view>

#include "platform/qt/UnitTexts.h"

std::string ClockFormatOf(int UnitIndex) {
    const TTimeUnit* Unit = TimeUnitAt(UnitIndex);
    if (!Unit) return {};
    // The unit's word in the user's language; the format is given to snprintf, so a translation
    // is taken only with the number as in English and no other conversion.
    const std::string English = Unit->ClockFormat;
    const std::string Shown = TimeUnitText(Unit->ClockFormat).toStdString();
    const std::size_t Number = English.find('f') + 1;
    const bool Sound = Shown.compare(0, Number, English, 0, Number) == 0 &&
                       Shown.find('%', Number) == std::string::npos;
    return Sound ? Shown : English;
}

std::string ClockText(const std::string& Format, double Seconds, std::int32_t UnitSeconds,
                      const TFormatSettings& Settings) {
    if (Format.empty()) return {};
    const double Value = UnitSeconds != 0 ? Seconds / UnitSeconds : Seconds;
    // The formats come from the table above only; one number each.
    char Buffer[64];
    const int Length = std::snprintf(Buffer, sizeof Buffer, Format.c_str(), Value);
    if (Length < 0) return {};
    std::string Text;
    if (static_cast<std::size_t>(Length) < sizeof Buffer) {
        Text.assign(Buffer, static_cast<std::size_t>(Length));
    } else {
        Text.assign(static_cast<std::size_t>(Length) + 1, '\0');
        std::snprintf(Text.data(), Text.size(), Format.c_str(), Value);
        Text.resize(static_cast<std::size_t>(Length));
    }
    // The C library writes the point of the process locale, which the toolkit sets from the
    // environment; the clock shows the separator of the regional settings the program uses.
    const std::string_view Point = std::localeconv()->decimal_point;
    if (const std::size_t At = Text.find(Point); !Point.empty() && At != std::string::npos)
        Text.replace(At, Point.size(), Settings.DecimalSeparator);
    return Text;
}

double CompressionOf(int Position) {
    double Compression = 1;
    for (int I = 1; I < Position; ++I) Compression *= 10;
    return Compression;
}

std::string CompressionText(double Compression) {
    char Buffer[32];
    std::snprintf(Buffer, sizeof Buffer, "%.15g", Compression);
    return Buffer;
}

TAniSeams TAniSeams::Real() {
    TAniSeams Seams;
    // A steady clock: a change of the system time or daylight saving must not make the display
    // clock jump.
    Seams.NowMs = [] {
        using namespace std::chrono;
        return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
    };
    Seams.SleepMs = [](int Ms) { QThread::msleep(static_cast<unsigned long>(Ms)); };
    Seams.ProcessMessages = [] { QCoreApplication::processEvents(); };
    return Seams;
}
