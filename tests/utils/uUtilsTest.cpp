/*
 * Table-driven gtest cases pin down the utilities of utils/uUtils.h: text splitting that consumes
 * its argument, parsing of booleans, colours, fonts and alignments, a list search that moves a
 * progress bar, and system services. Each table row pairs an input with its expected result, and
 * SCOPED_TRACE or a streamed message names the row that fails. Tests of dialogs, printers,
 * wallpaper and the shell check the events collected by RecordingPlatformGuard, and registry
 * values are read back through RegistryStore.
 */
#include "utils/uUtils.h"

#include "platform/Errors.h"
#include "platform/RegistryStore.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a QString from the UTF-8 literals of the tables, several of them Cyrillic, so every
// comparison is between QStrings.
QString S(const char* text) {
    return QString::fromUtf8(text);
}

// ---- Text splitting ----

TEST(SplitHead, ConsumesTheTextPieceByPiece) {
    // Each row gives the text, the separator and the heads expected when SplitHead is called again
    // and again until the text is empty.
    const struct {
        const char* text;
        const char* separator;
        QStringList pieces;
    } cases[] = {
        {"a*b*", "*", {"a", "b"}}, // a trailing separator gives no empty last piece
        {"*a", "*", {"", "a"}},    // a leading one gives an empty first piece
        {"a**b", "*", {"a", "", "b"}},  {"abc", "*", {"abc"}}, {"x*1//y*2//", "//", {"x*1", "y*2"}},
        {"a/b//c", "//", {"a/b", "c"}}, {"a b", "", {"a b"}}, // an empty separator must not loop forever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = S(c.text);
        QStringList pieces;
        // The guard stops the loop after 20 calls, so a SplitHead that never shortens the text, as
        // the empty-separator row probes, fails the comparison instead of hanging the test.
        for (int guard = 0; !text.isEmpty() && guard < 20; ++guard)
            pieces << SplitHead(text, S(c.separator));
        EXPECT_EQ(pieces, c.pieces);
    }
    // On an empty string SplitHead returns an empty head and the string stays empty.
    QString empty;
    EXPECT_EQ(SplitHead(empty, "*"), "");
    EXPECT_TRUE(empty.isEmpty());
}

TEST(TextSplitting, HeadTakeTailAndField) {
    // HeadOf only reads its text: it returns everything before the first separator, the whole text
    // when there is none, and an empty string when the text starts with one.
    EXPECT_EQ(HeadOf("a*b*c", "*"), "a");
    EXPECT_EQ(HeadOf("abc", "*"), "abc");
    EXPECT_EQ(HeadOf("*abc", "*"), "");

    // TakeChars removes up to count leading characters. A count past the length takes everything,
    // and zero or a negative count takes nothing.
    const struct {
        int count;
        const char* text;
        const char* taken;
        const char* left;
    } takes[] = {{2, "abcd", "ab", "cd"},
                 {4, "abcd", "abcd", ""},
                 {9, "abc", "abc", ""},
                 {0, "abc", "", "abc"},
                 {-1, "abc", "", "abc"}};
    for (const auto& t : takes) {
        QString text = S(t.text);
        // TakeChars both returns the prefix and shortens text in place, so each row checks both
        // results.
        EXPECT_EQ(TakeChars(t.count, text), S(t.taken)) << t.count << t.text;
        EXPECT_EQ(text, S(t.left)) << t.count << t.text;
    }

    // SplitTail returns the text from the last separator on, separator included, and leaves what
    // came before it. With no separator, the whole text is the tail and nothing is left.
    const struct {
        const char* text;
        QChar separator;
        const char* tail;
        const char* left;
    } tails[] = {
        {"one two three", ' ', " three", "one two"}, {"word", ' ', "word", ""}, {"a b ", ' ', " ", "a b"}};
    for (const auto& t : tails) {
        QString text = S(t.text);
        EXPECT_EQ(SplitTail(text, t.separator), S(t.tail)) << t.text;
        EXPECT_EQ(text, S(t.left)) << t.text;
    }

    // FieldOf counts fields from 1 on "*"-separated text. Field 0, a negative field or one past
    // the last gives an empty string, and so does the empty field that a trailing separator
    // leaves.
    const struct {
        const char* text;
        int n;
        const char* field;
    } fields[] = {{"a**c", 2, ""}, {"a**c", 3, "c"}, {"a**c", 1, "a"}, {"a**c", 0, ""},
                  {"a**c", 4, ""}, {"a*b", -1, ""},  {"a*b*", 3, ""}};
    for (const auto& f : fields)
        EXPECT_EQ(FieldOf(S(f.text), f.n), S(f.field)) << f.text << " #" << f.n;
}

// By the rows, text of n or more characters is cut to n-1 characters and then back to its last
// space, with "..." added only when a space was found. For "Hello world" with n 8, that is "Hello
// w", then "Hello...". Text shorter than n, and any n of zero or below, leaves it unchanged, and
// the Cyrillic row shows that the counts are in characters.
TEST(Ellipsize, CutsAtTheLastSpace) {
    const struct {
        const char* text;
        int n;
        const char* out;
    } cases[] = {
        {"Hello world", 8, "Hello..."},
        {"Hello", 5, "Hell"}, // exactly n long is cut too; no space, no "..."
        {"Hi", 5, "Hi"},
        {"Front suspension arm", 10, "Front..."},
        {"Front suspension arm", 0, "Front suspension arm"},
        {"Front suspension arm", -3, "Front suspension arm"},
        {"Hello", 1, ""},
        {"a b", 3, "a..."},
        {"Передняя подвеска", 12, "Передняя..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ellipsize(S(c.text), c.n), S(c.out)) << c.text << " / " << c.n;
}

TEST(FindInList, ContainsOrPrefixInLowerCaseAndFollowsTheBar) {
    const QStringList list = {"Hex bolt", "Bolt M8", "Nut", "БОЛТ М10"};
    const struct {
        const char* text;
        int start;
        bool prefix;
        int found;
        // By the rows, the bar ends one past the last item examined: found index plus one on a
        // hit, the list size on a miss. A start past the end leaves it at 0, and a negative start
        // is read as 0.
        int bar; // progress bar value afterwards, -1 untouched
    } cases[] = {
        {"bolt", 0, false, 0, 1},  {"bolt", 0, true, 1, 2},    {"BOLT", 1, false, 1, 2},
        {"bolt", 2, false, -1, 4}, {"болт", 0, true, 3, 4},    {"m8", 0, true, -1, 4},
        {"nut", 4, false, -1, -1}, {"nut", 10, false, -1, -1}, {"nut", -5, false, 2, 3},
        {"", 1, false, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 from %2%3")
                         .arg(S(c.text))
                         .arg(c.start)
                         .arg(c.prefix ? " prefix" : "")
                         .toStdString());
        // A fresh bar per row, set to 0 in a 0..100 range, so an untouched bar reads back as 0.
        QProgressBar bar;
        bar.setRange(0, 100);
        bar.setValue(0);
        EXPECT_EQ(FindInList(list, S(c.text), c.start, &bar, c.prefix), c.found);
        EXPECT_EQ(bar.value(), c.bar < 0 ? 0 : c.bar);
        // Without a bar the search must return the same index, so the bar is optional and never
        // changes the result.
        EXPECT_EQ(FindInList(list, S(c.text), c.start, nullptr, c.prefix), c.found);
    }
}

TEST(InsertValue, ReplacesOrAppends) {
    // Every "insert" in the action, matched with its case, is replaced by the value. If there is
    // none and append is set, "*value" is added, and a trailing "*" is not doubled. An empty
    // action stays empty, and an empty value still adds the "*".
    const struct {
        const char* action;
        const char* value;
        bool append;
        const char* out;
    } cases[] = {
        {"tree_go*insert", "17", true, "tree_go*17"},
        {"tree_go", "17", true, "tree_go*17"},
        {"tree_go*", "17", true, "tree_go*17"},
        {"tree_go", "17", false, "tree_go"},
        {"html_load*view*data\\insert.htm", "17", true, "html_load*view*data\\17.htm"},
        {"a*insert//b*insert", "x", false, "a*x//b*x"},
        {"a*INSERT", "x", true, "a*INSERT*x"},    // the word is matched with its case
        {"a*insert", "insert", true, "a*insert"}, // a value holding the word is put in once
        {"", "17", true, ""},
        {"go", "", true, "go*"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InsertValue(S(c.action), S(c.value), c.append), S(c.out)) << c.action;
}

// ---- Values ----

TEST(TextToBool, TrueFalseOrTheDefault) {
    // After trimming whitespace, "true" or "1" and "false" or "0" are matched ignoring case.
    // Anything else, including "yes", "10", "tru" and the empty string, gives the default.
    const struct {
        const char* text;
        bool def;
        bool out;
    } cases[] = {
        {"  TRUE ", false, true}, {"1", false, true},    {"False", true, false}, {" 0", true, false},
        {"yes", true, true},      {"yes", false, false}, {"", false, false},     {"", true, true},
        {"no", true, true},       {"10", false, false},  {"tru", true, true},    {"\tfalse\n", true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToBool(S(c.text), c.def), c.out) << '"' << c.text << "\" default " << c.def;
    // BoolToText writes the digits that TextToBool reads, and IsEven also holds for negative
    // numbers.
    EXPECT_EQ(BoolToText(true), "1");
    EXPECT_EQ(BoolToText(false), "0");
    EXPECT_TRUE(IsEven(0) && IsEven(-4) && !IsEven(7) && !IsEven(-3));
}

TEST(ColorFromText, HtmlWindowsAndBareFormsAgree) {
    // "#" text is HTML RRGGBB, while "$" text and bare hex are Windows BBGGRR, so all three
    // spellings of red agree. Short forms are read as numbers: "#FFF" and "$FFF" both give red
    // 255, green 15. Digits beyond six, such as the high byte of "$02FF901E" or the trailing pair
    // of "#1E90FFAA", do not change the colour, and lower case is accepted.
    const struct {
        const char* text;
        QRgb rgb;
    } cases[] = {
        {"#FF0000", qRgb(255, 0, 0)},
        {"$0000FF", qRgb(255, 0, 0)},
        {"0000FF", qRgb(255, 0, 0)},
        {"#1E90FF", qRgb(30, 144, 255)},
        {"$FF901E", qRgb(30, 144, 255)},
        {"#000080", qRgb(0, 0, 128)},
        {"#FFF", qRgb(255, 15, 0)},
        {"$FFF", qRgb(255, 15, 0)},
        {"#1E90FFAA", qRgb(30, 144, 255)},
        {"$ff901e", qRgb(30, 144, 255)},
        {"0", qRgb(0, 0, 0)},
        {"$02FF901E", qRgb(30, 144, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QColor color = ColorFromText(S(c.text));
        ASSERT_TRUE(color.isValid());
        EXPECT_EQ(color.rgb(), c.rgb);
    }
    // ColorToWin packs the colour as the BBGGRR integer, so HTML "#1E90FF" comes back as 0xFF901E.
    EXPECT_EQ(ColorToWin(ColorFromText("#1E90FF")), 0xFF901Eu);
}

TEST(ColorFromText, BadTextRaisesEmptyTextNamesNoColour) {
    // Colour names, bad hex digits, signs, a bare prefix, spaces, more than eight digits and
    // non-ASCII digits all throw EConvertError. Empty or blank text throws nothing and gives an
    // invalid QColor instead.
    for (const char* text :
         {"red", "clRed", "#GG0000", "$-1", "$x10", "-1", "#", "$", "12 34", "$1FF901E00", "#1E90FZ", "٣٣"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ColorFromText(S(text)), EConvertError);
    }
    EXPECT_FALSE(ColorFromText("").isValid());
    EXPECT_FALSE(ColorFromText("  ").isValid());
}

TEST(FontFromText, EmptyFieldsKeepAndStyleReplaces) {
    // Text is family*points*colour*style. An empty or missing field keeps the current value. A
    // style field that is present replaces bold, italic and underline together, so "***BU" drops
    // the starting italic and "***xyz" clears all three. The style is the rest of the text, so it
    // may hold "*".
    const struct {
        const char* text;
        const char* family;
        int points;
        QRgb color;
        bool bold, italic, underline;
    } cases[] = {
        // Starting from 10-point italic "Start" in green.
        {"Verdana*8*#000080*b", "Verdana", 8, qRgb(0, 0, 128), true, false, false},
        {"**#FF0000", "Start", 10, qRgb(255, 0, 0), false, true, false},
        {"", "Start", 10, qRgb(0, 128, 0), false, true, false},
        {"***", "Start", 10, qRgb(0, 128, 0), false, true, false},
        {"***BU", "Start", 10, qRgb(0, 128, 0), true, false, true},
        {"***xyz", "Start", 10, qRgb(0, 128, 0), false, false, false},
        {"Arial*12**i*b", "Arial", 12, qRgb(0, 128, 0), true, true, false}, // style may hold "*"
        {"Times New Roman", "Times New Roman", 10, qRgb(0, 128, 0), false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QFont font(QStringLiteral("Start"), 10);
        font.setItalic(true);
        QColor color(0, 128, 0);
        // FontFromText returns a reference to the font it was given, which the address check
        // confirms.
        QFont& result = FontFromText(font, color, S(c.text));
        EXPECT_EQ(&result, &font);
        EXPECT_EQ(font.family(), S(c.family));
        EXPECT_EQ(font.pointSize(), c.points);
        EXPECT_EQ(color.rgb(), c.color);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(font.underline(), c.underline);
    }
}

TEST(FontFromText, BadFieldRaisesAndChangesNothing) {
    // A bad point size, a colour name, or a size with a trailing space throws, and the font and
    // colour keep their starting values, so nothing is assigned before every field has parsed.
    for (const char* text : {"Arial*big*#FF0000*b", "Arial*8*red*b", "Arial*8 "}) {
        SCOPED_TRACE(text);
        QFont font(QStringLiteral("Start"), 10);
        QColor color(0, 128, 0);
        EXPECT_THROW(FontFromText(font, color, S(text)), EConvertError);
        EXPECT_EQ(font.family(), "Start");
        EXPECT_EQ(font.pointSize(), 10);
        EXPECT_FALSE(font.bold());
        EXPECT_EQ(color, QColor(0, 128, 0));
    }
}

TEST(Alignment, NamesIgnoreCase) {
    // AlignFromText matches whole names ignoring case. Unknown names, empty text and a leading
    // space give TAlign::None.
    const struct {
        const char* text;
        TAlign align;
    } aligns[] = {{"none", TAlign::None},     {"Top", TAlign::Top},     {"BOTTOM", TAlign::Bottom},
                  {"left", TAlign::Left},     {"Right", TAlign::Right}, {"Client", TAlign::Client},
                  {"custom", TAlign::Custom}, {"middle", TAlign::None}, {"", TAlign::None},
                  {" top", TAlign::None}};
    for (const auto& a : aligns)
        EXPECT_EQ(AlignFromText(S(a.text)), a.align) << a.text;

    // AlignmentFromText falls back to Center for empty or unknown text, and ToQtAlignment maps
    // each value to its horizontal Qt flag.
    const struct {
        const char* text;
        TAlignment alignment;
        Qt::Alignment qt;
    } texts[] = {{"left", TAlignment::Left, Qt::AlignLeft},
                 {"RIGHT", TAlignment::Right, Qt::AlignRight},
                 {"center", TAlignment::Center, Qt::AlignHCenter},
                 {"", TAlignment::Center, Qt::AlignHCenter},
                 {"justify", TAlignment::Center, Qt::AlignHCenter}};
    for (const auto& t : texts) {
        EXPECT_EQ(AlignmentFromText(S(t.text)), t.alignment) << t.text;
        EXPECT_EQ(ToQtAlignment(AlignmentFromText(S(t.text))), t.qt) << t.text;
    }
}

// ---- System services ----

TEST(CommandArg, OpenFileAsksWithTheExtensionAsFilter) {
    // An argument beginning with open_file, in any case, opens a file dialog filtered by "*" plus
    // the lower-cased extension in its parentheses; a missing ")" is tolerated, and no extension
    // gives "*". The dialog's answer becomes the result. Any other argument, including open_files,
    // comes back unchanged and no event is recorded.
    const struct {
        const char* argument;
        const char* filter; // nullptr: no dialog, the argument itself comes back
    } cases[] = {
        {"open_file(.jpg)", "*.jpg"},  {"Open_File(.JPG)", "*.jpg"}, {"open_file(.bmp)tail", "*.bmp"},
        {"open_file(.txt", "*.txt"},   {"open_file", "*"},           {"open_file()", "*"},
        {"open_files(.jpg)", nullptr}, {"Data\\File.JPG", nullptr},  {"x(open_file)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // A guard per row keeps each row's recorded events apart from the others.
        RecordingPlatformGuard rec;
        rec->openAnswer = QStringLiteral("/home/u/picked.jpg");
        const QStringList args = {QStringLiteral("first"), S(c.argument)};
        const QString result = CommandArg(args, 1);
        if (c.filter) {
            EXPECT_EQ(rec->texts("open"), QStringList{S(c.filter)});
            EXPECT_EQ(result, "/home/u/picked.jpg");
        } else {
            EXPECT_TRUE(rec->events.empty());
            EXPECT_EQ(result, S(c.argument));
        }
    }
}

TEST(CommandArg, CancelAndMissingArguments) {
    // An empty dialog answer, as on cancel, gives an empty result after the dialog was still asked
    // for. An index past the end, a negative index or an empty list gives an empty string with no
    // dialog.
    RecordingPlatformGuard rec;
    rec->openAnswer.clear();
    EXPECT_EQ(CommandArg({QStringLiteral("open_file(.jpg)")}, 0), "");
    EXPECT_EQ(rec->texts("open"), QStringList{"*.jpg"});
    rec->clear();
    EXPECT_EQ(CommandArg({QStringLiteral("a")}, 1), "");
    EXPECT_EQ(CommandArg({QStringLiteral("a")}, -1), "");
    EXPECT_EQ(CommandArg({}, 0), "");
    EXPECT_TRUE(rec->events.empty());
}

TEST(NoPrinter, MessageOnlyWithoutAPrinter) {
    // NoPrinter is true only when there is no default printer, and only then shows its message,
    // and only if the message is not empty.
    const struct {
        const char* printer;
        const char* message;
        bool result;
        QStringList shown;
    } cases[] = {
        {"Office", "Принтер не найден.", false, {}},
        {"", "Принтер не найден.", true, {"Принтер не найден."}},
        {"", "", true, {}},
    };
    for (const auto& c : cases) {
        RecordingPlatformGuard rec;
        rec->printerName = S(c.printer);
        EXPECT_EQ(NoPrinter(S(c.message)), c.result) << c.printer << c.message;
        EXPECT_EQ(rec->texts("message"), c.shown);
        EXPECT_EQ(DefaultPrinter(), S(c.printer));
    }
}

TEST(SystemServices, WallpaperIsRecordedAndAskedFor) {
    RecordingPlatformGuard rec;
    // The values are read back with different letter case than they were written, so the registry
    // names are matched ignoring case. The tile flag is stored as "0" or "1" and recorded as a
    // "|tile" suffix.
    SetWallpaper(QStringLiteral("/data/wallp.bmp"), false);
    EXPECT_EQ(RegistryStore::ReadString("control panel\\desktop", "wallpaper"), QString("/data/wallp.bmp"));
    EXPECT_EQ(RegistryStore::ReadString("Control Panel\\Desktop", "TileWallpaper"), QString("0"));
    SetWallpaper(QStringLiteral("/data/Sailboat.bmp"), true);
    EXPECT_EQ(RegistryStore::ReadString("Control Panel\\Desktop", "Wallpaper"),
              QString("/data/Sailboat.bmp"));
    EXPECT_EQ(RegistryStore::ReadString("Control Panel\\Desktop", "TileWallpaper"), QString("1"));
    EXPECT_EQ(rec->texts("wallpaper"), QStringList({"/data/wallp.bmp", "/data/Sailboat.bmp|tile"}));

    // The shell call is recorded as its fields joined by "|", with the empty parameter fields kept
    // in place.
    ShellOpen(QStringLiteral("/cat/help.pdf"), QString(), QStringLiteral("open"));
    EXPECT_EQ(rec->texts("shell"), QStringList{"open|/cat/help.pdf||"});
}

TEST(SystemServices, JpegOfAnImage) {
    // A null image gives no bytes. A real one gives data beginning with the JPEG start-of-image
    // marker that decodes back to the same size and close to the same colour, and lower quality
    // gives fewer bytes.
    EXPECT_TRUE(BitmapToJpeg(QImage(), 90).isEmpty());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(qRgb(200, 30, 30));
    const QByteArray best = BitmapToJpeg(image, 100);
    ASSERT_TRUE(best.startsWith("\xFF\xD8"));
    QImage back;
    ASSERT_TRUE(back.loadFromData(best, "JPG"));
    EXPECT_EQ(back.size(), image.size());
    EXPECT_NEAR(qRed(back.pixel(20, 15)), 200, 8);
    EXPECT_LT(BitmapToJpeg(image, 1).size(), best.size());
    EXPECT_FALSE(BitmapToJpeg(image, 0).isEmpty()); // out-of-range quality is clamped
}

TEST(SystemServices, BusyCursorIsOneStateNotAStack) {
    // BusyCursor keeps one on/off state rather than a count: a second true adds nothing, one false
    // restores the earlier cursor, and an extra false changes nothing.
    const QCursor* before = QGuiApplication::overrideCursor();
    BusyCursor(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    BusyCursor(true);
    BusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), before);
    BusyCursor(false);
    EXPECT_EQ(QGuiApplication::overrideCursor(), before);
}

TEST(SystemServices, DriveKindOfOrdinaryFolders) {
    // A missing folder cannot be classified and counts as fixed; no folder
    // of the test machine is a read-only CD.
    EXPECT_EQ(DriveKind(QStringLiteral("/no/such/folder/at/all")), TDriveKind::Fixed);
    QTemporaryDir dir;
    EXPECT_NE(DriveKind(dir.path()), TDriveKind::CdRom);
    EXPECT_NE(OwnDriveKind(), TDriveKind::CdRom);
}

} // namespace
