// The order list as data: adding merges lines of one number and group,
// quantities stay in range, the saved text comes back and bad saved text
// never stops the program, and the CSV is what spreadsheet programs open.

#include "catalogue/OrderList.h"

#include <gtest/gtest.h>

namespace {

// Fields in order are number, name, group key, group name, quantity and note. The name and group
// name are built from the number and key, and the note is empty.
TOrderItem item(const QString& number, const QString& group = "g1", int quantity = 1) {
    return {number, "Деталь " + number, group, "Группа " + group, quantity, QString()};
}

} // namespace

TEST(OrderList, AddsMergesRemovesAndReportsEveryChange) {
    TOrderList order;
    int changes = 0;
    order.OnChanged = [&] { ++changes; };
    EXPECT_EQ(order.Add(item("3602-1307030")), 0);
    // The test expects spaces, dashes and dots to be ignored when numbers are matched. The lines
    // merge, and the quantity becomes 1 + 2 = 3.
    EXPECT_EQ(order.Add(item("3602 1307.030", "g1", 2)), 0) << "the same number written otherwise";
    EXPECT_EQ(order.Items()[0].Quantity, 3);
    EXPECT_EQ(order.Add(item("3602-1307030", "g2")), 1) << "another group is another line";
    // A number made only of separators is refused with -1 and reports no change, so the count
    // stays at 3.
    EXPECT_EQ(order.Add(item(" - ")), -1) << "no number";
    EXPECT_EQ(changes, 3);

    // Quantity 0, MaxQuantity + 1 and the missing row 5 are all refused without a change. The two
    // calls that follow raise the count to 5.
    EXPECT_FALSE(order.SetQuantity(0, 0));
    EXPECT_FALSE(order.SetQuantity(0, TOrderList::MaxQuantity + 1));
    EXPECT_FALSE(order.SetQuantity(5, 2));
    EXPECT_TRUE(order.SetQuantity(0, 7));
    EXPECT_TRUE(order.SetNote(1, "срочно"));
    EXPECT_EQ(changes, 5);
    // Merging into a quantity of 7 would go past the limit, so the quantity is held at
    // MaxQuantity. The merge still counts as change 6.
    EXPECT_EQ(order.Add(item("3602-1307030", "g1", TOrderList::MaxQuantity)), 0);
    EXPECT_EQ(order.Items()[0].Quantity, TOrderList::MaxQuantity) << "a merge stops at the largest quantity";

    // Only rows 0 and 1 exist. Remove(0) and Clear are changes 7 and 8.
    EXPECT_FALSE(order.Remove(2));
    EXPECT_TRUE(order.Remove(0));
    ASSERT_EQ(order.Count(), 1);
    EXPECT_EQ(order.Items()[0].GroupKey, "g2");
    order.Clear();
    EXPECT_EQ(order.Count(), 0);
    EXPECT_EQ(changes, 8);
}

TEST(OrderList, SavedTextComesBackAndBadTextIsSkipped) {
    TOrderList order;
    order.Add(item("A-1"));
    // A semicolon, quotes, a comma and a line break in the fields check that saving and loading
    // keep them.
    order.Add({"B;2", "Шайба \"медная\"", "g9", "Группа, с запятой", 12, "строка 1\nстрока 2"});
    TOrderList again;
    again.LoadText(order.SaveText());
    EXPECT_EQ(again.Items(), order.Items());

    const struct {
        const char* name;
        QString text;
        int lines;
    } bad[] = {
        {"empty", "", 0},
        {"not JSON", "A-1*B-2*", 0},
        {"an object, not a list", "{\"number\":\"A\"}", 0},
        {"lines without a number and with a bad quantity",
         "[{\"name\":\"x\"},{\"number\":\"C-3\",\"quantity\":-5},{\"number\":\"D\",\"quantity\":\"many\"}, "
         "7]",
         2},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        TOrderList loaded;
        loaded.LoadText(b.text);
        ASSERT_EQ(loaded.Count(), b.lines);
        for (const TOrderItem& i : loaded.Items())
            EXPECT_GE(i.Quantity, 1);
    }
}

// Expects the UTF-8 byte order mark, a header row and CRLF line ends. The group key is not
// written. A field holding a semicolon, a quote or a line break is quoted, and its inner quotes
// are doubled.
TEST(OrderList, CsvIsUtf8WithBomSemicolonsAndQuotedFields) {
    TOrderList order;
    order.Add({"3602-1307030", "Вал коленчатый", "g1", "Двигатель", 2, ""});
    order.Add({"B;2", "Шайба \"медная\"", "g9", "Группа", 12, "строка 1\nстрока 2"});
    const QByteArray csv = order.Csv({"Номер", "Наименование", "Группа", "Кол.", "Примечание"});
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") +
                       QString("Номер;Наименование;Группа;Кол.;Примечание\r\n"
                               "3602-1307030;Вал коленчатый;Двигатель;2;\r\n"
                               "\"B;2\";\"Шайба \"\"медная\"\"\";Группа;12;\"строка 1\nстрока 2\"\r\n")
                           .toUtf8());
}

// Spreadsheet programs take a cell starting with "=", "+", "-", "@", a tab or
// a CR as a formula: such text gets an apostrophe, plain numbers stay numbers.
TEST(OrderList, CsvKeepsFormulaTextFromBeingRun) {
    // The apostrophe is added before quoting, so a cell that also holds a quote or a CR is quoted
    // with the apostrophe inside. For example, "=HYPERLINK" becomes "'=...". Cells with a leading
    // minus or plus that read as numbers, such as -5 and +2,5, stay as they are.
    struct Case {
        const char* name;
        QString cell;
        QString written;
    } cases[] = {
        {"formula", "=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"plus text", "+7 495 000", "'+7 495 000"},
        {"minus text", "-СМ-1", "'-СМ-1"},
        {"at", "@SUM(A1)", "'@SUM(A1)"},
        {"tab", "\t=1", "'\t=1"},
        {"carriage return", "\r=1", "\"'\r=1\""},
        {"negative number", "-5", "-5"},
        {"signed decimal", "+2,5", "+2,5"},
        {"plain number", "3602", "3602"},
        {"dash inside", "3602-1307030", "3602-1307030"},
        {"equals inside", "a=b", "a=b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        TOrderList order;
        // The same cell as name, group and note.
        order.Add({"N-1", c.cell, "g1", c.cell, 3, c.cell});
        const QByteArray csv = order.Csv({"A", "B", "C", "D", "E"});
        const QString expected = "N-1;" + c.written + ";" + c.written + ";3;" + c.written + "\r\n";
        // endsWith skips the byte order mark and the header row.
        EXPECT_TRUE(csv.endsWith(expected.toUtf8())) << c.name << ": " << csv.constData();
    }
    TOrderList numbers;
    // The number column follows the same rule: -100 stays as it is, while =1+1 gets an apostrophe.
    numbers.Add({"-100", "Гайка", "g1", "Группа", 1, ""});
    numbers.Add({"=1+1", "Шайба", "g1", "Группа", 2, ""});
    EXPECT_TRUE(numbers.Csv({"A", "B", "C", "D", "E"})
                    .endsWith(QString("-100;Гайка;Группа;1;\r\n'=1+1;Шайба;Группа;2;\r\n").toUtf8()));
}
