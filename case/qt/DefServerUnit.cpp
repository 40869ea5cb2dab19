/*
 * Builds the server dialog and moves its data between TServerDialogFields and the widgets. The
 * constructor places each row at fixed coordinates; Load then fills the widgets, and Store copies
 * them back into a fields record. The shifts and their closing rule have no edit field here: they
 * live in ShiftsText and ClosingText, which Load sets, the shifts dialog replaces and Store hands
 * on. The choice of distribution decides whether the CV box is open.
 */
#include "case/qt/DefServerUnit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "case/ShiftsText.h"
#include "case/qt/DialogLayout.h"
#include "case/qt/NumberBox.h"
#include "case/qt/ShiftsForm.h"
#include "engine/Protocols.h"
#include "engine/Shifts.h"
#include "platform/Messages.h"
#include "platform/qt/UiHelpers.h"

using namespace DialogLayout;

TDefServerForm* DefServerForm = nullptr;

namespace {
// Pixel columns of the rows. PlaceRow keeps 6 pixels free before the field, so a caption here has
// 216 - 64 - 6 = 146 pixels before it wraps.
constexpr int LabelX = 64;
constexpr int FieldX = 216;
constexpr int NumberWidth = 57;
constexpr int ListWidth = 145;
// The CV stands beside the mean, right of the described fields, which keep their places.
constexpr int CVLabelX = 297;
constexpr int CVFieldX = 409;
// The shifts button stands right of the name, clear of the described fields.
constexpr int ShiftsX = FieldX + ListWidth + 8;

// The label's text: the summary of the shifts, or a translated "none" when that summary is empty.
QString ShiftsShort(const std::string& Text) {
    const std::string Summary = ShiftsSummary(Text);
    return Summary.empty() ? TDefServerForm::tr("none") : Q(Summary);
}
}  // namespace

TDefServerForm::TDefServerForm(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(tr("Server #"));
    setFixedSize(649, 403);

    ServerNbrEdt = new QLineEdit(this);
    PlaceRow(this, tr("Server Nbr"), LabelX, ServerNbrEdt, FieldX, 32, NumberWidth);
    // The agents stand beside the number: both say which server this is and how many.
    AgentsEdt = new QLineEdit(this);
    PlaceRow(this, tr("Agents"), CVLabelX, AgentsEdt, CVFieldX, 32, NumberWidth);
    AgentsEdt->setToolTip(tr("How many identical agents this server stands for"));
    ServerNameEdt = new QLineEdit(this);
    PlaceRow(this, tr("Server name "), LabelX, ServerNameEdt, FieldX, 64, ListWidth);
    // Made here so that Tab goes from the name to the shifts, both the server's own.
    ShiftsBtn = new QPushButton(tr("Shifts\u2026"), this);
    // At least 80 pixels wide, more when the translated caption needs it. The height is the
    // style's own, so the button is centred on the name field, which must have been placed by
    // then.
    const QSize ShiftsSize(std::max(80, ShiftsBtn->sizeHint().width()),
                           ShiftsBtn->sizeHint().height());
    ShiftsBtn->setGeometry(ShiftsX,
                           ServerNameEdt->geometry().center().y() - ShiftsSize.height() / 2,
                           ShiftsSize.width(), ShiftsSize.height());
    ShiftsBtn->setToolTip(tr("The periods of the day the server is on duty"));
    ShiftsLbl = new QLabel(this);
    // A text that is no shifts shows as it stands: as typed, never as markup.
    ShiftsLbl->setTextFormat(Qt::PlainText);
    // QRect::right() is the last pixel inside the button, so + 9 leaves a gap of 8. With an 80
    // pixel button at 369, right() is 448, the label starts at 457 and gets 649 - 16 - 457 = 176
    // pixels, ending 16 before the dialog's edge.
    ShiftsLbl->setGeometry(ShiftsBtn->geometry().right() + 9, ShiftsBtn->y(),
                           width() - 16 - (ShiftsBtn->geometry().right() + 9), ShiftsBtn->height());
    connect(ShiftsBtn, &QPushButton::clicked, this, [this] { ShiftsBtnClick(); });
    ClassBox = NewEditableCombo(this);
    PlaceRow(this, tr("Class"), LabelX, ClassBox, FieldX, 96, ListWidth);
    PDistBox = NewEditableCombo(this);
    PlaceRow(this, tr("Process Time Distribution"), LabelX, PDistBox, FieldX, 128, ListWidth);
    PTimeEdt = new QLineEdit(this);
    PlaceRow(this, tr("Mean Process Time"), LabelX, PTimeEdt, FieldX, 160, NumberWidth);
    CostTimeEdt = new QLineEdit(this);
    PlaceRow(this, tr("Cost Per Time Unit"), LabelX, CostTimeEdt, FieldX, 208, NumberWidth);
    PCVEdt = new QLineEdit(this);
    PlaceRow(this, tr("Variability (CV)"), CVLabelX, PCVEdt, CVFieldX, 160, NumberWidth);
    // Tab follows the order of creation, in which the cost comes before the CV; these two calls
    // put the CV straight after the mean it belongs to.
    setTabOrder(PTimeEdt, PCVEdt);
    setTabOrder(PCVEdt, CostTimeEdt);
    // Connected only now because the handler uses PCVEdt. Connecting raises no signal, so the call
    // below sets the box's first state.
    connect(PDistBox, &QComboBox::currentTextChanged, this, [this] { PDistBoxChange(); });
    PDistBoxChange();
    for (QLineEdit* Edit : {ServerNbrEdt, PTimeEdt, PCVEdt, CostTimeEdt}) MakeNumberBox(Edit);
    MakeNumberBox(AgentsEdt);
    setTabOrder(ServerNbrEdt, AgentsEdt);
    setTabOrder(AgentsEdt, ServerNameEdt);

    ProtocolRgrp = new QGroupBox(tr("Eligible jobclass selection protocol"), this);
    ProtocolItemsGrp = new QButtonGroup(this);
    auto* Items = new QVBoxLayout(ProtocolRgrp);
    for (const TProtocolRow& Row : Protocols) {
        auto* Button = new QRadioButton(Q(Tr("Engine", Row.Item)), ProtocolRgrp);
        // The button's id is the protocol's number, not its place in the list; Load and Store find
        // the item by that id.
        ProtocolItemsGrp->addButton(Button, ProtocolNumber(Row.Protocol));
        Items->addWidget(Button);
    }
    // The group is drawn 185 x 57 where its caption and items fit; Qt's default font on Linux
    // needs more room, so it grows to show them whole.
    Items->setContentsMargins(9, 2, 9, 4);
    Items->setSpacing(2);
    // Measured after the items, margins and spacing are set, since the hint depends on them. The
    // caption is measured separately, with 24 pixels to spare, and the widest of the three widths
    // wins.
    const QSize Needed = ProtocolRgrp->sizeHint();
    const int TitleWidth =
        ProtocolRgrp->fontMetrics().horizontalAdvance(ProtocolRgrp->title()) + 24;
    ProtocolRgrp->setGeometry(FieldX, 248, std::max({185, Needed.width(), TitleWidth}),
                              std::max(57, Needed.height()));
    connect(ProtocolItemsGrp, &QButtonGroup::idClicked, this, [this] { ProtocolRgrpClick(); });

    PlaceOkCancel(this, OkBtn, CancelBtn, 216, 328, 328);
    // The first dialog made becomes the global one; a later one leaves the pointer alone, and the
    // destructor clears it only for the dialog it points to.
    if (!DefServerForm) DefServerForm = this;
}

void TDefServerForm::PDistBoxChange() {
    // Closing the box leaves its text in place, and Store still reads it.
    PCVEdt->setEnabled(DistTakesCV(S(PDistBox->currentText())));
}

TDefServerForm::~TDefServerForm() {
    if (DefServerForm == this) DefServerForm = nullptr;
}

void TDefServerForm::Load(const TServerDialogFields& Fields) {
    ServerNbrEdt->setText(Q(Fields.ServerNbrEdt));
    ServerNameEdt->setText(Q(Fields.ServerNameEdt));
    LoadCombo(ClassBox, Fields.ClassBox);
    LoadCombo(PDistBox, Fields.PDistBox);
    PTimeEdt->setText(Q(Fields.PTimeEdt));
    PCVEdt->setText(Q(Fields.PCVEdt));
    // Called outright because the signal comes only when the distribution's text changes, and a
    // newly loaded row may have the same one.
    PDistBoxChange();
    CostTimeEdt->setText(Q(Fields.CostTimeEdt));
    // The stored number goes through ProtocolAt and back to a protocol's own number, because
    // button() returns null for an id that no item has.
    ProtocolItemsGrp->button(ProtocolNumber(ProtocolAt(Fields.ProtocolRgrp).Protocol))
        ->setChecked(true);
    AgentsEdt->setText(Q(Fields.AgentsEdt));
    ClosingText = Fields.ClosingText;
    ShiftsText = Fields.ShiftsText;
    ShowShifts();
    // Tab enters the group at its chosen item (the arrow keys move within it).
    for (QAbstractButton* Item : ProtocolItemsGrp->buttons())
        Item->setFocusPolicy(Item->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    // The same dialog serves one row after another, so the focus is put back on the first field
    // each time.
    ServerNbrEdt->setFocus();
}

void TDefServerForm::Store(TServerDialogFields& Fields) const {
    Fields.ServerNbrEdt = S(ServerNbrEdt->text());
    Fields.ServerNameEdt = S(ServerNameEdt->text());
    StoreCombo(ClassBox, Fields.ClassBox);
    StoreCombo(PDistBox, Fields.PDistBox);
    Fields.PTimeEdt = S(PTimeEdt->text());
    Fields.PCVEdt = S(PCVEdt->text());
    Fields.CostTimeEdt = S(CostTimeEdt->text());
    Fields.ProtocolRgrp = ProtocolNumber(ProtocolAt(ProtocolItemsGrp->checkedId()).Protocol);
    Fields.ShiftsText = ShiftsText;
    Fields.AgentsEdt = S(AgentsEdt->text());
    Fields.ClosingText = ClosingText;
}

// Has to follow every change of ShiftsText, as the label doesn't watch it.
void TDefServerForm::ShowShifts() {
    ShiftsLbl->setText(ShiftsShort(ShiftsText));
    ShiftsLbl->setToolTip(PlainTip(Q(ShiftsText)));
}

void TDefServerForm::ShiftsBtnClick() {
    TShiftsForm Form(this);
    Form.Load(ShiftsText);
    Form.LoadClosing(ClosingText);
    // Unless the shifts dialog ends with OK, both texts stay as they were. After OK they change
    // only in this dialog, and reach the fields when Store runs.
    if (Form.exec() != QDialog::Accepted) return;
    ShiftsText = Form.ShiftsText();
    ClosingText = Form.ClosingText();
    ShowShifts();
}
