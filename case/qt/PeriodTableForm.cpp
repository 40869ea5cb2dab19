#include "case/qt/PeriodTableForm.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "case/qt/DialogLayout.h"
#include "platform/Prompts.h"

using namespace DialogLayout;

TPeriodTableForm::TPeriodTableForm(const TPeriodTableTexts& Texts, QWidget* Parent)
    : QDialog(Parent) {
    setWindowTitle(tr(Texts.Title));
    setFixedSize(360, 300);
    PeriodGrid = new QTableWidget(0, 2, this);
    PeriodGrid->setHorizontalHeaderLabels({tr(Texts.FirstHeader), tr(Texts.SecondHeader)});
    PeriodGrid->verticalHeader()->setVisible(false);
    PeriodGrid->horizontalHeader()->setStretchLastSection(true);
    PeriodGrid->setColumnWidth(0, 96);
    PeriodGrid->setGeometry(16, 16, 210, 220);
    PeriodGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PeriodGrid->setToolTip(tr(Texts.Tip));

    AddBtn = new QPushButton(tr(Texts.AddText), this);
    AddBtn->setGeometry(238, 16, 90, 25);
    RemoveBtn = new QPushButton(tr(Texts.RemoveText), this);
    RemoveBtn->setGeometry(238, 48, 90, 25);
    // The buttons' texts decide their width in the machine's font.
    for (QPushButton* Button : {AddBtn, RemoveBtn})
        Button->setFixedWidth(std::max(90, Button->sizeHint().width()));
    // Longer texts (a translation) widen the dialog, so that the buttons stay in it whole.
    const int Right = std::max(AddBtn->geometry().right(), RemoveBtn->geometry().right()) + 1 + 16;
    if (Right > width()) setFixedSize(Right, height());
    connect(AddBtn, &QPushButton::clicked, this, [this] {
        const int Row = PeriodGrid->rowCount();
        PeriodGrid->insertRow(Row);
        // A new row has no items yet, and an edit needs one: typing goes straight into the
        // row's first cell.
        for (int Col = 0; Col < 2; ++Col) PeriodGrid->setItem(Row, Col, new QTableWidgetItem);
        PeriodGrid->setFocus();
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

void TPeriodTableForm::LoadCells(const TCells& Cells) {
    PeriodGrid->setRowCount(static_cast<int>(Cells.size()));
    for (int Row = 0; Row < PeriodGrid->rowCount(); ++Row) {
        const auto& [First, Second] = Cells[static_cast<std::size_t>(Row)];
        PeriodGrid->setItem(Row, 0, new QTableWidgetItem(Q(First)));
        PeriodGrid->setItem(Row, 1, new QTableWidgetItem(Q(Second)));
    }
}

TPeriodTableForm::TCells TPeriodTableForm::Cells() const {
    TCells Cells;
    auto Text = [this](int Row, int Col) {
        const QTableWidgetItem* Item = PeriodGrid->item(Row, Col);
        return Item ? S(Item->text().trimmed()) : std::string();
    };
    for (int Row = 0; Row < PeriodGrid->rowCount(); ++Row)
        Cells.emplace_back(Text(Row, 0), Text(Row, 1));
    return Cells;
}

void TPeriodTableForm::accept() {
    if (const auto Refused = Refusal()) {
        Prompts().Message(*Refused);
        return;
    }
    QDialog::accept();
}
