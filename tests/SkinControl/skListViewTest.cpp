// The list view: columns and rows from caption files, keys and data per row,
// lookups, the fitted last column, drawing of rows, sorting and bulk updates.

#include "SkinControl/skListView.h"
#include "platform/Errors.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A shown window holding one list view 400 pixels wide.
struct ListHost {
    QWidget window;
    // The list is owned by window.
    TSkListView* list;
    ListHost() : list(new TSkListView(&window)) {
        window.resize(500, 300);
        list->setGeometry(0, 0, 400, 200);
        window.show();
    }
    // Returns the captions the model's horizontal header reports, one per column.
    QStringList captions() const {
        QStringList result;
        for (int i = 0; i < list->ColumnCount(); ++i)
            result << list->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        return result;
    }
    QList<int> widths() const {
        QList<int> result;
        for (int i = 0; i < list->ColumnCount(); ++i)
            result << list->columnWidth(i);
        return result;
    }
    // Returns the cell texts of one row as the model holds them.
    QStringList cells(int row) const { return list->Model()->Cells(row); }
};

// Casts the global platform to the recording one without any check, so callers need platform() to
// be a RecordingPlatform.
RecordingPlatform& recorder() {
    return static_cast<RecordingPlatform&>(platform());
}

} // namespace

// A header line splits columns on &&, each column being a caption with an optional [width]. The
// caption keeps blanks before the bracket, so "A [ 30]" gives "A " and width 30. A leading blank
// or '+' in the width is read as part of the number.
TEST(ListViewColumns, HeaderLinesGiveCaptionsAndWidths) {
    // A column whose definition has no bracket gets this width.
    const int d = QHeaderView(Qt::Horizontal).defaultSectionSize();
    struct Case {
        const char* name;
        QString line;
        QStringList captions;
        QList<int> widths;
    } cases[] = {
        {"width then default", "Поз.[80]&&Наименование", {"Поз.", "Наименование"}, {80, d}},
        {"no closing bracket", "A[30", {"A"}, {30}},
        {"zero width hides a column", "A[0]&&B[3]&&C", {"A", "B", "C"}, {0, 3, d}},
        {"blanks before the width", "A [ 30]&&B[+40]&&C", {"A ", "B", "C"}, {30, 40, d}},
        {"text after the bracket dropped", "A[30]x&&B[5]", {"A", "B"}, {30, 5}},
        {"empty line is one empty column", "", {""}, {d}},
        {"trailing separator adds nothing", "A&&", {"A"}, {d}},
        {"empty middle definition", "A&&&&B", {"A", "", "B"}, {d, d, d}},
    };
    // Each case gets a fresh host, so columns from one case never mix with the next.
    for (const Case& c : cases) {
        ListHost host;
        host.list->resize(1000, 200); // wide enough that fitting only widens the last column
        host.list->SetColumnsText(c.line);
        EXPECT_EQ(host.captions(), c.captions) << c.name;
        // The last column is refitted to fill the control, so its width is dropped from both sides
        // of the comparison.
        QList<int> widths = host.widths();
        widths.removeLast();
        QList<int> expected = c.widths;
        expected.removeLast();
        EXPECT_EQ(widths, expected) << c.name;
    }
}

TEST(ListViewColumns, LastColumnFillsTheControlAndCannotBeDraggedWider) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("Номер[80]&&Наименование");
    list.FitLastColumn();
    // The fitted last column is 400 for the control, minus 80 for the first column, minus 21,
    // which gives 299. The narrow-control test uses the same 21 pixels.
    EXPECT_EQ(host.widths(), (QList<int>{80, 299}));

    int left = -7, right = -7;
    // ColumnSpan writes a column's left and right pixel edges, so column 1 runs from 80 to
    // 80+299=379. Columns 2 and -1 do not exist, and the outputs keep the values from the first
    // call.
    list.ColumnSpan(1, left, right);
    EXPECT_EQ(std::pair(left, right), std::pair(80, 379));
    list.ColumnSpan(2, left, right);
    list.ColumnSpan(-1, left, right);
    EXPECT_EQ(std::pair(left, right), std::pair(80, 379)) << "outside the columns nothing changes";

    // A drag-like resize of the last column is undone. Resizing the first column leaves the last
    // one as it is until FitLastColumn runs, which gives 400-21-120=259.
    list.header()->resizeSection(1, 350);
    EXPECT_EQ(list.columnWidth(1), 299) << "the last column is held at its fitted width";
    list.header()->resizeSection(0, 120);
    EXPECT_EQ(list.columnWidth(1), 299);
    list.FitLastColumn();
    EXPECT_EQ(host.widths(), (QList<int>{120, 259}));

    // At a width of 500 the refit gives 500-21-120=359.
    list.resize(500, 200);
    EXPECT_EQ(host.widths(), (QList<int>{120, 359})) << "resizing the control refits";

    // ClearAll(false) removes the rows but keeps the columns and their widths.
    list.ClearAll(false);
    list.AddItem("x", "k");
    EXPECT_EQ(host.widths(), (QList<int>{120, 359})) << "widths survive clearing and refilling the rows";
}

TEST(ListViewColumns, ReleasingTheHeaderAfterADragRefits) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[80]&&B");
    list.FitLastColumn();
    // The section resize alone does not refit; the release that follows does, giving
    // 400-21-50=329.
    list.header()->resizeSection(0, 50); // as a divider drag would
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 5), QPointF(50, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list.header()->viewport(), &release); // where the mouse delivers it
    EXPECT_EQ(host.widths(), (QList<int>{50, 329}));
}

// A row line splits cells on && and puts the key after the first #:#. Everything after that marker
// is the key, blanks and further markers included, and a trailing && adds no cell.
TEST(ListViewRows, RowLinesGiveCellsAndKeys) {
    struct Case {
        const char* name;
        QString line;
        QStringList cells;
        QString key;
    } cases[] = {
        {"three cells and a key", "1&&A-100&&Болт#:#g12", {"1", "A-100", "Болт"}, "g12"},
        {"no key", "1&&A-100&&Болт", {"1", "A-100", "Болт"}, ""},
        {"trailing separator", "1&&A-100&&", {"1", "A-100"}, ""},
        {"empty middle cell", "1&&&&Болт#:#k", {"1", "", "Болт"}, "k"},
        {"key kept exactly", "1#:# k#:#2 ", {"1"}, " k#:#2 "},
        {"empty key", "1&&2#:#", {"1", "2"}, ""},
        {"caption only", "Гайка", {"Гайка"}, ""},
    };
    // The caption file's first line is the header and its second line is the row; the file is
    // written again for each case.
    TempAppFolder folder;
    for (const Case& c : cases) {
        folder.writeText("data/caption.txt", "Поз.&&Номер&&Наименование\r\n" + c.line + "\r\n");
        ListHost host;
        host.list->LoadCaptionFile("data\\caption.txt");
        ASSERT_EQ(host.list->RowCount(), 1) << c.name;
        EXPECT_EQ(host.cells(0), c.cells) << c.name;
        EXPECT_EQ(host.list->KeyOf(0), c.key) << c.name;
        EXPECT_TRUE(host.list->DataOf(0).empty()) << c.name << ": rows from a file have no data";
        // Every loaded row gets one record, and the record's Item is that row's index.
        ASSERT_EQ(host.list->ItemList().size(), 1u);
        EXPECT_EQ(host.list->ItemList()[0]->Item, 0);
    }
}

// The rows carry pugi XML nodes as data; a and b are two distinct sibling nodes.
TEST(ListViewRows, KeysDataAndValuesByIndex) {
    pugi::xml_document doc;
    doc.load_string("<h><a/><b/></h>");
    const pugi::xml_node a = doc.child("h").child("a"), b = doc.child("h").child("b");
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("Группа&&Название");
    // AddItem takes a caption or a cell list, a key and optional data, and returns the new row's
    // index. AddRow takes cells and a value and creates no record.
    EXPECT_EQ(list.AddItem("Двигатель", "g1", a), 0);
    EXPECT_EQ(list.AddItem(QStringList{"Тормоза", "передние"}, "g2", b), 1);
    EXPECT_EQ(list.AddItem("Двигатель", "g3", a), 2);
    EXPECT_EQ(list.AddRow({"12", "Болт"}, 4711), 3);
    EXPECT_EQ(list.AddItem("Без данных", "g5"), 4);

    // An index before the rows, just past them or far past them gives an empty key, empty data and
    // an invalid value.
    for (int outside : {-1, 5, 100}) {
        EXPECT_EQ(list.KeyOf(outside), "") << outside;
        EXPECT_TRUE(list.DataOf(outside).empty()) << outside;
        EXPECT_FALSE(list.ValueOf(outside).isValid()) << outside;
    }
    EXPECT_EQ(list.KeyOf(1), "g2");
    EXPECT_EQ(list.Cell(1, 1), "передние");
    EXPECT_EQ(list.DataOf(1), b);
    EXPECT_EQ(list.ValueOf(3).toInt(), 4711);
    EXPECT_EQ(list.KeyOf(3), "") << "a caller's row has no record";
    // There are four records, because only the AddItem rows have one.
    EXPECT_EQ(list.ItemList().size(), 4u);

    // a is the data of rows 0 and 2, and searching from the end finds row 2 first.
    EXPECT_EQ(list.FindByData(a), 2) << "searches from the end";
    EXPECT_EQ(list.FindByData(b), 1);
    EXPECT_EQ(list.FindByData(doc.child("h")), -1);
    EXPECT_EQ(list.FindByData(pugi::xml_node()), -1) << "none matches no row, not the rows without data";

    EXPECT_EQ(list.SelectedKey(), "");
    EXPECT_TRUE(list.SelectedData().empty());
    list.SelectRow(1);
    EXPECT_EQ(list.SelectedKey(), "g2");
    EXPECT_EQ(list.SelectedData(), b);
    // An index past the rows leaves no row selected.
    list.SelectRow(9);
    EXPECT_EQ(list.SelectedRow(), -1);

    // Deleting rows (as narrowing a search does) takes their records along.
    list.DeleteItem(2);
    list.DeleteItem(-1);
    list.DeleteItem(list.RowCount());
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(list.FindByData(a), 0);
    EXPECT_EQ(list.ValueOf(2).toInt(), 4711);
    EXPECT_EQ(list.KeyOf(3), "g5");
    ASSERT_EQ(list.ItemList().size(), 3u);
    for (const auto& record : list.ItemList())
        EXPECT_EQ(list.KeyOf(record->Item), record->Key);

    // The third argument sets the new row's check mark.
    EXPECT_EQ(list.AddRow({"13", "Шайба"}, 5, true), 4);
    EXPECT_TRUE(list.Checked(4));
    EXPECT_FALSE(list.Checked(2)) << "rows are added without a check mark";
    EXPECT_FALSE(list.Checked(9));

    // ClearAll(false) drops rows and records but keeps the columns; ClearAll(true) drops the
    // columns as well.
    list.ClearAll(false);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_TRUE(list.ItemList().empty());
    EXPECT_EQ(list.ColumnCount(), 2);
    list.ClearAll(true);
    EXPECT_EQ(list.ColumnCount(), 0);
    list.FitLastColumn(); // no columns: nothing to do
}

TEST(ListViewRows, SelectingScrollsTheRowIntoView) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A");
    const int viewport = list.viewport()->height();
    // The viewport shows three whole rows and half of a fourth.
    list.SetRowHeight(viewport * 2 / 7); // three and a half rows fit
    for (int i = 0; i < 40; ++i)
        list.AddItem(QString::number(i), {});
    int partly = 0; // the first row cut by the bottom edge
    // Skips every row whose bottom lies inside the viewport. The assertion then checks that the
    // row found starts inside it, so that row is cut by the edge.
    while (list.visualRect(list.Model()->index(partly, 0)).bottom() < viewport)
        ++partly;
    ASSERT_LT(list.visualRect(list.Model()->index(partly, 0)).top(), viewport);

    // With true, a row partly in view counts as shown and nothing scrolls. Without it, the row is
    // scrolled fully into view.
    list.SelectRow(partly, true);
    EXPECT_EQ(list.SelectedRow(), partly);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0) << "partly visible is enough";
    list.SelectRow(partly);
    EXPECT_GT(list.verticalScrollBar()->value(), 0) << "shown whole";
    list.SelectRow(0, true);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0) << "a hidden row is scrolled into view";
}

// FindByPrefix matches captions by prefix regardless of letter case, searching forward from the
// start row.
TEST(ListViewRows, FindByPrefix) {
    ListHost host;
    TSkListView& list = *host.list;
    EXPECT_EQ(list.FindByPrefix("а", 0), -1) << "no rows";
    list.SetColumnsText("Название");
    for (const char* caption : {"Болт М8", "болт м10", "Гайка", "Шайба болтовая"})
        list.AddItem(QString::fromUtf8(caption), {});
    struct Case {
        const char* text;
        int start;
        int row;
    } cases[] = {
        {"БОЛТ", 0, 0}, {"болт м1", 0, 1}, {"болт", 1, 1},    {"болт", 2, -1}, {"гайка", 5, 2},
        {"ГАЙ", 3, -1}, {"", 0, -1},       {"Шайба б", 0, 3}, {"x", 0, -1},
    };
    // Start 1 skips row 0 and finds the lower-case row 1. From start 2 no later caption starts
    // with "болт", and the search does not wrap. Start 5 lies past the four rows yet still finds
    // row 2, while start 3, after Гайка, finds nothing. Empty text matches no row.
    for (const Case& c : cases)
        EXPECT_EQ(list.FindByPrefix(QString::fromUtf8(c.text), c.start), c.row)
            << c.text << " from " << c.start;
}

TEST(ListViewRows, BadCaptionFilesLeaveTheListAlone) {
    TempAppFolder folder;
    folder.writeText("empty.txt", "");
    folder.writeText("badwidth.txt", "A[80]&&B[8x]\r\n1&&2\r\n");
    folder.writeText("nobracketend.txt", "A[]\r\n");
    // The blank here comes after the width, whereas a blank before it is accepted.
    folder.writeText("blankafter.txt", "A[ 30 ]&&B\r\n1&&2\r\n");
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("Старый[60]&&Столбец");
    list.AddItem("строка", "k");
    // Clears earlier records so that only messages from the loads below are compared.
    recorder().clear();

    // A missing file shows one message naming it and leaves the list unchanged.
    list.LoadCaptionFile("missing.txt");
    EXPECT_EQ(recorder().shown(), QStringList{"Не найден файл \r\nmissing.txt"});
    list.LoadCaptionFile("empty.txt");
    EXPECT_THROW(list.LoadCaptionFile("badwidth.txt"), EConvertError);
    EXPECT_THROW(list.LoadCaptionFile("nobracketend.txt"), EConvertError);
    // A blank after the width is the conversion error, as in every other
    // integer the program reads.
    EXPECT_THROW(list.LoadCaptionFile("blankafter.txt"), EConvertError);
    try { // a caller's bulk update held by the guard ends with the error too
        // The guard opens a bulk update, and unwinding on the exception must close it, which
        // Updating() checks below.
        TListUpdateScope update(&list);
        list.ClearAll(false);
        list.LoadCaptionFile("badwidth.txt");
    } catch (const EConvertError&) {
    }
    EXPECT_FALSE(list.Model()->Updating());
    // The ClearAll in the try block removed the row, so one is added again to show the view still
    // takes rows.
    list.AddItem("строка", "k");
    EXPECT_EQ(host.captions(), (QStringList{"Старый", "Столбец"}));
    EXPECT_EQ(list.columnWidth(0), 60);
    EXPECT_EQ(list.KeyOf(0), "k");
    EXPECT_EQ(list.RowCount(), 1);
    EXPECT_TRUE(list.visualRect(list.Model()->index(0, 0)).isValid()) << "the view shows the row";

    // Each cell is about 300000 characters: 20000 copies of a 15-character phrase.
    const QString huge = QString("Длинная ячейка ").repeated(20000);
    folder.writeText("huge.txt", "A&&B\r\n" + huge + "&&" + huge + "#:#key\r\n");
    list.LoadCaptionFile("huge.txt");
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 1), huge);
    EXPECT_EQ(list.KeyOf(0), "key");
    list.grab(); // drawing a huge wrapped cell stays within the row
}

TEST(ListViewRows, AHeaderOfTooManyColumnsIsCutAndToldOnce) {
    // A header line of thousands of columns keeps the first 256 and says so;
    // row lines keep as many cells; a real header is untouched.
    TempAppFolder folder;
    // 3000 columns of width 20, plus one row of 3000 cells with a key.
    QStringList columns, cells;
    for (int i = 0; i < 3000; ++i) {
        columns << "К" + QString::number(i) + "[20]";
        cells << QString::number(i);
    }
    folder.writeText("wide.txt", columns.join("&&") + "\r\n" + cells.join("&&") + "#:#key\r\n");
    ListHost host;
    TSkListView& list = *host.list;
    // The object name appears in the message.
    list.setObjectName("lstWide");
    recorder().clear();
    list.LoadCaptionFile("wide.txt");
    EXPECT_EQ(recorder().shown(),
              QStringList{"Список lstWide: в строке заголовков больше 256 колонок; показаны первые 256"});
    ASSERT_EQ(host.captions().size(), 256);
    EXPECT_EQ(host.captions().last(), "К255");
    // The kept columns keep their widths, and the last one kept is column 255.
    EXPECT_EQ(list.columnWidth(255), 20);
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.Cell(0, 255), "255");
    EXPECT_EQ(list.KeyOf(0), "key");

    recorder().clear();
    // Exactly 256 columns is within the limit, so no message appears.
    list.SetColumnsText(columns.mid(0, 256).join("&&"));
    EXPECT_EQ(host.captions().size(), 256);
    EXPECT_TRUE(recorder().shown().isEmpty());
}

// Four blank rows with row 2 selected in its own colour. Focus is taken away so the colour is
// checked on an unfocused view.
TEST(ListViewDrawing, ZebraRowsAndTheSelectedRow) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[60]&&B[60]&&C");
    for (int i = 0; i < 4; ++i)
        list.AddItem(QStringList{"", "", ""}, QString::number(i));
    list.SetSelectColor(QColor(0xC0, 0x40, 0x40));
    list.SelectRow(2);
    list.clearFocus(); // the selection stays visible without focus
    const QImage image = list.viewport()->grab().toImage();
    // Even rows are white, odd rows #EBEBEB, and the selected row is in the select colour, in
    // every column.
    const QColor expected[] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xEB, 0xEB, 0xEB), QColor(0xC0, 0x40, 0x40),
                               QColor(0xEB, 0xEB, 0xEB)};
    for (int row = 0; row < 4; ++row) {
        const QRect r = list.visualRect(list.Model()->index(row, 0));
        for (int column : {0, 1, 2}) {
            int left = 0, right = 0;
            list.ColumnSpan(column, left, right);
            // Each column is sampled at its middle, on the row's middle line.
            const QPoint at((left + right) / 2, r.center().y());
            EXPECT_EQ(image.pixelColor(at).name(), expected[row].name())
                << "row " << row << " column " << column;
        }
    }
}

// Six words in a 60 pixel column wrap onto more lines than row 0 can show.
TEST(ListViewDrawing, WrappedTextStaysInsideItsRow) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[40]&&B[60]&&C");
    list.AddItem(QStringList{"", "слово слово слово слово слово слово"}, "");
    list.AddItem(QStringList{"", "", ""}, "");
    const QImage image = list.viewport()->grab().toImage();
    const QRect first = list.visualRect(list.Model()->index(0, 1));
    // Counts the non-white pixels along the middle of row 0, column 1.
    int inked = 0;
    for (int x = first.left(); x < first.right(); ++x)
        inked += image.pixelColor(x, first.top() + first.height() / 2).name() != "#ffffff";
    EXPECT_GT(inked, 0) << "the cell's first line is drawn";
    const QRect second = list.visualRect(list.Model()->index(1, 1));
    // Every pixel of row 1, column 1, must be the odd-row colour, so no wrapped line of row 0
    // spills into it.
    for (int x = second.left(); x < second.right(); ++x)
        for (int y = second.top(); y <= second.bottom(); ++y)
            ASSERT_EQ(image.pixelColor(x, y).name(), "#ebebeb") << x << "," << y;
}

// ElideToWidth fits one line of text to a width and ends it in dots when it is cut.
TEST(ListViewDrawing, FirstColumnIsOneLineShortenedWithDots) {
    const QFontMetrics metrics(QApplication::font());
    const QString text = QString::fromUtf8("Блок цилиндров в сборе с крышками");
    const int full = metrics.horizontalAdvance(text), dots = metrics.horizontalAdvance("...");
    struct Case {
        const char* name;
        QString text;
        int width;
        QString expected;
    } cases[] = {
        {"fits exactly", text, full, text},
        {"too narrow for the dots", text, dots - 1, QString()},
        {"room for the dots only", text, dots, QStringLiteral("...")},
        {"line breaks become blanks", QStringLiteral("a\r\nb\nc"), 1000, QStringLiteral("a b c")},
        {"empty", QString(), 0, QString()},
    };
    // A width narrower than the dots gives nothing, and exactly the dots' width gives the dots
    // alone. Line breaks become blanks before measuring.
    for (const Case& c : cases)
        EXPECT_EQ(ElideToWidth(c.text, metrics, c.width), c.expected) << c.name;
    // Every width from just past the dots to just under the full text, in steps of 7, must give
    // the longest prefix that fits with the dots. The kept part must be a prefix, the result must
    // fit, and one more character must not fit.
    for (int width = dots + 1; width < full; width += 7) {
        const QString shown = ElideToWidth(text, metrics, width);
        ASSERT_TRUE(shown.endsWith("...")) << width;
        const QString kept = shown.chopped(3);
        EXPECT_TRUE(text.startsWith(kept)) << width;
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
        EXPECT_GT(metrics.horizontalAdvance(text.left(kept.size() + 1) + "..."), width)
            << "the longest prefix";
    }

    // Drawn: a long caption stays on the row's first line while the same
    // text in another column wraps onto the next.
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[60]&&B[60]&&C");
    // The row has room for three lines, so only the column's own rules decide how many lines are
    // drawn.
    list.SetRowHeight(3 * metrics.height() + 4);
    const QString words = QString::fromUtf8("слово слово слово слово слово слово");
    list.AddItem(QStringList{words, words, ""}, "");
    const QImage image = list.viewport()->grab().toImage();
    // Counts ink below a cell's first line, starting 2 pixels under it.
    auto inkBelowFirstLine = [&](int column) {
        const QRect cell = list.visualRect(list.Model()->index(0, column));
        int inked = 0;
        for (int y = cell.top() + metrics.height() + 2; y <= cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                inked += image.pixelColor(x, y).name() != "#ffffff";
        return inked;
    };
    EXPECT_EQ(inkBelowFirstLine(0), 0) << "the first column is one line";
    EXPECT_GT(inkBelowFirstLine(1), 0) << "other cells wrap";
}

// Cells past the first wrap at word boundaries as far as the row shows them;
// text left over ends the last line shown with "...", and the tip over a
// cut cell gives the whole text.
TEST(ListViewDrawing, WrappedCellsThatDoNotFitEndWithDotsAndTipTheirText) {
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    const QString words = QString::fromUtf8("Болт М10x1,25x90 крепления головки блока цилиндров к блоку");
    const int full = metrics.horizontalAdvance(words);
    // narrow is a third of the whole text's width, so the text cannot fit on one line there.
    const int narrow = full / 3;
    struct Case {
        const char* name;
        QString text;
        int width, lines; // cell width, lines the row has room for
        int shown;        // lines drawn; -1: more than one, as many as the font needs
        bool cut;
    } cases[] = {
        {"fits on one line", words, full, 1, 1, false},
        {"one line, too long", words, narrow, 1, 1, true},
        {"wraps into the room it has", words, narrow, 6, -1, false},
        {"wraps, text left over", words, narrow, 2, 2, true},
        {"a line break fits on one line with room", "a\nb", 1000, 2, 2, false},
        {"a line break in a one-line row reads as a blank", "a\nb", 1000, 1, 1, false},
        {"a word wider than the cell breaks anywhere", QString(40, 'W'), metrics.horizontalAdvance("WWWWW"),
         20, -1, false},
        {"a text of megabytes", QString(4 << 20, 'x'), narrow, 2, 2, true},
        {"empty", QString(), 50, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool cut = !c.cut;
        // The height allows c.lines lines plus half of another, and that half must never add a
        // line. cut starts opposite to its expected value, so the check proves CellLines wrote it.
        // The megabyte case is 4<<20 = 4194304 characters.
        const QStringList lines = CellLines(c.text, font, c.width, c.lines * line + line / 2, &cut);
        EXPECT_EQ(cut, c.cut);
        // -1 accepts any count from two up to the room available, because the font decides where
        // the breaks fall.
        if (c.shown < 0) {
            EXPECT_GT(lines.size(), 1);
            EXPECT_LE(lines.size(), c.lines);
        } else {
            ASSERT_EQ(lines.size(), c.shown) << lines.join('|').toStdString();
        }
        // No line may be wider than the cell.
        for (const QString& l : lines)
            EXPECT_LE(metrics.horizontalAdvance(l), c.width) << l.toStdString();
        EXPECT_EQ(lines.last().endsWith("..."), c.cut);
        // What is drawn is the text in order, up to the dots.
        QString drawn = lines.join(' ').simplified();
        if (c.cut) drawn.chop(3);
        // Blanks are removed on both sides, because wrapping can drop them at line ends.
        EXPECT_TRUE(
            QString(c.text).replace('\n', ' ').simplified().remove(' ').startsWith(drawn.remove(' ')));
    }
    // Wrapping breaks between words: every line but the last ends a word.
    const QStringList wrapped = CellLines(words, font, narrow, 6 * line);
    // Every line except the last must end in one of the text's words.
    for (qsizetype i = 0; i + 1 < wrapped.size(); ++i)
        EXPECT_TRUE(words.split(' ').contains(wrapped[i].trimmed().split(' ').last()))
            << wrapped[i].toStdString();

    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[60]&&B[60]&&C");
    list.AddItem(QStringList{words, words, "ok"}, "");
    list.AddItem(QStringList{"a", "b", ""}, "");
    // CutCellText returns a cell's whole text when the cell is drawn cut, and empty otherwise. In
    // row 0 the one-line caption and the wrapped cell are cut and "ok" fits; row 2 and column 3
    // lie outside the list.
    struct Tip {
        int row, column;
        QString whole;
    } tips[] = {{0, 0, words}, {0, 1, words}, {0, 2, {}}, {1, 0, {}},
                {1, 1, {}},    {1, 2, {}},    {2, 0, {}}, {0, 3, {}}};
    for (const Tip& t : tips)
        EXPECT_EQ(list.CutCellText(t.row, t.column), t.whole) << t.row << "," << t.column;
    // A wider column shows the text whole: no tip.
    list.setColumnWidth(1, full + 10);
    EXPECT_EQ(list.CutCellText(0, 1), QString());

    // The tip event over a cut cell shows the text.
    list.setColumnWidth(1, 60);
    const QRect cell = list.visualRect(list.Model()->index(0, 1));
    // A tooltip help event at the cell's middle, given in both viewport and global coordinates.
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    // The tip holds the text HTML-escaped.
    EXPECT_TRUE(QToolTip::text().contains(words.toHtmlEscaped())) << QToolTip::text().toStdString();
    // The tip is hidden so it does not stay over later tests.
    QToolTip::hideText();
}

TEST(ListViewOrder, SortingByCaption) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("Название&&Номер");
    list.AddItem(QStringList{"Шайба", "3"}, "k3");
    list.AddItem(QStringList{"Болт", "1"}, "k1");
    list.AddItem(QStringList{"Гайка", "2"}, "k2");
    // Row 0 is Шайба with key k3; after sorting it comes last and stays selected.
    list.SelectRow(0);
    list.SetSortByCaption(true);
    auto keys = [&] {
        QStringList k;
        for (int i = 0; i < list.RowCount(); ++i)
            k << list.KeyOf(i);
        return k;
    };
    EXPECT_EQ(keys(), (QStringList{"k1", "k2", "k3"}));
    EXPECT_EQ(list.SelectedKey(), "k3") << "the selection follows its row";
    // Винт sorts between Болт and Гайка, so it lands in row 1.
    EXPECT_EQ(list.AddItem(QStringList{"Винт", "4"}, "k4"), 1) << "a new row goes to its place";
    EXPECT_EQ(keys(), (QStringList{"k1", "k4", "k2", "k3"}));

    // Rows added inside a bulk update are put in place when EndUpdate runs: Ан goes first and Ящик
    // last.
    list.BeginUpdate();
    list.AddItem("Ан", "k5");
    list.AddItem("Ящик", "k6");
    list.EndUpdate();
    EXPECT_EQ(keys(), (QStringList{"k5", "k1", "k4", "k2", "k3", "k6"}));
    for (const auto& record : list.ItemList())
        EXPECT_EQ(list.KeyOf(record->Item), record->Key) << "each record knows its row";

    // Letter case does not split the order: lower-case captions sort among the others.
    list.ClearAll(false);
    // Latin comes before Cyrillic and case is ignored within each, giving alpha, Zeta, then ан,
    // Болт, Винт, гайка.
    for (const char* caption : {"гайка", "Болт", "Винт", "ан", "Zeta", "alpha"})
        list.AddItem(QString::fromUtf8(caption), QString::fromUtf8(caption));
    EXPECT_EQ(keys(), (QStringList{"alpha", "Zeta", "ан", "Болт", "Винт", "гайка"}));
}

TEST(ListViewOrder, BulkUpdateResetsTheModelOnce) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[50]&&B");
    // A thousand rows added between BeginUpdate and EndUpdate must reach the view as one model
    // reset, with no per-row insert signals, and must keep the column widths.
    QSignalSpy resets(list.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(list.Model(), &QAbstractItemModel::rowsInserted);
    list.BeginUpdate();
    list.ClearAll(false);
    for (int i = 0; i < 1000; ++i)
        list.AddRow({QString::number(i), "x"}, i);
    list.EndUpdate();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(list.RowCount(), 1000);
    EXPECT_EQ(list.columnWidth(0), 50);
    EXPECT_EQ(list.ValueOf(999).toInt(), 999);
}

TEST(ListViewEvents, SelectClickOpenAndKeys) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A&&B");
    list.AddItem("a", "k0");
    list.AddItem("b", "k1");
    int selects = 0, clicks = 0, opens = 0;
    QList<int> keys;
    list.OnSelect = [&] { ++selects; };
    list.OnClick = [&] { ++clicks; };
    list.OnOpen = [&] { ++opens; };
    list.OnKey = [&](QObject*, int k) { keys << k; };

    const QPoint at = list.visualRect(list.Model()->index(1, 0)).center();
    // Press, release, double click and release on row 1 select it once, click once and open once.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // The button state is pressed for the presses and the double click, and none for the
        // releases.
        QMouseEvent e(type, QPointF(at), list.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &e);
    }
    EXPECT_EQ(list.SelectedKey(), "k1");
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(opens, 1);

    // Up moves the selection to row 0 and Return opens it; OnKey receives both keys.
    for (int k : {Qt::Key_Up, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&list, &press);
    }
    EXPECT_EQ(list.SelectedKey(), "k0");
    EXPECT_EQ(selects, 2);
    EXPECT_EQ(opens, 2);
    EXPECT_EQ(keys, (QList<int>{Qt::Key_Up, Qt::Key_Return}));
}

// Keys over cells: Left and Right move the current cell along the row and
// keep the row selected, F2 edits the current cell or the row's first
// editable one, Enter ends the edit with the text and opens nothing. Without
// cell keys the same keys act on rows.
TEST(ListViewEvents, CellKeysMoveBetweenCellsAndEdit) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A[60]&&B[60]&&C[60]&&D");
    list.AddRow({"a0", "b0", "c0", "d0"});
    list.AddRow({"a1", "b1", "c1", "d1"});
    // Of the four columns, C and D are editable, and the edit hook accepts any text that is not
    // empty.
    list.Model()->EditableColumns = {2, 3};
    list.Model()->OnEditCell = [](int, int, QString& text) { return !text.isEmpty(); };
    int opens = 0;
    list.OnOpen = [&] { ++opens; };
    list.setFocus();
    // Sends a key press and then runs queued events, so editors open and close before the checks.
    auto key = [](QWidget* to, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QApplication::processEvents();
    };
    // Returns the line edit the view opened for a cell, if there is one.
    auto editor = [&]() { return list.viewport()->findChild<QLineEdit*>(); };

    // With cell keys on, Left and Right move between the cells of a row.
    list.SetCellKeys(true);
    list.SelectRow(0);
    struct Step {
        const char* name;
        int key;
        int column; // current column after the key
        bool editing;
    } steps[] = {
        {"Left at the first cell stays", Qt::Key_Left, 0, false},
        {"Right", Qt::Key_Right, 1, false},
        {"F2 edits the first editable cell after", Qt::Key_F2, 2, true},
    };
    // Each step checks the current column, that row 0 stays selected, and whether an editor is
    // visible.
    for (const Step& s : steps) {
        key(&list, s.key);
        EXPECT_EQ(list.currentIndex().column(), s.column) << s.name;
        EXPECT_EQ(list.SelectedRow(), 0) << s.name;
        EXPECT_EQ(editor() && editor()->isVisible(), s.editing) << s.name;
    }
    ASSERT_NE(editor(), nullptr);
    editor()->setText("new");
    // Return commits "new" to row 0, column C.
    key(editor(), Qt::Key_Return);
    EXPECT_EQ(list.Cell(0, 2), "new");
    EXPECT_EQ(opens, 0) << "Enter ending an edit opens nothing";
    EXPECT_FALSE(editor() && editor()->isVisible());
    // From column 2, three presses stop at D, which is column 3.
    for (int i = 0; i < 3; ++i)
        key(&list, Qt::Key_Right);
    EXPECT_EQ(list.currentIndex().column(), 3) << "Right stops at the last cell";
    key(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex().row(), 1);
    EXPECT_EQ(list.currentIndex().column(), 3) << "Down keeps the column";
    key(&list, Qt::Key_Return);
    EXPECT_EQ(opens, 1) << "Enter outside an edit opens the row";

    // A row without editable cells: F2 edits nothing.
    list.Model()->EditableColumns = {};
    // With no editable columns, the call reports that nothing was edited.
    EXPECT_FALSE(list.EditCurrentCell());
    // Without cell keys Right moves no cell and F2 edits nothing.
    list.Model()->EditableColumns = {2, 3};
    // With cell keys off, Right and F2 on row 1 leave column 0 current and open no editor.
    list.SetCellKeys(false);
    list.setCurrentIndex(list.Model()->index(1, 0));
    key(&list, Qt::Key_Right);
    key(&list, Qt::Key_F2);
    EXPECT_EQ(list.currentIndex().column(), 0);
    EXPECT_FALSE(editor() && editor()->isVisible());
}

// A narrow control never squeezes the last column below its caption and a
// short name: the columns run past the edge and the scroll bar reaches them.
TEST(ListViewColumns, TheLastColumnKeepsAReadableWidthInANarrowControl) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("Номер[150]&&Позиция[100]&&Наименование");
    for (int i = 0; i < 30; ++i)
        list.AddItem(QStringList{"A", "1", "Прокладка головки блока"}, "k");
    // A fit would make the last column 220-21-250, which is below zero. Instead it is held at 120
    // or more and wider than its caption.
    list.resize(220, 200);
    EXPECT_GE(list.columnWidth(2), 120);
    EXPECT_GT(list.columnWidth(2), list.header()->fontMetrics().horizontalAdvance("Наименование"));
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0) << "the scroll bar reaches the columns past the edge";
    // At 600 the fit applies again: 600-21-250=329.
    list.resize(600, 200);
    EXPECT_EQ(list.columnWidth(2), 600 - 21 - 250) << "a wide control fits the last column as before";
}

// For a control that keeps the keys (a search box): the arrows and page keys
// move the selection, the first key selects the first row.
TEST(ListViewSelection, StepSelectionMovesAsTheListsOwnKeys) {
    // StepSelection handles a key on behalf of another control and returns whether it took the
    // key.
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A");
    EXPECT_TRUE(list.StepSelection(Qt::Key_Down)) << "no rows: taken, nothing to do";
    for (int i = 0; i < 100; ++i)
        list.AddItem(QString::number(i), QString::number(i));
    // Left is not a selection key, so it is refused and nothing is selected.
    EXPECT_FALSE(list.StepSelection(Qt::Key_Left));
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_TRUE(list.StepSelection(Qt::Key_Up));
    EXPECT_EQ(list.SelectedRow(), 0) << "without a selection any key selects the first row";
    list.StepSelection(Qt::Key_Down);
    EXPECT_EQ(list.SelectedRow(), 1);
    // PageDown moves by more than one row and scrolls the new row fully into view.
    list.StepSelection(Qt::Key_PageDown);
    const int page = list.SelectedRow();
    EXPECT_GT(page, 2);
    const QRect shown = list.visualRect(list.Model()->index(page, 0));
    EXPECT_TRUE(list.viewport()->rect().contains(shown)) << "the selected row is scrolled into view";
    list.StepSelection(Qt::Key_PageUp);
    EXPECT_LT(list.SelectedRow(), page);
    // Three Up presses from the row above the page keep the selection on a row.
    list.StepSelection(Qt::Key_Up);
    list.StepSelection(Qt::Key_Up);
    list.StepSelection(Qt::Key_Up);
    EXPECT_GE(list.SelectedRow(), 0);
}

TEST(ListViewRows, AnEmptyListShowsItsEmptyTextOnly) {
    ListHost host;
    TSkListView& list = *host.list;
    list.SetColumnsText("A");
    // blank is how the empty list looks with no empty text.
    const QImage blank = list.viewport()->grab().toImage();
    list.SetEmptyText("Ничего не найдено");
    EXPECT_NE(list.viewport()->grab().toImage(), blank) << "the line is drawn";
    list.AddItem("x", "k");
    // Adding and then clearing rows keeps the empty text.
    list.ClearAll(false);
    EXPECT_EQ(list.EmptyText(), "Ничего не найдено") << "the text stays until its owner changes it";
    // Clearing the text brings back the blank drawing.
    list.SetEmptyText(QString());
    EXPECT_EQ(list.viewport()->grab().toImage(), blank);
}
