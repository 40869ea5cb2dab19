#include "staffing/SweepValues.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace {

std::string Trimmed(std::string_view Text) {
    const std::size_t From = Text.find_first_not_of(" \t");
    if (From == std::string_view::npos) return {};
    const std::size_t To = Text.find_last_not_of(" \t");
    return std::string(Text.substr(From, To - From + 1));
}

bool ReadNumber(const std::string& Text, double& Value) {
    const char* End = Text.data() + Text.size();
    const auto [Stop, Error] = std::from_chars(Text.data(), End, Value);
    return !Text.empty() && Error == std::errc() && Stop == End && std::isfinite(Value);
}

// The shortest text that reads back as Value.
std::string NumberText(double Value) {
    if (Value == 0) Value = 0;  // no "-0"
    char Buffer[64];
    const auto End = std::to_chars(Buffer, Buffer + sizeof Buffer, Value).ptr;
    return std::string(Buffer, End);
}

[[noreturn]] void Refuse(std::string_view Text, const std::string& Why) {
    throw std::invalid_argument("the values '" + std::string(Text) + "' " + Why);
}

}  // namespace

std::vector<std::string> ParseSweepValues(std::string_view Text, std::size_t Most) {
    std::vector<std::string> Values;
    auto Add = [&](std::string Value) {
        if (Values.size() == Most)
            Refuse(Text, "are more than " + std::to_string(Most) + "; sweep fewer at once.");
        Values.push_back(std::move(Value));
    };
    // Each item apart by commas is a range only when it is one exactly, of numbers: a value of
    // the case may hold ':' or '..' itself (a profile "0:0;8:1;17:0").
    auto Item = [&](const std::string& Value) {
        if (const std::size_t Dots = Value.find(".."); Dots != std::string::npos) {
            double From = 0, To = 0;
            if (ReadNumber(Trimmed(Value.substr(0, Dots)), From) &&
                ReadNumber(Trimmed(Value.substr(Dots + 2)), To)) {
                if (From != std::floor(From) || To != std::floor(To) || To < From)
                    Refuse(Text, "are not a range of whole numbers such as 3..12.");
                if (To - From >= static_cast<double>(Most))
                    Refuse(Text,
                           "are more than " + std::to_string(Most) + "; sweep fewer at once.");
                for (double V = From; V <= To; ++V) Add(NumberText(V));
                return;
            }
        }
        std::vector<std::string> Parts;
        std::size_t Start = 0;
        for (std::size_t Colon; (Colon = Value.find(':', Start)) != std::string::npos;
             Start = Colon + 1)
            Parts.push_back(Trimmed(std::string_view(Value).substr(Start, Colon - Start)));
        Parts.push_back(Trimmed(std::string_view(Value).substr(Start)));
        double From = 0, To = 0, Step = 0;
        if (Parts.size() == 3 && ReadNumber(Parts[0], From) && ReadNumber(Parts[1], To) &&
            ReadNumber(Parts[2], Step)) {
            if (!(Step > 0) || To < From)
                Refuse(Text,
                       "are not FROM:TO:STEP with a step greater than 0, such as 0.4:0.6:0.05.");
            // Each value from its index, not by adding the step again and again, so that the
            // last one is not lost to rounding; a value within a millionth of a step of TO
            // still counts.
            const double Count = std::floor((To - From) / Step + 1e-6);
            if (Count >= static_cast<double>(Most))
                Refuse(Text, "are more than " + std::to_string(Most) + "; sweep fewer at once.");
            for (double I = 0; I <= Count; ++I) {
                // Rounded to 12 significant digits, so that 0.1 + 2 * 0.1 reads 0.3.
                const double V = From + I * Step;
                char Buffer[64];
                std::snprintf(Buffer, sizeof Buffer, "%.12g", V);
                double Rounded = 0;
                ReadNumber(Buffer, Rounded);
                Add(NumberText(Rounded));
            }
            return;
        }
        Add(Value);
    };
    std::size_t Start = 0;
    for (;;) {
        const std::size_t Comma = Text.find(',', Start);
        std::string Value = Trimmed(Text.substr(
            Start, Comma == std::string_view::npos ? std::string_view::npos : Comma - Start));
        if (Value.empty()) Refuse(Text, "hold an empty value; give them as 3,4,5.");
        Item(Value);
        if (Comma == std::string_view::npos) break;
        Start = Comma + 1;
    }
    return Values;
}
