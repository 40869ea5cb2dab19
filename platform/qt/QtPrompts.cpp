#include "platform/qt/QtPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

namespace {

QString Title() {
    const QString Name = QApplication::applicationDisplayName();
    return Name.isEmpty() ? QStringLiteral("Waitline") : Name;
}

QMessageBox::StandardButtons ButtonsOf(TButtons Buttons) {
    switch (Buttons) {
        case TButtons::Ok:
            return QMessageBox::Ok;
        case TButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case TButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case TButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// A message quotes the case (names, values, paths as typed): it is shown as plain text, so that
// nothing in a case file is taken as markup or makes the box load what it names.
int ShowBox(QWidget* Parent, QMessageBox::Icon Icon, const QString& Title, const QString& Text,
            QMessageBox::StandardButtons Buttons) {
    QMessageBox Box(Icon, Title, Text, Buttons, Parent);
    Box.setTextFormat(Qt::PlainText);
    return Box.exec();
}

TAnswer AnswerOf(int Button) {
    switch (Button) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        case QMessageBox::Ok:
            return TAnswer::Ok;
        default:
            return TAnswer::Cancel;
    }
}

// The extension a name filter such as "SVG picture (*.svg)" stands for; empty for "*.*" and the
// like.
QString FilterSuffix(const QString& Filter) {
    static const QRegularExpression Pattern(QStringLiteral("\\(\\*\\.([A-Za-z0-9]+)[ ;)]"));
    const QRegularExpressionMatch Match = Pattern.match(Filter);
    return Match.hasMatch() ? Match.captured(1) : QString();
}

void Prepare(QFileDialog& Dialog, const TFileDialogRequest& Request) {
    Dialog.setWindowTitle(QString::fromStdString(Request.Title));
    Dialog.setNameFilter(QtFileFilter(Request.Filter));
    const QString Default = QString::fromStdString(Request.DefaultExt);
    Dialog.setDefaultSuffix(Default);
    // A name typed without an extension takes that of the chosen filter ("chart" under the SVG
    // filter is chart.svg), the request's own under a filter of all files.
    QObject::connect(&Dialog, &QFileDialog::filterSelected, &Dialog,
                     [&Dialog, Default](const QString& Filter) {
                         const QString Suffix = FilterSuffix(Filter);
                         Dialog.setDefaultSuffix(Suffix.isEmpty() ? Default : Suffix);
                     });
    const QFileInfo Start(QString::fromStdString(Request.InitialPath));
    if (!Request.InitialPath.empty()) {
        if (Start.isDir()) {
            Dialog.setDirectory(Start.absoluteFilePath());
        } else {
            Dialog.setDirectory(Start.absolutePath());
            Dialog.selectFile(Start.fileName());
        }
    }
    Dialog.setSizeGripEnabled(true);
}

std::optional<std::string> Run(QFileDialog& Dialog) {
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty()) return {};
    return Dialog.selectedFiles().front().toStdString();
}

}  // namespace

QString QtFileFilter(const std::string& Filter) {
    const QStringList Parts = QString::fromStdString(Filter).split('|');
    QStringList Filters;
    for (int I = 0; I + 1 < Parts.size(); I += 2) {
        const QString Caption = Parts[I].trimmed();
        const QString Pattern = Parts[I + 1].trimmed();
        if (Caption.endsWith("(" + Pattern + ")"))
            Filters << Caption;
        else
            Filters << Caption + " (" + Pattern + ")";
    }
    return Filters.join(";;");
}

void TQtPrompts::Message(const std::string& Text) {
    ShowBox(FParent, QMessageBox::Information, Title(), QString::fromStdString(Text),
            QMessageBox::Ok);
}

void TQtPrompts::Error(const std::string& Text) {
    ShowBox(FParent, QMessageBox::Critical, Title(), QString::fromStdString(Text), QMessageBox::Ok);
}

TAnswer TQtPrompts::Confirm(const std::string& Text, TButtons Buttons) {
    return AnswerOf(ShowBox(FParent, QMessageBox::Question, Title(), QString::fromStdString(Text),
                            ButtonsOf(Buttons)));
}

std::optional<std::string> TQtPrompts::OpenFile(const TFileDialogRequest& Request) {
    QFileDialog Dialog(FParent);
    Prepare(Dialog, Request);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A name that does not exist yet is accepted: it opens as an empty case.
    Dialog.setFileMode(QFileDialog::AnyFile);
    return Run(Dialog);
}

std::vector<std::string> TQtPrompts::OpenFiles(const TFileDialogRequest& Request) {
    QFileDialog Dialog(FParent);
    Prepare(Dialog, Request);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFiles);
    std::vector<std::string> Paths;
    if (Dialog.exec() == QDialog::Accepted)
        for (const QString& Path : Dialog.selectedFiles()) Paths.push_back(Path.toStdString());
    return Paths;
}

std::optional<std::string> TQtPrompts::SaveFile(const TFileDialogRequest& Request) {
    QFileDialog Dialog(FParent);
    Prepare(Dialog, Request);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog itself asks before an existing file is replaced; before a new case file is made
    // it asks here, and No goes back to the dialog.
    for (;;) {
        const std::optional<std::string> Path = Run(Dialog);
        if (!Path || !Request.AskBeforeCreating || QFileInfo::exists(QString::fromStdString(*Path)))
            return Path;
        const int Chosen = ShowBox(FParent, QMessageBox::Question, Dialog.windowTitle(),
                                   QString::fromStdString(CreateQuestion(*Path)),
                                   QMessageBox::Yes | QMessageBox::No);
        if (Chosen == QMessageBox::Yes) return Path;
    }
}

std::string CreateQuestion(const std::string& Path) {
    return QCoreApplication::translate("TQtPrompts",
                                       "The file %1 does not exist yet.\nDo you want to create it?")
        .arg(QString::fromStdString(Path))
        .toStdString();
}

void TQtPrompts::Beep() { QApplication::beep(); }
