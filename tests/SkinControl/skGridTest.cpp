// The grid: its own cell colours, and the export of its cells as HTML tables
// split into groups of columns for the print preview.

#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// A grid of rows x cols whose cells read "r<row>c<col>".
void fill(TSkGrid& g, int rows, int cols) {
    // Resizing before filling lets a test reuse one grid at a new size. SetCells takes the column
    // before the row, so cell (c, r) reads r<r>c<c>.
    g.setRowCount(rows);
    g.setColumnCount(cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.SetCells(c, r, QString("r%1c%2").arg(r).arg(c));
}

// The cell texts of the export, table by table.
QList<QStringList> tables(const QStringList& lines) {
    QList<QStringList> out;
    // A line starting "<table" opens a new group. The exporter writes each cell's text on the line
    // after its five-space-indented opening tag, so that next line is taken as the cell.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("<table")) out.append(QStringList());
        if (lines[i].startsWith("     <td")) out.last() << lines[i + 1];
    }
    return out;
}

} // namespace

TEST(Grid, ExportSplitsDataColumnsIntoGroups) {
    TSkGrid g(nullptr);
    fill(g, 2, 4);
    // Column 0 is the fixed column and is repeated in every table. The three data columns 1 to 3
    // go two per table, which gives columns 0, 1, 2 and then 0, 3.
    g.PrintColumns = 2;
    EXPECT_EQ(tables(g.HtmlLines()), (QList<QStringList>{{"r0c0", "r0c1", "r0c2", "r1c0", "r1c1", "r1c2"},
                                                         {"r0c0", "r0c3", "r1c0", "r1c3"}}));
    g.PrintColumns = 0;
    EXPECT_EQ(tables(g.HtmlLines()),
              (QList<QStringList>{{"r0c0", "r0c1", "r0c2", "r0c3", "r1c0", "r1c1", "r1c2", "r1c3"}}));
}

TEST(Grid, ExportIsWrittenExactly) {
    TSkGrid g(nullptr);
    fill(g, 2, 2);
    g.SetCells(1, 1, "");
    g.FixedColor = QColor(255, 0, 0);
    g.OddColor = QColor(0x12, 0x34, 0x56);
    // EvenColor unset: its cells carry no colour.
    const QStringList expected{
        "<html>",
        "<head></head>",
        "<body >",
        R"(<table width=100% border="1" cellpadding="2" cellspacing="0">)",
        "  <tr>",
        R"(     <td bgcolor="#FF0000">)",
        "r0c0",
        "      </td>",
        R"(     <td bgcolor="#FF0000">)",
        "r0c1",
        "      </td>",
        "  </tr>",
        "  <tr>",
        R"(     <td bgcolor="#FF0000">)",
        "r1c0",
        "      </td>",
        R"(     <td bgcolor="#123456">)",
        "&nbsp",
        "      </td>",
        "  </tr>",
        "</table><p>",
        "</body>",
        "</html>",
    };
    // Row 0 and column 0 are fixed and take FixedColor, written as upper-case hex. The only data
    // cell, (1, 1), lies in odd row 1 and takes OddColor.
    EXPECT_EQ(g.HtmlLines(), expected);
    g.ZebraByRows = false; // column 1 is odd as row 1 was
    EXPECT_EQ(g.HtmlLines(), expected);
    g.EvenColor = QColor(0, 0, 255);
    g.ZebraByRows = true;
    // Refilling to 3x2 adds row 2. Index 24 is the opening tag of that row's column-1 cell: 4
    // header lines, 8 lines for each of rows 0 and 1, then the row's tr, td, text and /td.
    fill(g, 3, 2);
    EXPECT_EQ(g.HtmlLines()[24], R"(     <td bgcolor="#0000FF">)") << "row 2 is even";
}

TEST(Grid, TooBigIsNotExportedAndOtherwiseThePreviewGetsThePage) {
    QWidget parent;
    auto* g = new TSkGrid(&parent);
    QStringList messages;
    QString previewed;
    g->OnMessage = [&](const QString& m) { messages << m; };
    g->OnPreview = [&](TSkHtml* view) { previewed = view->document()->toPlainText(); };
    // With 501 rows the grid is over its limit of 500, so a message is raised and no preview is
    // made. 501 columns with 500 rows do the same, and 500 by 2 goes through.
    fill(*g, 501, 2);
    g->PrintAsHtml();
    EXPECT_EQ(messages, QStringList{"Слишком большая таблица"});
    EXPECT_TRUE(previewed.isEmpty());
    fill(*g, 500, 2);
    g->setColumnCount(501);
    g->PrintAsHtml();
    EXPECT_EQ(messages.size(), 2);
    fill(*g, 500, 2);
    g->PrintAsHtml();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(previewed.contains("r499c1"));
    EXPECT_EQ(parent.findChildren<TSkHtml*>().size(), 0) << "the hidden view is freed";
}

TEST(Grid, OwnColoursOnlyWhenAColourIsSet) {
    TSkGrid g(nullptr);
    fill(g, 3, 3);
    EXPECT_FALSE(g.CellColor(1, 1).isValid()) << "not drawn by the grid: no colour of its own";
    g.FixedColor = Qt::gray;
    g.EvenColor = Qt::white;
    g.OddColor = Qt::yellow;
    g.SetOwnDraw(true);
    // (0, 2) lies in the fixed column and (2, 0) in the fixed row. (1, 1) is in odd row 1 and (1,
    // 2) in even row 2.
    EXPECT_EQ(g.CellColor(0, 2), QColor(Qt::gray));
    EXPECT_EQ(g.CellColor(2, 0), QColor(Qt::gray));
    EXPECT_EQ(g.CellColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.CellColor(1, 2), QColor(Qt::white));
    g.ZebraByRows = false;
    // With zebra by columns, (2, 1) sits in even column 2 and turns white; by rows it would be
    // yellow.
    EXPECT_EQ(g.CellColor(2, 1), QColor(Qt::white));
}

TEST(Grid, ColumnWidthsKeepTheFixedColumn) {
    TSkGrid g(nullptr);
    fill(g, 2, 3);
    g.SetFixedColWidth(100);
    g.SetCellWidth(40);
    EXPECT_EQ(g.columnWidth(0), 100);
    EXPECT_EQ(g.columnWidth(2), 40);
    // The first string holds two counts joined by '#'. Their product is the number of cells that
    // must follow, so 2#2 needs four, and three leave the grid as it was.
    g.LoadCells({"2#2", "a", "b", "c"}); // short: unchanged
    EXPECT_EQ(g.columnCount(), 3);
    g.LoadCells({"1#2", "a", "b"});
    EXPECT_EQ(g.Cells(1, 0), "b");
    g.LoadCells({"0#2000000000"}); // no cells: empty, no header rows made
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(g.columnCount(), 0);
}
