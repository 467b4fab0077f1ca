#pragma once
// A table of cell texts written out as an HTML table: zebra colours by row
// or by column, optional column widths. Its HTML is an output format: the
// lines are exact.

#include <QString>
#include <QStringList>
#include <vector>

class TGridHtml {
public:
    int WidthTable = 0;  // 0: "100%", negative: no width attribute, positive: pixels
    int HeightTable = 0; // likewise for the height
    int CellSpacing = 1;
    QString OddColor = QStringLiteral("#CCCCCC");  // 1st, 3rd, ... row (or column)
    QString EvenColor = QStringLiteral("#FFFFFF"); // 2nd, 4th, ...
    QString BorderColor;                           // stored, not written
    bool ColorByLine = true;
    int FirstColWidth = 0; // 0: not given
    int ColWidth = 0;      // every other column (every column when FirstColWidth is 0)

    int RowCount() const { return rowCount; }
    int ColCount() const { return colCount; }
    // After each, every row holds exactly ColCount cells; new cells hold " ".
    void SetRowCount(int n);
    void SetColCount(int n);
    void SetSize(int rows, int cols);
    void ClearCells();
    // The cells of row r; a row outside the table shows the failure message
    // and gives null.
    QStringList* RowCells(int r);
    // The cell text, or empty for a cell outside the table.
    QString Cell(int r, int c);
    void SetCell(int r, int c, const QString& text);
    // "rows#cols", then one line per cell row by row; too few lines change
    // nothing. A count that is not a number raises the conversion error.
    void LoadFromLines(const QStringList& lines);
    QStringList GetHtmlLines();
    // The lines, each followed by CR LF.
    QString GetHtmlText();
    const QStringList& Output() const { return output; }

private:
    int rowCount = 0, colCount = 0;
    std::vector<QStringList> rows;
    QStringList output;
};
