// Checkable trees and picture strips in described windows: their keys, the
// treeex verbs, the tree's action and Space key through the runtime, the
// HTML view that moves the tree, and the strip's action reaching the
// window's dispatcher (a strip without action runs nothing).

#include "DescribedWindow.h"
#include "SkinControl/skButton.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListImg.h"
#include "SkinControl/skTreeViewEx.h"
#include "runtime/skUseStract.h"

#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each line is caption;key, and a leading tab nests the line under the top-level line above it.
// Six lines give five item records below, so the line without a key is not counted, and the last
// key is a page path.
const char* CheckFile = "Двигатель;e\n\tБлок;e1\n\tГоловка;e2\nКузов;b\nБез ключа\nСтраница;data\\a.htm\n";

// A window with a checkable tree "t" and a host handler that records.
struct CheckWindow : DescribedWindow {
    // Collects the Action of every command that reaches the host handler, in the order they
    // arrive.
    QStringList host;
    TSkTreeEx* t = nullptr;
    explicit CheckWindow(const QString& sections) : DescribedWindow(WithForm(sections)) {
        // The file must exist before build(), because the load key reads it while the tree is
        // built.
        folder.writeText("check.txt", CheckFile);
        // The handler is set before build(), so actions run during the build are recorded as well.
        rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        build();
        // Stays null if the section named "t" failed to build; tests assert on it before using it.
        t = object<TSkTreeEx>("t");
    }
};

} // namespace

TEST(CheckTreeKeys, KeysApplyToTheTree) {
    // Besides "t", the description holds trees that set check before or after load, one with an
    // empty colour, and one whose link_html names a view declared later in the file.
    CheckWindow w(
        "[view]\ntype=html\n"
        "[t]\ntype=tree_ex\nwidth=200\nheight=300\nmin_width=50\nmin_height=60\ncheck=0\nload=check.txt\n"
        "bordur=0\ncolor_bg=#102030\ncolor_text=#FFFF00\ncolor_bg_select=#00FF00\n"
        "color_text_select=#0000FF\ncolor_track=#FF0000\ncolor_scroll=#808000\nlink_html=view\n"
        "skin=anything*x.qss\n"
        "[plain]\ntype=tree_ex\nload=check.txt\ncolor_bg=\n[late]\ntype=tree_ex\nlink_html=view2\n"
        "[after]\ntype=tree_ex\nload=check.txt\ncheck=1\n[on]\ntype=tree_ex\ncheck=yes\nload=check.txt\n"
        "[view2]\ntype=html\n");
    ASSERT_NE(w.t, nullptr);
    EXPECT_EQ(w.t->minimumSize(), QSize(50, 60));
    EXPECT_EQ(w.t->ItemRecords.size(), 5u);
    // check=0 was read before load, so the loaded items got no boxes.
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(w.t->FindItemByKey("e"))) << "check was off when it loaded";
    EXPECT_EQ(w.t->frameShape(), QFrame::NoFrame);
    const QPalette pal = w.t->palette();
    EXPECT_EQ(pal.color(QPalette::Base), QColor("#102030"));
    EXPECT_EQ(pal.color(QPalette::Text), QColor("#FFFF00"));
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Highlight), QColor("#00FF00"));
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::HighlightedText), QColor("#0000FF"));
    EXPECT_EQ(w.t->TrackColor(), QColor("#FF0000"));
    EXPECT_EQ(w.t->verticalScrollBar()->palette().color(QPalette::Button), QColor("#808000"));
    EXPECT_EQ(w.object<TSkHtml>("view")->LinkedCheckTree, w.t);

    auto* plain = w.object<TSkTreeEx>("plain");
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(plain->FindItemByKey("e"))) << "without check a tree shows no boxes";
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(w.object<TSkTreeEx>("after")->FindItemByKey("e")))
        << "check after load";
    EXPECT_TRUE(TSkTreeEx::HasCheckBox(w.object<TSkTreeEx>("on")->FindItemByKey("e"))) << "check before load";
    EXPECT_NE(plain->frameShape(), QFrame::NoFrame);
    // A freshly made tree with no parent supplies the default Base colour to compare against.
    EXPECT_EQ(plain->palette().color(QPalette::Base), TSkTreeEx(nullptr).palette().color(QPalette::Base))
        << "an empty colour keeps the tree's own";
    // view2 comes after "late" in the file, so when late links to it the view does not exist yet;
    // the failure is reported once and no link is made.
    EXPECT_EQ(w.object<TSkHtml>("view2")->LinkedCheckTree, nullptr) << "named before it was built";
    EXPECT_EQ(w.rec->shown(), QStringList{"test.txt\r\nGetComponent. Не найден контрол: view2"});
}

TEST(CheckTreeVerbs, VerbsDriveTheTreeAndSelectionRunsItsAction) {
    CheckWindow w("[fav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n"
                  "[t]\ntype=tree_ex\nwidth=200\nheight=300\ncheck=1\nload=check.txt\naction=zz*t\n");
    w.form.show();
    // No item is selected yet, so adding a favourite does nothing.
    w.rt->RunAction("treeex_add_favorite*t");
    EXPECT_TRUE(w.rt->Favorites().isEmpty()) << "nothing selected";
    // The key "E" finds the item "e", and going to it expands that item.
    w.rt->RunAction("treeex_go*t*E");
    EXPECT_EQ(w.t->SelectedKey(), "e") << "keys compare without case";
    // Focus can only be checked when the window is active, which a run without a real desktop may
    // not give.
    EXPECT_TRUE(w.t->hasFocus() || !w.form.isActiveWindow());
    EXPECT_TRUE(w.t->FindItemByKey("e")->isExpanded());
    // Two verbs joined by "//" run in order, moving the selection from e to e1 and then to e2.
    w.rt->RunAction("treeex_next*t//treeex_next*t");
    EXPECT_EQ(w.t->SelectedKey(), "e2");
    w.rt->RunAction("treeex_prev*t");
    EXPECT_EQ(w.t->SelectedKey(), "e1");
    // Each selection change, whether by go, next or prev, runs the action with the new key
    // appended.
    EXPECT_EQ(w.host, (QStringList{"zz*t*e", "zz*t*e1", "zz*t*e2", "zz*t*e1"}));
    w.rt->RunAction("treeex_add_favorite*t");
    // A favourite is stored as caption=key of the selected item.
    EXPECT_EQ(w.rt->Favorites(), QStringList{"Блок=e1"});

    w.rt->RunAction("treeex_check_all*t");
    EXPECT_EQ(w.t->FindItemByKey("b")->checkState(0), Qt::Checked);
    // Space through the runtime flips the selected item's box.
    QTest::keyClick(w.t, Qt::Key_Space);
    EXPECT_EQ(w.t->FindItemByKey("e1")->checkState(0), Qt::Unchecked);
    QTest::keyClick(w.t, Qt::Key_Space);
    EXPECT_EQ(w.t->FindItemByKey("e1")->checkState(0), Qt::Checked);
    w.rt->RunAction("treeex_un_check_all*t");
    EXPECT_EQ(w.t->FindItemByKey("b")->checkState(0), Qt::Unchecked);

    w.rt->RunAction("treeex_show_or_hide*t");
    EXPECT_TRUE(w.t->isHidden());
    w.rt->RunAction("treeex_show_or_hide*t");
    EXPECT_FALSE(w.t->isHidden());

    w.host.clear();
    // The unknown key "none" leaves e1 selected and runs no action. The unknown control "nothing"
    // is reported, and nothing reaches the host.
    w.rt->RunAction("treeex_go*t*none//treeex_go*nothing*e");
    EXPECT_EQ(w.t->SelectedKey(), "e1") << "an unknown key leaves the selection";
    EXPECT_TRUE(w.rec->shown().contains("test.txt\r\nGetComponent. Не найден контрол: nothing"));
    EXPECT_TRUE(w.host.isEmpty());
}

TEST(CheckTreeVerbs, TheHtmlViewMovesTheTree) {
    CheckWindow w("[t]\ntype=tree_ex\nload=check.txt\naction=label*l\n[l]\ntype=label\n"
                  "[view]\ntype=html\nlink_tree_ex=t\n");
    // The page's path matches the key of the last line in check.txt, so loading it selects that
    // item in the linked tree.
    w.folder.writeText("data/a.htm", "<html><body>A</body></html>");
    w.rt->RunAction("html_load*view*data\\a.htm");
    EXPECT_EQ(w.t->SelectedKey(), "data\\a.htm");
    // The selection made by the view runs the tree's action, and that action sets the label's
    // caption to the key.
    EXPECT_EQ(w.object<TSkLabel>("l")->Caption(), "data\\a.htm") << "the selection runs the tree's action";
}

namespace {

// A window with a strip "s" of three cells between two buttons.
struct StripWindow : DescribedWindow {
    QStringList host;
    TListImg* s = nullptr;
    // The buttons are declared before the strip so that prev_button and next_button can find them.
    // Only bp has an action of its own.
    explicit StripWindow(const QString& stripKeys)
        : DescribedWindow(
              WithForm("[bp]\ntype=button\naction=zz*prev_button_own\n[bn]\ntype=button\n"
                       "[s]\ntype=list_img\nwidth=300\nheight=70\nprev_button=bp\nnext_button=bn\n" +
                       stripKeys)) {
        // Each line is thumbnail=picture;caption, which gives three cells.
        folder.writeText("strip.txt", "t1.jpg=p1.jpg;Один\nt2.jpg=p2.jpg;Два\nt3.jpg=p3.jpg;Три\n");
        rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        build();
        s = object<TListImg>("s");
    }
    // The full picture name the strip reports for cell i: the folder path in lower case followed
    // by "p<i>.jpg".
    QString name(int i) const { return folder.path().toLower() + QString("p%1.jpg").arg(i); }
};

} // namespace

TEST(StripKeys, KeysSetTheStripAndItsActionReachesTheDispatcher) {
    // next_gif takes two names split by "*", an on picture and an off picture. prev_gif has one
    // name, so its off picture stays empty.
    StripWindow w("action=show_pic*s\nload=strip.txt\ncenter=1\nscroll=1\ncolor=#203040\n"
                  "next_gif=n.gif*n0.gif\nprev_gif=p.gif\n");
    ASSERT_NE(w.s, nullptr);
    EXPECT_EQ(w.s->Count(), 3);
    EXPECT_TRUE(w.s->Center);
    EXPECT_TRUE(w.s->Scroll());
    EXPECT_EQ(w.s->View()->palette().color(QPalette::Base), QColor("#203040"));
    EXPECT_EQ(w.s->NextPicture, "n.gif");
    EXPECT_EQ(w.s->NextPictureOff, "n0.gif");
    EXPECT_EQ(w.s->PrevPicture, "p.gif");
    EXPECT_EQ(w.s->PrevPictureOff, "");
    // center=1 comes after load in the keys, yet the rendered lines already hold <center>.
    EXPECT_TRUE(w.s->RenderLines().contains("<center>")) << "keys after load show at once";

    // bn moves to index 1 and sends show_pic*s with cell 2's picture; bp moves back to 0 and sends
    // cell 1's picture.
    w.object<TSkButton>("bn")->click();
    EXPECT_EQ(w.s->CurrentIndex, 1);
    w.object<TSkButton>("bp")->click();
    EXPECT_EQ(w.s->CurrentIndex, 0);
    // At the first cell there is nothing before it, so the previous button is disabled.
    EXPECT_FALSE(w.object<TSkButton>("bp")->isEnabled());
    // Picking a cell by its picture name runs the strip's action with that name appended.
    w.s->StripAction(w.name(3));
    // Only show_pic commands arrive, and bp's own action "zz*prev_button_own" never reaches the
    // host.
    EXPECT_EQ(w.host,
              (QStringList{"show_pic*s*" + w.name(2), "show_pic*s*" + w.name(1), "show_pic*s*" + w.name(3)}))
        << "the buttons' own actions are taken over";
    EXPECT_TRUE(w.rec->shown().isEmpty()) << w.rec->shown().join("|").toStdString();
}

TEST(StripKeys, AStripWithoutActionOnlyMovesItsSelection) {
    // Without an action key, every way of moving still changes CurrentIndex, but no command
    // reaches the host.
    StripWindow w("load=strip.txt\n");
    ASSERT_EQ(w.s->Count(), 3);
    w.form.show();
    QTest::keyClick(w.s->View(), Qt::Key_Right);
    EXPECT_EQ(w.s->CurrentIndex, 1) << "the arrow key";
    w.object<TSkButton>("bn")->click();
    EXPECT_EQ(w.s->CurrentIndex, 2) << "the linked button";
    w.s->StripAction(w.name(1));
    EXPECT_EQ(w.s->CurrentIndex, 0) << "a click on a cell";
    // The string "next" steps forward one cell, as the next button does.
    w.s->StripAction("next");
    EXPECT_EQ(w.s->CurrentIndex, 1) << "the next link";
    EXPECT_TRUE(w.host.isEmpty()) << w.host.join("|").toStdString();
    EXPECT_TRUE(w.rec->shown().isEmpty()) << w.rec->shown().join("|").toStdString();
}

TEST(StripKeys, ABadStripFileOrButtonNameIsReportedAndBuildGoesOn) {
    // Both the missing file and the unknown button are reported, and the build goes on to make
    // "after".
    BuiltWindow w("[s]\ntype=list_img\nload=missing.txt\nnext_button=nobody\n[after]\ntype=label\n");
    auto* s = w.object<TListImg>("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Count(), 0);
    EXPECT_EQ(s->NextButton(), nullptr);
    EXPECT_NE(w.object<QObject>("after"), nullptr);
    const QStringList shown = w.rec->shown();
    ASSERT_EQ(shown.size(), 2);
    // Only the file name is checked in the first message.
    EXPECT_TRUE(shown[0].contains("missing.txt")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "test.txt\r\nGetComponent. Не найден контрол: nobody");
}
