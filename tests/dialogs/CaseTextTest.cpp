// A case file is mailed around: whatever text it holds (a class name, a profile that is no
// profile, a cell typed in) reaches the screen as typed. Nothing in it is taken as markup, and no
// image it names is ever read.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <functional>

#include "animation/AniJob.h"
#include "animation/AniShapes.h"
#include "case/qt/DefClassUnit.h"
#include "case/qt/DefServerUnit.h"
#include "platform/qt/QtPrompts.h"
#include "platform/qt/StringGrid.h"
#include "tests/dialogs/DialogTestHelpers.h"

namespace {

// Tells whether anything opened a file since the watch began (the kernel counts every open).
class TOpenWatch {
public:
    explicit TOpenWatch(const QString& Path) {
        FFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (FFd >= 0) inotify_add_watch(FFd, QFile::encodeName(Path).constData(), IN_OPEN);
    }
    ~TOpenWatch() {
        if (FFd >= 0) close(FFd);
    }
    bool Valid() const { return FFd >= 0; }
    bool Opened() const {
        alignas(inotify_event) char Buffer[4096];
        return read(FFd, Buffer, sizeof Buffer) > 0;
    }

private:
    int FFd = -1;
};

// What a label shows, read the way Qt reads its text.
QString Shown(const QLabel& Label) {
    const bool Rich = Label.textFormat() == Qt::RichText ||
                      (Label.textFormat() == Qt::AutoText && Qt::mightBeRichText(Label.text()));
    return Rich ? QTextDocumentFragment::fromHtml(Label.text()).toPlainText() : Label.text();
}

QLabel* VisibleTip() {
    for (QWidget* Widget : QApplication::topLevelWidgets())
        if (Widget->inherits("QTipLabel") && Widget->isVisible())
            return qobject_cast<QLabel*>(Widget);
    return nullptr;
}

// Rests the pointer on the widget until its tooltip comes up; the tip shown, if any.
QLabel* HoverTip(QWidget& Widget, QPoint Where) {
    // A fresh tip, not the last one on its way out; tips show in the active window only.
    QToolTip::hideText();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setActiveWindow(Widget.window());
    QApplication::processEvents();
    QHelpEvent Help(QEvent::ToolTip, Where, Widget.mapToGlobal(Where));
    QApplication::sendEvent(&Widget, &Help);
    QApplication::processEvents();
    return VisibleTip();
}

class CaseTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Marker = Folder.filePath("marker.png");
        QImage Picture(8, 8, QImage::Format_RGB32);
        Picture.fill(Qt::red);
        ASSERT_TRUE(Picture.save(Marker, "PNG"));
        Hostile = "<img src=\"" + Marker + "\"> <b>Private</b>";
    }
    QTemporaryDir Folder;
    QString Marker;
    QString Hostile;
};

// Each place a case's text reaches a label or a tip: it puts Hostile there and returns the
// widget that shows it, drawn once.
struct TSurface {
    const char* Name;
    std::function<void(const QString& Text, const std::function<void(QLabel*)>& Check)> Show;
};

TEST_F(CaseTextTest, ShowsEveryTextFromACaseAsTypedAndOpensNothingItNames) {
    const TSurface Surfaces[] = {
        {"message box",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             TQtPrompts Prompts;
             WhenModal([&](QWidget* Modal) {
                 auto* Box = qobject_cast<QMessageBox*>(Modal);
                 ASSERT_NE(Box, nullptr);
                 Box->grab();
                 Check(Box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
                 Box->button(QMessageBox::Cancel)->click();
             });
             Prompts.Confirm("Class " + Text.toStdString() + " has no server.",
                             TButtons::YesNoCancel);
         }},
        {"cell cut off, its tip",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             TStringGrid Grid(2, 2, 1);
             Grid.SetCell(0, 1, Text.toStdString());
             Grid.resize(300, 120);
             Grid.show();
             QApplication::processEvents();
             const QRect Cell = Grid.visualRect(Grid.model()->index(0, 0));
             QLabel* Tip = HoverTip(*Grid.viewport(), Cell.center());
             if (Tip) Tip->grab();
             Check(Tip);
         }},
        {"shifts beside the server dialog's button, and its tip",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             TDefServerForm Form;
             TServerDialogFields Fields;
             Fields.ShiftsText = Text.toStdString();
             Form.Load(Fields);
             Form.show();
             Form.grab();
             Check(Form.ShiftsLbl);
             QLabel* Tip = HoverTip(*Form.ShiftsLbl, {4, 4});
             if (Tip) Tip->grab();
             Check(Tip);
         }},
        {"profile beside the class dialog's button",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             TDefClassForm Form;
             TClassDialogFields Fields;
             Fields.ProfileText = Text.toStdString();
             Form.Load(Fields);
             Form.show();
             Form.grab();
             Check(Form.ProfileLbl);
         }},
        {"a lane's caption in the animation",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             QWidget Window;
             QWidget Lane(&Window);
             QLabel* Caption = MakeShapeCaption(&Window, Lane, Text);
             Window.grab();
             Check(Caption);
         }},
        {"a token's id in the animation",
         [](const QString& Text, const std::function<void(QLabel*)>& Check) {
             QWidget Window;
             TJob Token(&Window);
             Token.SetJobId(Text);
             Window.grab();
             Check(Token.jobid);
         }},
    };
    for (const TSurface& Surface : Surfaces) {
        SCOPED_TRACE(Surface.Name);
        TOpenWatch Watch(Marker);
        ASSERT_TRUE(Watch.Valid());
        int Checked = 0;
        Surface.Show(Hostile, [&](QLabel* Label) {
            ++Checked;
            ASSERT_NE(Label, nullptr) << "nothing shown";
            EXPECT_TRUE(Shown(*Label).contains(QStringLiteral("<b>Private</b>")))
                << Shown(*Label).toStdString();
        });
        QApplication::processEvents();
        EXPECT_GT(Checked, 0);
        EXPECT_FALSE(Watch.Opened()) << "the image named in the text was read";
    }
}

// A plain name keeps its tip exactly as it stands.
TEST_F(CaseTextTest, APlainTextsTipIsTheTextItself) {
    TStringGrid Grid(2, 2, 1);
    const QString Long =
        QStringLiteral("Business customers of the northern branch, by appointment");
    Grid.SetCell(0, 1, Long.toStdString());
    Grid.resize(200, 120);
    Grid.show();
    QApplication::processEvents();
    QLabel* Tip = HoverTip(*Grid.viewport(), Grid.visualRect(Grid.model()->index(0, 0)).center());
    ASSERT_NE(Tip, nullptr);
    EXPECT_EQ(Tip->text(), Long);
}

}  // namespace
