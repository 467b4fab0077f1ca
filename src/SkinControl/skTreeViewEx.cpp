#include "SkinControl/skTreeViewEx.h"

#include "SkinControl/skEditBox.h"
#include "SkinControl/skTreeText.h"
#include "archive/gPackUtils.h"
#include "platform/ControlLayout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {

// The deepest level an item is shown at: the view lays rows out
// recursively, so absurd nesting must not exhaust the stack.
constexpr size_t MaxShownDepth = 256;

using TreeText::EqualsAsciiNoCase;
using TreeText::IsBlank;

// Draws the item under the mouse in the tree's tracking colour.
class TTrackDelegate : public QStyledItemDelegate {
public:
    explicit TTrackDelegate(TSkTreeEx* tree) : QStyledItemDelegate(tree), tree(tree) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QColor track = tree->TrackColor();
        if (!track.isValid() || !(option->state & QStyle::State_MouseOver)) return;
        if ((option->state & QStyle::State_Selected) && tree->hasFocus()) return;
        option->palette.setColor(QPalette::Text, track);
        option->palette.setColor(QPalette::HighlightedText, track);
    }

private:
    TSkTreeEx* tree;
};

} // namespace

TSkTreeEx::TSkTreeEx(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    // No tree lines and no expand buttons: double-click, selection and
    // the accordion open the branches.
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setItemDelegate(new TTrackDelegate(this));
    SetBorder(true);
    connect(this, &QTreeWidget::itemClicked, this, [this] {
        // A click that has just selected its item already ran the action
        // through the selection change: one action per click.
        if (selectionChangedByPress) return;
        raiseAction(this);
    });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TSkTreeEx::selectionChanged_);
    connect(this, &QTreeWidget::itemExpanded, this, &TSkTreeEx::itemExpanded_);
}

TSkTreeEx::~TSkTreeEx() {
    disconnect(this, nullptr, this, nullptr);
}

void TSkTreeEx::ClearItems() {
    const QSignalBlocker quiet(this);
    clear();
    ItemRecords.clear();
}

void TSkTreeEx::LoadFromFile(const QString& name) {
    ClearItems();
    const QStringList lines = LoadTextList(name);
    setUpdatesEnabled(false);
    LoadFromLines(lines);
    setUpdatesEnabled(true);
}

QTreeWidgetItem* TSkTreeEx::AddItem(QTreeWidgetItem* parent, const QString& caption, const QString& key) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, caption);
    if (!key.isEmpty()) {
        item->setData(0, KeyRole, key);
        ItemRecords.push_back(std::make_unique<TTreeExRecord>(TTreeExRecord{key, item}));
    }
    // Only keyed items get a check box; the others must not be checkable by
    // keys or clicks either.
    if (!key.isEmpty() && CheckBoxes)
        item->setCheckState(0, Qt::Unchecked);
    else
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    return item;
}

void TSkTreeEx::LoadFromLines(const QStringList& lines) {
    // path[d] is the last item made at depth d. A line indented deeper than
    // one level below the previous item becomes that item's child.
    std::vector<QTreeWidgetItem*> path;
    ItemRecords.reserve(ItemRecords.size() + lines.size());
    for (const QString& line : lines) {
        qsizetype level = 0;
        while (level < line.size() && IsBlank(line[level]))
            ++level;
        const QStringView rest = QStringView(line).mid(level);
        const qsizetype semi = rest.indexOf(u';');
        // Caption and key are kept exactly: blanks and further ";" included.
        const QString caption = SliceOf(line, semi < 0 ? rest : rest.left(semi));
        const QString key = semi < 0 ? QString() : rest.mid(semi + 1).toString();
        const size_t depth = std::min({static_cast<size_t>(level), path.size(), MaxShownDepth});
        path.resize(depth);
        path.push_back(AddItem(depth == 0 ? nullptr : path.back(), caption, key));
    }
}

QTreeWidgetItem* TSkTreeEx::FindItemByKey(const QString& key) const {
    for (const auto& rec : ItemRecords)
        if (EqualsAsciiNoCase(rec->Key, key)) return rec->Item;
    return nullptr;
}

QTreeWidgetItem* TSkTreeEx::SelectedItem() const {
    return TreeText::SelectedItem(*this);
}

QString TSkTreeEx::SelectedKey() const {
    const QTreeWidgetItem* item = SelectedItem();
    return item ? item->data(0, KeyRole).toString() : QString();
}

bool TSkTreeEx::HasCheckBox(const QTreeWidgetItem* item) {
    return item && item->data(0, Qt::CheckStateRole).isValid();
}

void TSkTreeEx::moveSelection(bool forward) {
    QTreeWidgetItem* sel = SelectedItem();
    if (!sel) return;
    QTreeWidgetItem* to = forward ? itemBelow(sel) : itemAbove(sel);
    if (!to) return;
    AutoExpand = false;
    setCurrentItem(to);
    scrollToItem(to);
    AutoExpand = true;
}

void TSkTreeEx::SelectNextItem() {
    moveSelection(true);
}
void TSkTreeEx::SelectPrevItem() {
    moveSelection(false);
}

void TSkTreeEx::setChecks(Qt::CheckState state) {
    for (const auto& rec : ItemRecords)
        if (HasCheckBox(rec->Item)) rec->Item->setCheckState(0, state);
}

void TSkTreeEx::CheckAll() {
    setChecks(Qt::Checked);
}
void TSkTreeEx::UncheckAll() {
    setChecks(Qt::Unchecked);
}

void TSkTreeEx::ToggleSelectedCheck() {
    QTreeWidgetItem* item = SelectedItem();
    if (HasCheckBox(item)) SetSelectedChecked(item->checkState(0) != Qt::Checked);
}

void TSkTreeEx::SetSelectedChecked(bool on) {
    QTreeWidgetItem* item = SelectedItem();
    if (HasCheckBox(item)) item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

// No position is remembered.
void TSkTreeEx::ShowOrHide() {
    ControlLayout::SetVisible(this, isHidden());
}

void TSkTreeEx::reveal(QTreeWidgetItem* item) {
    // Top down, so that the accordion, run when the top-level branch opens,
    // does not close the branches opened below it.
    std::vector<QTreeWidgetItem*> ancestors;
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ancestors.push_back(p);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
        if (!(*it)->isExpanded()) (*it)->setExpanded(true);
    scrollToItem(item);
}

void TSkTreeEx::GoToKey(const QString& key) {
    setFocus();
    QTreeWidgetItem* item = FindItemByKey(key);
    if (!item) return;
    reveal(item);
    setCurrentItem(item);
}

void TSkTreeEx::LinkSelectKey(const QString& key) {
    // Keys are written with "\" in tree files; a page name may carry "/".
    QTreeWidgetItem* item = FindItemByKey(key);
    if (!item) item = FindItemByKey(QString(key).replace('/', '\\'));
    if (!item) return;
    reveal(item);
    setCurrentItem(item);
}

void TSkTreeEx::selectionChanged_() {
    QTreeWidgetItem* sel = SelectedItem();
    if (!sel) return;
    if (pressing) selectionChangedByPress = true;
    if (AutoExpand && sel->childCount() > 0 && !sel->isExpanded()) sel->setExpanded(true);
    raiseAction(this);
}

void TSkTreeEx::itemExpanded_(QTreeWidgetItem* item) {
    // Only one top-level branch is open at a time: opening one closes every
    // item of the tree first, the branches below the opened one too.
    if (accordionBusy || item->parent()) return;
    accordionBusy = true;
    setUpdatesEnabled(false);
    collapseAll();
    item->setExpanded(true);
    setUpdatesEnabled(true);
    accordionBusy = false;
}

void TSkTreeEx::SetBackgroundColor(const QColor& color) {
    if (!color.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
}

void TSkTreeEx::SetTextColor(const QColor& color) {
    if (!color.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void TSkTreeEx::SetSelectBackgroundColor(const QColor& color) {
    if (!color.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, color);
    setPalette(pal);
}

void TSkTreeEx::SetSelectTextColor(const QColor& color) {
    if (!color.isValid()) return;
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::HighlightedText, color);
    setPalette(pal);
}

void TSkTreeEx::SetTrackColor(const QColor& color) {
    if (!color.isValid()) return;
    trackColor = color;
    viewport()->update();
}

void TSkTreeEx::SetScrollColor(const QColor& color) {
    if (!color.isValid()) return;
    // The handle and arrows in the colour, the groove a lighter shade of it.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Button, color);
        pal.setColor(QPalette::Window, color.lighter(140));
        pal.setColor(QPalette::Base, color.lighter(140));
        bar->setPalette(pal);
    }
}

void TSkTreeEx::SetBorder(bool on) {
    setFrameStyle(on ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setLineWidth(1);
}

TActionValue TSkTreeEx::ActionValue() const {
    TActionValue v;
    v.value = SelectedKey();
    v.dispatch = !v.value.isEmpty();
    v.hasValue = true;
    v.append = true;
    return v;
}

void TSkTreeEx::keyPressEvent(QKeyEvent* event) {
    // Space toggles the check through the runtime; Qt's own toggle would
    // flip it a second time.
    if (event->key() != Qt::Key_Space) QTreeWidget::keyPressEvent(event);
    if (OnKey) OnKey(this, WinKeyCode(event));
}

void TSkTreeEx::mousePressEvent(QMouseEvent* event) {
    selectionChangedByPress = false;
    pressing = true;
    QTreeWidget::mousePressEvent(event);
    pressing = false;
}

void TSkTreeEx::drawBranches(QPainter*, const QRect&, const QModelIndex&) const {
    // Neither tree lines nor expand buttons.
}

void TSkTreeEx::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    ToggleSelectedCheck();
}
