// The dispatcher: command order, the host handler contract, built-in verbs
// and the actions control events produce.

#include "SkinControl/skButton.h"
#include "SkinControl/skCheckBox.h"
#include "SkinControl/uFORM.h"
#include "platform/Application.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A described window for dispatch tests: test.txt in a temporary folder, a recording platform, the
// form, its runtime and the actions the host handler received.
struct Window {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    TfrmFORM form;
    std::unique_ptr<TSkStract> rt;
    QStringList host;

    // objects are sections appended after the main form section; withHost false leaves
    // OnHostCommand unset so tests can see dispatch without a host.
    explicit Window(const QString& objects, bool withHost = true) {
        folder.writeText("test.txt", "[main]\ntype=form\n" + objects);
        rt = std::make_unique<TSkStract>(&form, "test.txt");
        if (withHost) rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        rt->Build();
    }
};

} // namespace

// Verbs are lowercased and empty arguments dropped, so Zap*A**B reaches the host as zap*A*B. Known
// verbs such as nil run and are passed over, and commands with an empty verb are skipped. The
// first unknown verb takes every command after it to the host.
TEST(Dispatch, HostReceivesTheFirstUnknownCommandAndTheRest) {
    struct Row {
        const char* action;
        QStringList expected;
    } rows[] = {
        {"Zap*A**B", {"zap*A*B"}},
        {"Zap*A**B//x*1", {"zap*A*B//x*1"}},
        {"nil*x//zap*7//go*1", {"zap*7//go*1"}},
        {"//nil//*bad//zap", {"zap"}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        Window w("");
        w.rt->RunAction(row.action);
        EXPECT_EQ(w.host, row.expected);
    }
}

// With a host, an unknown verb hands over the rest and form_close never runs, so the result stays
// 0; without a host the unknown command is skipped and form_close sets 2.
TEST(Dispatch, UnknownVerbEndsTheDispatchOnlyWithAHost) {
    {
        Window w("");
        w.rt->RunAction("nil*x//form_close*2");
        EXPECT_EQ(w.form.ModalResult(), 2);
    }
    {
        Window w("");
        w.rt->RunAction("zz*x//form_close*2");
        EXPECT_EQ(w.form.ModalResult(), 0);
        EXPECT_EQ(w.host, QStringList{"zz*x//form_close*2"});
    }
    {
        Window w("", false);
        w.rt->RunAction("zz*x//form_close*2");
        EXPECT_EQ(w.form.ModalResult(), 2);
    }
}

// visible and enabled read a boolean that defaults to true: false and 0 turn the control off, but
// no is not a boolean and shows the panel. Object names are matched without case.
TEST(Dispatch, VisibleAndEnabledUseTheBooleanDefault) {
    Window w("[p]\ntype=panel\n");
    QWidget* p = qobject_cast<QWidget*>(w.rt->GetControl("p"));
    w.form.show();
    w.rt->RunAction("visible*p*false");
    EXPECT_FALSE(p->isVisible());
    w.rt->RunAction("visible*P*no");
    EXPECT_TRUE(p->isVisible());
    w.rt->RunAction("enabled*p*0");
    EXPECT_FALSE(p->isEnabled());
}

// form_close with no result exits the program with code 0, and the test command after it never
// runs.
TEST(Dispatch, FormCloseWithoutResultEndsTheProgram) {
    Window w("");
    w.rt->RunAction("form_close//test*not*reached");
    EXPECT_EQ(w.rec->texts("exit"), QStringList{"0"});
    EXPECT_TRUE(w.rec->texts("message").isEmpty());
}

// test shows its arguments joined by a star; a failed lookup shows the description file name, a
// line break and the lookup that failed.
TEST(Dispatch, MessagesOfVerbs) {
    struct Row {
        const char* action;
        QStringList expected;
    } rows[] = {
        {"test*a*b", {"a*b"}},
        {"test*a", {"a*"}},
        {"label*nolabel*x", {"test.txt\r\nGetComponent. Не найден контрол: nolabel"}},
        {"visible*ghost*1", {"test.txt\r\nGetControl. Не найден контрол: ghost"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.action);
        Window w("");
        w.rt->RunAction(row.action);
        EXPECT_EQ(w.rec->shown(), row.expected);
    }
}

// A non-integer result for form_close raises out of RunAction before the test command can run.
TEST(Dispatch, IntegerArgumentThatIsNotAnIntegerRaises) {
    Window w("");
    EXPECT_THROW(w.rt->RunAction("form_close*x//test*a*b"), EConvertError);
    EXPECT_TRUE(w.rec->texts("message").isEmpty());
}

// open_file(.JPG) in an argument opens a file dialog filtered by the lowercased extension; the
// host still receives the command as written.
TEST(Dispatch, OpenFileArgumentAsksForAFile) {
    Window w("");
    w.rec->openAnswer = "/tmp/picked.jpg";
    w.rt->RunAction("pick*open_file(.JPG)*x");
    EXPECT_EQ(w.rec->texts("open"), QStringList{"*.jpg"});
    EXPECT_EQ(w.host, QStringList{"pick*open_file(.JPG)*x"});
}

TEST(ControlAction, ButtonsSendTheirPositionAndCheckBoxesTheirState) {
    Window w("[b]\ntype=button\naction=go*1\nleft=10\ntop=20\nwidth=80\nheight=30\n"
             "[c]\ntype=check_box\naction=visible*panel1\n[panel1]\ntype=panel\n");
    w.form.show();
    RHelpAction seen;
    w.rt->OnHostCommand = [&](const RHelpAction& a) { seen = a; };
    w.rt->RunAction("click_but*b");
    auto* button = static_cast<QWidget*>(w.rt->GetControl("b"));
    EXPECT_EQ(seen.Action, "go*1");
    EXPECT_EQ(seen.Height, 30);
    // The button passes its action text, its height and its top-left corner in global coordinates.
    EXPECT_EQ(QPoint(seen.X, seen.Y), button->mapToGlobal(QPoint(0, 0)));

    auto* box = w.rt->GetCheckBox("c");
    auto* panel = static_cast<QWidget*>(w.rt->GetControl("panel1"));
    box->setChecked(false);
    // A check box whose action is visible supplies its checked state as the boolean, so unchecking
    // it hides panel1.
    w.rt->ControlAction(box);
    EXPECT_FALSE(panel->isVisible());
    box->setChecked(true);
    w.rt->ControlAction(box);
    EXPECT_TRUE(panel->isVisible());
}

// The missing name is reported, followed by a message naming the check box, and p is still
// disabled.
TEST(ControlAction, EnableControlsNamingAMissingObjectIsReported) {
    Window w("[c]\ntype=check_box\nenable_control=p;ghost\n[p]\ntype=panel\n");
    auto* box = w.rt->GetCheckBox("c");
    box->setChecked(false);
    w.rt->ControlAction(box);
    EXPECT_FALSE(static_cast<QWidget*>(w.rt->GetControl("p"))->isEnabled());
    EXPECT_EQ(w.rec->shown(), (QStringList{"test.txt\r\nGetControl. Не найден контрол: ghost",
                                           "test.txt\r\nПроверте параметр enable_control для чекьокса c"}));
}

TEST(Dispatch, FormShowBuildsAModalWindowAndFreesIt) {
    Window w("");
    w.folder.writeText("second.txt",
                       "[f]\ntype=form\ncaption=Second\n[b]\ntype=button\naction=form_close*1\n");
    QString caption;
    // The timer fires inside the modal loop of form_show; it records the second form's caption and
    // closes it with result 1.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<TSkForm*>(top);
            if (f && f != &w.form && f->isVisible()) {
                caption = f->Caption();
                f->CloseWithResult(1);
            }
        }
    });
    w.rt->RunAction("form_show*second.txt");
    EXPECT_EQ(caption, "Second");
    int left = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmFORM*>(top) && top != &w.form) ++left;
    EXPECT_EQ(left, 0);
}

// A button whose action clicks itself would recurse without end; the dispatch stops it,
// GuardedCall reports failure, and the general message names the looping action.
TEST(Dispatch, AnActionThatRunsItselfStopsWithAMessage) {
    Window w("[b]\ntype=button\naction=click_but*b//click_but*b\n");
    EXPECT_FALSE(GuardedCall([&] { w.rt->RunAction("click_but*b"); }));
    EXPECT_EQ(
        w.rec->texts("general"),
        QStringList{"test.txt\r\nDispatch. Команды вызывают друг друга без конца: click_but*b//click_but*b"});
}

// After ActivatePage, both a hot_key section and a pop menu's key list dispatch their actions; the
// first menu item's key is empty, and an extra Alt does not match Ctrl+F.
TEST(HotKeys, SectionsAndMenuKeysDispatchOnTheirPage) {
    Window w("[keys]\ntype=hot_key\nfind=Ctrl+F*show_find*x//go\n"
             "[menu]\ntype=pop_menu\ncaption=A;B\naction=first;second\nkey=;Shift+F5\n");
    w.rt->ActivatePage();
    EXPECT_TRUE(w.form.HandleKey(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(w.form.HandleKey(Qt::Key_F5, Qt::ShiftModifier));
    EXPECT_FALSE(w.form.HandleKey(Qt::Key_F, Qt::ControlModifier | Qt::AltModifier));
    EXPECT_EQ(w.host, (QStringList{"show_find*x//go", "second"}));
}
