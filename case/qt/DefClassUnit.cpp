#include "case/qt/DefClassUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "case/ProfileText.h"
#include "case/qt/DialogLayout.h"
#include "case/qt/NumberBox.h"
#include "case/qt/ProfileForm.h"
#include "engine/ArrivalProfile.h"
#include "platform/Prompts.h"

using namespace DialogLayout;

TDefClassForm* DefClassForm = nullptr;

namespace {
constexpr int LabelX = 48;
constexpr int FieldX = 176;
constexpr int NumberWidth = 121;
// The CV and the patience stand beside the mean and the maximum wait, right of the described
// fields, which keep their places.
constexpr int RightLabelX = 313;
constexpr int RightFieldX = 409;
constexpr int CVWidth = 57;
constexpr int PatienceWidth = 105;
}  // namespace

TDefClassForm::TDefClassForm(QWidget* Parent) : QDialog(Parent) {
    setWindowTitle(tr("Define a Class"));
    // Wider than the described 391 pixels by the column at the right.
    setFixedSize(RightFieldX + PatienceWidth + 16, 375);

    ClassBox = NewEditableCombo(this);
    PlaceRow(this, tr("Class"), LabelX, ClassBox, FieldX, 16, 73);
    ClassNameEdt = new QLineEdit(this);
    PlaceRow(this, tr("Class name"), LabelX, ClassNameEdt, FieldX, 56, 177);
    DistTimeBox = NewEditableCombo(this);
    PlaceRow(this, tr("Arrival Distribution type"), LabelX, DistTimeBox, FieldX, 100, 145);
    // Made here so that Tab goes from the distribution to its profile.
    ProfileBtn = new QPushButton(tr("Profile\u2026"), this);
    // Right of the distribution list, which reaches past the right column's labels.
    ProfileBtn->setGeometry(FieldX + 145 + 8, 100, RightFieldX - (FieldX + 145 + 8) - 6,
                            ProfileBtn->sizeHint().height());
    ProfileBtn->setToolTip(tr("Factors on the arrival rate for periods of the day"));
    ProfileLbl = new QLabel(this);
    // A text that is no profile shows as it stands: as typed, never as markup.
    ProfileLbl->setTextFormat(Qt::PlainText);
    ProfileLbl->setGeometry(RightFieldX, 100, PatienceWidth, ProfileBtn->height());
    connect(ProfileBtn, &QPushButton::clicked, this, [this] { ProfileBtnClick(); });

    // The waiting cost stands above the give-up cost here, unlike the table's column order.
    struct TNumberRow {
        QLineEdit*& Edit;
        const char* Caption;
        int Y;
    };
    const TNumberRow Rows[] = {{ATimeEdt, QT_TR_NOOP("Mean Interarrival time"), 136},
                               {MaxWaitEdt, QT_TR_NOOP("Maximum Wait TIme"), 168},
                               {JobProfitEdt, QT_TR_NOOP("Profit per procressed job"), 200},
                               {WaitCostRateEdt, QT_TR_NOOP("Cost/unit time of waiting"), 232},
                               {GiveUpCostEdt, QT_TR_NOOP("Cost of job \"give-up\""), 264}};
    for (const auto& Row : Rows) {
        Row.Edit = new QLineEdit(this);
        MakeNumberBox(Row.Edit);
        QLabel* Label =
            PlaceRow(this, tr(Row.Caption), LabelX, Row.Edit, FieldX, Row.Y, NumberWidth);
        if (Row.Edit == MaxWaitEdt) {
            Label->setToolTip(tr("Before leaving"));
            MaxWaitEdt->setToolTip(tr("Before leaving"));
        }
    }
    ACVEdt = new QLineEdit(this);
    MakeNumberBox(ACVEdt);
    PlaceRow(this, tr("Variability (CV)"), RightLabelX, ACVEdt, RightFieldX, 136, CVWidth);
    PatienceBox = new QComboBox(this);
    PlaceRow(this, tr("Patience"), RightLabelX, PatienceBox, RightFieldX, 168, PatienceWidth);
    // Tab goes from the mean to its CV and from the maximum wait to the patience, then on down
    // the column.
    setTabOrder(ATimeEdt, ACVEdt);
    setTabOrder(ACVEdt, MaxWaitEdt);
    setTabOrder(MaxWaitEdt, PatienceBox);
    setTabOrder(PatienceBox, JobProfitEdt);
    connect(DistTimeBox, &QComboBox::currentTextChanged, this, [this] { DistTimeBoxChange(); });
    DistTimeBoxChange();
    PlaceOkCancel(this, OkBtn, CancelBtn, 64, 216, 296);
    if (!DefClassForm) DefClassForm = this;
}

TDefClassForm::~TDefClassForm() {
    if (DefClassForm == this) DefClassForm = nullptr;
}

void TDefClassForm::Load(const TClassDialogFields& Fields) {
    LoadCombo(ClassBox, Fields.ClassBox);
    ClassNameEdt->setText(Q(Fields.ClassNameEdt));
    LoadCombo(DistTimeBox, Fields.DistTimeBox);
    ATimeEdt->setText(Q(Fields.ATimeEdt));
    ACVEdt->setText(Q(Fields.ACVEdt));
    DistTimeBoxChange();
    MaxWaitEdt->setText(Q(Fields.MaxWaitEdt));
    LoadCombo(PatienceBox, Fields.PatienceBox);
    ProfileText = Fields.ProfileText;
    const std::string Summary = ProfileSummary(ProfileText);
    ProfileLbl->setText(Summary.empty() ? tr("none") : Q(Summary));
    JobProfitEdt->setText(Q(Fields.JobProfitEdt));
    WaitCostRateEdt->setText(Q(Fields.WaitCostRateEdt));
    GiveUpCostEdt->setText(Q(Fields.GiveUpCostEdt));
    ClassBox->setFocus();
}

void TDefClassForm::Store(TClassDialogFields& Fields) const {
    StoreCombo(ClassBox, Fields.ClassBox);
    Fields.ClassNameEdt = S(ClassNameEdt->text());
    StoreCombo(DistTimeBox, Fields.DistTimeBox);
    Fields.ATimeEdt = S(ATimeEdt->text());
    Fields.ACVEdt = S(ACVEdt->text());
    Fields.MaxWaitEdt = S(MaxWaitEdt->text());
    StoreCombo(PatienceBox, Fields.PatienceBox);
    Fields.ProfileText = ProfileText;
    Fields.JobProfitEdt = S(JobProfitEdt->text());
    Fields.WaitCostRateEdt = S(WaitCostRateEdt->text());
    Fields.GiveUpCostEdt = S(GiveUpCostEdt->text());
}

void TDefClassForm::DistTimeBoxChange() {
    ACVEdt->setEnabled(DistTakesCV(S(DistTimeBox->currentText())));
}

void TDefClassForm::ProfileBtnClick() {
    TProfileForm Form(this);
    Form.Load(ProfileText);
    if (Form.exec() != QDialog::Accepted) return;
    ProfileText = Form.ProfileText();
    const std::string Summary = ProfileSummary(ProfileText);
    ProfileLbl->setText(Summary.empty() ? tr("none") : Q(Summary));
}

void TDefClassForm::accept() {
    TClassDialogFields Fields;
    Store(Fields);
    if (const auto Refusal = ClassDialogRefusal(Fields)) {
        Prompts().Message(*Refusal);
        ClassBox->setFocus();
        return;
    }
    QDialog::accept();
}
