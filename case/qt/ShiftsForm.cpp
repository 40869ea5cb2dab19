#include "case/qt/ShiftsForm.h"

namespace {
const TPeriodTableTexts ShiftsTexts = {
    "Shifts",
    "From hour",
    "To hour",
    "The server is on duty from the first hour to the second (0 to 24), every day; a shift over "
    "midnight is two rows, up to 24 and from 0",
    "Add shift",
    "Remove shift"};
}  // namespace

TShiftsForm::TShiftsForm(QWidget* Parent) : TPeriodTableForm(ShiftsTexts, Parent) {}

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
