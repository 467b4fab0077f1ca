// The checkable tree: its file format, keys kept exactly, check boxes only
// for keyed items loaded while check boxes were on, the accordion, moves
// without opening, checking all, toggling, and the action per selection.

#include "SkinControl/skTreeViewEx.h"
#include "support/TestSupport.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each item as "depth:caption|key|box", box "x" for a check box, in tree order.
QStringList dump(TSkTreeEx& t) {
    // Depth is counted by walking up the parents. The key is read from KeyRole, and "x" is added
    // only when the item has a check box.
    QStringList out;
    for (QTreeWidgetItemIterator it(&t); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        out << QString("%1:%2|%3|%4")
                   .arg(depth)
                   .arg((*it)->text(0), (*it)->data(0, TSkTreeEx::KeyRole).toString(),
                        TSkTreeEx::HasCheckBox(*it) ? "x" : "");
    }
    return out;
}

// A shown tree with an action counter.
struct Tree {
    QWidget window;
    // The tree is a child of the window, which owns it and deletes it.
    TSkTreeEx* t = new TSkTreeEx(&window);
    QStringList actions;
    Tree() {
        t->CheckBoxes = true;
        // Each action appends the key selected at that moment, so the tests can compare both the
        // order and the number of actions.
        t->OnAction = [this](QObject*) { actions << t->SelectedKey(); };
        t->setGeometry(0, 0, 300, 400);
        window.resize(300, 400);
    }
    QTreeWidgetItem* item(const QString& key) { return t->FindItemByKey(key); }
};

// Two top-level branches: e holds e1 (with e11) and e2, and b holds b1. Then come an item without
// ';' and the key " 12" with a leading blank, giving 7 keyed items in all.
const QStringList Parts = {"Двигатель;e", "\tБлок;e1",  "\t\tПоршень;e11", "\tГоловка;e2",
                           "Кузов;b",     "\tДвери;b1", "Без ключа",       "Тормоза; 12"};

} // namespace

TEST(CheckTree, LinesMakeItemsWithKeysKeptExactly) {
    struct Row {
        const char* name;
        QStringList lines;
        QStringList items;
    } rows[] = {
        {"levels by tabs and blanks",
         {"A;1", "\tB;2", "  C;3", "D;4"},
         {"0:A|1|x", "1:B|2|x", "2:C|3|x", "0:D|4|x"}},
        {"back up to a middle level",
         {"A;1", "\tB;2", "\t\tC;3", "\tD;4"},
         {"0:A|1|x", "1:B|2|x", "2:C|3|x", "1:D|4|x"}},
        {"key keeps its blanks", {"Тормоза; 12 "}, {"0:Тормоза| 12 |x"}},
        {"further ';' belong to the key", {"A;b;c"}, {"0:A|b;c|x"}},
        {"no ';': no key, no box", {"Раздел"}, {"0:Раздел||"}},
        {"empty key: no box", {"A;"}, {"0:A||"}},
        {"caption keeps its blanks", {"A ;k"}, {"0:A |k|x"}},
        {"too deep goes under the previous item", {"A;1", "\t\t\tB;2"}, {"0:A|1|x", "1:B|2|x"}},
        {"first line indented is top level", {"\t\tA;1", "B;2"}, {"0:A|1|x", "0:B|2|x"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets a fresh tree with boxes switched on before the load, so every keyed item
        // gets a box.
        TSkTreeEx t(nullptr);
        t.CheckBoxes = true;
        t.LoadFromLines(r.lines);
        EXPECT_EQ(dump(t), r.items);
    }
}

TEST(CheckTree, FindsByExactKeyIgnoringAsciiCaseOnly) {
    Tree w;
    EXPECT_EQ(w.t->FindItemByKey("e"), nullptr) << "an empty tree finds nothing";
    w.t->LoadFromLines(Parts + QStringList{"Латиница;Key", "Кириллица;Ключ"});
    // Nine records: the 7 keyed lines of Parts plus the two extra lines. The keyless item adds
    // none.
    ASSERT_EQ(w.t->ItemRecords.size(), 9u) << "one record per keyed item";
    EXPECT_EQ(w.t->ItemRecords[0]->Key, "e");
    EXPECT_EQ(w.t->FindItemByKey(" 12")->text(0), "Тормоза");
    EXPECT_EQ(w.t->FindItemByKey("12"), nullptr) << "blanks are part of the key";
    EXPECT_EQ(w.t->FindItemByKey("KEY")->text(0), "Латиница");
    // Case folding covers ASCII letters only, so the Cyrillic key does not match in another case.
    EXPECT_EQ(w.t->FindItemByKey("ключ"), nullptr) << "only ASCII letters fold";
    EXPECT_EQ(w.t->FindItemByKey(""), nullptr) << "an item without key is never found";
}

TEST(CheckTree, CheckBoxesFollowTheSwitchAtLoadTime) {
    TSkTreeEx t(nullptr);
    EXPECT_FALSE(t.CheckBoxes) << "a new tree starts without boxes";
    t.LoadFromLines({"A;1", "B"});
    t.CheckBoxes = true;
    // Boxes are decided when an item is loaded, so switching them on afterwards adds none.
    EXPECT_EQ(dump(t), (QStringList{"0:A|1|", "0:B||"})) << "switched on after the load: no boxes";
    // CheckAll does not add a box to an item that was loaded without one.
    t.CheckAll();
    EXPECT_FALSE(TSkTreeEx::HasCheckBox(t.topLevelItem(0)));
    t.LoadFromLines({"C;3"});
    // A second LoadFromLines appends: C follows A and B at index 2 and gets a box, because the
    // switch is now on.
    EXPECT_TRUE(TSkTreeEx::HasCheckBox(t.topLevelItem(2)));
}

TEST(CheckTree, CheckAllAndUncheckAllTouchOnlyBoxes) {
    Tree w;
    w.t->LoadFromLines(Parts);
    w.t->CheckAll();
    for (const auto& rec : w.t->ItemRecords)
        EXPECT_EQ(rec->Item->checkState(0), Qt::Checked);
    // Index 2 is the keyless line, after the two keyed top-level branches.
    QTreeWidgetItem* plain = w.t->topLevelItem(2);
    ASSERT_EQ(plain->text(0), "Без ключа");
    EXPECT_FALSE(plain->data(0, Qt::CheckStateRole).isValid()) << "no box appears";
    w.t->UncheckAll();
    for (const auto& rec : w.t->ItemRecords)
        EXPECT_EQ(rec->Item->checkState(0), Qt::Unchecked);
    // Toggling an item without a box does nothing.
    w.t->setCurrentItem(plain);
    // Neither call creates a check state on an item without a box.
    w.t->ToggleSelectedCheck();
    w.t->SetSelectedChecked(true);
    EXPECT_FALSE(plain->data(0, Qt::CheckStateRole).isValid());
}

TEST(CheckTree, OneTopLevelBranchIsOpenAtATime) {
    Tree w;
    w.t->LoadFromLines(Parts);
    w.window.show();
    w.item("e")->setExpanded(true);
    w.item("e1")->setExpanded(true);
    // Opening b closes the other top-level branch e, and e1 beneath it as well.
    w.item("b")->setExpanded(true);
    EXPECT_TRUE(w.item("b")->isExpanded());
    EXPECT_FALSE(w.item("e")->isExpanded());
    EXPECT_FALSE(w.item("e1")->isExpanded()) << "the branches below the first one close too";
    // Reopening e shows e1 still closed, so only e's first level is visible.
    w.item("e")->setExpanded(true);
    EXPECT_FALSE(w.item("b")->isExpanded());
    EXPECT_FALSE(w.item("e1")->isExpanded()) << "opening a branch shows only its first level";
    w.item("e1")->setExpanded(true);
    EXPECT_TRUE(w.item("e")->isExpanded()) << "below the top level nothing closes";
    EXPECT_TRUE(w.item("e1")->isExpanded());
}

TEST(CheckTree, SelectionRunsTheActionAndOpensButMovesDoNotOpen) {
    Tree w;
    w.t->LoadFromLines(Parts);
    w.window.show();
    // Selecting both runs the action and expands the item.
    w.t->setCurrentItem(w.item("e"));
    EXPECT_TRUE(w.item("e")->isExpanded()) << "selecting opens the item";
    EXPECT_EQ(w.actions, QStringList{"e"});
    // Moving from e visits e1 and then e2. e11 is skipped because e1 stays closed during the move.
    w.t->SelectNextItem();
    w.t->SelectNextItem();
    EXPECT_EQ(w.t->SelectedKey(), "e2");
    EXPECT_FALSE(w.item("e1")->isExpanded()) << "a move passes over without opening";
    EXPECT_EQ(w.actions, (QStringList{"e", "e1", "e2"})) << "each move selects once";
    w.t->SelectPrevItem();
    EXPECT_EQ(w.t->SelectedKey(), "e1");
    EXPECT_FALSE(w.item("e1")->isExpanded());
    EXPECT_TRUE(w.t->AutoExpand) << "switched back on after the move";
    // " 12" is the last item, so moving down changes nothing and runs no action.
    w.t->setCurrentItem(w.item(" 12"));
    w.actions.clear();
    w.t->SelectNextItem();
    EXPECT_EQ(w.t->SelectedKey(), " 12") << "nothing below the last item";
    EXPECT_TRUE(w.actions.isEmpty());
    w.t->setCurrentItem(w.t->topLevelItem(2));
    // The keyless item still raises an action, recorded here with an empty key.
    EXPECT_EQ(w.actions, QStringList{""}) << "the runtime drops an action without key";
}

TEST(CheckTree, AClickRunsTheActionOnceAndADoubleClickToggles) {
    Tree w;
    w.t->LoadFromLines(Parts);
    w.window.show();
    QTreeWidgetItem* item = w.item("b");
    const QRect r = w.t->visualItemRect(item);
    // The point lies near the right end of the row, away from the check box at its left.
    const QPoint text(r.right() - 10, r.center().y());
    QTest::mouseClick(w.t->viewport(), Qt::LeftButton, {}, text);
    EXPECT_EQ(w.actions, QStringList{"b"}) << "selection and click make one action";
    QTest::mouseClick(w.t->viewport(), Qt::LeftButton, {}, text);
    EXPECT_EQ(w.actions, (QStringList{"b", "b"})) << "a click on the selected item runs it again";
    const Qt::CheckState before = item->checkState(0);
    // Each double click flips the check state, so two of them restore it.
    QTest::mouseDClick(w.t->viewport(), Qt::LeftButton, {}, text);
    EXPECT_NE(item->checkState(0), before);
    QTest::mouseDClick(w.t->viewport(), Qt::LeftButton, {}, text);
    EXPECT_EQ(item->checkState(0), before);
}

TEST(CheckTree, TheHtmlLinkSelectsByKeyInEitherSeparatorForm) {
    Tree w;
    w.t->LoadFromLines({"Страница A;data\\a.htm", "Страница B;data\\b.htm"});
    // The key matches even with '/' instead of '\' and with the ASCII case changed.
    w.t->LinkSelectKey("DATA/B.HTM");
    EXPECT_EQ(w.t->LinkSelectedKey(), "data\\b.htm");
    w.t->LinkSelectKey("data\\none.htm");
    EXPECT_EQ(w.t->LinkSelectedKey(), "data\\b.htm") << "no match leaves the selection";
}

TEST(CheckTree, GoingToADeepItemOpensItsWholeBranch) {
    Tree w;
    w.t->LoadFromLines(Parts);
    w.window.show();
    w.item("b")->setExpanded(true);
    // The key is matched without ASCII case. Both of e11's ancestors are opened, and b, the other
    // top-level branch, is closed.
    w.t->GoToKey("E11");
    EXPECT_EQ(w.t->SelectedKey(), "e11");
    EXPECT_TRUE(w.item("e")->isExpanded());
    EXPECT_TRUE(w.item("e1")->isExpanded()) << "the accordion must not close the branch it shows";
    EXPECT_FALSE(w.item("b")->isExpanded());
    // A non-empty rect means e11 is actually laid out inside an open branch.
    EXPECT_FALSE(w.t->visualItemRect(w.item("e11")).isEmpty());
}

TEST(CheckTree, BadFilesLeaveAnEmptyTreeWithoutACrash) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    TSkTreeEx t(nullptr);
    t.LoadFromLines({"A;1"});
    // Loading a missing file clears the earlier items and reports a message.
    t.LoadFromFile("none.txt");
    EXPECT_EQ(t.topLevelItemCount(), 0);
    EXPECT_TRUE(t.ItemRecords.empty());
    EXPECT_FALSE(rec->shown().isEmpty()) << "the missing file is reported";
    // Absurd nesting, binary junk and a huge line load without trouble.
    QStringList hostile;
    for (int i = 0; i < 2000; ++i)
        hostile << QString(i, '\t') + "x;" + QString::number(i);
    hostile << QString(100000, ';') << QString::fromLatin1("\x01\x02;\xff") << "";
    folder.writeText("bad.txt", hostile.join("\r\n"));
    t.LoadFromFile("bad.txt");
    // 2000 numbered keys, plus two more: the line of semicolons (its key is the 99999 semicolons
    // after the first one) and the byte line, whose key after ';' is non-empty. The empty line
    // adds nothing.
    EXPECT_EQ(t.ItemRecords.size(), 2002u);
    t.CheckAll();
    // Checking every box and expanding the whole deep chain must both finish.
    t.expandAll();
}
