// The case as a document: New, Open, Save, Save As, the question at close and the page-change
// rule that offers the open dialog until the case has a name.
#include <QFileInfo>

#include "case/CaseFile.h"
#include "case/CaseFolder.h"
#include "case/CaseTables.h"
#include "desktop/MainUnit.h"
#include "platform/Prompts.h"
#include "results/qt/ResultPages.h"

namespace {

const char* const NewCaseName = "New problem";

std::string FileNamePart(const std::string& Path) {
    return QFileInfo(QString::fromStdString(Path)).fileName().toStdString();
}

TFileDialogRequest OpenRequest(const std::string& CaseFileName, const std::string& Examples) {
    // Before any case has been opened, started or saved, the examples are the place to start.
    const std::string Folder =
        CaseFileName.empty() && !Examples.empty() ? Examples : DialogFolderOf(CaseFileName);
    return {"Select a simulation case description file",
            "Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*", "sim", Folder};
}

TFileDialogRequest SaveRequest(const std::string& CaseFileName) {
    TFileDialogRequest Request{"Select or enter name to save simulation case",
                               "Simulation Case(*.sim)|*.sim|All files(*.*)|*.*", "sim",
                               DialogFolderOf(CaseFileName)};
    // The current file is proposed; a case that was never saved proposes its name as a case
    // file, so that the Open dialog's filter shows it later.
    if (HasCaseFile(CaseFileName))
        Request.InitialPath = CaseFileName;
    else if (!CaseFileName.empty())
        Request.InitialPath += "/" + CaseFileName + ".sim";
    return Request;
}

}  // namespace

std::string TForm1::SavePath() const { return CasePathOf(CaseFileName); }

void TForm1::New1Click() {
    if (!Idle()) return;
    // Unsaved work is never dropped without a question; a failed save ends the command.
    if (Modified && Prompts().Confirm("Save current case first?", TButtons::YesNo) == TAnswer::Yes)
        if (!Save1Click()) return;
    for (TStringTable* Table : {&CustTable, &ServerTable}) {
        CutToHeaders(*Table);
        TTableCommands::AppendEmptyRow(*Table);
    }
    Memo1->clear();
    Memo1->setPlainText(QStringLiteral("Problem description here."));
    // A new case has no study of its own.
    SetStudyTexts("", DefaultReplicationsText, DefaultWarmUpText);
    CaseFileName = NewCaseName;
    SetTitle(NewCaseName);
    FTooLarge.clear();
    FResults->SetResultHeaders();
    // Nothing to undo into the case left behind; the new case stays unsaved until it is saved.
    FHistory->Restart(false);
}

void TForm1::Open1Click() {
    if (!Idle()) return;
    if (Modified && Prompts().Confirm("Save current case first?", TButtons::YesNo) == TAnswer::Yes)
        if (!Save1Click()) return;
    const std::optional<std::string> Path =
        Prompts().OpenFile(OpenRequest(CaseFileName, ExamplesFolder));
    if (!Path) return;
    // The name and the title change only once the file has been read: a file that failed to
    // open must never become the file the next Save replaces.
    try {
        ReadCase(*Path);
    } catch (const ECaseFileError& Error) {
        Prompts().Error(Error.what());
        return;
    }
    CaseFileName = *Path;
    SetTitle(FileNamePart(*Path));
}

bool TForm1::Save1Click() {
    if (!Idle()) return false;
    // A case that was never saved ("New problem", or nothing at all) has no file to write to.
    if (!HasCaseFile(CaseFileName)) return SaveAs1Click();
    return WriteCase(SavePath());
}

bool TForm1::SaveAs1Click() {
    if (!Idle()) return false;
    const std::optional<std::string> Path = Prompts().SaveFile(SaveRequest(CaseFileName));
    if (!Path) return false;
    // As with Open, the case takes the new name only once it stands in that file.
    if (!WriteCase(*Path)) return false;
    CaseFileName = *Path;
    SetTitle(FileNamePart(*Path));
    return true;
}

bool TForm1::CloseQuestion() {
    if (!Modified) return true;
    switch (
        Prompts().Confirm("Save case " + FileNamePart(CaseFileName) + "?", TButtons::YesNoCancel)) {
        case TAnswer::No:
            return true;
        case TAnswer::Yes:
            // A cancelled Save As or a failed save keeps the window open: the work is not lost.
            return Save1Click();
        default:
            return false;
    }
}

void TForm1::PageControl1Change() {
    if (PageControl1->currentWidget() == CaseSheet && CaseFileName.empty()) Open1Click();
}

bool TForm1::WriteCase(const std::string& Path) {
    TCaseDocumentData Data;
    Data.Description = Memo1->toPlainText().toStdString();
    Data.RunTime = RunTimeEdt->text().toStdString();
    Data.Timeunits = UnitsIndex();
    Data.Seed = SeedEdt->text().toStdString();
    Data.Replications = ReplicationsBox->currentText().toStdString();
    Data.WarmUp = WarmUpEdt->text().toStdString();
    try {
        SaveCase(Path, TheSim, CustTable, ServerTable, Data);
    } catch (const ECaseFileError& Error) {
        Prompts().Error(Error.what());
        return false;
    }
    FHistory->MarkSaved();
    Modified = false;
    CaseWritten(Path);
    return true;
}

void TForm1::ReadCase(const std::string& Path) {
    const TCaseDocumentData Data = ReadCaseFile(Path, CustTable, ServerTable);
    Memo1->setPlainText(QString::fromStdString(Data.Description));
    RunTimeEdt->setText(QString::fromStdString(Data.RunTime));
    SetUnitsIndex(Data.Timeunits);
    SetStudyTexts(Data.Seed, Data.Replications, Data.WarmUp);
    FTooLarge = Data.TooLarge;
    FResults->SetResultHeaders();
    FHistory->Restart(true);
    Modified = false;
    CaseRead(Path);
}
