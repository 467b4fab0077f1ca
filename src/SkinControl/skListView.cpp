/*
 * Implements the skin's list on a QTreeView over a TListViewModel: drawRow paints zebra or
 * selection bands, a blue tint marks one row, and a delegate cuts each cell's text to its cell and
 * shows the whole text in a tip. Columns come from the first line of a caption file
 * ("caption[width]" definitions joined by "&&") or from SetColumns; columnWidths holds the widths,
 * reapplied after every model reset and updated from user drags through sectionResized.
 * FitLastColumn stretches the last column to the control after resizes and header mouse releases,
 * and caps later drags through lastColumnMax. A virtual model gets its rows fetched ahead of
 * selection moves and scrolls, and selection, clicks, Enter and keys go out through the On
 * callbacks.
 */
#include "SkinControl/skListView.h"

#include "archive/gPackUtils.h"
#include "platform/Errors.h"
#include "platform/Platform.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <climits>

namespace {

// Zebra colours, used both for whole-row bands in drawRow and for each cell in the delegate.
const QColor evenRow(0xFF, 0xFF, 0xFF);
const QColor oddRow(0xEB, 0xEB, 0xEB);
// Separates cells both in the header line and in each row line of a caption file.
const QString cellSeparator = QStringLiteral("&&");

// A marked row keeps its own colour under a blue tint, with a bar at its
// left edge, so it reads as marked also when it is the selected row.
void MarkRow(QPainter* painter, const QRect& rect, bool selected, bool leftEdge) {
    painter->fillRect(rect, QColor(40, 110, 220, selected ? 40 : 56));
    // The tint is lighter (alpha 40, not 56) over the selection colour; the 4-pixel bar is drawn
    // only where the caller asks for it.
    if (leftEdge) painter->fillRect(QRect(rect.left(), rect.top(), 4, rect.height()), QColor(40, 110, 220));
}

// Longest text a tip over a cut cell shows.
constexpr qsizetype MaxTipLength = 4000;

// Draws every cell: the zebra or selection background over the whole cell,
// then the text from the top-left corner, clipped to the row: the first
// column on one line, the other cells word-wrapped; a cell whose text does
// not fit ends with "...", so a cut text shows that text is missing, and the
// tip over it shows the whole text.
class TListViewDelegate : public QStyledItemDelegate {
public:
    // Keeps the view for its colours, fonts, marked row, cell-key mode and model.
    explicit TListViewDelegate(TSkListView* view) : QStyledItemDelegate(view), view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        // Each cell is filled again over the band drawRow painted, so the delegate's colours
        // decide what shows.
        const QColor background = selected ? view->SelectColor() : (index.row() % 2 ? oddRow : evenRow);
        painter->save();
        painter->setClipRect(option.rect);
        painter->fillRect(option.rect, background);
        if (index.row() == view->MarkedRow()) MarkRow(painter, option.rect, selected, index.column() == 0);
        QColor text = option.palette.color(QPalette::Text);
        // For example, a selection colour of lightness 100 takes HighlightedText, while one of 200
        // keeps the normal Text colour.
        if (selected && background.lightness() < 128) text = option.palette.color(QPalette::HighlightedText);
        painter->setPen(text);
        painter->setFont(selected ? view->SelectFont() : option.font);
        // Inset 2 pixels at the sides and 1 at the top; CutCellText measures with columnWidth
        // minus 4 and RowHeight minus 1 to match this rectangle.
        const QRect textRect = option.rect.adjusted(2, 1, -2, 0);
        const QString cell = view->Model()->Cell(index.row(), index.column());
        if (index.column() == 0) {
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              ElideToWidth(cell, painter->fontMetrics(), textRect.width()));
        } else {
            // Lines are stepped by the font height; CellLines returns only as many lines as fit
            // that height, so none is drawn half outside the row.
            const int step = painter->fontMetrics().height();
            const QStringList lines = CellLines(cell, painter->font(), textRect.width(), textRect.height());
            for (qsizetype i = 0; i < lines.size(); ++i)
                painter->drawText(
                    QRect(textRect.left(), textRect.top() + int(i) * step, textRect.width(), step),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, lines[i]);
        }
        // The cell the keys act on, in a list that moves between cells.
        if (view->CellKeys() && index == view->currentIndex()) {
            painter->setPen(QPen(text, 1, Qt::DotLine));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* itemView, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        // CutCellText returns the text only when it was cut, so cells that fit fall through to the
        // default tip handling.
        if (event && event->type() == QEvent::ToolTip && index.isValid()) {
            QString whole = view->CutCellText(index.row(), index.column());
            if (!whole.isEmpty()) {
                // A very long text is trimmed to MaxTipLength characters and dots before it is
                // escaped.
                if (whole.size() > MaxTipLength) whole = whole.left(MaxTipLength) + "...";
                // Rich text, so that a long text wraps in the tip.
                QToolTip::showText(event->globalPos(),
                                   "<p>" + whole.toHtmlEscaped().replace('\n', "<br>") + "</p>",
                                   itemView->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, itemView, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Every cell asks for the first column's width and the list's row height; with uniform row
        // heights this is how RowHeight sets the height of every row.
        return {view->columnWidth(0), view->RowHeight()};
    }

private:
    TSkListView* view;
};

// Caption and width of one column definition: "caption[width]".
std::pair<QString, int> columnDefinition(const QString& text, int defaultWidth) {
    // For example, "Name[120]" gives ("Name", 120) and "Name" gives the default width; text after
    // the closing bracket is dropped, and a missing bracket takes the rest as the width.
    const qsizetype open = text.indexOf('[');
    if (open < 0) return {text, defaultWidth};
    const qsizetype close = text.indexOf(']', open + 1);
    const QString width = close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
    return {text.left(open), StrToInt(width)};
}

// The header paints the strip right of the last column as an empty column
// of its own, so the header reads as one bar across the list.
class TListHeader : public QHeaderView {
public:
    explicit TListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    // The width the column's caption needs, as the skin draws it.
    int CaptionWidth(int column) const { return sectionSizeFromContents(column).width(); }

protected:
    void paintEvent(QPaintEvent* e) override {
        QHeaderView::paintEvent(e);
        // The x in the viewport where the last section ends; when that reaches the viewport's
        // width there is no strip to paint.
        const int end = length() - offset();
        if (count() == 0 || end >= viewport()->width()) return;
        QPainter painter(viewport());
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(end, 0, viewport()->width() - end, viewport()->height());
        // Drawn as a section one past the last, in the End position, so it joins the real sections
        // visually.
        opt.section = count();
        opt.position = QStyleOptionHeader::End;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, &painter, this);
    }
};

} // namespace

// Line breaks become blanks first, so the result is always one line; if even the dots do not fit,
// the result is empty.
QString ElideToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
    if (metrics.horizontalAdvance(line) <= width) return line;
    static const QString dots = QStringLiteral("...");
    if (metrics.horizontalAdvance(dots) > width) return QString();
    // The longest prefix that fits with the dots: widths grow with length,
    // so a binary search over the prefix length finds it.
    qsizetype fits = 0, tooLong = line.size();
    while (tooLong - fits > 1) {
        const qsizetype mid = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(QStringView(line).left(mid).toString() + dots) <= width)
            fits = mid;
        else
            tooLong = mid;
    }
    return line.left(fits) + dots;
}

QStringList CellLines(const QString& text, const QFont& font, int width, int height, bool* cut) {
    if (cut) *cut = false;
    const QFontMetrics metrics(font);
    // At least one line even in a row shorter than the font; for example, height 33 with a font 16
    // high gives 2 lines.
    const int maxLines = std::max(1, height / std::max(1, metrics.height()));
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator))
        .replace('\n', QChar::LineSeparator)
        .replace('\r', QChar::LineSeparator);
    // Each line shown holds at most about width characters: a text of
    // megabytes is laid out only as far as the cell can show it.
    const qsizetype limit = qsizetype(maxLines) * std::max(width, 1) + 1;
    const bool longer = flat.size() > limit;
    // One line that fits whole needs no layout at all.
    if (!longer && !flat.contains(QChar::LineSeparator) && metrics.horizontalAdvance(flat) <= width)
        return {flat};
    const QString shown = longer ? flat.left(limit) : flat;
    QTextLayout layout(shown, font);
    QTextOption option;
    // Breaks at word boundaries, and anywhere inside a word longer than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    qsizetype lastStart = 0;
    bool more = longer;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // A line created beyond the allowed count is not kept; it only proves that more text
        // follows.
        if (lines.size() == maxLines) {
            more = true;
            break;
        }
        // The start of the last kept line, so that line can be redone below with all the rest of
        // the text.
        lastStart = line.textStart();
        QString piece = shown.mid(line.textStart(), line.textLength());
        // Line separators are dropped from pieces, since the lines are already split at them.
        piece.remove(QChar::LineSeparator);
        lines << piece;
    }
    layout.endLayout();
    if (!more) return lines;
    // The last line shows as much of the rest as fits (line breaks read as
    // blanks), ending with the dots.
    QString rest = shown.mid(lastStart);
    rest.replace(QChar::LineSeparator, ' ');
    // The last kept line is replaced by the rest of the shown text elided to the width; it is
    // counted as cut when the text was shortened by the limit or when eliding changed that rest.
    lines.last() = ElideToWidth(rest, metrics, width);
    if (cut) *cut = longer || lines.last() != rest;
    return lines;
}

// The selection colour and font start as the palette's highlight colour and the widget's font.
TSkListView::TSkListView(QWidget* parent)
    : QTreeView(parent), model(new TListViewModel(this)), selectColor(palette().color(QPalette::Highlight)),
      selectFont(font()) {
    setHeader(new TListHeader(this));
    setModel(model);
    setItemDelegate(new TListViewDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setVisible(true);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);             // narrow widths from a caption file hold as written
    header()->viewport()->installEventFilter(this); // the header's mouse events arrive here

    // Widths are protected from the reset's own section changes, then reapplied after it;
    // applyColumnWidths clears the flag again.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { restoringWidths = true; });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { applyColumnWidths(); });
    // Records user widths; ignored while widths are being restored and for sections with no stored
    // width.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (restoringWidths || column < 0 || size_t(column) >= columnWidths.size()) return;
        const bool last = column + 1 == int(columnWidths.size());
        // For example, with lastColumnMax 300, dragging the last column to 350 sets it back to
        // 300; that second resize then stores 300, since it is no longer above the cap.
        if (last && !fitting && lastColumnMax >= 0 && size > lastColumnMax) {
            header()->resizeSection(column, lastColumnMax);
            return;
        }
        columnWidths[size_t(column)] = size;
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (OnSelect) OnSelect();
    });
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (OnClick) OnClick();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (OnOpen) OnOpen();
    });
}

// Only sections the header already has are sized; stored widths beyond them wait for the next
// reset.
void TSkListView::applyColumnWidths() {
    restoringWidths = true;
    for (size_t i = 0; i < columnWidths.size() && int(i) < header()->count(); ++i)
        header()->resizeSection(int(i), columnWidths[i]);
    restoringWidths = false;
}

// An empty or unreadable file changes nothing; otherwise the first line defines the columns and
// each later line adds a row, all inside one update scope.
void TSkListView::LoadCaptionFile(const QString& name) {
    const QStringList lines = LoadTextList(name);
    if (lines.isEmpty()) return;
    TListUpdateScope update(this);
    SetColumnsText(lines.first());
    model->ReserveRows(int(lines.size() - 1));
    for (qsizetype i = 1; i < lines.size(); ++i)
        addCaptionLine(lines[i]);
}

namespace {
// Columns a header line may define: real lists have a dozen; the header lays
// out each column in time proportional to their number, so hundreds of
// thousands would take hours. Columns beyond are reported once, left out.
constexpr qsizetype MaxColumns = 256;
} // namespace

void TSkListView::SetColumnsText(const QString& line) {
    QStringList captions;
    QList<int> widths;
    // Walked by position, not by copying the rest after every cell, so a
    // line of megabytes is read in linear time.
    qsizetype at = 0;
    // A do-while, so even an empty line yields one column with an empty caption; "Name[120]&&Size"
    // gives Name at 120 and Size at the default width.
    do {
        // The check sits at the top, so the error is reported once and only when a further
        // definition exists beyond MaxColumns.
        if (captions.size() == MaxColumns) {
            platform().generalError("Список " + objectName() + ": в строке заголовков больше " +
                                    QString::number(MaxColumns) + " колонок; показаны первые " +
                                    QString::number(MaxColumns));
            break;
        }
        const qsizetype cut = line.indexOf(cellSeparator, at);
        const QString definition = cut < 0 ? line.mid(at) : line.mid(at, cut - at);
        // A trailing "&&" moves the position to the end of the line and ends the loop, so "A&&"
        // yields only column A.
        at = cut < 0 ? line.size() : cut + cellSeparator.size();
        // -1 marks a definition without a width; SetColumns gives those the header's default
        // section size.
        const auto [caption, width] = columnDefinition(definition, -1);
        captions.push_back(caption);
        widths.push_back(width);
    } while (at < line.size());
    SetColumns(captions, widths);
}

void TSkListView::SetColumns(const QStringList& captions, const QList<int>& widths) {
    TListUpdateScope update(this);
    model->ClearAll(true);
    // The old cap goes with the old columns, so the new last column is not limited until
    // FitLastColumn runs again.
    lastColumnMax = -1;
    columnWidths.assign(size_t(captions.size()), header()->defaultSectionSize());
    for (qsizetype i = 0; i < widths.size() && i < captions.size(); ++i)
        if (widths[i] >= 0) columnWidths[size_t(i)] = widths[i];
    model->SetColumns(captions);
}

void TSkListView::addCaptionLine(const QString& line) {
    // Everything after the first "#:#" is the row's key; for example, "a&&b#:#k1" gives cells a
    // and b with key k1.
    const qsizetype keyAt = line.indexOf(QStringLiteral("#:#"));
    const QString cellText = keyAt < 0 ? line : line.left(keyAt);
    const QString key = keyAt < 0 ? QString() : line.mid(keyAt + 3);
    qsizetype cut = cellText.indexOf(cellSeparator);
    // The first cell always exists, so an empty line still adds a row with one empty cell.
    QStringList cells{cut < 0 ? cellText : cellText.left(cut)};
    qsizetype at = cut < 0 ? cellText.size() : cut + cellSeparator.size();
    // Cells beyond the most columns a list may have are never shown.
    while (at < cellText.size() && cells.size() < MaxColumns) {
        cut = cellText.indexOf(cellSeparator, at);
        cells.push_back(cut < 0 ? cellText.mid(at) : cellText.mid(at, cut - at));
        at = cut < 0 ? cellText.size() : cut + cellSeparator.size();
    }
    // Rows from a caption file carry no data node.
    model->AddRecordRow(cells, key, {});
}

int TSkListView::AddItem(const QString& caption, const QString& key, pugi::xml_node data) {
    return model->AddRecordRow({caption}, key, data);
}

int TSkListView::AddItem(const QStringList& cells, const QString& key, pugi::xml_node data) {
    return model->AddRecordRow(cells, key, data);
}

int TSkListView::AddRow(const QStringList& cells, const QVariant& value, bool checked) {
    return model->AddRow(cells, value, checked);
}

// Column widths and the cap survive a clear of rows only; the marked row is dropped in both cases.
void TSkListView::ClearAll(bool withColumns) {
    if (withColumns) {
        columnWidths.clear();
        lastColumnMax = -1;
    }
    markedRow = -1;
    model->ClearAll(withColumns);
}

QString TSkListView::KeyOf(int row) const {
    // A virtual model answers for itself; otherwise a row without a record gives an empty key.
    if (model->VirtualRows()) return model->VirtualKey(row);
    const TListItemData* record = model->Record(row);
    return record ? record->Key : QString();
}

pugi::xml_node TSkListView::DataOf(int row) const {
    if (model->VirtualRows()) return model->VirtualData(row);
    const TListItemData* record = model->Record(row);
    return record ? record->Data : pugi::xml_node();
}

// Compares the first column without case from start onward, with no wrap back to earlier rows; a
// start out of range means row 0, and empty text finds nothing.
int TSkListView::FindByPrefix(const QString& text, int start) const {
    const int rows = RowCount();
    if (rows == 0 || text.isEmpty()) return -1;
    if (start >= rows || start < 0) start = 0;
    const QString prefix = text.toLower();
    for (int row = start; row < rows; ++row)
        if (model->Cell(row, 0).toLower().startsWith(prefix)) return row;
    return -1;
}

int TSkListView::FindByData(pugi::xml_node value) const {
    // A null node matches nothing; the search runs from the end, so the last row holding the node
    // is found.
    if (!value) return -1;
    for (int row = RowCount() - 1; row >= 0; --row)
        if (DataOf(row) == value) return row;
    return -1;
}

// An index out of range leaves left and right as they were; the sums are header positions, not
// shifted by horizontal scrolling.
void TSkListView::ColumnSpan(int index, int& left, int& right) const {
    if (index < 0 || index >= header()->count()) return;
    int x = 0;
    for (int i = 0; i < index; ++i)
        x += header()->sectionSize(i);
    left = x;
    right = x + header()->sectionSize(index);
}

void TSkListView::FitLastColumn() {
    const int count = header()->count();
    // The flag stops re-entry and lets the sectionResized handler skip the cap while this method
    // sets the last width.
    if (fitting || count == 0) return;
    fitting = true;
    const int last = count - 1;
    lastColumnMax = -1;
    int total = 21;
    for (int i = 0; i < count; ++i)
        total += header()->sectionSize(i);
    // Never narrower than its caption, nor than a short name: in a narrow
    // control the columns run past its edge and the scroll bar reaches them.
    const int floor = std::max(static_cast<TListHeader*>(header())->CaptionWidth(last), 120);
    // For example, at width 500 with sections of 100 and 200, total is 321 and the last column
    // grows by 179 to 379, unless the floor is larger.
    if (total != width())
        header()->resizeSection(last, std::max(floor, header()->sectionSize(last) + width() - total));
    // The fitted width becomes the most a user may drag the last column to, until the next fit.
    lastColumnMax = header()->sectionSize(last);
    fitting = false;
}

int TSkListView::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Single selection, so the first selected row is the only one; -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TSkListView::SelectRow(int row, bool partlyVisibleIsEnough) {
    if (row < 0 || row >= RowCount()) {
        selectionModel()->clearSelection();
        return;
    }
    // Rows are fetched first so that the index exists in a lazily filled model.
    model->FetchRows(row);
    const QModelIndex index = model->index(row, 0);
    // With partlyVisibleIsEnough, a row already partly in view does not move the list.
    const bool scroll = !partlyVisibleIsEnough || !visualRect(index).intersects(viewport()->rect());
    // A new current row scrolls itself into view whole unless auto-scroll is off.
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScrolling);
    if (scroll) scrollTo(index);
}

// Only Up, Down, Page Up and Page Down are handled, and these return true even when nothing moves;
// with rows but no selection the first row is selected.
bool TSkListView::StepSelection(int key) {
    CursorAction move;
    switch (key) {
    case Qt::Key_Up:
        move = MoveUp;
        break;
    case Qt::Key_Down:
        move = MoveDown;
        break;
    case Qt::Key_PageUp:
        move = MovePageUp;
        break;
    case Qt::Key_PageDown:
        move = MovePageDown;
        break;
    default:
        return false;
    }
    if (RowCount() == 0) return true;
    if (SelectedRow() < 0) {
        SelectRow(0);
        return true;
    }
    // Goes through the moveCursor override below, so a virtual model is fetched ahead of the step.
    const QModelIndex next = moveCursor(move, Qt::NoModifier);
    if (next.isValid()) SelectRow(next.row());
    return true;
}

QModelIndex TSkListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // For example, with four columns, column 2 hidden and column 1 current, Right moves to column
    // 3; at the last visible column the cell stays, and right-to-left layouts swap the direction.
    if (cellKeys && (action == MoveLeft || action == MoveRight)) {
        const QModelIndex current = currentIndex();
        if (current.isValid()) {
            const int step = (action == MoveRight) != isRightToLeft() ? 1 : -1;
            for (int c = current.column() + step; c >= 0 && c < model->columnCount(); c += step)
                if (!isColumnHidden(c)) return model->index(current.row(), c);
            return current;
        }
    }
    if (model->VirtualRows()) {
        const int current = std::max(0, currentIndex().row());
        // A page of rows plus one; for example, a viewport 200 high with rows 20 high gives 11,
        // fetched beyond the current row before moving down.
        const int page = viewport()->height() / std::max(1, RowHeight()) + 1;
        if (action == MoveEnd)
            model->FetchRows(RowCount() - 1);
        else if (action == MovePageDown || action == MoveDown)
            model->FetchRows(std::min(RowCount() - 1, current + page));
    }
    return QTreeView::moveCursor(action, modifiers);
}

void TSkListView::SetSelectColor(const QColor& color) {
    selectColor = color;
    viewport()->update();
}

void TSkListView::SetSelectFont(const QFont& font) {
    selectFont = font;
    viewport()->update();
}

void TSkListView::SetEmptyText(const QString& text) {
    emptyText = text;
    viewport()->update();
}

void TSkListView::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // The empty text shows only while the list has no rows and the text is set.
    if (emptyText.isEmpty() || RowCount() > 0) return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               emptyText);
}

void TSkListView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
    // The band spans the whole viewport, so the area right of the last column takes the row's
    // colour; the cells are painted over it by the delegate.
    const QRect band(0, option.rect.top(), viewport()->width(), option.rect.height());
    painter->fillRect(band, selected ? selectColor : (index.row() % 2 ? oddRow : evenRow));
    // Tint only here; the delegate adds the left bar in the first column.
    if (index.row() == markedRow) MarkRow(painter, band, selected, false);
    QTreeView::drawRow(painter, option, index);
}

void TSkListView::SetMarkedRow(int row) {
    if (row == markedRow) return;
    const int old = markedRow;
    markedRow = row;
    // Both the old and the new row are repainted, widened far to each side so the whole band
    // redraws; rows out of range, including -1, are stored but not repainted.
    for (const int r : {old, row})
        if (r >= 0 && r < RowCount())
            viewport()->update(visualRect(model->index(r, 0)).adjusted(-10000, 0, 10000, 0));
}

void TSkListView::ScrollRowIntoView(int row) {
    // Hidden or out-of-range rows are ignored; the horizontal position is put back, so only the
    // vertical scroll changes.
    if (row < 0 || row >= RowCount() || isRowHidden(row, {})) return;
    model->FetchRows(row);
    const int left = horizontalScrollBar()->value();
    scrollTo(model->index(row, 0), EnsureVisible);
    horizontalScrollBar()->setValue(left);
}

QString TSkListView::CutCellText(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount() || isColumnHidden(column))
        return {};
    const QString text = model->Cell(row, column);
    if (text.isEmpty()) return {};
    // As the delegate draws the cell: its font, its text rectangle.
    const QFont font = selectionModel()->isRowSelected(row, {}) ? selectFont : this->font();
    const int width = columnWidth(column) - 4;
    bool cut = false;
    if (column == 0)
        cut =
            ElideToWidth(text, QFontMetrics(font), width) != ElideToWidth(text, QFontMetrics(font), INT_MAX);
    else
        CellLines(text, font, width, RowHeight() - 1, &cut);
    return cut ? text : QString();
}

void TSkListView::SetCellKeys(bool on) {
    cellKeys = on;
    viewport()->update();
}

// Uses the current cell when it lies in the selected row, else the first column of the selected
// row, and returns whether an editor actually opened.
bool TSkListView::EditCurrentCell() {
    QModelIndex current = currentIndex();
    if (!current.isValid() || !selectionModel()->isRowSelected(current.row(), {})) {
        const int row = SelectedRow();
        if (row < 0) return false;
        current = model->index(row, 0);
    }
    const int columns = model->columnCount();
    auto editable = [&](int column) {
        return !isColumnHidden(column) &&
               model->flags(model->index(current.row(), column)).testFlag(Qt::ItemIsEditable);
    };
    int target = -1;
    // The current column and those to its right are tried first, then those to its left.
    for (int c = current.column(); c < columns && target < 0; ++c)
        if (editable(c)) target = c;
    for (int c = current.column() - 1; c >= 0 && target < 0; --c)
        if (editable(c)) target = c;
    if (target < 0) return false;
    const QModelIndex index = model->index(current.row(), target);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    edit(index);
    return state() == EditingState;
}

void TSkListView::SetRowHeight(int pixels) {
    // A negative height is stored as 0, which means the font's height; relaying the items applies
    // the new height to every row.
    rowHeight = std::max(0, pixels);
    doItemsLayout();
}

int TSkListView::RowHeight() const {
    // For example, a font 16 pixels high gives rows 20 high.
    return rowHeight > 0 ? rowHeight : fontMetrics().height() + 4;
}

void TSkListView::resizeEvent(QResizeEvent* event) {
    QTreeView::resizeEvent(event);
    FitLastColumn();
}

void TSkListView::keyPressEvent(QKeyEvent* event) {
    // OnKey sees every key first, including keys handled below.
    if (OnKey) OnKey(this, event->key());
    // The keypad flag is ignored, so F2 from any keyboard counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (cellKeys && plain && event->key() == Qt::Key_F2 && state() != EditingState) {
        EditCurrentCell();
        return;
    }
    // Enter that ends an edit in a cell only ends the edit.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() == EditingState) return;
    // Outside an edit, Enter on a selected row opens it instead of reaching the tree view.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedRow() >= 0) {
        if (OnOpen) OnOpen();
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool TSkListView::eventFilter(QObject* watched, QEvent* event) {
    // The user has finished dragging a column divider (or clicked the header).
    if (watched == header()->viewport() && event->type() == QEvent::MouseButtonRelease) FitLastColumn();
    return QTreeView::eventFilter(watched, event);
}
