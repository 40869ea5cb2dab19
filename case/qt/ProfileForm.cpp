#include "case/qt/ProfileForm.h"

namespace {
const TPeriodTableTexts ProfileTexts = {
    "Arrival profile",
    "From hour",
    "Rate factor",
    "Each period starts at its hour (0 to 24) and lasts until the next one; the day repeats "
    "every 24 hours",
    "Add period",
    "Remove period"};
}  // namespace

TProfileForm::TProfileForm(QWidget* Parent) : TPeriodTableForm(ProfileTexts, Parent) {}

void TProfileForm::Load(const std::string& ProfileText) {
    TCells Cells;
    for (const TProfileRow& Row : ProfileRowsOf(ProfileText))
        Cells.emplace_back(Row.Hour, Row.Factor);
    LoadCells(Cells);
}

std::vector<TProfileRow> TProfileForm::Rows() const {
    std::vector<TProfileRow> Rows;
    for (auto& [Hour, Factor] : Cells()) Rows.push_back({Hour, Factor});
    return Rows;
}
