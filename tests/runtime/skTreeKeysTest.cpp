// Navigation trees in described windows: their keys, the speed-button keys
// that link a button to a tree, and the tree verbs.

#include "DescribedWindow.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skTreeView.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"

#include <gtest/gtest.h>

namespace {

// Same format as the checkable tree's file; all six lines have keys, so six items are loaded. Keys
// 10 and 20 each have children.
const char* TreeFile = "Двигатель;10\n\tПоршень;11\n\tШатун;12\nКузов;20\n\tДвери;21\nПрочее;30\n";

// A window with a tree "t" loaded from tree.txt, next/prev buttons, a
// favourites menu and a host handler that records what reaches it.
struct TreeWindow : DescribedWindow {
    QStringList host;
    TSkTree* t = nullptr;
    // By default the tree's action appends the selected key to "tree_go2*t".
    explicit TreeWindow(const QString& treeKeys = "action=tree_go2*t\n")
        : DescribedWindow(WithForm("[fav]\ntype=pop_menu\nglob_action=nil\nfavorite=1\n"
                                   "[next]\ntype=sp_button\n[prev]\ntype=sp_button\n"
                                   "[t]\ntype=tree\nwidth=200\nheight=300\nload=tree.txt\n"
                                   "but_next=next\nbut_prev=prev\n" +
                                   treeKeys)) {
        folder.writeText("tree.txt", TreeFile);
        rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        build();
        t = object<TSkTree>("t");
    }
    // Indexes follow file order: 0 is the item with key 10 and 3 is the item with key 20, the two
    // items that have children.
    QTreeWidgetItem* node(int i) { return t->ItemList.at(i)->Node; }
    // Only changes the current item; without Click no command reaches the host.
    void select(const QString& key) { t->setCurrentItem(t->FindByKey(key)); }
};

} // namespace

TEST(TreeKeys, KeysApplyToTheTree) {
    // A width and height of 500 are cut to the maximum of 200 by 300.
    BuiltWindow b("[view]\ntype=html\n[t]\ntype=tree\nwidth=500\nheight=500\nmax_width=200\nmax_height=300\n"
                  "min_width=50\nmin_height=60\nload=tree.txt\nbordur=1\nopen_block=1\nlink_html=view\n"
                  "color_select=#102030\nfont_select=Serif*14*#FFFF00*\ncolor=#FAFAFA\n"
                  "[plain]\ntype=tree\nbordur=0\ncolor=\ncolor_select=\n[late]\ntype=tree\nlink_html=view2\n["
                  "view2]\ntype=html\n",
                  "tree.txt", TreeFile);
    auto* t = b.object<TSkTree>("t");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), QSize(200, 300));
    EXPECT_EQ(t->minimumSize(), QSize(50, 60));
    EXPECT_EQ(t->ItemList.size(), 6u);
    EXPECT_NE(t->frameShape(), QFrame::NoFrame);
    auto* plain = b.object<TSkTree>("plain");
    EXPECT_EQ(plain->frameShape(), QFrame::NoFrame);
    const TSkTree fresh(nullptr);
    EXPECT_EQ(plain->SelectColor(), fresh.SelectColor()) << "an empty colour keeps the tree's own";
    EXPECT_EQ(plain->palette().color(QPalette::Base), fresh.palette().color(QPalette::Base));
    EXPECT_TRUE(t->OpenBlock());
    // open_block=1 shows the first block expanded after load.
    EXPECT_TRUE(t->ItemList[0]->Node->isExpanded());
    EXPECT_EQ(b.object<TSkHtml>("view")->LinkedTree, t);
    EXPECT_EQ(b.object<TSkHtml>("view2")->LinkedTree, nullptr) << "named before it was built";
    EXPECT_EQ(b.rec->shown(), QStringList{"test.txt\r\nGetComponent. Не найден контрол: view2"});
    EXPECT_EQ(t->SelectColor(), QColor("#102030"));
    EXPECT_EQ(t->SelectFont().pointSize(), 14);
    // The colour field of font_select, #FFFF00, is checked as Qt::yellow.
    EXPECT_EQ(t->SelectFontColor(), QColor(Qt::yellow));
    EXPECT_EQ(t->palette().color(QPalette::Base), QColor("#FAFAFA"));
}

// A link can be stated in the tree's section (but_next, but_prev) or in the buttons' sections
// (but_next_tree, but_prev_tree), and both give the same result.
TEST(TreeKeys, ButtonsLinkFromEitherSide) {
    struct Row {
        const char* name;
        QString description;
    } rows[] = {
        {"keys of the tree", "[n]\ntype=sp_button\n[p]\ntype=sp_button\n"
                             "[t]\ntype=tree\nload=tree.txt\nbut_next=n\nbut_prev=p\n"},
        {"keys of the buttons",
         "[t]\ntype=tree\nload=tree.txt\n"
         "[n]\ntype=sp_button\nbut_next_tree=t\n[p]\ntype=sp_button\nbut_prev_tree=t\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        BuiltWindow b(r.description, "tree.txt", TreeFile);
        auto* t = b.object<TSkTree>("t");
        auto* n = b.object<TSkSpeedButton>("n");
        auto* p = b.object<TSkSpeedButton>("p");
        ASSERT_TRUE(t && n && p);
        EXPECT_EQ(t->NextButton, n);
        EXPECT_EQ(t->PrevButton, p);
        // At the first item there is a next item but no previous one, so only n is enabled.
        t->setCurrentItem(t->topLevelItem(0));
        EXPECT_TRUE(n->isEnabled());
        EXPECT_FALSE(p->isEnabled());
    }
}

TEST(TreeVerbs, ClickPutsTheSelectedKeyIntoTheAction) {
    struct Row {
        const char* action;
        const char* reaches;
    } rows[] = {
        {"tree_go2*t", "tree_go2*t*12"},
        {"tree_go2*view*data\\insert.htm", "tree_go2*view*data\\12.htm"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.action);
        TreeWindow w(QString("action=") + r.action + "\n");
        w.select("12");
        w.t->Click();
        EXPECT_EQ(w.host, QStringList{r.reaches});
    }
}

TEST(TreeVerbs, GoSelectsWithoutClickAndRecordsHistory) {
    TreeWindow w;
    // tree_go selects the item and records its caption in the history, but runs no action.
    w.rt->RunAction("tree_go*t*11");
    EXPECT_EQ(w.t->SelectedKey(), "11");
    EXPECT_TRUE(w.host.isEmpty()) << "tree_go does not run the action";
    EXPECT_EQ(w.t->HistoryCaptions, QStringList{"Поршень"});
    // An unknown key clears the selection.
    w.rt->RunAction("tree_go*t*nothing");
    EXPECT_EQ(w.t->SelectedNode(), nullptr);
}

TEST(TreeVerbs, HistoryBackForwardAndJump) {
    TreeWindow w;
    // The history now holds 10, 11, 20 and 30.
    for (const char* key : {"10", "11", "20", "30"})
        w.rt->RunAction(QString("tree_go*t*") + key);
    w.rt->RunAction("tree_back*t");
    EXPECT_EQ(w.t->SelectedKey(), "20");
    EXPECT_EQ(w.host, QStringList{"tree_go2*t*20"});
    EXPECT_EQ(w.t->History.size(), 4) << "going back adds nothing";
    // Index 3 selects 10, the oldest of the four entries; index 4 below lies beyond them and
    // changes nothing.
    w.rt->RunAction("tree_go_history*t*3");
    EXPECT_EQ(w.t->SelectedKey(), "10");
    w.rt->RunAction("tree_forward*t");
    EXPECT_EQ(w.t->SelectedKey(), "11");
    EXPECT_EQ(w.t->HistoryPos, 2);
    w.rt->RunAction("tree_go_history*t*4");
    EXPECT_EQ(w.t->SelectedKey(), "11") << "beyond the history: nothing";
    // "x" is not a number, so the conversion throws, and the tree_go after it in the same chain
    // never runs.
    EXPECT_THROW(w.rt->RunAction("tree_go_history*t*x//tree_go*t*30"), EConvertError);
    EXPECT_EQ(w.t->SelectedKey(), "11") << "the commands after it do not run";
}

TEST(TreeVerbs, NextPrevExpandCollapseShowOrHide) {
    TreeWindow w;
    auto* next = w.object<TSkSpeedButton>("next");
    // 21 is the last child of 20, so next goes to 30, the last item, and the next button turns
    // off.
    w.rt->RunAction("tree_go*t*21");
    w.rt->RunAction("tree_next*t");
    EXPECT_EQ(w.t->SelectedKey(), "30");
    EXPECT_FALSE(next->isEnabled());
    w.rt->RunAction("tree_prev*t");
    EXPECT_EQ(w.t->SelectedKey(), "21");
    EXPECT_EQ(w.host, (QStringList{"tree_go2*t*30", "tree_go2*t*21"}));
    EXPECT_TRUE(next->isEnabled());

    w.rt->RunAction("tree_expand*t");
    // Nodes 0 and 3 are the two items with children.
    for (int i : {0, 3})
        EXPECT_TRUE(w.node(i)->isExpanded());
    w.rt->RunAction("tree_collapse*t");
    for (int i : {0, 3})
        EXPECT_FALSE(w.node(i)->isExpanded());

    // Hiding and showing again keeps the tree where it was.
    const QPoint at = w.t->pos();
    w.rt->RunAction("tree_show_or_hide*t");
    EXPECT_TRUE(w.t->isHidden());
    w.rt->RunAction("tree_show_or_hide*t");
    EXPECT_FALSE(w.t->isHidden());
    EXPECT_EQ(w.t->pos(), at);
}

TEST(TreeVerbs, FavouritesTakeCaptionActionAndPlaceInTheTree) {
    TreeWindow w;
    w.rt->RunAction("tree_add_favorite*t");
    EXPECT_TRUE(w.rt->Favorites().isEmpty()) << "nothing selected";
    // With every block expanded, 21 is the fifth item (10, 11, 12, 20, 21), so the favourite
    // stores index 4 rather than the key.
    w.rt->RunAction("tree_expand*t//tree_go*t*21//tree_add_favorite*t");
    EXPECT_EQ(w.rt->Favorites(), QStringList{"Двери=tree_go2*t*4"});
    // Deleting works on the selected item, which is still 21.
    w.rt->RunAction("tree_del_favorite*t");
    EXPECT_TRUE(w.rt->Favorites().isEmpty());
}
