// The fast-go window: the index tree it builds (node for node the session's
// index list), the caption search, choosing a node, and showing it modally
// from the main window.

#include "CatalogueFixture.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList captionsOf(const std::vector<pugi::xml_node>& nodes) {
    QStringList out;
    for (const pugi::xml_node& n : nodes)
        out << QString::fromUtf8(n.attribute("caption").value());
    return out;
}

QTreeWidgetItem* nodeByCaption(TSkTree* tree, const QString& caption, int skip = 0) {
    for (TTreeItemData* rec : tree->ItemList)
        if (rec->Node->text(0) == caption && skip-- == 0) return rec->Node;
    return nullptr;
}

// Runs body while the main window shows the fast-go window modally; the
// window is cancelled afterwards if body left it open. Returns whether the
// window was still open when body finished.
bool whileShown(TfrmMain& w, const std::function<void(TfrmFastGo&)>& body) {
    bool stillOpen = false;
    QTimer::singleShot(0, [&] {
        TfrmFastGo& f = *w.FastGoWindow();
        body(f);
        stillOpen = f.isVisible();
        if (stillOpen) f.CloseWithResult(2);
    });
    w.ShowFastGoWindow();
    return stillOpen;
}

void doubleClick(TSkTree* tree, QTreeWidgetItem* node) {
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

TEST(FastGo, TreeHoldsTheCaptionedIndexAndFillsTheIndexList) {
    CatalogueFixture c;
    TfrmMain w;
    EXPECT_TRUE(c.rec->shown().isEmpty());
    TSkTree* tree = w.FastGoWindow()->Tree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(w.FastGoWindow()->Caption(), "Быстрый переход");

    // "hidden" has no caption: it and its child are left out of both.
    const QStringList expected{
        "Двигатель и сцепление", "Блок", "Двигатель в сборе", "Сцепление", "Кузов", "Кузов", "Агрегаты",
        "Нет такой группы"};
    EXPECT_EQ(captionsOf(w.IndexNodes()), expected);
    ASSERT_EQ(tree->ItemList.size(), size_t(expected.size()));
    for (size_t i = 0; i < tree->ItemList.size(); ++i) {
        EXPECT_EQ(tree->ItemList[i]->Node->text(0), expected[int(i)]);
        EXPECT_EQ(tree->ItemList[i]->Data, w.IndexNodes()[i]);
    }
    EXPECT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(nodeByCaption(tree, "Двигатель в сборе")->parent(), nodeByCaption(tree, "Блок"));
    EXPECT_EQ(tree->ItemList[2]->Key, "g1");
    EXPECT_TRUE(tree->ItemList[1]->Key.isEmpty());

    // exp opens a folder; folders without it start closed.
    EXPECT_TRUE(nodeByCaption(tree, "Двигатель и сцепление")->isExpanded());
    EXPECT_FALSE(nodeByCaption(tree, "Блок")->isExpanded());
    EXPECT_FALSE(tree->topLevelItem(1)->isExpanded());
}

TEST(FastGo, UnknownTypesAndVerbsAreReported) {
    CatalogueFixture c;
    c.folder.writeText("struct_fast_go.txt", "[fast_go]\ntype=form\n[ed_find]\ntype=edit_box\naction=go_to\n"
                                             "[tree]\ntype=tree\nalign=client\n[odd]\ntype=gadget\n");
    TfrmMain w;
    // The window is built, and its description's faults told, when it is
    // first needed.
    EXPECT_EQ(c.rec->shown(), QStringList());
    ASSERT_NE(w.FastGoWindow(), nullptr);
    EXPECT_EQ(c.rec->shown(), QStringList{"Неизвестный контрол:odd"});
    c.rec->clear();
    w.FastGoWindow()->Runtime()->RunAction("zap*7*8");
    w.FastGoWindow()->Runtime()->RunAction("show_fast_go");
    EXPECT_EQ(c.rec->shown(), (QStringList{"zap*7", "show_fast_go*"}));
}

TEST(FastGo, WithoutItsTreeTheIndexListIsStillFilled) {
    CatalogueFixture c;
    c.folder.writeText("struct_fast_go.txt",
                       "[fast_go]\ntype=form\n[ed_find]\ntype=edit_box\naction=go_to\n");
    TfrmMain w;
    EXPECT_EQ(w.FastGoWindow()->Tree(), nullptr);
    EXPECT_TRUE(c.rec->shown().join('\n').contains("tree"));
    EXPECT_EQ(captionsOf(w.IndexNodes()),
              (QStringList{"Двигатель и сцепление", "Блок", "Двигатель в сборе", "Сцепление", "Кузов",
                           "Кузов", "Агрегаты", "Нет такой группы"}));
    w.FastGoWindow()->FastGoFind();
    w.FastGoWindow()->FastGoChoose();
}

TEST(FastGo, RepeatedGoToWalksAllMatchesAndWraps) {
    CatalogueFixture c;
    TfrmMain w;
    TfrmFastGo& f = *w.FastGoWindow();
    TSkTree* tree = f.Tree();
    struct Row {
        const char* name;
        const char* text;
        std::vector<int> visits; // ItemList positions after each go_to
    } rows[] = {
        {"two matches, case ignored", "СЦЕПЛЕН", {0, 3, 0, 3}},
        {"three matches", "кузов", {4, 5, 4}},
        {"no match keeps the selection", "тормоз", {-1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        f.FindBox()->setText(QString::fromUtf8(row.text));
        for (int expected : row.visits) {
            f.Runtime()->RunAction("go_to");
            EXPECT_EQ(tree->IndexOfNode(tree->SelectedNode()), expected);
        }
    }
    // A match found this way is scrolled into view, its folder opened.
    f.FindBox()->setText("в сборе");
    f.FastGoFind();
    EXPECT_TRUE(nodeByCaption(tree, "Блок")->isExpanded());

    // Enter in the edit box runs go_to.
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    f.FindBox()->setText("агрегат");
    QTest::keyClick(f.FindBox(), Qt::Key_Return);
    EXPECT_EQ(tree->IndexOfNode(tree->SelectedNode()), 6);
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

// Typing narrows the search: the selected node stays while its caption still
// holds the text; Enter (or the next button) moves on; keys that leave the
// text as it was (Shift, arrows) move nothing.
TEST(FastGo, TypingStaysOnAMatchingNodeAndEnterMovesOn) {
    CatalogueFixture c;
    TfrmMain w;
    TfrmFastGo& f = *w.FastGoWindow();
    TSkTree* tree = f.Tree();
    TSkEditBox* box = f.FindBox();
    auto press = [box](Qt::Key key, const QString& text = {}) {
        QTest::sendKeyEvent(QTest::Press, box, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, key, text, Qt::NoModifier);
    };
    struct Step {
        const char* name;
        std::function<void()> keys;
        int selected; // ItemList position after the step
    };
    const Step steps[] = {
        {"с: the first caption holding it", [&] { press(Qt::Key_unknown, "с"); }, 0},
        {"сц: still held by it", [&] { press(Qt::Key_unknown, "ц"); }, 0},
        {"Shift changes nothing", [&] { press(Qt::Key_Shift); }, 0},
        {"Left changes nothing", [&] { press(Qt::Key_Left); }, 0},
        {"Enter: the next match", [&] { press(Qt::Key_Return); }, 3},
        {"сце: stays",
         [&] {
             press(Qt::Key_End);
             press(Qt::Key_unknown, "е");
         },
         3},
        {"Backspace: сц still held", [&] { press(Qt::Key_Backspace); }, 3},
        {"the next button wraps", [&] { f.Runtime()->RunAction("go_to"); }, 0},
        {"no match keeps the node", [&] { press(Qt::Key_unknown, "ж"); }, 0},
        {"a new text leaves a node that does not hold it",
         [&] {
             box->clear();
             press(Qt::Key_unknown, "к");
             press(Qt::Key_unknown, "у");
         },
         4},
        {"Enter walks the same text", [&] { press(Qt::Key_Enter); }, 5},
    };
    tree->setCurrentItem(nullptr);
    tree->clearSelection();
    box->setFocus();
    for (const Step& step : steps) {
        step.keys();
        EXPECT_EQ(tree->IndexOfNode(tree->SelectedNode()), step.selected) << step.name;
    }
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join('|').toStdString();
}

TEST(FastGo, FoldersAndMissingGroupsCannotBeChosen) {
    CatalogueFixture c;
    TfrmMain w;
    struct Row {
        const char* name;
        const char* caption;
    } rows[] = {{"folder", "Блок"}, {"key names no group", "Нет такой группы"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool expanded = true;
        const bool open = whileShown(w, [&](TfrmFastGo& f) {
            QTreeWidgetItem* node = nodeByCaption(f.Tree(), QString::fromUtf8(row.caption));
            ASSERT_NE(node, nullptr);
            expanded = node->isExpanded();
            doubleClick(f.Tree(), node);
            EXPECT_EQ(f.Tree()->SelectedNode(), node);
            EXPECT_EQ(node->isExpanded(), expanded); // a double click never toggles
            QTest::keyClick(f.Tree(), Qt::Key_Return);
        });
        EXPECT_TRUE(open);
        EXPECT_FALSE(w.FastGoWindow()->ChosenGroup());
    }
    // Closed without a choice: the main window is as it was.
    EXPECT_TRUE(w.MainRuntime()->IsPageActive());
    EXPECT_FALSE(w.CurrentGroup());
    EXPECT_TRUE(w.VisitHistory().Count() == 0);
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

TEST(FastGo, ChoosingAGroupOpensItOnTheWorkPage) {
    CatalogueFixture c;
    TfrmMain w;
    struct Row {
        const char* name;
        bool byEnter;
    } rows[] = {{"double click", false}, {"Enter", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.MainRuntime()->ActivatePage();
        const bool open = whileShown(w, [&](TfrmFastGo& f) {
            QTreeWidgetItem* node = nodeByCaption(f.Tree(), "Сцепление");
            if (row.byEnter) {
                f.Tree()->setCurrentItem(node);
                QTest::keyClick(f.Tree(), Qt::Key_Return);
            } else {
                doubleClick(f.Tree(), node);
            }
        });
        EXPECT_FALSE(open);
        EXPECT_EQ(w.FastGoWindow()->ChosenGroup(), w.GroupByKey("g2"));
        EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
    }
    ASSERT_TRUE(w.CurrentGroup());
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g2"));
}

TEST(FastGo, OpensOnTheCurrentGroupInsideAClosedFolder) {
    CatalogueFixture c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    ASSERT_TRUE(w.CurrentGroup());
    TSkTree* tree = w.FastGoWindow()->Tree();
    QTreeWidgetItem* folder = nodeByCaption(tree, "Блок");
    ASSERT_FALSE(folder->isExpanded());
    whileShown(w, [&](TfrmFastGo& f) {
        // The first node with the group's key, under the closed folder.
        EXPECT_EQ(f.Tree()->SelectedNode(), nodeByCaption(tree, "Двигатель в сборе"));
        EXPECT_TRUE(folder->isExpanded());
        // The release of the hot key that opened the window is not a key
        // typed into the search box: the selection stays.
        f.FindBox()->setText("кузов");
        QTest::keyRelease(f.FindBox(), Qt::Key_F3);
        EXPECT_EQ(f.Tree()->SelectedNode(), nodeByCaption(tree, "Двигатель в сборе"));
        QTest::keyClick(f.FindBox(), Qt::Key_F3);
        EXPECT_EQ(f.Tree()->SelectedNode(), nodeByCaption(tree, "Кузов"));
    });
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g1"));
}
