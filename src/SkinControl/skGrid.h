#pragma once
// The table of described windows: a string grid whose first row and column
// are fixed cells, with zebra colours by row or by column drawn by the grid
// itself, separate fonts for fixed and ordinary cells, and an export of its
// cells as HTML tables split into groups of columns for the print preview.

#include "SkinControl/skControl.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>
#include <functional>

class TSkHtml;

class TSkGrid : public QTableWidget, public TSkControl {
    Q_OBJECT
public:
    static constexpr int PrintLimit = 500;

    explicit TSkGrid(QWidget* parent);

    int FixedColWidth = 0;
    int PrintColumns = 0; // data columns per exported table; 0 = all
    QFont FixedFont;
    QFont CellFont;
    // Text colours of the two fonts; invalid: the palette's text colour.
    QColor FixedFontColor, CellFontColor;
    QColor OddColor, EvenColor, FixedColor; // invalid: unset
    bool ZebraByRows = true;
    int FixedRows = 1, FixedCols = 1;

    // Shows a message ("Слишком большая таблица"); set by the runtime.
    std::function<void(const QString&)> OnMessage;
    // Opens the print preview on a view; set by the runtime.
    std::function<void(TSkHtml*)> OnPreview;

    void SetFixedColWidth(int w);
    // The default column width (every column), then column 0 keeps its own.
    void SetCellWidth(int w);
    void SetOwnDraw(bool on);
    bool OwnDraw() const { return ownDraw; }

    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    // Sizes the grid and fills it from "rows#cols" followed by one line per
    // cell, row by row; too few lines change nothing.
    void LoadCells(const QStringList& lines);

    // The cell's background and text colour as the grid draws them
    // (invalid: the palette's).
    QColor CellColor(int col, int row) const;
    QColor TextColor(int col, int row) const { return IsFixed(col, row) ? FixedFontColor : CellFontColor; }
    bool IsFixed(int col, int row) const { return row < FixedRows || col < FixedCols; }
    // The export: the page with one table per group of columns.
    QStringList HtmlLines() const;
    // Opens the export in the print preview, or says the table is too big.
    void PrintAsHtml();

    QWidget* skWidget() override { return this; }

private:
    bool ownDraw = false;
};
