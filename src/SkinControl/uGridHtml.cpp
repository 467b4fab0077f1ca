/*
 * Keeps a grid of text cells, rowCount by colCount, and writes it out as an HTML table.
 * LoadFromLines reads the counts from a "rows#cols" head line and fills the cells from the lines
 * after it. SetRowCount and SetColCount keep every row exactly colCount cells long. GetHtmlLines
 * rebuilds the output list on each call, and GetHtmlText joins that list with CRLF line ends.
 */
#include "SkinControl/uGridHtml.h"

#include "platform/Errors.h"
#include "platform/Platform.h"
#include "utils/uUtils.h"

namespace {

QString quoted(const QString& s) {
    return "\"" + s + "\"";
}

// 0 gives "100%", a negative value nothing, a positive one that number.
QString sizeAttribute(int v) {
    if (v == 0) return QStringLiteral("100%");
    return v < 0 ? QString() : QString::number(v);
}

// An empty or missing part of "rows#cols" counts as 0.
int countOf(const QString& text) {
    return text.isEmpty() ? 0 : StrToInt(text);
}

} // namespace

// Rows are resized first and colCount is then reapplied, so newly added rows are padded to the
// current column count.
void TGridHtml::SetRowCount(int n) {
    rowCount = qMax(0, n);
    rows.resize(size_t(rowCount));
    SetColCount(colCount);
}

void TGridHtml::SetColCount(int n) {
    colCount = qMax(0, n);
    for (QStringList& row : rows) {
        // Padding cells hold a single space, so they print that space rather than &nbsp;.
        while (row.size() < colCount)
            row << QStringLiteral(" ");
        while (row.size() > colCount)
            row.removeLast();
    }
}

void TGridHtml::SetSize(int r, int c) {
    SetRowCount(r);
    SetColCount(c);
}

void TGridHtml::ClearCells() {
    for (QStringList& row : rows)
        for (QString& cell : row)
            cell.clear();
}

// An out-of-range row shows a message box and returns null, so Cell gives an empty string and
// SetCell does nothing; a bad column is passed over silently.
QStringList* TGridHtml::RowCells(int r) {
    if (r < 0 || r >= rowCount) {
        platform().messageBox(
            QStringLiteral("Ошибка при обращение к таблице.\r\nСтрока: %1. Размер таблицы: %2,%3")
                .arg(r)
                .arg(rowCount)
                .arg(colCount));
        return nullptr;
    }
    return &rows[size_t(r)];
}

QString TGridHtml::Cell(int r, int c) {
    const QStringList* row = RowCells(r);
    return row && c >= 0 && c < row->size() ? row->at(c) : QString();
}

void TGridHtml::SetCell(int r, int c, const QString& text) {
    QStringList* row = RowCells(r);
    if (row && c >= 0 && c < row->size()) (*row)[c] = text;
}

void TGridHtml::LoadFromLines(const QStringList& lines) {
    if (lines.isEmpty()) return;
    QString head = lines.first();
    int r = countOf(SplitHead(head, "#"));
    int c = countOf(SplitHead(head, "#"));
    // The product is taken in 64 bits so large counts cannot overflow; if there are fewer cell
    // lines than rows times columns, the grid stays unchanged.
    if (qint64(lines.size() - 1) < qint64(r) * c) return;
    // Rows without cells (or columns without rows) show nothing; a head such
    // as "2000000000#0" must not allocate them.
    if (r <= 0 || c <= 0) r = c = 0;
    SetSize(r, c);
    ClearCells();
    int next = 1;
    for (QStringList& row : rows)
        for (QString& cell : row)
            cell = lines[next++];
}

QStringList TGridHtml::GetHtmlLines() {
    output.clear();
    if (rowCount == 0 || colCount == 0) return output;
    // With FirstColWidth 100, ColWidth 50 and 3 columns, the table is 100 + 2*50 = 200 wide;
    // WidthTable applies only when this sum is 0.
    const int w = FirstColWidth != 0 ? FirstColWidth + (colCount - 1) * ColWidth : colCount * ColWidth;
    const QString width = w != 0 ? QString::number(w) : sizeAttribute(WidthTable);
    const QString height = sizeAttribute(HeightTable);
    QString table = "<table";
    if (!width.isEmpty()) table += " width=" + quoted(width);
    if (!height.isEmpty()) table += " height=" + quoted(height);
    table += " border=" + quoted("0") + " cellpadding=" + quoted("5") +
             " cellspacing=" + quoted(QString::number(CellSpacing)) + ">";
    output << table;
    for (int r = 0; r < rowCount; ++r) {
        output << "<tr>";
        for (int c = 0; c < colCount; ++c) {
            // Stripes count from 1, so the first row (or column) gets OddColor.
            const bool even = IsEven((ColorByLine ? r : c) + 1);
            QString widthAttr;
            // Width attributes are written only in the first row's cells.
            if (r == 0) {
                if (c == 0 && FirstColWidth != 0)
                    widthAttr = "Width=" + quoted(QString::number(FirstColWidth)) + " ";
                else if (ColWidth != 0)
                    widthAttr = "Width=" + quoted(QString::number(ColWidth)) + " ";
            }
            const QString& text = rows[size_t(r)][c];
            output << "<td " + widthAttr + "bgcolor=" + quoted(even ? EvenColor : OddColor) + ">" +
                          (text.isEmpty() ? QStringLiteral("&nbsp;") : text) + "</td>";
        }
        output << "</tr>";
    }
    output << "</table>";
    return output;
}

QString TGridHtml::GetHtmlText() {
    QString text;
    for (const QString& line : GetHtmlLines())
        text += line + "\r\n";
    return text;
}
