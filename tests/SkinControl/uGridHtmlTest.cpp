// The HTML table generator: its lines are an output format and are checked
// literally; loading from table text files, sizing, and bad input.

#include "SkinControl/uGridHtml.h"
#include "platform/Errors.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A 2 by 2 table with default settings, compared line by line. The first row is grey and the next
// white, and an empty cell is written as &nbsp;.
TEST(GridHtml, DefaultTwoByTwoTableIsWrittenExactly) {
    TGridHtml g;
    g.SetSize(2, 2);
    // ClearCells empties every cell, so only the cell set next has content.
    g.ClearCells();
    // Cell text is written as it stands, tags included, so cells can carry markup.
    g.SetCell(0, 1, "a<b>b</b>");
    const QStringList expected{
        R"(<table width="100%" height="100%" border="0" cellpadding="5" cellspacing="1">)",
        "<tr>",
        R"(<td bgcolor="#CCCCCC">&nbsp;</td>)",
        R"(<td bgcolor="#CCCCCC">a<b>b</b></td>)",
        "</tr>",
        "<tr>",
        R"(<td bgcolor="#FFFFFF">&nbsp;</td>)",
        R"(<td bgcolor="#FFFFFF">&nbsp;</td>)",
        "</tr>",
        "</table>",
    };
    EXPECT_EQ(g.GetHtmlLines(), expected);
    // GetHtmlText joins the lines with CRLF and ends with one more CRLF.
    EXPECT_EQ(g.GetHtmlText(), expected.join("\r\n") + "\r\n");
}

// Column widths and table sizes decide the attributes on the table and on the first row's cells.
// ColorByLine chooses whether colours alternate by row or by column.
TEST(GridHtml, WidthsHeightsAndColumnColours) {
    struct Row {
        const char* name;
        int first, col, widthTable, heightTable;
        bool byLine;
        QStringList firstLines; // the table line, then the first row's cells
    } rows[] = {
        {"column widths give the table width",
         120,
         80,
         0,
         0,
         true,
         {R"(<table width="280" height="100%" border="0" cellpadding="5" cellspacing="1">)",
          R"(<td Width="120" bgcolor="#CCCCCC">&nbsp;</td>)",
          R"(<td Width="80" bgcolor="#CCCCCC">&nbsp;</td>)",
          R"(<td Width="80" bgcolor="#CCCCCC">&nbsp;</td>)"}},
        {"only ColWidth: every column",
         0,
         50,
         0,
         0,
         true,
         {R"(<table width="150" height="100%" border="0" cellpadding="5" cellspacing="1">)",
          R"(<td Width="50" bgcolor="#CCCCCC">&nbsp;</td>)",
          R"(<td Width="50" bgcolor="#CCCCCC">&nbsp;</td>)",
          R"(<td Width="50" bgcolor="#CCCCCC">&nbsp;</td>)"}},
        {"negative sizes: no attributes",
         0,
         0,
         -1,
         -1,
         true,
         {R"(<table border="0" cellpadding="5" cellspacing="1">)", R"(<td bgcolor="#CCCCCC">&nbsp;</td>)",
          R"(<td bgcolor="#CCCCCC">&nbsp;</td>)", R"(<td bgcolor="#CCCCCC">&nbsp;</td>)"}},
        {"pixel sizes, colours by column",
         0,
         0,
         300,
         90,
         false,
         {R"(<table width="300" height="90" border="0" cellpadding="5" cellspacing="1">)",
          R"(<td bgcolor="#CCCCCC">&nbsp;</td>)", R"(<td bgcolor="#FFFFFF">&nbsp;</td>)",
          R"(<td bgcolor="#CCCCCC">&nbsp;</td>)"}},
    };
    // Each row sets up a fresh table of 2 rows and 3 columns. It then compares the table line and
    // the first row's three cells.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TGridHtml g;
        g.SetSize(2, 3);
        g.ClearCells();
        // When FirstColWidth is 0, the first column takes ColWidth. With a WidthTable of 0, the
        // table width is the sum of the column widths (120 + 80 + 80 = 280), or 100% when none are
        // set.
        g.FirstColWidth = r.first;
        g.ColWidth = r.col;
        g.WidthTable = r.widthTable;
        g.HeightTable = r.heightTable;
        // With ColorByLine false, the colours alternate by column: grey, white, grey across the
        // first row.
        g.ColorByLine = r.byLine;
        const QStringList lines = g.GetHtmlLines();
        // There is one table line, then for each row <tr>, three cells and </tr>, then </table>: 1
        // + 2*5 + 1 = 12.
        ASSERT_EQ(lines.size(), 1 + 2 * 5 + 1);
        EXPECT_EQ(lines[0], r.firstLines[0]);
        // lines[2..4] are row 0's cells, after the table line and that row's <tr>.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(lines[2 + c], r.firstLines[1 + c]);
        // Only the first row carries widths.
        EXPECT_FALSE(lines[7].contains("Width=")) << lines[7].toStdString();
    }
}

TEST(GridHtml, SizingKeepsEveryRowAtTheColumnCount) {
    TGridHtml g;
    g.SetSize(5, 2);
    g.ClearCells();
    // Growing the column count pads every existing row, so no row is shorter than the count.
    g.SetColCount(3);
    // A grown cell holds one blank and is written as it stands.
    EXPECT_EQ(g.Cell(0, 2), " ");
    // lines[4] is row 0's third cell, the one just added. Its single blank is written as is, not
    // as &nbsp;.
    EXPECT_EQ(g.GetHtmlLines()[4], R"(<td bgcolor="#CCCCCC"> </td>)");
    g.SetRowCount(3);
    EXPECT_EQ(g.RowCount(), 3);
    // Shrinking to 3 rows leaves 17 lines: the table line, 3 × (<tr>, 3 cells, </tr>), and
    // </table>.
    EXPECT_EQ(g.GetHtmlLines().size(), 1 + 3 * 5 + 1);
    // A table with no rows writes no lines at all, not even the table tags.
    EXPECT_TRUE(TGridHtml().GetHtmlLines().isEmpty()) << "no rows: no table";
}

TEST(GridHtml, LoadsTableFilesAndIgnoresShortOnes) {
    RecordingPlatformGuard rec;
    TGridHtml g;
    // The first line holds the counts as rows#cols, and the cells follow row by row: a b c is row
    // 0, d e f row 1.
    g.LoadFromLines({"2#3", "a", "b", "c", "d", "e", "f"});
    ASSERT_EQ(g.RowCount(), 2);
    ASSERT_EQ(g.ColCount(), 3);
    EXPECT_EQ(*g.RowCells(1), (QStringList{"d", "e", "f"}));

    // Five lines cannot fill 2×3 cells, so this load is dropped and the previous table stays.
    g.LoadFromLines({"2#3", "1", "2", "3", "4", "5"}); // one cell short
    EXPECT_EQ(*g.RowCells(0), (QStringList{"a", "b", "c"}));
    // An empty list is ignored as well, keeping both rows.
    g.LoadFromLines({});
    EXPECT_EQ(g.RowCount(), 2);
    g.LoadFromLines({"#", "x"}); // both counts missing: an empty table
    EXPECT_EQ(g.RowCount(), 0);
    // A row count times zero columns is zero cells, so even a huge row count gives an empty table.
    g.LoadFromLines({"2000000000#0"}); // no cells: empty, nothing allocated
    EXPECT_EQ(g.RowCount(), 0);
    // Only the first two #-fields are read, and the rest of the line is ignored.
    g.LoadFromLines({"1#1#junk", "only"});
    EXPECT_EQ(g.Cell(0, 0), "only");
    // None of the ignored or empty loads above showed a message.
    EXPECT_TRUE(rec->shown().isEmpty());
    // A count that is not a number throws EConvertError instead of being reported or ignored.
    EXPECT_THROW(g.LoadFromLines({"x#2", "a", "b"}), EConvertError);
    EXPECT_THROW(g.LoadFromLines({"2#two"}), EConvertError);
}

TEST(GridHtml, RowOutsideTheTableIsReportedAndReadsEmpty) {
    RecordingPlatformGuard rec;
    TGridHtml g;
    g.SetSize(2, 3);
    // The valid rows are 0 and 1. Each access outside them reports one message with the row and
    // the table size as rows,cols: a read gives null or an empty string, and a write is dropped.
    EXPECT_EQ(g.RowCells(2), nullptr);
    EXPECT_EQ(g.Cell(-1, 0), "");
    g.SetCell(7, 0, "lost");
    EXPECT_EQ(rec->texts("message"),
              (QStringList{"Ошибка при обращение к таблице.\r\nСтрока: 2. Размер таблицы: 2,3",
                           "Ошибка при обращение к таблице.\r\nСтрока: -1. Размер таблицы: 2,3",
                           "Ошибка при обращение к таблице.\r\nСтрока: 7. Размер таблицы: 2,3"}));
}
