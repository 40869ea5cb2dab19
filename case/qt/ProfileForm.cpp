/*
 * Turns the text of an arrival profile into the rows of the shared period table and back into
 * rows, while the base class owns the widgets and the decision to close, which it takes by asking
 * Refusal().
 */
#include "case/qt/ProfileForm.h"

namespace {
// Translated where the form shows them.
const TPeriodTableTexts ProfileTexts = {
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Arrival profile"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "From hour"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Rate factor"),
    QT_TRANSLATE_NOOP(
        "TPeriodTableForm",
        "Each period starts at its hour (0 to 24) and lasts until the next one; the day repeats "
        "every 24 hours"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Add period"),
    QT_TRANSLATE_NOOP("TPeriodTableForm", "Remove period")};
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
    // Hours and factors are passed on as typed, without a check; Refusal() and ProfileText() both
    // start from these rows.
    for (auto& [Hour, Factor] : Cells()) Rows.push_back({Hour, Factor});
    return Rows;
}
