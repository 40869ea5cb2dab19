#include "animation/AniClock.h"

#include <QCoreApplication>
#include <QThread>
#include <array>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <string_view>

namespace {

struct TUnitClock {
    std::int32_t Seconds;
    const char* Format;
};

constexpr std::array<TUnitClock, 5> UnitClocks{{
    {86400, "%7.3f  24-hour days"},
    {28800, "%7.3f  8-hour workdays"},
    {3600, "%7.3f  hours"},
    {60, "%7.2f  minutes"},
    {1, "%7.0f  seconds"},
}};

}  // namespace

std::string ClockFormatOf(int UnitIndex) {
    if (UnitIndex < 0 || UnitIndex >= static_cast<int>(UnitClocks.size())) return {};
    return UnitClocks[static_cast<std::size_t>(UnitIndex)].Format;
}

int UnitIndexOf(std::int32_t UnitSeconds) {
    for (std::size_t I = 0; I < UnitClocks.size(); ++I)
        if (UnitClocks[I].Seconds == UnitSeconds) return static_cast<int>(I);
    return -1;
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
