#include "case/qt/ProfileForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "case/qt/DialogLayout.h"
#include "platform/Prompts.h"

using namespace DialogLayout;

TProfileForm::TProfileForm(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle("Arrival profile");
    setFixedSize(360, 300);
    PeriodGrid = new QTableWidget(0, 2, this);
    PeriodGrid->setHorizontalHeaderLabels({"From hour", "Rate factor"});
    PeriodGrid->verticalHeader()->setVisible(false);
    PeriodGrid->horizontalHeader()->setStretchLastSection(true);
    PeriodGrid->setColumnWidth(0, 96);
    PeriodGrid->setGeometry(16, 16, 210, 220);
    PeriodGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PeriodGrid->setToolTip(
        "Each period starts at its hour (0 to 24) and lasts until the next "
        "one; the day repeats every 24 hours");

    AddBtn = new QPushButton("Add period", this);
    AddBtn->setGeometry(238, 16, 90, 25);
    RemoveBtn = new QPushButton("Remove period", this);
    RemoveBtn->setGeometry(238, 48, 90, 25);
    // The buttons' texts decide their width in the machine's font.
    for (QPushButton* Button : {AddBtn, RemoveBtn})
        Button->setFixedWidth(std::max(90, Button->sizeHint().width()));
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        const int Row = PeriodGrid->rowCount();
        PeriodGrid->insertRow(Row);
        PeriodGrid->setCurrentCell(Row, 0);
        PeriodGrid->editItem(PeriodGrid->item(Row, 0));
    });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] {
        if (PeriodGrid->currentRow() >= 0) PeriodGrid->removeRow(PeriodGrid->currentRow());
    });
    PlaceOkCancel(this, OkBtn, CancelBtn, 80, 200, 256);
    // Enter in the table ends the edit of a cell; the dialog's OK needs a click or Enter outside.
    OkBtn->setAutoDefault(false);
}

void TProfileForm::Load(const std::string& ProfileText) {
    const std::vector<TProfileRow> Rows = ProfileRowsOf(ProfileText);
    PeriodGrid->setRowCount(static_cast<int>(Rows.size()));
    for (int Row = 0; Row < PeriodGrid->rowCount(); ++Row) {
        const TProfileRow& R = Rows[static_cast<std::size_t>(Row)];
        PeriodGrid->setItem(Row, 0, new QTableWidgetItem(Q(R.Hour)));
        PeriodGrid->setItem(Row, 1, new QTableWidgetItem(Q(R.Factor)));
    }
}

std::vector<TProfileRow> TProfileForm::Rows() const {
    std::vector<TProfileRow> Rows;
    auto Text = [this](int Row, int Col) {
        const QTableWidgetItem* Item = PeriodGrid->item(Row, Col);
        return Item ? S(Item->text().trimmed()) : std::string();
    };
    for (int Row = 0; Row < PeriodGrid->rowCount(); ++Row)
        Rows.push_back({Text(Row, 0), Text(Row, 1)});
    return Rows;
}

void TProfileForm::accept() {
    if (const auto Refusal = ProfileDialogRefusal(Rows())) {
        Prompts().Message(*Refusal);
        return;
    }
    QDialog::accept();
}
