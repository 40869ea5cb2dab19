#include "case/qt/ShiftsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "engine/Shifts.h"

namespace {
// Translated where the form shows them.
const TPeriodTableTexts ShiftsTexts = {
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Shifts"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "From hour"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "To hour"),
    QT_TRANSLATE_NOOP("TPeriodTableForm",
                      "The server is on duty from the first hour to the second (0 to 24), every "
                      "day; a shift over "
                      "midnight is two rows, up to 24 and from 0"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Add shift"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Remove shift")};
}  // namespace

TShiftsForm::TShiftsForm(QWidget* Parent) : TPeriodTableForm(ShiftsTexts, Parent) {
    // Below the table, above OK and Cancel, which move down to make room. A caption longer than
    // the line (a translation) wraps, and what is below moves down by the lines it adds.
    auto* Label = new QLabel(tr("Jobs waiting when the day's last shift ends:"), this);
    Label->setWordWrap(true);
    const int LabelHeight = std::max(20, Label->heightForWidth(width() - 32));
    const int Room = 52 + LabelHeight - 20;
    setFixedSize(width(), height() + Room);
    Label->setGeometry(16, 246, width() - 32, LabelHeight);
    ClosingBox = new QComboBox(this);
    ClosingBox->addItems(
        {tr("wait for the next shift"), tr("are served in overtime"), tr("leave, as given up")});
    ClosingBox->setGeometry(16, 268 + LabelHeight - 20, 240, ClosingBox->sizeHint().height());
    Label->setBuddy(ClosingBox);
    for (QPushButton* Button : {OkBtn, CancelBtn}) Button->move(Button->x(), Button->y() + Room);
    setTabOrder(RemoveBtn, ClosingBox);
    setTabOrder(ClosingBox, OkBtn);
}

void TShiftsForm::LoadClosing(const std::string& Closing) {
    FLoadedClosing = Closing;
    FLoadedClosingItem = static_cast<int>(ClosingOf(Closing).value_or(TClosing::Wait));
    // Shifts made anew finish the jobs waiting at the day's end (a clinic sees its patients);
    // shifts that are there already keep what they do, the described wait when nothing is set.
    FNewShifts = FLoadedText.empty() && Closing.empty();
    ClosingBox->setCurrentIndex(FNewShifts ? static_cast<int>(TClosing::Serve)
                                           : FLoadedClosingItem);
}

std::string TShiftsForm::ClosingText() const {
    const int Item = ClosingBox->currentIndex();
    // No shifts: nothing to close, so nothing new is set.
    if (FNewShifts && ShiftsText().empty()) return FLoadedClosing;
    if (!FNewShifts && Item == FLoadedClosingItem) return FLoadedClosing;
    return ClosingNames[Item >= 0 && Item < 3 ? Item : 0];
}

void TShiftsForm::Load(const std::string& ShiftsText) {
    TCells Cells;
    for (const TShiftRow& Row : ShiftRowsOf(ShiftsText)) Cells.emplace_back(Row.From, Row.To);
    LoadCells(Cells);
    FLoadedText = ShiftsText;
    FLoadedRows = Rows();
}

std::vector<TShiftRow> TShiftsForm::Rows() const {
    std::vector<TShiftRow> Rows;
    for (auto& [From, To] : Cells()) Rows.push_back({From, To});
    return Rows;
}

std::string TShiftsForm::ShiftsText() const {
    const std::vector<TShiftRow> Now = Rows();
    return Now == FLoadedRows ? FLoadedText : ShiftsTextOf(Now);
}
