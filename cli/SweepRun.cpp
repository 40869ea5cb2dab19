// --set and --sweep: a case changed key by key, and one table over every value of the swept keys.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "case/RunCheck.h"
#include "cli/BatchCase.h"
#include "cli/ReplicationFarm.h"
#include "cli/StopSignals.h"
#include "cli/StudyData.h"
#include "cli/WhatIfRun.h"
#include "results/ResultFigures.h"
#include "results/ResultRows.h"
#include "results/ServiceLevels.h"
#include "results/TextForms.h"
#include "session/RunSession.h"
#include "staffing/StudyRuns.h"

namespace {

const TFormatSettings CellSettings{};

// The Run command's refusal of the case at Path with Settings, or empty.
std::string RefusalWith(const std::string& Path, const std::vector<TCaseSetting>& Settings,
                        int UnitsIndex) {
    // Tables, simulation and session are made anew for each trial, so one trial's settings cannot
    // leak into the next. A negative UnitsIndex takes the time unit from the case.
    TStringTable Cust = NewCustTable(), Server = NewServerTable();
    try {
        const TCaseDocumentData Data =
            ReadCaseWithSettings(Path, Settings, Cust, Server, CellSettings);
        TSim Sim;
        TRunSession Session(Sim);
        return Session.Prepare(Cust, Server, UnitsIndex >= 0 ? UnitsIndex : Data.Timeunits,
                               CellSettings);
    } catch (const std::exception& Failure) {
        // A case that cannot even be read yields its message as the refusal, so SettingBlame can
        // compare both kinds of failure as text.
        return Failure.what();
    }
}

// Characters, not bytes: the ± of a cell is two bytes.
std::size_t DisplayWidth(const std::string& Text) {
    // Counts every byte except UTF-8 continuation bytes, which have the form 10xxxxxx. "5 ± 1" has
    // six bytes, but the second byte of ± is skipped, which gives a width of 5.
    return static_cast<std::size_t>(std::count_if(Text.begin(), Text.end(), [](char C) {
        return (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    }));
}

}  // namespace

nlohmann::json StudyJsonNumber(double Value) {
    // JSON has no NaN or infinity, so a figure without a value becomes null.
    return std::isfinite(Value) ? nlohmann::json(Value) : nlohmann::json(nullptr);
}

std::string StudyCsvNumber(double Value) {
    if (!std::isfinite(Value)) return "";
    char Buffer[64];
    // 17 significant digits are enough to read back exactly the same double.
    std::snprintf(Buffer, sizeof Buffer, "%.17g", Value);
    return Buffer;
}

// Works in two passes, since no cell can be padded before the widest one of its column is known.
// The first column is aligned left, the others right, and rows may differ in length.
void WriteStudyColumns(std::ostream& Out, const std::vector<std::vector<std::string>>& Rows) {
    std::vector<std::size_t> Widths;
    for (const auto& Row : Rows) {
        if (Widths.size() < Row.size()) Widths.resize(Row.size(), 0);
        for (std::size_t C = 0; C < Row.size(); ++C)
            Widths[C] = std::max(Widths[C], DisplayWidth(Row[C]));
    }
    for (const auto& Row : Rows) {
        std::string Line;
        for (std::size_t C = 0; C < Row.size(); ++C) {
            // Cannot go below zero: the first pass made the width at least that of every cell in
            // the column.
            const std::string Pad(Widths[C] - DisplayWidth(Row[C]), ' ');
            if (C > 0) Line += "  ";
            Line += C == 0 ? Row[C] + Pad : Pad + Row[C];
        }
        while (!Line.empty() && Line.back() == ' ') Line.pop_back();
        Out << Line << '\n';
    }
}

namespace {

// A figure the sweep tabulates, and where a replication holds it.
struct TSweptFigure {
    std::string Name;
    std::size_t Index;  // in the study's figures
    double Scale;       // 100 for a share shown as a percentage
};

}  // namespace

TCaseDocumentData ReadCaseWithSettings(const std::string& Path,
                                       const std::vector<TCaseSetting>& Settings,
                                       TStringTable& Custgrid, TStringTable& Servergrid,
                                       const TFormatSettings& Cells) {
    if (Settings.empty()) return ReadCaseFile(Path, Custgrid, Servergrid, Cells);
    // The settings are applied to the file's text before it is parsed, so a changed value goes
    // through the same reading as one written in the file.
    return ReadCaseText(ApplyCaseSettings(ReadCaseFileBytes(Path), Settings), Custgrid, Servergrid,
                        Cells);
}

// Finds the setting behind a refusal by trying the case with the first setting, then the first
// two, and so on, until the same text comes back. If the second of three brings it about, the
// trial with one gives another result and the trial with two matches, so the second is named. Each
// trial reads and prepares the case again but runs nothing.
std::string SettingBlame(const TRunOptions& Options, const std::string& Path,
                         const std::string& Refusal) {
    const std::vector<TCaseSetting>& Sets = Options.WhatIf.Sets;
    if (Sets.empty()) return {};
    const int Units = Options.UnitsIndex ? *Options.UnitsIndex : -1;
    // The file is refused in the same words without any setting, so none is to blame.
    if (RefusalWith(Path, {}, Units) == Refusal) return {};
    for (std::size_t Count = 1; Count <= Sets.size(); ++Count) {
        const std::vector<TCaseSetting> First(Sets.begin(), Sets.begin() + Count);
        if (RefusalWith(Path, First, Units) == Refusal)
            return " That value comes from --set '" + Sets[Count - 1].Text + "'.";
    }
    return {};
}

// An average over nothing or a half-width that could not be formed shows as NoValueText.
std::string StudyNumberText(double Value, int Decimals, const TFormatSettings& Settings) {
    return std::isfinite(Value) ? FormatNumber(Value, 6, Decimals, Settings) : NoValueText;
}

// Loads every version of the case first, then runs them one after another with the same seed and
// count of replications, and writes what was finished in the chosen format. A stop by signal still
// writes the completed values, and the exit code tells of it.
int RunSweep(const TRunOptions& Options, const TFormatSettings& Settings, std::ostream& Out,
             std::ostream& Err) {
    const std::vector<TSweep>& Sweeps = Options.WhatIf.Sweeps;
    if (Options.Precision > 0)
        return Fail(Err, ExitCode::Usage,
                    "--sweep runs a fixed number of replications for every value; give "
                    "--replications R instead of --precision.");
    if (!Options.DetailsPath.empty())
        return Fail(Err, ExitCode::Usage,
                    "--details writes the jobs of one run; it cannot be used with --sweep.");
    // The grid: the first sweep changes slowest.
    std::size_t Points = 1;
    for (const TSweep& Sweep : Sweeps) {
        Points *= Sweep.Values.size();
        // Checked after every factor, so the product is refused before further sweeps could make
        // it overflow.
        if (Points > 100000)
            return Fail(Err, ExitCode::Usage,
                        "the sweeps make more than 100000 versions of the case; sweep fewer "
                        "values at once.");
    }
    struct TPoint {
        std::vector<std::string> Values;
        TLoadedCase Case;
        TRunHeader Header;
    };
    // The whole grid is loaded before the first replication, so a refused value ends the study
    // before any time is spent on simulating.
    std::vector<TPoint> Grid(Points);
    // The replications: the command line's, else the case's own, else ten, since a half-width
    // needs two at least. The case's are read with the first version.
    int Replications = Options.ReplicationsGiven ? Options.Replications : 0;
    for (std::size_t P = 0; P < Points; ++P) {
        TRunOptions Version = Options;
        std::size_t Rest = P;
        std::vector<std::string> Values(Sweeps.size());
        // Reads P as a number whose digits are the value indexes, the last sweep being the lowest
        // digit. With sweeps of 2 and 3 values, P = 4 gives 4 % 3 = 1 for the second and, with
        // Rest now 1, 1 % 2 = 1 for the first: the second value of both.
        for (std::size_t S = Sweeps.size(); S-- > 0;) {
            Values[S] = Sweeps[S].Values[Rest % Sweeps[S].Values.size()];
            Rest /= Sweeps[S].Values.size();
        }
        for (std::size_t S = 0; S < Sweeps.size(); ++S) {
            TCaseSetting Setting = Sweeps[S].Key;
            Setting.Value = Values[S];
            // The key's own text still holds the whole list of values; SettingBlame quotes Text,
            // so it must name the single value.
            Setting.Text = Setting.Section + "." + Setting.Key + "=" + Values[S];
            // Goes into the copy made for this point, behind the settings of --set, so no point
            // sees another's values.
            Version.WhatIf.Sets.push_back(Setting);
        }
        Grid[P].Values = Values;
        if (Replications == 0) {
            TLoadedCase First;
            TRunHeader Header;
            // This extra load only asks the case for its count, hence nullopt for the
            // replications; the point is loaded again below with the settled count. A case with
            // one replication or with a precision goal gets ten.
            if (auto Code =
                    PrepareCase(Version, Options.CasePath, First, Header, Err, std::nullopt))
                return *Code;
            Replications =
                First.Accepted.Texts.Replications > 1 && First.Accepted.Texts.Precision == 0
                    ? First.Accepted.Texts.Replications
                    : 10;
        }
        if (auto Code = PrepareCase(Version, Options.CasePath, Grid[P].Case, Grid[P].Header, Err,
                                    Replications))
            return *Code;
    }
    const TLoadedCase& Base = Grid.front().Case;
    // One seed, taken from the first version, serves the whole grid, so that rows differ by the
    // swept values and not by a different choice of seed.
    const std::uint64_t Seed = RunSeed(Base);

    std::vector<TSweptFigure> Figures;
    // The study's figures start with the general summary rows, and the three shares follow. Index
    // is kept apart from the place in this list because the two waiting shares are left out
    // without a target, while the share giving up stays at offset 2.
    for (std::size_t Row = 0; Row < GeneralSummaryRowCount; ++Row)
        Figures.push_back({GeneralSummaryLabels[Row], Row, 1});
    if (Options.Target) {
        const std::string Within = "Waited at most " + TargetWaitText(*Options.Target, Settings);
        Figures.push_back({Within + " (% of answered)", GeneralSummaryRowCount, 100});
        Figures.push_back({Within + " (% of offered)", GeneralSummaryRowCount + 1, 100});
    }
    Figures.push_back({"Gave up (%)", GeneralSummaryRowCount + 2, 100});

    TReplicationStop Stop;
    // Declared after Stop, and so destroyed before it: the callback never refers to a Stop that is
    // gone.
    const TStopWatch Watch([&] { Stop.StopAll(); });
    std::vector<std::vector<TMeanCI>> Stats;
    for (const TPoint& Point : Grid) {
        TStudyCase Study;
        Study.Custgrid = Point.Case.Custgrid;
        Study.Servergrid = Point.Case.Servergrid;
        Study.UnitsIndex = Point.Case.UnitsIndex;
        Study.RunLength = Point.Header.RunLength;
        Study.WarmUp = Point.Header.WarmUp;
        Study.Seed = Seed;
        Study.Target = Options.Target;
        Study.Threads = Options.Threads > 0 ? Options.Threads : ReplicationFarm().DefaultThreads();
        Study.Stop = &Stop;
        const std::vector<TStudyRun> Done = RunStudy(Study, 0, Replications);
        // A point cut short is dropped whole, since its replications may be incomplete. Stats
        // therefore holds the leading points of the grid, and Stats[P] always belongs to Grid[P].
        if (Stop.Requested()) break;
        std::vector<TMeanCI> Row;
        for (const TSweptFigure& Figure : Figures) {
            // One value per replication. Scaling before the mean is taken puts the half-width in
            // percent as well: shares of 0.04 and 0.06 enter as 4 and 6.
            std::vector<double> Column;
            for (const TStudyRun& Run : Done)
                Column.push_back(StudyFigure(Run, Figure.Index) * Figure.Scale);
            Row.push_back(MeanWithCI(Column));
        }
        Stats.push_back(Row);
    }
    // Reads for example "after 3 of 12 values (SIGINT)"; an empty text means the sweep ran to its
    // end and also decides the exit code.
    const std::string Stopped =
        Stop.Requested()
            ? "after " + std::to_string(Stats.size()) + " of " + std::to_string(Points) +
                  " values (" + (StopSignalCaught() == SIGTERM ? "SIGTERM" : "SIGINT") + ")"
            : std::string();

    std::vector<std::string> Keys;
    for (const TSweep& Sweep : Sweeps) Keys.push_back(Sweep.Key.Section + "." + Sweep.Key.Key);
    if (Options.Format != TOutputFormat::Text) {
        // Each value's figures as the replications report them: the general summary, then
        // the service level shares in percent, with the swept values in front.
        TStudyFigures Data;
        for (std::size_t P = 0; P < Stats.size(); ++P)
            for (std::size_t F = 0; F < Figures.size(); ++F) {
                // The position F will not do here: without a target, the entry just after the
                // general rows has offset 2, which must select "gave_up" and not "within_target".
                const std::size_t Index = Figures[F].Index;
                TFigure Figure;
                if (Index < GeneralSummaryRowCount) {
                    Figure = MakeStudyFigure("general", GeneralSummaryIds[Index],
                                             GeneralSummaryLabels[Index],
                                             GeneralSummaryUnits[Index], Stats[P][F], 1);
                } else {
                    const std::size_t Share = Index - GeneralSummaryRowCount;
                    const char* const Ids[] = {"within_target", "within_target_of_offered",
                                               "gave_up"};
                    const char* const Labels[] = {"Waited at most target (% of answered)",
                                                  "Waited at most target (% of offered)",
                                                  "Gave up (%)"};
                    Figure = MakeStudyFigure("service_levels", Ids[Share], Labels[Share], "percent",
                                             Stats[P][F], 1);
                }
                // The empty fields are the agents, the shift and the verdict, as a sweep judges
                // nothing and tells its rows apart by the swept values.
                Data.push_back({Figure, Grid[P].Values, {}, {}, {}});
            }
        if (Options.Format == TOutputFormat::Csv) {
            // Only the keys are given; the flags keep their default of false, so no columns for
            // agents, shift, hour or verdict appear.
            WriteStudyCsv(Out, {Keys}, Data);
        } else {
            // The run's length, unit and warm-up where every value has the same; a sweep of
            // one of them leaves it to the values.
            TRunHeader Header = Grid.front().Header;
            // Walks the whole grid, also the points a stop left unrun. A field once blanked stays
            // blank, because a later point that differs from the blank only blanks it again.
            for (const TPoint& Point : Grid) {
                if (Point.Header.RunLength != Header.RunLength) Header.RunLength = NoFigure;
                if (Point.Header.WarmUp != Header.WarmUp) Header.WarmUp = NoFigure;
                if (Point.Header.Units != Header.Units) Header.Units.clear();
            }
            nlohmann::ordered_json Json =
                StudyDocument("sweep", Header, Seed, Options.Target, Stopped);
            Json["run"]["replications"] = Replications;
            Json["keys"] = Keys;
            // Counts the values that were finished, which after a stop is less than the grid.
            Json["points"] = Stats.size();
            Json["figures"] = StudyFiguresJson(Data, Keys);
            WriteStudyJson(Out, Json);
        }
    } else {
        Out << "Case: " << Options.CasePath << "\nSeed: " << Seed
            << "\nReplications: " << Replications << " for every value, with the same seeds\n";
        if (Options.Target)
            Out << "Target wait: " << TargetWaitText(*Options.Target, Settings) << '\n';
        if (!Stopped.empty()) Out << "Stopped: " << Stopped << '\n';
        Out << "\nSweep (mean ± 95% half-width)\n";
        // The heading has the keys and then the figure names; each row below must keep that order,
        // values first, or the columns no longer match.
        std::vector<std::vector<std::string>> Rows(1, Keys);
        for (const TSweptFigure& Figure : Figures) Rows.front().push_back(Figure.Name);
        for (std::size_t P = 0; P < Stats.size(); ++P) {
            std::vector<std::string> Row = Grid[P].Values;
            for (const TMeanCI& Stat : Stats[P])
                Row.push_back(StudyNumberText(Stat.Mean, 2, Settings) + " ± " +
                              StudyNumberText(Stat.HalfWidth, 2, Settings));
            Rows.push_back(Row);
        }
        WriteStudyColumns(Out, Rows);
    }
    // Follows the shell's convention of 128 plus the signal number: 130 for SIGINT, 143 for
    // SIGTERM.
    return Stopped.empty() ? ExitCode::Ok : 128 + StopSignalCaught();
}
