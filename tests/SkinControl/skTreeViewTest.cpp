// The navigation tree: both load formats, lookups, visit history, next and
// previous moves with their buttons, open block, double-click and drawing.

#include "SkinControl/skTreeView.h"
#include "SkinControl/skSpeedButton.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

namespace {

// Each node as "depth:caption|key", in tree order.
QStringList dump(TSkTree& t) {
    QStringList out;
    for (QTreeWidgetItemIterator it(&t); *it; ++it) {
        int depth = 0;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++depth;
        const TTreeItemData* rec = TSkTree::RecordOf(*it);
        out << QString("%1:%2|%3").arg(depth).arg((*it)->text(0), rec ? rec->Key : "?");
    }
    return out;
}

// A tree with an action counter.
struct Tree {
    TSkTree t{nullptr};
    int clicks = 0;
    Tree() {
        t.OnAction = [this](QObject*) { ++clicks; };
        t.resize(300, 400);
    }
    void lines(const QStringList& l) { t.LoadFromLines(l); }
    QTreeWidgetItem* node(int i) { return t.ItemList.at(i)->Node; }
    void select(int i) { t.setCurrentItem(node(i)); }
};

} // namespace

// Each row loads its lines into a fresh tree and compares the dump. A leading run of tabs or
// blanks sets the depth at one level per character, in any mix. The text before the first ';' is
// the caption, kept with its blanks. The next field is the trimmed key, and the rest names a
// picture. A line indented deeper than the line before it still goes only one level below the
// previous node.
TEST(Tree, LinesMakeNodesByIndentation) {
    struct Row {
        const char* name;
        QStringList lines;
        QStringList nodes;
    } rows[] = {
        {"tabs", {"A", "\tB", "\t\tC", "D"}, {"0:A|", "1:B|", "2:C|", "0:D|"}},
        {"blanks", {"A", " B", "  C", "D"}, {"0:A|", "1:B|", "2:C|", "0:D|"}},
        {"blank and tab are two levels", {"A", "\tB", " \tC"}, {"0:A|", "1:B|", "2:C|"}},
        {"back up to a middle level", {"A", "\tB", "\t\tC", "\tD"}, {"0:A|", "1:B|", "2:C|", "1:D|"}},
        {"caption, trimmed key, trailing blank kept", {"Engine ; 12 ;p"}, {"0:Engine |12"}},
        {"no separator: all caption", {"Двигатель в сборе"}, {"0:Двигатель в сборе|"}},
        {"one separator: no picture", {"A;\tk1\t"}, {"0:A|k1"}},
        {"blank line", {"A", ""}, {"0:A|", "0:|"}},
        {"first line indented is a root", {"\t\tA", "B"}, {"0:A|", "0:B|"}},
        // Too deep for the line before: the sound place is under the previous node.
        {"too deep goes under the previous node",
         {"A", "\t\t\tB", "\t\t\t\tC", "D"},
         {"0:A|", "1:B|", "2:C|", "0:D|"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The guard collects whatever the load reports, such as the picture p in the "Engine ; 12
        // ;p" row that cannot be found.
        RecordingPlatformGuard rec;
        Tree t;
        t.lines(r.lines);
        EXPECT_EQ(dump(t.t), r.nodes);
        // ItemList holds one record per node, including nodes made from blank lines, so its size
        // equals the dump's.
        EXPECT_EQ(int(t.t.ItemList.size()), r.nodes.size());
    }
}

// A single line over a million characters long still makes one node. The caption comes back whole
// and the key after the separator still parses.
TEST(Tree, HugeLineIsOneNode) {
    Tree t;
    // 1 << 20 is 1,048,576 copies of one non-ASCII letter.
    const QString caption(1 << 20, QChar(u'Ж'));
    t.lines({caption + ";key"});
    ASSERT_EQ(t.t.ItemList.size(), 1u);
    EXPECT_EQ(t.node(0)->text(0), caption);
    EXPECT_EQ(t.t.ItemList[0]->Key, "key");
}

// Pictures named on lines go through a cache keyed by the trimmed, case-folded name. A missing
// picture is reported once for its name, not once per node that names it.
TEST(Tree, PicturesAreLoadedOncePerName) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The file name itself holds a ';', so the picture field must be everything after the second
    // separator, not just the third field.
    img.save(folder.path() + "wheel;1.bmp");
    Tree t;
    // B's name differs from A's only by blanks and letter case, C has an empty picture field, and
    // D and E share one missing name.
    t.lines({"A;1;wheel;1.bmp", "B;2; WHEEL;1.BMP ", "C;3;", "D;4;none.bmp", "E;5;none.bmp"});
    // Only one image is stored, because B's trimmed, case-folded name finds A's entry.
    EXPECT_EQ(t.t.Images().size(), 1) << "the second name hits the cache";
    EXPECT_FALSE(t.t.ImageOf(t.node(0)).isNull());
    EXPECT_FALSE(t.t.ImageOf(t.node(1)).isNull());
    // An empty picture field gives a null image and is not looked up.
    EXPECT_TRUE(t.t.ImageOf(t.node(2)).isNull());
    EXPECT_TRUE(t.t.ImageOf(t.node(3)).isNull());
    // reports counts what the first tree showed while loading D and E with the same missing
    // picture.
    const int reports = rec->shown().size();
    EXPECT_GT(reports, 0);
    // A fresh guard and a tree holding D alone. If each node reported on its own, the first tree
    // would have shown more messages than this one.
    RecordingPlatformGuard once;
    Tree single;
    single.lines({"D;4;none.bmp"});
    EXPECT_EQ(once->shown().size(), reports) << "a missing picture is reported once, not per node";
}

TEST(Tree, FileLoadsThroughTheArchiveLoadersAndAMissingFileEmptiesTheTree) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    // CRLF line ends must leave no carriage return in the key: the dump expects "10", not "10\r".
    folder.writeText("data/tree.txt", "Кузов;10\r\n\tДвери;11\r\n");
    Tree t;
    // The name uses a backslash and still reaches data/tree.txt on disk through the archive
    // loaders' disk fallback.
    t.t.LoadFromFile("data\\tree.txt");
    EXPECT_EQ(dump(t.t), (QStringList{"0:Кузов|10", "1:Двери|11"}));
    // One selection records one history entry, so clearing the history can be seen later.
    t.select(1);
    EXPECT_EQ(t.t.History.size(), 1);
    // A missing file shows the not-found message with its name. It also empties the nodes, their
    // records and both history lists together.
    t.t.LoadFromFile("missing.txt");
    EXPECT_EQ(rec->shown(), QStringList{"Не найден файл \r\nmissing.txt"});
    EXPECT_EQ(t.t.topLevelItemCount(), 0);
    EXPECT_TRUE(t.t.ItemList.empty());
    EXPECT_TRUE(t.t.History.isEmpty()) << "history goes with the nodes";
    EXPECT_TRUE(t.t.HistoryCaptions.isEmpty());
}

// Each child element with a non-empty caption becomes a node. The attribute named by the third
// argument ("ind") gives the key, and exp decides expansion. An element with an empty caption is
// skipped along with its whole subtree.
TEST(Tree, XmlChildrenBecomeNodesWithDataAndExpansion) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<root>
        <a caption="Двигатель" ind="g1" exp=" TRUE "><b caption="Поршень" ind="g2"/></a>
        <c caption="" ind="x"><d caption="Hidden"/></c>
        <e caption="Кузов" exp="0"><f caption="Дверь" ind="G3"/></e>
        <g caption="Folder" exp="1"/>
    </root>)"));
    Tree t;
    // An earlier line load is replaced, not appended to: the dump afterwards holds only the XML
    // nodes.
    t.lines({"old"});
    // list receives each element that became a node, in document order: a, b, e, f, g. Neither c
    // nor its child d is in it.
    std::vector<pugi::xml_node> list;
    t.t.LoadFromXml(doc.child("root"), &list, "ind");
    EXPECT_EQ(dump(t.t),
              (QStringList{"0:Двигатель|g1", "1:Поршень|g2", "0:Кузов|", "1:Дверь|G3", "0:Folder|"}));
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1], doc.child("root").child("a").child("b"));
    // Each record's Data is the element it was made from, the same node pushed onto list.
    EXPECT_EQ(t.t.ItemList[3]->Data, list[3]);
    // exp=" TRUE " is trimmed and read without regard to case. exp="0" leaves the e node
    // collapsed.
    EXPECT_TRUE(t.node(0)->isExpanded());
    EXPECT_FALSE(t.node(2)->isExpanded());
    // The lookup "g3" finds the node stored with key "G3", so the key's letter case is kept but
    // ignored when searching.
    t.t.setCurrentItem(t.t.FindByKey("g3"));
    EXPECT_EQ(t.t.SelectedData(), list[3]);
    EXPECT_TRUE(t.t.HasSelectedKeyOrData());
    // The e node has no key but has Data, and that alone is enough for HasSelectedKeyOrData.
    t.select(2);
    EXPECT_TRUE(t.t.HasSelectedKeyOrData()) << "no key but data: the action still runs";
}

TEST(Tree, AbsurdXmlNestingIsShownWithoutExhaustingTheStack) {
    // The view lays rows out recursively: a chain this deep, shown as it
    // is, crashes it once the deepest node is revealed.
    const int depth = 300000;
    // Builds 300,000 nested n elements around one leaf that carries a key.
    QByteArray text = "<root>";
    for (int i = 0; i < depth; ++i)
        text += "<n caption=\"c\">";
    text += "<leaf caption=\"Leaf\" ind=\"deep\"/>";
    for (int i = 0; i < depth; ++i)
        text += "</n>";
    text += "</root>";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(text.constData(), size_t(text.size())));
    Tree t;
    t.t.resize(300, 200);
    // The tree is shown before loading, so the view is live while the nodes arrive and when the
    // leaf is revealed.
    t.t.show();
    std::vector<pugi::xml_node> list;
    t.t.LoadFromXml(doc.child("root"), &list, "ind");
    // The count is depth n elements plus the leaf; the root passed in is not listed.
    EXPECT_EQ(list.size(), size_t(depth) + 1) << "every element is listed, in document order";
    EXPECT_EQ(list.back().name(), std::string("leaf"));
    QTreeWidgetItem* leaf = t.t.FindByKey("deep");
    ASSERT_NE(leaf, nullptr);
    // Selecting, scrolling to and grabbing the leaf reveals and paints the deepest row. That is
    // the step that would recurse through the whole chain.
    t.t.setCurrentItem(leaf);
    t.t.scrollToItem(leaf);
    t.t.grab();
    EXPECT_EQ(t.t.SelectedData(), list.back());
}

// FindByKey returns null on an empty tree. Otherwise it compares keys with only ASCII letters
// folded and returns the first record that matches.
TEST(Tree, FindByKeyFoldsAsciiOnly) {
    Tree t;
    EXPECT_EQ(t.t.FindByKey(""), nullptr) << "empty tree";
    t.lines({"A;Data\\Page.htm", "B;Ключ", "C;data\\page.htm"});
    // Both A and C match under ASCII folding, and the earlier record wins.
    EXPECT_EQ(t.t.FindByKey("DATA\\PAGE.HTM"), t.node(0)) << "first record wins";
    EXPECT_EQ(t.t.FindByKey("Ключ"), t.node(1));
    // Cyrillic letters are compared as they stand, so the upper-case form finds nothing.
    EXPECT_EQ(t.t.FindByKey("КЛЮЧ"), nullptr);
    EXPECT_EQ(t.t.FindByKey("nothing"), nullptr);
}

// FindNextByText searches captions for a substring, starting after the selection and wrapping to
// the top once. If nothing else matches it returns the selected node, and it returns null for no
// match or empty text.
TEST(Tree, FindNextByTextWrapsOnce) {
    struct Row {
        const char* name;
        int selected; // -1: none
        const char* text;
        int expected; // -1: none
    } rows[] = {
        {"from nothing selected", -1, "двиг", 0},
        {"after the selection", 0, "ДВИГ", 2},
        {"wraps to the start", 2, "двиг", 0},
        {"only match is the selected node", 1, "короб", 1},
        {"last selected starts over", 3, "масло", 2},
        {"no match", 0, "колесо", -1},
        {"empty text", 0, "", -1},
    };
    // One tree serves all the rows, and each row sets its own selection before searching.
    Tree t;
    t.lines({"Двигатель", "Коробка", "двигатель: масло", "Прочее"});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.selected < 0)
            t.t.clearSelection();
        else
            t.select(r.selected);
        // Here case is ignored for Cyrillic too, unlike FindByKey: "ДВИГ" after node 0 finds node
        // 2, "двигатель: масло".
        QTreeWidgetItem* found = t.t.FindNextByText(QString::fromUtf8(r.text));
        EXPECT_EQ(found, r.expected < 0 ? nullptr : t.node(r.expected));
    }
}

// History holds at most 20 visits. GoHistory moves along it without recording, and a throwing
// action neither escapes nor leaves recording off.
TEST(Tree, HistoryKeepsTwentyAndGoesBackWithoutRecording) {
    Tree t;
    QStringList lines;
    // The 21 nodes have keys 0 to 20, one more than the history holds.
    for (int i = 0; i < 21; ++i)
        lines << QString("N%1;%1").arg(i);
    t.lines(lines);
    for (int i = 0; i < 21; ++i)
        t.select(i);
    ASSERT_EQ(t.t.History.size(), 20);
    // History is stored oldest first, while HistoryCaptions and HistoryNode count from the newest:
    // index 0 is N20 and index 19 is N1.
    EXPECT_EQ(t.t.History.first(), t.node(1)) << "the first selection is gone";
    EXPECT_EQ(t.t.HistoryCaptions.first(), "N20");
    EXPECT_EQ(t.t.HistoryCaptions.last(), "N1");
    EXPECT_EQ(t.t.HistoryNode(0), t.node(20));
    EXPECT_EQ(t.t.HistoryNode(19), t.node(1));
    EXPECT_EQ(t.t.HistoryNode(20), nullptr);
    EXPECT_EQ(t.t.HistoryNode(-1), nullptr);

    // Both indices lie outside 0..19, so neither selects anything nor runs the action.
    for (int p : {20, -1}) {
        t.t.GoHistory(p);
        EXPECT_EQ(t.clicks, 0) << "out of range does nothing: " << p;
    }
    // HistoryPos starts at 0, the newest entry. Stepping to 1 selects N19, runs the action once
    // and leaves the position at 1.
    t.t.GoHistory(t.t.HistoryPos + 1);
    EXPECT_EQ(t.t.SelectedNode(), t.node(19));
    EXPECT_EQ(t.t.HistoryPos, 1);
    EXPECT_EQ(t.clicks, 1);
    // Going back selects without recording, so there are still 20 entries and N20 is still the
    // newest.
    EXPECT_EQ(t.t.History.size(), 20);
    EXPECT_EQ(t.t.HistoryCaptions.first(), "N20");

    // A failing action is swallowed and recording comes back on.
    t.t.OnAction = [](QObject*) { throw std::runtime_error("boom"); };
    EXPECT_NO_THROW(t.t.GoHistory(5));
    EXPECT_TRUE(t.t.RecordHistory);
    // A fresh selection is recorded as the newest and resets the position to 0, while the cap
    // keeps the size at 20.
    t.select(0);
    EXPECT_EQ(t.t.HistoryPos, 0);
    EXPECT_EQ(t.t.HistoryCaptions.first(), "N0") << "a new selection after going back is the newest";
    EXPECT_EQ(t.t.History.size(), 20);
}

// Moves go to the neighbouring row among those currently visible. Each move runs the action once,
// and the buttons are enabled only when a move that way exists.
TEST(Tree, NextAndPreviousMoveThroughVisibleNodesAndEnableButtons) {
    Tree t;
    TSkSpeedButton next(nullptr), prev(nullptr);
    t.t.NextButton = &next;
    t.t.PrevButton = &prev;
    t.lines({"A;1", "\tB;2", "C;3", "\tD;4"});
    // AutoExpand is set after loading, so only selections made from now on expand.
    t.t.AutoExpand = true;
    // With nothing selected, the buttons keep the enabled state they were created with.
    t.t.UpdateNavButtons();
    EXPECT_TRUE(next.isEnabled() && prev.isEnabled()) << "nothing selected: nothing changes";

    // Selecting alone runs no action: the click count only rises with the moves below.
    t.select(0);
    EXPECT_TRUE(t.node(0)->isExpanded()) << "selection expands while automatic expansion is on";
    EXPECT_TRUE(next.isEnabled());
    EXPECT_FALSE(prev.isEnabled());
    // The first move switches AutoExpand off for good.
    t.t.SelectNextVisible();
    EXPECT_FALSE(t.t.AutoExpand) << "stays off after a move";
    EXPECT_EQ(t.t.SelectedNode(), t.node(1));
    t.t.SelectNextVisible();
    EXPECT_EQ(t.t.SelectedNode(), t.node(2));
    // C stays collapsed because AutoExpand is off, so D is hidden.
    EXPECT_FALSE(t.node(2)->isExpanded());
    EXPECT_FALSE(next.isEnabled()) << "C is collapsed: D is not visible";
    EXPECT_TRUE(prev.isEnabled());
    // There is no visible node after C, so the selection and the click count stay put.
    t.t.SelectNextVisible();
    EXPECT_EQ(t.t.SelectedNode(), t.node(2));
    EXPECT_EQ(t.clicks, 2) << "no move, no click";
    t.t.SelectPrevVisible();
    EXPECT_EQ(t.t.SelectedNode(), t.node(1));
    EXPECT_EQ(t.clicks, 3);
    // With no selection a move has no starting point and does nothing.
    t.t.clearSelection();
    t.t.SelectNextVisible();
    EXPECT_EQ(t.clicks, 3);
}

// The tree is never shown, so this checks expansion state, not painting.
TEST(Tree, ASelectedNodeIsRevealedAndButtonsFollowExpansion) {
    Tree t; // never shown
    TSkSpeedButton next(nullptr);
    t.t.NextButton = &next;
    t.lines({"A;1", "\tB;2", "C;3", "\tD;4"});
    // Counting from the newest, the history is C then B, so GoHistory(1) goes back to B.
    t.select(1);
    t.select(2);
    // Collapsing A hides B, so going back must expand B's parent to reveal it.
    t.t.CollapseAll();
    t.t.GoHistory(1);
    EXPECT_EQ(t.t.SelectedNode(), t.node(1));
    EXPECT_TRUE(t.node(0)->isExpanded()) << "the node went back to is visible";
    EXPECT_TRUE(next.isEnabled());
    t.t.SelectNextVisible();
    EXPECT_EQ(t.t.SelectedNode(), t.node(2));
    EXPECT_FALSE(next.isEnabled());
    // Expanding the selected node by itself re-enables the button, so the button follows expand
    // and collapse, not only moves.
    t.node(2)->setExpanded(true);
    EXPECT_TRUE(next.isEnabled()) << "expanding the selected node shows a next node";
    t.t.CollapseAll();
    EXPECT_FALSE(next.isEnabled());
}

TEST(Tree, ClicksNeverDeselect) {
    struct Row {
        const char* name;
        bool onNode;
        Qt::KeyboardModifiers modifiers;
    } rows[] = {
        {"ctrl click on the selected node", true, Qt::ControlModifier},
        {"click below the last node", false, Qt::NoModifier},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tree t;
        t.lines({"A;1", "B;2"});
        t.t.show();
        t.select(0);
        // On a node, the point is the centre of A's row. Off a node, it is a point below both rows
        // inside the 300 by 400 view.
        const QPoint at = r.onNode ? t.t.visualItemRect(t.node(0)).center() : QPoint(50, 350);
        const QPoint global = t.t.viewport()->mapToGlobal(at);
        // Press and release go to the viewport, where the view takes its mouse input.
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, r.modifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            r.modifiers);
        QApplication::sendEvent(t.t.viewport(), &press);
        QApplication::sendEvent(t.t.viewport(), &release);
        // The selection stays on A after both a ctrl-click on it and a click in empty space.
        EXPECT_EQ(t.t.SelectedKey(), "1");
        // The click does not record A a second time either.
        EXPECT_EQ(t.t.History.size(), 1);
    }
}

TEST(Tree, OpenBlockExpandsEverythingAndHidesTheButtons) {
    Tree t;
    // Set before loading, so the nodes made afterwards come up expanded.
    t.t.SetOpenBlock(true);
    t.lines({"A", "\tB", "\t\tC", "D", "\tE"});
    // Nodes 0, 1 and 3 (A, B and D) have children; the leaves C and E have nothing to expand.
    for (int i : {0, 1, 3})
        EXPECT_TRUE(t.node(i)->isExpanded()) << i;
    // Open block hides the expand decoration at the roots.
    EXPECT_FALSE(t.t.rootIsDecorated());
    t.t.SetOpenBlock(false);
    EXPECT_TRUE(t.t.rootIsDecorated());
    // Leaving open block restores the decoration but collapses nothing.
    EXPECT_TRUE(t.node(0)->isExpanded()) << "nothing is collapsed";
}

// With OwnDblClick the tree toggles the selected node and emits no itemDoubleClicked. Otherwise
// the platform's handling expands the node and emits the signal once.
TEST(Tree, DoubleClickTogglesTheSelectedNodeItself) {
    struct Row {
        const char* name;
        bool own, openBlock, select;
        bool expandedAfter;
        int dblSignals;
    } rows[] = {
        {"own toggles", true, false, true, true, 0},
        {"own toggles in open block", true, true, true, false, 0},
        {"own with nothing selected", true, false, false, false, 0},
        {"platform handling", false, false, true, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Tree t;
        t.t.OwnDblClick = r.own;
        t.lines({"A", "\tB", "C"});
        t.t.SetOpenBlock(r.openBlock);
        t.t.show();
        // Selection happens before the spy exists, so only the double click's signals are counted.
        if (r.select) t.select(0);
        QSignalSpy spy(&t.t, &QTreeWidget::itemDoubleClicked);
        const QPoint at = t.t.visualItemRect(t.node(0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, t.t.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, t.t.viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        // Without a selection the press is skipped too, because a press would select A. With one,
        // the press comes before the double click, as in a real click sequence.
        if (!r.select)
            t.t.clearSelection();
        else
            QApplication::sendEvent(t.t.viewport(), &press);
        QApplication::sendEvent(t.t.viewport(), &dbl);
        // Own handling opens a collapsed A, and in open block it closes the already expanded A.
        // With nothing selected, nothing toggles.
        EXPECT_EQ(t.node(0)->isExpanded(), r.expandedAfter);
        EXPECT_EQ(spy.count(), r.dblSignals);
    }
}

TEST(Tree, KeyReleaseRunsTheClick) {
    Tree t;
    t.lines({"A;1", "B;2"});
    t.select(0);
    // Key events go to the tree widget itself, unlike the mouse events sent to its viewport.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&t.t, &up);
    EXPECT_EQ(t.clicks, 1);
    // The last argument marks the release as auto-repeat.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&t.t, &repeat);
    EXPECT_EQ(t.clicks, 1) << "auto-repeat is not the key coming up";
}

TEST(Tree, SelectedItemsAreDrawnInTheSelectColour) {
    Tree t;
    // The selection colour and font are set before the rows are painted.
    t.t.SetSelectColor(QColor(200, 0, 0));
    t.t.SetSelectFont(QFont(), Qt::yellow);
    t.lines({"A", "B"});
    t.select(1);
    t.t.show();
    // The row is read from the painted viewport, so this checks the drawing itself, not just a
    // stored setting.
    const QImage img = t.t.viewport()->grab().toImage();
    const QRect row = t.t.visualItemRect(t.node(1));
    // The point two pixels in from the row's right edge is away from the caption, so it shows the
    // row background.
    EXPECT_EQ(img.pixelColor(row.right() - 2, row.center().y()), QColor(200, 0, 0));
    // Without focus, the view draws with the inactive palette group, so that group's highlight
    // must carry the same colour.
    t.t.clearFocus();
    EXPECT_EQ(t.t.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(200, 0, 0))
        << "selection stays visible without the focus";
}

TEST(Tree, ShowOrHideRemembersThePosition) {
    QWidget parent;
    parent.resize(400, 400);
    // The tree is a child of parent, so pos() is in parent coordinates.
    TSkTree t(&parent);
    t.setGeometry(30, 40, 100, 100);
    t.ShowOrHide();
    EXPECT_TRUE(t.isHidden());
    // Moving while hidden shows that showing again restores the position saved at hiding, not the
    // current one.
    t.move(0, 0);
    t.ShowOrHide();
    EXPECT_FALSE(t.isHidden());
    EXPECT_EQ(t.pos(), QPoint(30, 40));
}
