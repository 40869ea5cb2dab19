// The study boxes of the case page: Seed, Replications and Warm-up, in a row between the
// description and the run controls.
#include <QLabel>

#include "case/StudySettings.h"
#include "desktop/MainUnit.h"
#include "platform/qt/UiHelpers.h"

namespace {

constexpr int StudyLabelTop = 324;
constexpr int StudyBoxTop = 338;
constexpr int StudyBoxHeight = 21;

const char* const SeedHelp = QT_TRANSLATE_NOOP(
    "TForm1",
    "Seed of the random source: the same seed gives the same results. Empty: every run is "
    "seeded from the clock, and the seed used shows here in grey after the run.");

QLabel* BoxLabel(const QString& Text, QWidget* Buddy, QWidget* Page, int Left) {
    auto* Label = new QLabel(Text, Page);
    Label->adjustSize();
    Label->move(Left, StudyLabelTop);
    Label->setBuddy(Buddy);
    return Label;
}

}  // namespace

std::vector<QWidget*> TForm1::CreateStudyControls(QWidget* Page) {
    SeedEdt = new QLineEdit(Page);
    SeedEdt->setGeometry(528, StudyBoxTop, 88, StudyBoxHeight);
    SeedEdt->setToolTip(tr(SeedHelp));
    QLabel* SeedLabel = BoxLabel(tr("Seed"), SeedEdt, Page, 528);

    ReplicationsBox = new QComboBox(Page);
    ReplicationsBox->setEditable(true);
    ReplicationsBox->addItem(QString::fromUtf8(DefaultReplicationsText));
    ReplicationsBox->addItem(QString::fromUtf8(UntilPrecisionText));
    // Typing a number must not add it to the list.
    ReplicationsBox->setInsertPolicy(QComboBox::NoInsert);
    ReplicationsBox->setGeometry(624, StudyBoxTop, 80, StudyBoxHeight);
    ReplicationsBox->setToolTip(
        tr("Independent runs side by side; the summary shows means with their 95% confidence "
           "half-widths. \"until ±2%\" runs them until the mean waiting time is known to 2%."));
    QLabel* ReplicationsLabel = BoxLabel(tr("Replications"), ReplicationsBox, Page, 624);

    WarmUpEdt = new QLineEdit(QString::fromUtf8(DefaultWarmUpText), Page);
    WarmUpEdt->setGeometry(712, StudyBoxTop, 65, StudyBoxHeight);
    WarmUpEdt->setToolTip(
        tr("Time, in the case's time unit, before which nothing is measured: jobs that arrived "
           "earlier count in no figure."));
    QLabel* WarmUpLabel = BoxLabel(tr("Warm-up"), WarmUpEdt, Page, 712);
    // A longer translation ends before the page's right margin, in a smaller font if need be.
    FitFontToWidth(*WarmUpLabel, 803 - 8 - 712);
    WarmUpLabel->adjustSize();

    return {SeedLabel, SeedEdt, ReplicationsLabel, ReplicationsBox, WarmUpLabel, WarmUpEdt};
}

void TForm1::ShowUsedSeed(const std::optional<std::uint64_t>& Used) {
    // A clock seed has more digits than the box shows at the designed size: the tip always has
    // it whole, and a wider window widens the box.
    const QString Text = Used ? QString::number(*Used) : QString();
    SeedEdt->setPlaceholderText(Text);
    SeedEdt->setToolTip(Used ? tr("Seed of the last run: %1\n\n%2").arg(Text, tr(SeedHelp))
                             : tr(SeedHelp));
}

void TForm1::SetStudyTexts(const std::string& Seed, const std::string& Replications,
                           const std::string& WarmUp) {
    SeedEdt->setText(QString::fromStdString(Seed));
    SeedEdt->setPlaceholderText(QString());
    ReplicationsBox->setCurrentText(QString::fromStdString(Replications));
    WarmUpEdt->setText(QString::fromStdString(WarmUp));
}
