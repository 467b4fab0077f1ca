// The bar diagram: bar layout arithmetic, loading name=value lines, the
// growing maximum, bar heights, number formats and a missing data file.

#include "SkinControl/skDiagram.h"
#include "SkinControl/uPoloska.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QLocale>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

using Edges = TPoloska::Edges;

// Sets the default locale for the life of the object.
struct LocaleGuard {
    // Sets the default locale for the duration of the guard. The destructor then resets it to the
    // C locale, not to whatever locale was the default before.
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

// Renders each bar as Caption=number, with the value formatted by FormatNumber, so whole tables
// can be compared as lists of strings.
QStringList values(const TskDiagram& d) {
    QStringList out;
    for (const TPoloska* bar : d.Bars())
        out << bar->Caption + "=" + TPoloska::FormatNumber(bar->Value());
    return out;
}

} // namespace

// The layout rules, traced from the rows. Scale is (width-2*margin)/maximum, or 0 when the maximum
// is 0. For example, (300-4)/100 = 2.96. The bar's right edge is value*scale rounded half to even:
// 50*2.96 gives 148, 2.5*1 gives 2 and 3.5*1 gives 4. Its bottom is height-separator-margin, so
// 20-2-2 = 16. The text starts at margin+5 and ends at width-2*margin. The separator spans the
// whole width over its last rows: 18 to 20.
TEST(Poloska, LayoutTable) {
    struct Row {
        const char* name;
        int width, height, margin, separator;
        double maximum, value;
        Edges bar, text, sep;
        double scale;
    } rows[] = {
        {"value at the maximum ends at w-2m",
         300,
         20,
         2,
         2,
         100,
         100,
         {2, 2, 296, 16},
         {7, 2, 296, 16},
         {0, 18, 300, 20},
         2.96},
        {"half the maximum",
         300,
         20,
         2,
         2,
         100,
         50,
         {2, 2, 148, 16},
         {7, 2, 296, 16},
         {0, 18, 300, 20},
         2.96},
        {"maximum 0 gives scale 0",
         300,
         20,
         2,
         2,
         0,
         50,
         {2, 2, 0, 16},
         {7, 2, 296, 16},
         {0, 18, 300, 20},
         0},
        {"half rounds to even (down)",
         12,
         20,
         1,
         2,
         10,
         2.5,
         {1, 1, 2, 17},
         {6, 1, 10, 17},
         {0, 18, 12, 20},
         1},
        {"half rounds to even (up)",
         12,
         20,
         1,
         2,
         10,
         3.5,
         {1, 1, 4, 17},
         {6, 1, 10, 17},
         {0, 18, 12, 20},
         1},
        {"wide margin and separator",
         100,
         30,
         5,
         4,
         10,
         10,
         {5, 5, 90, 21},
         {10, 5, 90, 21},
         {0, 26, 100, 30},
         9},
        {"negative value ends left of the bar",
         300,
         20,
         2,
         2,
         100,
         -10,
         {2, 2, -30, 16},
         {7, 2, 296, 16},
         {0, 18, 300, 20},
         2.96},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The bar has no parent widget. Layout is called directly, so no widget geometry is
        // involved.
        TPoloska bar(nullptr);
        bar.Margin = r.margin;
        bar.SeparatorHeight = r.separator;
        bar.Maximum = r.maximum;
        bar.SetValue(r.value);
        bar.Layout(r.width, r.height);
        EXPECT_DOUBLE_EQ(bar.Scale, r.scale);
        EXPECT_EQ(bar.BarRect, r.bar);
        EXPECT_EQ(bar.TextRect, r.text);
        EXPECT_EQ(bar.SeparatorRect, r.sep);
    }
}

TEST(Poloska, PaintsBackgroundBarAndSeparator) {
    struct Row {
        // Colours as probed: the background is grey 0x808080, the separator silver 0xC0C0C0, the
        // filled part red. The first column, x=0, lies in the margin.
        const char* name;
        double value;
        bool filled;
    } rows[] = {{"a value fills its bar", 50, true},
                {"zero fills nothing", 0, false},
                {"negative fills nothing", -5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TPoloska bar(nullptr);
        bar.Caption.clear();
        // A 300x20 bar. The filled pixels end at x=147 with grey at 148, the same right edge 148
        // that the layout table gives for a value of 50 against a maximum of 100.
        bar.resize(300, 20);
        bar.SetValue(r.value);
        bar.Refresh();
        const QImage img = bar.grab().toImage();
        EXPECT_EQ(img.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));    // margin: background
        EXPECT_EQ(img.pixelColor(100, 19), QColor(0xC0, 0xC0, 0xC0)); // separator
        EXPECT_EQ(img.pixelColor(200, 10), QColor(0x80, 0x80, 0x80)); // past the bar
        EXPECT_EQ(img.pixelColor(3, 3), r.filled ? QColor(0xFF, 0, 0) : QColor(0x80, 0x80, 0x80));
        if (r.filled) {
            EXPECT_EQ(img.pixelColor(147, 15), QColor(0xFF, 0, 0)); // last pixel of the bar
            EXPECT_EQ(img.pixelColor(148, 15), QColor(0x80, 0x80, 0x80));
        }
    }
}

// A line is split at its first '=' into a name and a number. Text that is not a finite number
// counts as 0, so "A=B=3" gives A=0. The maximum is the largest value, but never below 0. A
// repeated name takes the value of its first line.
TEST(Diagram, LoadValueLinesTable) {
    struct Row {
        const char* name;
        QStringList lines;
        QStringList bars;
        double maximum;
    } rows[] = {
        {"two bars, largest is the maximum", {"Engine=50", "Brakes=100"}, {"Engine=50", "Brakes=100"}, 100},
        {"not a number counts as 0", {"Lights=abc", "Oil=3"}, {"Lights=0", "Oil=3"}, 3},
        {"repeated name takes the first value", {"A=10", "B=5", "A=20"}, {"A=10", "B=5", "A=10"}, 10},
        {"all zero or negative keep maximum 0", {"A=0", "B=-4"}, {"A=0", "B=-4"}, 0},
        {"value after the first =", {"A=B=3", "x = 2 "}, {"A=0", "x =2"}, 2},
        {"a line without = is a name with value 0", {"Lonely", "A=1"}, {"Lonely=0", "A=1"}, 1},
        {"blanks around the number are allowed", {"A= 7 "}, {"A=7"}, 7},
        {"infinity and nan are not numbers", {"A=inf", "B=nan", "C=1e999"}, {"A=0", "B=0", "C=0"}, 0},
        {"no lines", {}, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TskDiagram d(nullptr);
        d.resize(300, 100);
        d.LoadValueLines(r.lines);
        EXPECT_EQ(values(d), r.bars);
        EXPECT_DOUBLE_EQ(d.Maximum(), r.maximum);
        for (const TPoloska* bar : d.Bars())
            EXPECT_DOUBLE_EQ(bar->Maximum, r.maximum);
        // Each loaded bar is 20 pixels high. The diagram's height becomes the number of bars times
        // 20, and 0 bars gives height 0.
        EXPECT_EQ(d.height(), int(r.bars.size()) * 20);
    }
}

// Bars take the diagram's full width and stack downward in 20-pixel rows: row i starts at y =
// i*20.
TEST(Diagram, BarsStackAcrossTheWidthAndLayOutTheirValues) {
    TskDiagram d(nullptr);
    d.resize(300, 10);
    d.LoadValueLines({"Engine=50", "Brakes=100"});
    ASSERT_EQ(d.Bars().size(), 2);
    EXPECT_EQ(d.Bars()[0]->geometry(), QRect(0, 0, 300, 20));
    EXPECT_EQ(d.Bars()[1]->geometry(), QRect(0, 20, 300, 20));
    EXPECT_EQ(d.Bars()[0]->BarRect, (Edges{2, 2, 148, 16}));
    EXPECT_EQ(d.Bars()[1]->BarRect, (Edges{2, 2, 296, 16}));
    // A later load replaces every bar and starts the maximum afresh.
    d.LoadValueLines({"X=4"});
    ASSERT_EQ(d.Bars().size(), 1);
    EXPECT_DOUBLE_EQ(d.Maximum(), 4);
    EXPECT_EQ(d.Bars()[0]->Caption, "X");
}

TEST(Diagram, PaintsEveryBarInPlaceAndAfterAHeightChange) {
    TskDiagram d(nullptr);
    d.resize(300, 10);
    d.LoadValueLines({"Engine=50", "Brakes=100"});
    const QColor grey(0x80, 0x80, 0x80), red(0xFF, 0, 0), silver(0xC0, 0xC0, 0xC0);
    struct Probe {
        int x, y;
        QColor colour;
    };
    auto expectPixels = [&](std::initializer_list<Probe> probes) {
        const QImage img = d.grab().toImage();
        for (const Probe& p : probes) {
            SCOPED_TRACE(QString("%1,%2").arg(p.x).arg(p.y).toStdString());
            EXPECT_EQ(img.pixelColor(p.x, p.y), p.colour);
        }
    };
    {
        // With 20-pixel rows, bar 1 starts at y=20. Its fill therefore shows at y=23 up to x=295,
        // and its separator at y=39.
        SCOPED_TRACE("20-pixel bars");
        expectPixels({{3, 3, red},
                      {147, 15, red},
                      {148, 15, grey},
                      {100, 19, silver},
                      {295, 23, red},
                      {296, 23, grey},
                      {100, 39, silver}});
    }
    {
        SCOPED_TRACE("30-pixel bars, laid out again");
        // With 30-pixel rows, the fill ends at local y 30-2-2 = 26. The separator covers 28 and
        // 29. Bar 1 starts at y=30, so y=55 is fill, y=56 is grey and y=58 is separator.
        d.SetBarHeight(30);
        d.FitHeight();
        expectPixels({{147, 25, red},
                      {100, 28, silver},
                      {295, 33, red},
                      {100, 55, red},
                      {100, 56, grey},
                      {100, 58, silver}});
    }
}

// SetMax only raises the maximum: 50 and 80 leave it at 100 and 200. Clear resets it to 0 and
// removes every bar.
TEST(Diagram, MaximumOnlyGrowsAndBarsTakeItAtTheirNextLayout) {
    TskDiagram d(nullptr);
    d.resize(300, 10);
    d.LoadValueLines({"A=100", "B=50"});
    d.SetMax(50);
    EXPECT_DOUBLE_EQ(d.Maximum(), 100);
    d.SetMax(200);
    EXPECT_DOUBLE_EQ(d.Maximum(), 200);
    // The bars take the new maximum only when laid out again. Before Refresh, A still ends at
    // 100*2.96 = 296. After it, A ends at 100*(296/200) = 148.
    EXPECT_EQ(d.Bars()[0]->BarRect.right, 296); // not laid out yet
    d.Bars()[0]->Refresh();
    EXPECT_EQ(d.Bars()[0]->BarRect.right, 148);
    d.SetMax(80);
    EXPECT_DOUBLE_EQ(d.Maximum(), 200);
    d.Clear();
    EXPECT_DOUBLE_EQ(d.Maximum(), 0);
    EXPECT_TRUE(d.Bars().isEmpty());
}

// A height set before loading is stored but not given to the new bars. The bars stay 20 high, so
// the fifth starts at y=80. The diagram, however, is sized 5*30 = 150.
TEST(Diagram, BarHeightBeforeAndAfterLoading) {
    {
        SCOPED_TRACE("height set before the load: bars 20 high, the diagram sized by the stored height");
        TskDiagram d(nullptr);
        d.SetBarHeight(30);
        d.LoadValueLines({"A=1", "B=2", "C=3", "D=4", "E=5"});
        EXPECT_EQ(d.height(), 150);
        EXPECT_EQ(d.Bars()[4]->geometry(), QRect(0, 80, d.width(), 20));
    }
    {
        SCOPED_TRACE("height set after the load: every bar takes it");
        TskDiagram d(nullptr);
        d.LoadValueLines({"A=1", "B=2", "C=3"});
        EXPECT_EQ(d.height(), 60);
        // Set after loading, the height goes to every bar at once: the third starts at 2*25 = 50.
        // FitHeight then sizes the diagram to 3*25 = 75.
        d.SetBarHeight(25);
        EXPECT_EQ(d.Bars()[2]->geometry(), QRect(0, 50, d.width(), 25));
        d.FitHeight();
        EXPECT_EQ(d.height(), 75);
    }
}

// ValueOf reads only the default locale's decimal separator. The other separator makes the text no
// number, which gives 0. FormatNumber prints the value back with that same separator.
TEST(Diagram, NumbersFollowTheLocaleDecimalSeparator) {
    struct Row {
        const char* locale;
        const char* text;
        double value;
        const char* shown;
    } rows[] = {
        {"ru_RU", "12,5", 12.5, "12,5"}, {"ru_RU", "12.5", 0, "0"},
        {"en_US", "12.5", 12.5, "12.5"}, {"en_US", "12,5", 0, "0"},
        {"en_US", "1e3", 1000, "1000"},  {"en_US", "-0.25", -0.25, "-0.25"},
        {"en_US", "0.1", 0.1, "0.1"},    {"en_US", "1234567.125", 1234567.125, "1234567.125"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.locale) + " " + r.text);
        // The guard sets the row's locale and restores the C locale at the end of each iteration.
        LocaleGuard guard{QLocale(r.locale)};
        EXPECT_DOUBLE_EQ(TskDiagram::ValueOf(r.text), r.value);
        EXPECT_EQ(TPoloska::FormatNumber(TskDiagram::ValueOf(r.text)), r.shown);
    }
    EXPECT_EQ(TPoloska::FormatNumber(0.1 + 0.2), "0.3"); // at most 15 significant digits
}

TEST(Diagram, FileFromDiskAndAMissingFile) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    folder.writeText("data/values.txt", "Двигатель=50\r\nТормоза=100\r\n");
    TskDiagram d(nullptr);
    // The file is written with a forward-slash path but loaded through a backslash path. The
    // Cyrillic names must come back unchanged.
    EXPECT_TRUE(d.LoadValueFile("data\\values.txt"));
    EXPECT_EQ(values(d), (QStringList{"Двигатель=50", "Тормоза=100"}));
    // A missing file is reported and leaves the bars as they were.
    EXPECT_FALSE(d.LoadValueFile("data\\none.txt"));
    EXPECT_EQ(rec->texts("general"), QStringList{"Не удается открыть файл \"data\\none.txt\""});
    EXPECT_EQ(d.Bars().size(), 2);
    // The packed loader also fails on the missing file and leaves both bars in place.
    EXPECT_FALSE(d.LoadPackedValueFile("data\\none.txt"));
    EXPECT_EQ(d.Bars().size(), 2);
}

TEST(Diagram, ValuesReadAsTheNumberConversionReadsThem) {
    // Plain decimals are read without the general conversion: every form,
    // sign and length must give the very same double.
    LocaleGuard guard{QLocale("en_US")};
    // The fixed seed 5 makes the 20000 texts the same on every run.
    std::mt19937 random(5);
    const QString pieces[] = {"0", "1", "5", "9", ".", "-", "+", "e", " ", ","};
    for (int i = 0; i < 20000; ++i) {
        QString text;
        // Each text is 1 to 19 characters long. The first two characters are drawn from all ten
        // pieces, including signs, 'e', blanks and commas. Every later character is drawn from
        // only the first five: "0", "1", "5", "9" and ".".
        const int length = 1 + int(random() % 19);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % (k < 2 ? 10 : 5)];
        bool ok = false;
        double expected = text.toDouble(&ok);
        if (!ok || !std::isfinite(expected)) expected = 0;
        const double got = TskDiagram::ValueOf(text);
        // The results are compared byte by byte, so even -0.0 against 0.0, or a difference in the
        // last bit, counts as a mismatch.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text.toStdString();
    }
}
