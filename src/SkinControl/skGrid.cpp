/*
 * Draws every cell through one delegate that asks the grid for the background, font and text
 * colour, so the zebra and fixed colours apply only while own drawing is on. Cells are
 * QTableWidgetItems created on first write by SetCells, and LoadCells resizes the table and
 * refills it from a "rows#cols" head. HtmlLines builds the print page, repeating column 0 in each
 * table and splitting the data columns into groups of PrintColumns. PrintAsHtml loads that page
 * into a hidden HTML view, hands the view to OnPreview, then deletes it.
 */
#include "SkinControl/skGrid.h"

#include "SkinControl/skHTML.h"
#include "platform/Errors.h"
#include "utils/uUtils.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Cells drawn by the grid: background by kind and zebra, the text 3 pixels
// right of and 1 pixel below the corner, broken at word boundaries.
class TGridCellDelegate : public QStyledItemDelegate {
public:
    explicit TGridCellDelegate(TSkGrid* grid) : QStyledItemDelegate(grid), grid(grid) {}
    // An invalid cell colour falls back to the palette's Button colour for fixed cells and its
    // Base colour for the others.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int col = index.column(), row = index.row();
        const bool fixed = grid->IsFixed(col, row);
        const QColor bg = grid->CellColor(col, row);
        p->save();
        p->fillRect(option.rect,
                    bg.isValid() ? bg : option.palette.color(fixed ? QPalette::Button : QPalette::Base));
        const QFont& font = fixed ? grid->FixedFont : grid->CellFont;
        p->setFont(font);
        const QColor text = grid->TextColor(col, row);
        p->setPen(text.isValid() ? text : option.palette.color(QPalette::Text));
        p->drawText(option.rect.adjusted(3, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    index.data().toString());
        p->restore();
    }

private:
    TSkGrid* grid;
};

// An invalid colour gives an empty string, which HtmlLines reads as no bgcolor attribute; red
// 255,0,0 gives "FF0000".
QString hexOf(const QColor& c) {
    return c.isValid() ? QString::asprintf("%02X%02X%02X", c.red(), c.green(), c.blue()) : QString();
}

} // namespace

// Both headers are hidden, so the fixed first row and column are ordinary cells that the delegate
// draws.
TSkGrid::TSkGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->setDefaultSectionSize(24);
    setRowCount(5);
    setColumnCount(5);
    FixedFont = font();
    CellFont = font();
    // Installs the cell delegate, which draws the grid whether own drawing is on or off.
    SetOwnDraw(false);
}

void TSkGrid::SetFixedColWidth(int w) {
    FixedColWidth = w;
    if (columnCount() > 0) setColumnWidth(0, w);
}

void TSkGrid::SetCellWidth(int w) {
    horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, w);
    // Column 0 keeps FixedColWidth when that is set; with 0 it takes the common width like the
    // rest.
    if (FixedColWidth != 0 && columnCount() > 0) setColumnWidth(0, FixedColWidth);
}

void TSkGrid::SetOwnDraw(bool on) {
    ownDraw = on;
    // Off: the fixed cells still look fixed, drawn by the same delegate in
    // the system's colours.
    if (!itemDelegate() || !dynamic_cast<TGridCellDelegate*>(itemDelegate()))
        setItemDelegate(new TGridCellDelegate(this));
    // Repaints because CellColor depends on ownDraw.
    viewport()->update();
}

QColor TSkGrid::CellColor(int col, int row) const {
    // With own drawing off, every cell is invalid here, so the delegate uses the palette.
    if (!ownDraw) return {};
    if (IsFixed(col, row)) return FixedColor;
    return IsEven(ZebraByRows ? row : col) ? EvenColor : OddColor;
}

QString TSkGrid::Cells(int col, int row) const {
    // QTableWidget takes the row first, while this class's methods take the column first.
    const QTableWidgetItem* i = item(row, col);
    return i ? i->text() : QString();
}

void TSkGrid::SetCells(int col, int row, const QString& text) {
    // Writes outside the table are ignored.
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return;
    if (QTableWidgetItem* i = item(row, col))
        i->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

void TSkGrid::LoadCells(const QStringList& lines) {
    if (lines.isEmpty()) return;
    QString head = lines.first();
    // The same head is split twice: r takes the part before the first "#", c the next; an empty
    // part counts as 0.
    const QString r = SplitHead(head, "#"), c = SplitHead(head, "#");
    int rows = r.isEmpty() ? 0 : StrToInt(r), cols = c.isEmpty() ? 0 : StrToInt(c);
    // The product is taken in 64 bits so large counts cannot overflow; "3#4" needs at least 13
    // lines, the head plus 12 cells.
    if (rows < 0 || cols < 0 || qint64(lines.size() - 1) < qint64(rows) * cols) return;
    // A grid without cells is empty in both directions; "2000000000#0" must
    // not make two thousand million header rows.
    if (rows == 0 || cols == 0) rows = cols = 0;
    clearContents();
    setRowCount(rows);
    setColumnCount(cols);
    int next = 1;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            SetCells(col, row, lines[next++]);
    if (FixedColWidth != 0 && cols > 0) setColumnWidth(0, FixedColWidth);
}

QStringList TSkGrid::HtmlLines() const {
    const QString fixed = hexOf(FixedColor), even = hexOf(EvenColor), odd = hexOf(OddColor);
    QStringList lines{"<html>", "<head></head>", "<body >"};
    // Row 0 and column 0 take the fixed colour; empty text becomes "&nbsp" so the cell keeps its
    // border.
    const auto cell = [&](int col, int row) {
        QString hex;
        if (col == 0 || row == 0)
            hex = fixed;
        else
            hex = IsEven(ZebraByRows ? row : col) ? even : odd;
        lines << "     <td" + (hex.isEmpty() ? QString() : " bgcolor=\"#" + hex + "\"") + ">";
        const QString text = Cells(col, row);
        lines << (text.isEmpty() ? QStringLiteral("&nbsp") : text);
        lines << "      </td>";
    };
    // With 10 columns and PrintColumns 4, last is 9 and the tables hold columns 1–4, 5–8 and 9,
    // each led by column 0.
    const int last = columnCount() - 1;
    const int per = PrintColumns > 0 ? PrintColumns : qMax(1, last);
    // With fewer than two columns, the loop still runs once, writing a single table, and the break
    // below ends it.
    for (int first = 1; first <= last || (first == 1 && last < 1); first += per) {
        lines << "<table width=100% border=\"1\" cellpadding=\"2\" cellspacing=\"0\">";
        for (int row = 0; row < rowCount(); ++row) {
            lines << "  <tr>";
            if (columnCount() > 0) cell(0, row);
            for (int col = first; col <= last && col < first + per; ++col)
                cell(col, row);
            lines << "  </tr>";
        }
        lines << "</table><p>";
        if (last < 1) break;
    }
    lines << "</body>"
          << "</html>";
    return lines;
}

void TSkGrid::PrintAsHtml() {
    if (columnCount() > PrintLimit || rowCount() > PrintLimit) {
        if (OnMessage) OnMessage(QStringLiteral("Слишком большая таблица"));
        return;
    }
    // The font size is copied only when CellFont has a point size; the view is deleted once
    // OnPreview returns, so the callback must not keep it.
    auto* view = new TSkHtml(parentWidget());
    view->hide();
    QFont f = view->font();
    f.setFamily(CellFont.family());
    if (CellFont.pointSize() > 0) f.setPointSize(CellFont.pointSize());
    view->document()->setDefaultFont(f);
    view->LoadLines(HtmlLines());
    if (OnPreview) OnPreview(view);
    delete view;
}
