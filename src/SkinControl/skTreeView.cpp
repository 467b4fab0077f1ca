/*
 * Shows a one-column tree of TTreeNode items. Each item holds a record with a key, an XML node and
 * the record's index in ItemList, which lists the records in creation order; records point back to
 * their nodes, and RecordOf goes the other way. Nodes come from AddItem, from indented text lines
 * or from an XML element's children, and ClearItems empties the list, the view and the history
 * together. A selection change records history, reveals the node and updates the next and previous
 * buttons; clicks, key releases and button steps raise the action, whose value is the selected
 * key. Pictures load once per name into one icon list, and the delegate and drawBranches paint
 * selected rows in the tree's own font and colours.
 */
#include "SkinControl/skTreeView.h"

#include <QStyleOption>

#include "SkinControl/skPanelLayout.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skTreeText.h"
#include "archive/gPackUtils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// The deepest level a node is shown at. The view lays rows out
// recursively, so absurd nesting would exhaust the stack; nodes deeper than
// this are shown at this level, in their order.
constexpr size_t MaxShownDepth = 256;

// A node holding its record and the index of its picture.
class TTreeNode : public QTreeWidgetItem {
public:
    // The item type tells these nodes apart from any other item, so RecordOf and ImageOf cast only
    // items of this type.
    static constexpr int NodeType = QTreeWidgetItem::UserType + 17;
    TTreeNode() : QTreeWidgetItem(NodeType) { data.Node = this; }
    TTreeItemData data;
    int image = -1;
};

// Draws selected items in the tree's selection font and colours.
class TSelectDelegate : public QStyledItemDelegate {
public:
    explicit TSelectDelegate(TSkTree* tree) : QStyledItemDelegate(tree), tree(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) return;
        option->font = tree->SelectFont();
        option->palette.setColor(QPalette::Highlight, tree->SelectColor());
        option->palette.setColor(QPalette::HighlightedText, tree->SelectFontColor());
    }

private:
    TSkTree* tree;
};

using TreeText::EqualsAsciiNoCase;
using TreeText::IsBlank;

// Only spaces and tabs are trimmed, unlike QString::trimmed: "  key\t" gives "key", and any other
// whitespace stays.
QString trimBlanks(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b).toString();
}

} // namespace

TSkTree::TSkTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    setIconSize(QSize(16, 16));
    setItemDelegate(new TSelectDelegate(this));
    // Passing the colour through SetSelectColor makes the inactive highlight match the active one
    // from the start.
    selectColor = palette().color(QPalette::Active, QPalette::Highlight);
    selectFont = font();
    SetSelectColor(selectColor);
    // Every click on a node raises the action, even a click on the node that is already selected.
    connect(this, &QTreeWidget::itemClicked, this, [this] { raiseAction(this); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TSkTree::selectionChanged_);
    // Expanding or collapsing changes which nodes are visible next to the
    // selected one.
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTree::UpdateNavButtons);
    connect(this, &QTreeWidget::itemCollapsed, this, &TSkTree::UpdateNavButtons);
    UpdateNavButtons();
}

TSkTree::~TSkTree() {
    // Items removed while the view is torn down must not call back into selectionChanged_ or
    // record history.
    disconnect(this, nullptr, this, nullptr);
    RecordHistory = false;
    History.clear();
}

TTreeItemData* TSkTree::RecordOf(const QTreeWidgetItem* node) {
    if (!node || node->type() != TTreeNode::NodeType) return nullptr;
    return const_cast<TTreeItemData*>(&static_cast<const TTreeNode*>(node)->data);
}

QTreeWidgetItem* TSkTree::AddItem(QTreeWidgetItem* parent, const QString& caption, const QString& key,
                                  pugi::xml_node data) {
    auto* node = new TTreeNode;
    node->setText(0, caption);
    node->data.Key = key;
    node->data.Data = data;
    // The index is the record's place in ItemList, which IndexOfNode checks instead of searching
    // for it.
    node->data.Index = static_cast<int>(ItemList.size());
    ItemList.push_back(&node->data);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

void TSkTree::ClearItems() {
    const bool was = RecordHistory;
    // Clearing the view can change the selection, and with recording off that change does not
    // enter the history being emptied.
    RecordHistory = false;
    // The records live inside the nodes that clear() deletes, so the list is emptied first and
    // never points at freed nodes.
    ItemList.clear();
    clear();
    History.clear();
    HistoryCaptions.clear();
    HistoryPos = 0;
    RecordHistory = was;
}

void TSkTree::LoadFromFile(const QString& name) {
    ClearItems();
    const QStringList lines = LoadTextList(name);
    setUpdatesEnabled(false);
    LoadFromLines(lines);
    setUpdatesEnabled(true);
}

// Each line holds blanks, then caption text before the first semicolon, a key up to the second
// semicolon and a picture name after it. "  Chapter;ch1;book.png" has level 2, key "ch1" and
// picture "book.png". Missing semicolons leave the key empty and the picture unset.
void TSkTree::LoadFromLines(const QStringList& lines) {
    // Nodes are built detached and handed to the view at once; path[d] is
    // the last node made at depth d.
    QList<QTreeWidgetItem*> roots;
    std::vector<QTreeWidgetItem*> path;
    ItemList.reserve(ItemList.size() + lines.size());
    for (const QString& line : lines) {
        qsizetype level = 0;
        // Each space or tab counts as one level.
        while (level < line.size() && IsBlank(line[level]))
            ++level;
        const QStringView rest = QStringView(line).mid(level);
        const qsizetype semi1 = rest.indexOf(u';');
        const qsizetype semi2 = semi1 < 0 ? -1 : rest.indexOf(u';', semi1 + 1);
        auto* node = new TTreeNode;
        node->setText(0, SliceOf(line, semi1 < 0 ? rest : rest.left(semi1)));
        TTreeItemData* rec = &node->data;
        if (semi1 >= 0)
            rec->Key = trimBlanks(semi2 < 0 ? rest.mid(semi1 + 1) : rest.mid(semi1 + 1, semi2 - semi1 - 1));
        // A line indented deeper than one level below the previous node
        // becomes that node's child.
        const size_t depth = std::min({static_cast<size_t>(level), path.size(), MaxShownDepth});
        // With levels 0, 3 and 1 in turn, the first line is a root. The second gets depth min(3,
        // 1) = 1 and becomes its child. The third also gets depth 1, so the path is cut back to
        // the root and it becomes the root's second child.
        path.resize(depth);
        if (depth == 0)
            roots.append(node);
        else
            path.back()->addChild(node);
        path.push_back(node);
        // The index is taken before the push, so it equals the record's place in ItemList.
        rec->Index = static_cast<int>(ItemList.size());
        ItemList.push_back(rec);
        if (semi2 >= 0) {
            const QString picture = rest.mid(semi2 + 1).toString();
            // A picture that fails to load gives -1, and the node then gets no icon.
            if (!picture.isEmpty()) setNodeImage(node, ImageIndexFor(picture));
        }
    }
    addTopLevelItems(roots);
    // In open-block mode everything loaded is shown expanded.
    if (openBlock) expandAll();
}

// Each element child with a non-empty caption attribute becomes a node, keyed by the keyAttr
// attribute and holding the element. An element without a caption is skipped along with everything
// inside it, as are text and other non-element nodes. Accepted elements are also appended to list,
// when given, in the same order as ItemList.
void TSkTree::LoadFromXml(pugi::xml_node element, std::vector<pugi::xml_node>* list, const QString& keyAttr) {
    ClearItems();
    const QByteArray attr = keyAttr.toUtf8();
    QList<QTreeWidgetItem*> roots;
    std::vector<TTreeNode*> withChildren;
    // Depth-first in document order, the nodes built detached.
    struct Frame {
        pugi::xml_node child;
        TTreeNode* parent;
    };
    std::vector<Frame> stack;
    stack.push_back({element.first_child(), nullptr});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (!f.child) {
            stack.pop_back();
            continue;
        }
        // The child and parent are copied out before the push below, which may reallocate the
        // stack and leave f dangling.
        const pugi::xml_node child = f.child;
        TTreeNode* parent = f.parent;
        // This level advances first, so the frame resumes at the next sibling once the child's
        // subtree is done.
        f.child = f.child.next_sibling();
        if (child.type() != pugi::node_element) continue;
        const QString caption = QString::fromUtf8(child.attribute("caption").value());
        if (caption.isEmpty()) continue;
        auto* node = new TTreeNode;
        node->setText(0, caption);
        TTreeItemData* rec = &node->data;
        rec->Key = QString::fromUtf8(child.attribute(attr.constData()).value());
        rec->Data = child;
        rec->Index = static_cast<int>(ItemList.size());
        ItemList.push_back(rec);
        if (parent)
            parent->addChild(node);
        else
            roots.append(node);
        if (list) list->push_back(child);
        if (child.first_child()) withChildren.push_back(node);
        // Once the stack holds more than MaxShownDepth frames, children attach to the current
        // parent instead, so deeper elements show at that level in document order.
        stack.push_back({child.first_child(), stack.size() <= MaxShownDepth ? node : parent});
    }
    setUpdatesEnabled(false);
    addTopLevelItems(roots);
    for (TTreeNode* node : withChildren) {
        // An element whose only children are text or skipped elements ends up with no child nodes.
        if (node->childCount() == 0) continue;
        const QString exp = QString::fromUtf8(node->data.Data.attribute("exp").value()).trimmed().toLower();
        // Only "true" or "1", in any case and with surrounding spaces, expands a node; any other
        // value, or no attribute, leaves it collapsed. Expansion is applied only after the nodes
        // belong to the view.
        node->setExpanded(exp == "true" || exp == "1");
    }
    setUpdatesEnabled(true);
}

// A linear scan in creation order: the first record whose key matches, with ASCII letters folded,
// wins.
QTreeWidgetItem* TSkTree::FindByKey(const QString& key) const {
    for (const auto& rec : ItemList)
        if (EqualsAsciiNoCase(rec->Key, key)) return rec->Node;
    return nullptr;
}

QTreeWidgetItem* TSkTree::FindNextByText(const QString& text, bool fromSelected) const {
    if (ItemList.empty() || text.isEmpty()) return nullptr;
    const int count = static_cast<int>(ItemList.size());
    int s = IndexOfNode(SelectedNode());
    const QString needle = text.toLower();
    // A case-insensitive substring match on the node's caption.
    auto matches = [&](int i) { return ItemList[i]->Node->text(0).toLower().contains(needle); };
    if (fromSelected && s >= 0 && matches(s)) return ItemList[s]->Node;
    // When the last record is selected, or none is, this makes one pass over all records and
    // leaves the wrap loop empty. With 5 records and index 2 selected, the order is 3, 4, then 0,
    // 1, 2.
    if (s + 1 >= count) s = -1;
    for (int i = s + 1; i < count; ++i)
        if (matches(i)) return ItemList[i]->Node;
    // Wrapping: the nodes after the selection are known not to match.
    for (int i = 0; i <= s; ++i)
        if (matches(i)) return ItemList[i]->Node;
    return nullptr;
}

int TSkTree::IndexOfNode(const QTreeWidgetItem* node) const {
    const TTreeItemData* rec = RecordOf(node);
    // A node of another tree, or a record whose index no longer matches its place in ItemList,
    // gives -1.
    if (!rec || rec->Index < 0 || rec->Index >= static_cast<int>(ItemList.size()) ||
        ItemList[rec->Index] != rec)
        return -1;
    return rec->Index;
}

int TSkTree::AbsoluteIndex(const QTreeWidgetItem* node) const {
    int i = 0;
    // The iterator walks every item in pre-order, collapsed branches included, so the result is
    // the node's position in the whole tree.
    for (QTreeWidgetItemIterator it(const_cast<TSkTree*>(this)); *it; ++it, ++i)
        if (*it == node) return i;
    return -1;
}

QTreeWidgetItem* TSkTree::SelectedNode() const {
    return TreeText::SelectedItem(*this);
}

QString TSkTree::SelectedKey() const {
    const TTreeItemData* rec = RecordOf(SelectedNode());
    return rec ? rec->Key : QString();
}

pugi::xml_node TSkTree::SelectedData() const {
    const TTreeItemData* rec = RecordOf(SelectedNode());
    return rec ? rec->Data : pugi::xml_node();
}

bool TSkTree::HasSelectedKeyOrData() const {
    const QTreeWidgetItem* node = SelectedNode();
    const TTreeItemData* rec = RecordOf(node);
    return rec && (!rec->Key.isEmpty() || rec->Data);
}

TActionValue TSkTree::ActionValue() const {
    TActionValue v;
    // The action dispatches only when the selected node has a key or data. The value is its key,
    // empty when it has none.
    v.dispatch = HasSelectedKeyOrData();
    v.hasValue = true;
    v.value = SelectedKey();
    v.append = true;
    return v;
}

void TSkTree::moveSelection(bool forward) {
    // A step by the buttons turns automatic expanding off and leaves it off.
    AutoExpand = false;
    QTreeWidgetItem* sel = SelectedNode();
    if (!sel) return;
    // itemBelow and itemAbove follow the visible rows and step over collapsed branches.
    QTreeWidgetItem* to = forward ? itemBelow(sel) : itemAbove(sel);
    if (!to) return;
    setCurrentItem(to);
    scrollToItem(to);
    raiseAction(this);
}

void TSkTree::SelectNextVisible() {
    moveSelection(true);
}
void TSkTree::SelectPrevVisible() {
    moveSelection(false);
}

void TSkTree::UpdateNavButtons() {
    QTreeWidgetItem* sel = SelectedNode();
    if (!sel) return;
    if (NextButton) NextButton->setEnabled(itemBelow(sel) != nullptr);
    if (PrevButton) PrevButton->setEnabled(itemAbove(sel) != nullptr);
}

void TSkTree::ExpandAll() {
    setUpdatesEnabled(false);
    expandAll();
    setUpdatesEnabled(true);
    // Expanding shifts the rows, so the selection is scrolled back into view.
    if (QTreeWidgetItem* sel = SelectedNode()) scrollToItem(sel);
    UpdateNavButtons();
}

void TSkTree::CollapseAll() {
    setUpdatesEnabled(false);
    collapseAll();
    setUpdatesEnabled(true);
    UpdateNavButtons();
}

void TSkTree::ShowOrHide() {
    PanelLayout::ShowOrHide(this, SavedLeft, SavedTop, positionSaved);
}

void TSkTree::selectionChanged_() {
    QTreeWidgetItem* sel = SelectedNode();
    if (RecordHistory) {
        HistoryPos = 0;
        if (sel) {
            // History keeps the oldest entry first, while HistoryCaptions keeps the newest first;
            // trimming the opposite end of each keeps them the same length and paired. Reselecting
            // a node adds it again.
            History.append(sel);
            HistoryCaptions.prepend(sel->text(0));
            if (History.size() > MaxHistory) {
                History.removeFirst();
                HistoryCaptions.removeLast();
            }
        }
    }
    // A selected node is revealed, whether the tree is shown or not:
    // from a node inside a collapsed branch no next or previous node is visible.
    if (sel)
        for (QTreeWidgetItem* p = sel->parent(); p; p = p->parent())
            if (!p->isExpanded()) p->setExpanded(true);
    // With AutoExpand, selecting a node also opens its own children.
    if (AutoExpand && sel && sel->childCount() > 0) sel->setExpanded(true);
    UpdateNavButtons();
}

QTreeWidgetItem* TSkTree::HistoryNode(int p) const {
    const int count = static_cast<int>(History.size());
    if (p < 0 || p > count - 1) return nullptr;
    // Position 0 is the newest entry: with History [A, B, C], 0 gives C and 2 gives A.
    return History[count - p - 1];
}

void TSkTree::GoHistory(int p) {
    if (topLevelItemCount() == 0 || p < 0 || p > History.size() - 1) return;
    // The selection this causes must not be recorded as a new entry.
    RecordHistory = false;
    HistoryPos = p;
    // An exception from the selection or the raised action is swallowed so that recording is
    // turned back on.
    try {
        setCurrentItem(HistoryNode(p));
        raiseAction(this);
    } catch (...) {
    }
    RecordHistory = true;
}

void TSkTree::SetOpenBlock(bool on) {
    openBlock = on;
    // Open block expands every branch and takes away the expand decorations and the user's
    // expanding. Switching it off leaves the branches as they are.
    if (on) {
        setUpdatesEnabled(false);
        expandAll();
        setUpdatesEnabled(true);
    }
    setRootIsDecorated(!on);
    setItemsExpandable(!on);
    viewport()->update();
    UpdateNavButtons();
}

void TSkTree::SetSelectColor(const QColor& color) {
    selectColor = color;
    // The Active and Inactive groups are set alike, so the selection keeps its colour when the
    // tree loses focus.
    QPalette pal = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::Highlight, color);
    setPalette(pal);
}

void TSkTree::SetSelectFont(const QFont& font, const QColor& color) {
    selectFont = font;
    selectFontColor = color;
    QPalette pal = palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::HighlightedText, color);
    setPalette(pal);
    viewport()->update();
}

int TSkTree::ImageIndexFor(const QString& name) {
    // Names that differ only in case or surrounding spaces share one entry, while the picture
    // itself is loaded under the name as given.
    const QString key = name.trimmed().toLower();
    auto it = imageCache.constFind(key);
    if (it != imageCache.constEnd()) return it.value();
    const QImage picture = LoadPicture(name);
    int index = -1;
    if (!picture.isNull()) {
        index = static_cast<int>(images.size());
        // The picture is scaled to the icon size, 16 by 16 as set in the constructor, without
        // keeping its aspect ratio.
        images.append(QIcon(
            QPixmap::fromImage(picture.scaled(iconSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
    }
    // A picture that failed is remembered too, so that it is reported once
    // rather than once per node.
    imageCache.insert(key, index);
    return index;
}

QIcon TSkTree::ImageOf(const QTreeWidgetItem* node) const {
    if (!node || node->type() != TTreeNode::NodeType) return {};
    const int i = static_cast<const TTreeNode*>(node)->image;
    // -1, or any index outside the list, gives an empty icon.
    return i >= 0 && i < images.size() ? images[i] : QIcon();
}

void TSkTree::setNodeImage(QTreeWidgetItem* node, int index) {
    // The index is stored even when it is out of range; only a valid one sets an icon. The cast
    // relies on the node having been made by this tree.
    static_cast<TTreeNode*>(node)->image = index;
    if (index >= 0 && index < images.size()) node->setIcon(0, images[index]);
}

QItemSelectionModel::SelectionFlags TSkTree::selectionCommand(const QModelIndex& index,
                                                              const QEvent* e) const {
    // Neither Ctrl with a click nor a click below the last node deselects:
    // the tree only ever moves its selection to another node.
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, e);
    // An invalid index, from a click on empty space, also changes nothing.
    if (!index.isValid() || flags.testFlag(QItemSelectionModel::Deselect))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void TSkTree::keyReleaseEvent(QKeyEvent* e) {
    QTreeWidget::keyReleaseEvent(e);
    // Auto-repeat releases are skipped, so holding an arrow raises the action once, when the key
    // is let go.
    if (!e->isAutoRepeat()) raiseAction(this);
}

void TSkTree::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!OwnDblClick) {
        QTreeWidget::mouseDoubleClickEvent(e);
        return;
    }
    // The own double click toggles the selected node, whatever lies under the cursor.
    QTreeWidgetItem* sel = SelectedNode();
    if (!sel) return;
    setUpdatesEnabled(false);
    sel->setExpanded(!sel->isExpanded());
    setUpdatesEnabled(true);
}

void TSkTree::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    if (!selected) {
        // Open block: no expand buttons.
        if (!openBlock) QTreeWidget::drawBranches(painter, rect, index);
        return;
    }
    // A selected row's indent is filled with the selection colour; the
    // platform would fill it with the style's own highlight.
    painter->fillRect(rect, selectColor);
    if (openBlock || !rootIsDecorated()) return;
    QStyleOption opt;
    opt.initFrom(this);
    // The indicator goes in the last indentation-wide column of the branch area, next to the row's
    // own text.
    opt.rect = QRect(rect.right() - indentation() + 1, rect.top(), indentation(), rect.height());
    opt.state = QStyle::State_Item;
    const QTreeWidgetItem* item = itemFromIndex(index);
    // The expand sign is drawn only for a node with children, and is shown open when the node is
    // expanded.
    if (item && item->childCount() > 0) opt.state |= QStyle::State_Children;
    if (isExpanded(index)) opt.state |= QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &opt, painter, this);
}
