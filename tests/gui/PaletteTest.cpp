// The parts the program paints itself read under a light, a dark and two high-contrast palettes:
// no light text on the introduction picture's light areas, no dark faces on a dark ground.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QValueAxis>
#include <map>
#include <vector>

#include "GuiFixture.h"
#include "animation/AniShapes.h"
#include "platform/qt/FaceWidget.h"
#include "platform/qt/Guarded.h"
#include "platform/qt/PaletteColours.h"
#include "results/qt/ResultPages.h"
#include "results/qt/StaffingCharts.h"

namespace {

QPalette Scheme(QColor Window, QColor Text, QColor Base) {
    QPalette Palette(Text, Window, Window.lighter(130), Window.darker(130), Window.darker(110),
                     Text, Text, Base, Window);
    return Palette;
}

struct TNamedPalette {
    const char* Name;
    QPalette Palette;
};

// The palettes every painted part is tried under.
std::vector<TNamedPalette> Palettes() {
    return {
        {"light", QApplication::style()->standardPalette()},
        {"dark", Scheme(QColor(53, 53, 53), Qt::white, QColor(35, 35, 35))},
        {"high contrast, dark", Scheme(Qt::black, Qt::white, Qt::black)},
        {"high contrast, light", Scheme(Qt::white, Qt::black, Qt::white)},
    };
}

// The colour a widget's content lies on: its own ground if it fills it, else its parent's.
QColor Ground(const QWidget* Widget) {
    for (; Widget; Widget = Widget->parentWidget())
        if (Widget->autoFillBackground() || Widget->isWindow())
            return Widget->palette().color(Widget->backgroundRole());
    return {};
}

class PaletteTest : public GuiTest {
protected:
    void TearDown() override {
        QApplication::setPalette(QApplication::style()->standardPalette());
        GuiTest::TearDown();
    }
};

TEST_F(PaletteTest, PaintedPartsReadUnderEveryPalette) {
    for (const TNamedPalette& P : Palettes()) {
        SCOPED_TRACE(P.Name);
        Form.reset();
        QApplication::setPalette(P.Palette);
        Form = std::make_unique<TForm1>();
        Form->show();
        Form->ShowPage(Form->Widgets().IntroSheet);
        QApplication::processEvents();
        int Labels = 0, Faces = 0;
        for (const QLabel* Label : Form->Widgets().IntroSheet->findChildren<QLabel*>()) {
            ++Labels;
            EXPECT_GE(ContrastRatio(Label->palette().color(Label->foregroundRole()), Ground(Label)),
                      4.5)
                << Label->text().toStdString();
        }
        for (const TFaceWidget* Face : Form->Widgets().IntroSheet->findChildren<TFaceWidget*>()) {
            ++Faces;
            EXPECT_GE(ContrastRatio(Face->LineColour(), Ground(Face)), 3.0);
        }
        EXPECT_GT(Labels, 5);
        EXPECT_EQ(Faces, 5);
        for (const QWidget* Text : {static_cast<QWidget*>(Form->Widgets().IntroText),
                                    static_cast<QWidget*>(Form->Widgets().Memo2)})
            EXPECT_GE(ContrastRatio(Text->palette().color(QPalette::Text),
                                    Text->palette().color(QPalette::Base)),
                      4.5)
                << Text->metaObject()->className();
        // The animation's captions stand on the window's text ground.
        QWidget Window;
        QWidget Lane(&Window);
        const QLabel* Caption = MakeShapeCaption(&Window, Lane, QStringLiteral("Walk-in"));
        EXPECT_GE(ContrastRatio(Caption->palette().color(QPalette::WindowText), Ground(Caption)),
                  4.5);
    }
}

// A palette that changes while the program runs (the desktop switches its colour scheme): the
// painted parts and the charts follow it there and back.
TEST_F(PaletteTest, PaintedPartsAndChartsFollowAChangeOfPalette) {
    const QPalette Light = QApplication::style()->standardPalette();
    const QPalette Dark = Scheme(QColor(53, 53, 53), Qt::white, QColor(35, 35, 35));
    QWidget Window;
    QWidget Lane(&Window);
    const QLabel* Caption = MakeShapeCaption(&Window, Lane, QStringLiteral("Walk-in"));
    TChartsPage& Charts = *Form->Results().Charts();
    EnterSmallCase();
    Form->Widgets().RunTimeEdt->setText(QStringLiteral("200"));
    RunAndWait(*Form);
    ASSERT_TRUE(Charts.Filled());
    const struct {
        const char* Name;
        const QPalette& Palette;
        QChart::ChartTheme Theme;
    } Steps[] = {{"dark", Dark, QChart::ChartThemeDark}, {"light", Light, QChart::ChartThemeLight}};
    for (const auto& S : Steps) {
        SCOPED_TRACE(S.Name);
        QApplication::setPalette(S.Palette);
        QApplication::processEvents();
        EXPECT_EQ(Form->Widgets().IntroText->palette().color(QPalette::Base),
                  AreaColour(QColor(255, 255, 204), S.Palette));
        EXPECT_GE(ContrastRatio(Form->Widgets().IntroText->palette().color(QPalette::Text),
                                Form->Widgets().IntroText->palette().color(QPalette::Base)),
                  4.5);
        for (const QLabel* Label : Form->Widgets().IntroSheet->findChildren<QLabel*>())
            EXPECT_GE(ContrastRatio(Label->palette().color(Label->foregroundRole()), Ground(Label)),
                      4.5)
                << Label->text().toStdString();
        EXPECT_EQ(Caption->palette().color(QPalette::Window), S.Palette.color(QPalette::Base));
        EXPECT_GE(ContrastRatio(Caption->palette().color(QPalette::WindowText), Ground(Caption)),
                  4.5);
        for (QChartView* View : {Charts.JobsView(), Charts.WaitsView(), Charts.ServersView()})
            EXPECT_EQ(View->chart()->theme(), S.Theme);
        // Drawn anew in the theme's colours: the run's series are all there.
        EXPECT_EQ(Charts.JobsView()->chart()->series().size(), 2);
        EXPECT_EQ(Charts.WaitsView()->chart()->series().size(), 5);
        EXPECT_EQ(Charts.ServersView()->chart()->series().size(), 1);
    }
}

// Under a light palette the painted parts keep the colours they were designed with.
TEST_F(PaletteTest, ALightPaletteKeepsTheDesignedColours) {
    const QPalette Light = QApplication::style()->standardPalette();
    for (const QColor Designed : {QColor(255, 255, 204), QColor(255, 170, 60)})
        EXPECT_EQ(AreaColour(Designed, Light), Designed);
    EXPECT_EQ(TextColourOn(QColor(255, 255, 204), Light), Light.color(QPalette::WindowText));
    EXPECT_EQ(Form->Widgets().IntroText->palette().color(QPalette::Base), QColor(255, 255, 204));
}

// The staffing charts: every named line reads on the chart's ground, and each target is drawn in
// a colour of its own, not in that of the figure it limits, under every palette.
TEST_F(PaletteTest, TheStaffingChartsTellEachLineApartUnderEveryPalette) {
    for (const TNamedPalette& P : Palettes()) {
        SCOPED_TRACE(P.Name);
        QApplication::setPalette(P.Palette);
        TStaffingCurveView Curve;
        Curve.Show({{8, 0.7, 0.05, 0.08, 0.01}, {9, 0.82, 0.03, 0.05, 0.01}}, 0.8, 0.06, 9);
        THourlyNeedView Hourly;
        THourlyChart Need;
        Need.Need.fill(3);
        std::array<int, 24> OnDuty;
        OnDuty.fill(3);
        Need.OnDuty = OnDuty;
        Need.Formula = OnDuty;
        Need.FormulaName = QStringLiteral("Erlang A, each hour alone");
        Need.Short = {7};
        Hourly.Show(Need);
        // As narrow as the page makes it beside the hours' chart.
        Curve.resize(360, 300);
        Curve.show();
        QApplication::processEvents();
        for (QChartView* View :
             {static_cast<QChartView*>(&Curve), static_cast<QChartView*>(&Hourly)}) {
            QChart& Chart = *View->chart();
            // Drawn once: two axes, not those of an earlier drawing as well.
            EXPECT_EQ(Chart.axes().size(), 2);
            const QColor Ground = Chart.backgroundBrush().color();
            EXPECT_GE(ContrastRatio(Chart.legend()->labelColor(), Ground), 4.5);
            for (QAbstractAxis* Axis : Chart.axes())
                EXPECT_GE(ContrastRatio(Axis->labelsColor(), Ground), 4.5);
            std::map<QString, QColor> Lines;
            for (QAbstractSeries* Series : Chart.series())
                if (auto* Line = qobject_cast<QLineSeries*>(Series);
                    Line && !Line->name().isEmpty()) {
                    Lines[Line->name()] = Line->pen().color();
                    EXPECT_GE(ContrastRatio(Line->pen().color(), Ground), 3.0)
                        << Line->name().toStdString();
                }
            // Every named line in the legend, whole: it wraps rather than cutting names short.
            const QLabel& Legend = View == &Curve ? *Curve.Legend() : *Hourly.Legend();
            EXPECT_GE(ContrastRatio(Legend.palette().color(QPalette::WindowText), Ground), 4.5);
            for (const auto& [Name, Colour] : Lines)
                EXPECT_TRUE(Legend.text().contains(QString(Name).replace(' ', "&nbsp;")))
                    << Name.toStdString();
            if (View == &Curve) {
                ASSERT_EQ(Lines.count(QStringLiteral("Target level")), 1u);
                EXPECT_NE(Lines[QStringLiteral("Target level")],
                          Lines[QStringLiteral("Service level")]);
                EXPECT_NE(Lines[QStringLiteral("Give-up limit")], Lines[QStringLiteral("Gave up")]);
                EXPECT_NE(Lines[QStringLiteral("Target level")],
                          Lines[QStringLiteral("Give-up limit")]);
            } else {
                EXPECT_EQ(Lines.size(), 2u);  // the need and the formulas' count
            }
        }
    }
}

}  // namespace
