// File -> "Export results…": the four result tables, the service levels, the theory and the
// table by hour of day as one tidy CSV file of figures, exactly as the batch runner writes it
// with --format csv, and on request the detail job list as a second file, as --details writes
// it.
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <sstream>

#include "case/BuildModel.h"
#include "case/CaseFolder.h"
#include "desktop/MainUnit.h"
#include "platform/Prompts.h"
#include "results/DetailCsv.h"
#include "results/ResultReport.h"
#include "results/qt/ResultPages.h"

namespace {

// Writes the whole file or nothing; a failure says why, naming the file.
// Failure: the sentence to say when the file cannot be written, with the path as %1 and the
// system's reason as %2.
std::string WriteWhole(const std::string& Path, const std::string& Bytes, const QString& Failure) {
    QSaveFile File(QString::fromStdString(Path));
    if (File.open(QIODevice::WriteOnly) &&
        File.write(Bytes.data(), static_cast<qint64>(Bytes.size())) ==
            static_cast<qint64>(Bytes.size()) &&
        File.commit())
        return {};
    return Failure.arg(QString::fromStdString(Path), File.errorString()).toStdString();
}

// "<folder>/<case name><Suffix>.csv" beside the case, or in the dialogs' folder.
std::string ProposedPath(const std::string& CaseFileName, const char* Suffix) {
    const QFileInfo Case(QString::fromStdString(CaseFileName));
    std::string Name = Case.completeBaseName().toStdString();
    if (Name.empty()) Name = "results";
    return DialogFolderOf(CaseFileName) + "/" + Name + Suffix + ".csv";
}

std::string CsvFilter() {
    return QCoreApplication::translate("TForm1", "CSV files (*.csv)|*.csv|All files(*.*)|*.*")
        .toStdString();
}

// As the batch runner names the case's unit: "" when none is chosen.
std::string UnitsNameOf(int UnitsIndex) { return UnitItemOf(UnitsIndex); }

}  // namespace

void TForm1::ExportResults1Click() {
    if (!Idle()) return;
    const TChartsPage* Charts = FResults->Charts();
    if (!FResults->HasResults() || !Charts || !Charts->Run()) {
        Prompts().Message(
            tr("There are no results to export yet; run the case first.").toStdString());
        return;
    }
    const std::optional<std::string> Path =
        Prompts().SaveFile({tr("Export results").toStdString(), CsvFilter(), "csv",
                            ProposedPath(CaseFileName, "-results"), false});
    if (!Path) return;

    const TResultTables& Tables = FResults->Tables();
    const TJobDetailList& Details = Tables.DetailGrid;
    TRunHeader Header;
    Header.CasePath = CaseFileName;
    Header.Seed = TheSim.LastSeed;
    Header.RunLength = TheSim.EndTime;
    Header.Units = UnitsNameOf(UnitsIndex());
    Header.Target = Charts->Target();
    // After replications the summary tables and the theory hold means, as the window shows
    // them, while the service levels and the detail list are the first replication's: the file
    // says so.
    Header.Replications = FResults->Replications();
    const int Last = Details.RowCount() - 1;
    const TJobDetailSummary Summary{Details.JobCount(), Details.Row(Last - 1), Details.Row(Last)};
    TSingleReport Report = MakeSingleReport(Header, Tables, Summary);
    AddServiceLevels(Report, Charts->Levels(), *Charts->Run(), FormatSettings);
    const bool TheoryMeans =
        Header.Replications > 1 && UseTheoryMeans(Report, *Charts->Run(), Charts->TheoryMeans());
    if (Header.Replications > 1)
        Report.Header.Figures = std::string(TheoryMeans ? "job counts, general, servers and theory"
                                                        : "job counts, general and servers") +
                                ": means over " + std::to_string(Header.Replications) +
                                " replications; " +
                                (TheoryMeans ? "service levels, hour of day and details"
                                             : "service levels, theory, hour of day and details") +
                                ": replication 1";
    // The table by hour of day as the Charts page shows it, for its target (none without it).
    if (const THourOfDayCollector* Hours = Charts->Hours())
        AddHourOfDay(Report, *Hours, FormatSettings);
    std::ostringstream Csv;
    WriteCsv(Csv, Report);
    if (const std::string Failure =
            WriteWhole(*Path, Csv.str(), tr("The results could not be written to '%1': %2."));
        !Failure.empty()) {
        Prompts().Error(Failure);
        return;
    }

    if (Prompts().Confirm(tr("Also write the detail job list (%1 jobs) to a second CSV file?")
                              .arg(Details.JobCount())
                              .toStdString(),
                          TButtons::YesNo) != TAnswer::Yes)
        return;
    const std::optional<std::string> DetailPath =
        Prompts().SaveFile({tr("Export the detail job list").toStdString(), CsvFilter(), "csv",
                            ProposedPath(CaseFileName, "-details"), false});
    if (!DetailPath) return;
    std::ostringstream Rows;
    WriteDetailsCsv(Rows, Details);
    if (const std::string Failure = WriteWhole(
            *DetailPath, Rows.str(), tr("The detail job list could not be written to '%1': %2."));
        !Failure.empty())
        Prompts().Error(Failure);
}
