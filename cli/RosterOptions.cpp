/*
 * Declares the roster options to the command-line parser and then turns their texts into values.
 * AddRosterOptions binds them to TRosterOptions by reference, so that object must outlive the
 * parse. ReadRosterOptions has to run afterwards, since it checks the options against one another
 * and against the staffed server. When it returns no code and patterns were given, both Patterns
 * and Need are filled.
 */
#include "cli/RosterOptions.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "case/BuildModel.h"
#include "cli/RunOptions.h"

// Takes one item per turn, cutting at the next comma or, when none is left, at the end of the
// text; From then moves past the end and the loop stops. After a trailing comma From equals the
// size, so one more, empty item is read and the list is refused.
std::optional<std::array<int, 24>> ParseHourlyNeed(const std::string& Text) {
    std::array<int, 24> Need{};
    std::size_t Hour = 0, From = 0;
    while (From <= Text.size()) {
        const std::size_t Comma = std::min(Text.find(',', From), Text.size());
        std::string Item = Text.substr(From, Comma - From);
        From = Comma + 1;
        while (!Item.empty() && Item.front() == ' ') Item.erase(Item.begin());
        while (!Item.empty() && Item.back() == ' ') Item.pop_back();
        // Six digits at most keep std::stoi within int, and the digits-only test refuses signs,
        // decimal points and inner blanks. The test of Hour stops a 25th item before it could be
        // written past the array.
        if (Hour >= 24 || Item.empty() || Item.size() > 6 ||
            Item.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        Need[Hour++] = std::stoi(Item);
        if (Need[Hour - 1] > MaxAgents) return std::nullopt;
    }
    if (Hour != 24) return std::nullopt;
    return Need;
}

void AddRosterOptions(CLI::App& App, TRosterOptions& Options) {
    App.add_option("--roster", Options.PatternsText,
                   "With --staff and an hourly need: the cheapest roster of these shift patterns "
                   "that covers it, checked by simulation hour by hour: '8-16;10-18;12-20' in "
                   "whole hours, '22-6' over midnight, '8h' for 8-hour shifts starting on every "
                   "hour")
        ->type_name("PATTERNS");
    App.add_option_function<double>(
           "--cost-per-hour",
           [&Options](double Cost) {
               // The finite test also turns away NaN, which the comparison with 0 would let
               // through; a cost of 0 is allowed.
               if (!std::isfinite(Cost) || Cost < 0)
                   throw CLI::ValidationError("--cost-per-hour",
                                              "give the cost of one agent-hour, at least 0");
               Options.CostPerHour = Cost;
           },
           "With --roster: the cost of one agent-hour (default: the server's cost rate for an "
           "hour)")
        ->type_name("C");
    App.add_option("--hourly-need", Options.NeedText,
                   "With --roster: the agents needed in each hour of the day from 00:00, 24 whole "
                   "numbers apart by commas")
        ->type_name("LIST");
}

std::optional<int> ReadRosterOptions(TRosterOptions& Options, const std::string& Staff,
                                     std::ostream& Err) {
    auto Refuse = [&](const std::string& Sentence) -> std::optional<int> {
        Err << "waitline-run: " << OneLineText(Sentence) << '\n';
        return ExitCode::Usage;
    };
    if (Options.PatternsText.empty()) {
        // Without patterns these two options would have no effect, so they are refused rather than
        // silently ignored.
        if (Options.CostPerHour || !Options.NeedText.empty())
            return Refuse(
                "--cost-per-hour and --hourly-need belong to a roster; give the shift "
                "patterns with --roster.");
        return std::nullopt;
    }
    if (Staff.empty())
        return Refuse("--roster staffs one server; name it with --staff and give a target.");
    const TPatternsParse Parse = ParseShiftPatterns(Options.PatternsText);
    if (!Parse.Error.empty())
        return Refuse("--roster '" + Options.PatternsText + "': " + Parse.Error + ".");
    Options.Patterns = Parse.Patterns;
    if (Options.NeedText.empty())
        return Refuse(
            "--roster needs the agents each hour of the day needs: give them with "
            "--hourly-need LIST.");
    Options.Need = ParseHourlyNeed(Options.NeedText);
    if (!Options.Need)
        return Refuse("--hourly-need '" + Options.NeedText +
                      "' is not 24 whole numbers apart by commas (at most " +
                      std::to_string(MaxAgents) + " each), the agents of each hour from 00:00.");
    return std::nullopt;
}
