// The case as a document: New, Open, Save, Save As, the question at close and the page-change
// rule that offers the open dialog until the case has a name.
#include "desktop/MainDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "case/CaseFile.h"
#include "case/CaseFolder.h"
#include "case/CaseTables.h"
#include "desktop/MainUnit.h"
#include "platform/Prompts.h"
#include "results/qt/ResultPages.h"

namespace {

// The name of a new case until it is saved; the file dialog proposes it as the file name.
const char* const NewCaseName = QT_TRANSLATE_NOOP("TForm1", "New problem");

// The window's text in the user's language, for the dialogs the core's prompts show.
std::string Shown(const char* English) {
    return QCoreApplication::translate("TForm1", English).toStdString();
}

std::string FileNamePart(const std::string& Path) {
    return QFileInfo(QString::fromStdString(Path)).fileName().toStdString();
}

TFileDialogRequest OpenRequest(const std::string& CaseFileName, const std::string& Examples) {
    // Before any case has been opened, started or saved, the examples are the place to start.
    const std::string Folder =
        CaseFileName.empty() && !Examples.empty() ? Examples : DialogFolderOf(CaseFileName);
    return {Shown(QT_TRANSLATE_NOOP("TForm1", "Select a simulation case description file")),
            Shown(QT_TRANSLATE_NOOP("TForm1", "Simulation Case(*.sim)|*.sim|All Cases(*.*)|*.*")),
            "sim", Folder};
}

TFileDialogRequest SaveRequest(const std::string& CaseFileName) {
    TFileDialogRequest Request{
        Shown(QT_TRANSLATE_NOOP("TForm1", "Select or enter name to save simulation case")),
        Shown(QT_TRANSLATE_NOOP("TForm1", "Simulation Case(*.sim)|*.sim|All files(*.*)|*.*")),
        "sim", DialogFolderOf(CaseFileName)};
    // The current file is proposed; a case that was never saved proposes its name as a case
    // file, so that the Open dialog's filter shows it later.
    if (HasCaseFile(CaseFileName))
        Request.InitialPath = CaseFileName;
    else if (!CaseFileName.empty())
        Request.InitialPath += "/" + CaseFileName + ".sim";
    return Request;
}

}  // namespace

// Unsaved work is never dropped without a question: Yes saves it first (a cancelled or failed
// save ends the command), No drops it, Cancel leaves the case and everything else as it was.
bool MaySetCaseAside(TForm1& Form) {
    if (!Form.Modified) return true;
    switch (Prompts().Confirm(Shown(QT_TRANSLATE_NOOP("TForm1", "Save current case first?")),
                              TButtons::YesNoCancel)) {
        case TAnswer::Yes:
            return Form.Save1Click();
        case TAnswer::No:
            return true;
        default:
            return false;
    }
}

std::string TForm1::SavePath() const { return CasePathOf(CaseFileName); }

void TForm1::New1Click() {
    if (!Idle() || !MaySetCaseAside(*this)) return;
    for (TStringTable* Table : {&CustTable, &ServerTable}) {
        CutToHeaders(*Table);
        TTableCommands::AppendEmptyRow(*Table);
    }
    Memo1->clear();
    Memo1->setPlainText(tr("Problem description here."));
    // A new case has no study of its own.
    SetStudyTexts("", DefaultReplicationsText, DefaultWarmUpText);
    CaseFileName = Shown(NewCaseName);
    SetTitle(CaseFileName);
    FTooLarge.clear();
    FResults->SetResultHeaders();
    if (StatusPanel) StatusPanel->setText(IdleStatusText());
    // Nothing to undo into the case left behind; the new case stays unsaved until it is saved.
    FHistory->Restart(false);
}

void TForm1::Open1Click() {
    if (!Idle() || !MaySetCaseAside(*this)) return;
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
    switch (Prompts().Confirm(
        tr("Save case %1?").arg(QString::fromStdString(FileNamePart(CaseFileName))).toStdString(),
        TButtons::YesNoCancel)) {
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
    // A name that does not exist yet opens as an empty case under that name (a mistyped name
    // looks just so, hence the word in the status bar); it becomes a recent case once saved.
    const bool Exists = QFileInfo::exists(QString::fromStdString(Path));
    const TCaseDocumentData Data = ReadCaseFile(Path, CustTable, ServerTable);
    Memo1->setPlainText(QString::fromStdString(Data.Description));
    RunTimeEdt->setText(QString::fromStdString(Data.RunTime));
    SetUnitsIndex(Data.Timeunits);
    SetStudyTexts(Data.Seed, Data.Replications, Data.WarmUp);
    FTooLarge = Data.TooLarge;
    FResults->SetResultHeaders();
    FHistory->Restart(true);
    Modified = false;
    if (StatusPanel)
        StatusPanel->setText(
            Exists ? IdleStatusText()
                   : tr("New case: %1 does not exist yet").arg(QString::fromStdString(Path)));
    if (Exists) CaseRead(Path);
}
