// The catalogue linter: a small clean catalogue lints clean, and each planted
// fault, one per kind of finding, gives exactly its own finding.

#include "lint/CatalogueLint.h"
#include "lint/DataLint.h"
#include "lint/DescriptionLint.h"

#include "archive/gPack.h"

#include "catalogue/CatalogueModel.h"
#include "platform/Errors.h"
#include "support/TestSupport.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

const char* MainText = "[main]\n"
                       "type=form\n"
                       "caption=Тест\n"
                       "[panel1]\n"
                       "type=panel\n"
                       "align=client\n"
                       "[but_find]\n"
                       "type=button\n"
                       "master=panel1\n"
                       "caption=Найти\n"
                       "action=nil//show_find\n";

// A second description that no case plants into; it only has to lint clean next to the main one.
const char* WorkText = "[work]\ntype=form\n[list]\ntype=list_view\nalign=client\n";

// Group g1 points at data\p.jpg, has two details with callout areas (the second has two rectangles
// joined by '*') and links to g2. g2 has one detail and no picture or areas.
const char* ResultText =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<root>\n"
    "<g1 name=\"Группа\" ind=\"1\" jpg=\"data\\p.jpg\">\n"
    "<details>\n"
    "<d npos=\"1\" ndet=\"A\" area=\"10;10;20;20\">Болт</d>\n"
    "<d npos=\"2\" ndet=\"B\" area=\"30;30;40;40*50;50;60;60\">Гайка</d>\n"
    "</details>\n"
    "<link><g2 area=\"70;70;80;80\"/></link>\n"
    "</g1>\n"
    "<g2 name=\"Вторая\" ind=\"2\"><details><d npos=\"1\" ndet=\"C\">Шайба</d></details></g2>\n"
    "</root>\n";

// One index section whose item names group g1 by its key.
const char* IndexText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                        "<root>\n"
                        "<s caption=\"Раздел\">\n"
                        "<i caption=\"Группа\" ind=\"g1\"/>\n"
                        "</s>\n"
                        "</root>\n";

// The clean catalogue in a temporary folder.
void writeCatalogue(const TempAppFolder& dir) {
    // Descriptions go through writeText and so are stored as cp1251, while the XML texts are
    // written unconverted under their utf-8 declaration.
    dir.writeText("struct_main.txt", MainText);
    dir.writeText("struct_work.txt", WorkText);
    dir.writeBytes("data/result.xml", ResultText);
    dir.writeBytes("data/tree_ind.xml", IndexText);
    dir.writeText("data/caption_det.txt", "Поз&&Запас&&Номер&&Вариант&&Кол&&Название\n");
    // Every area in ResultText lies inside this 100x100 picture, and the 'area outside the
    // picture' case crosses its width.
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.save(dir.path() + "data/p.jpg");
}

// EXPECT rather than ASSERT, so a failed run is reported while the caller's comparison still runs
// on whatever texts come back.
QStringList lint(const QString& path) {
    TFindings findings;
    QString error;
    EXPECT_TRUE(LintCatalogue(path, findings, &error)) << error.toStdString();
    QStringList texts;
    for (const TFinding& f : findings)
        texts << FindingText(f);
    return texts;
}

// Each case is a small edit of a clean text. The contains check makes a from text that no longer
// occurs fail visibly, instead of silently leaving the clean text, which would only show as a
// missing finding.
QString replaced(const char* text, const char* from, const char* to) {
    QString t = QString::fromUtf8(text);
    EXPECT_TRUE(t.contains(QString::fromUtf8(from))) << from;
    return t.replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

// text is a QString because several cases build it at run time by appending to or editing the
// clean texts.
struct Case {
    const char* name;
    const char* file;     // the file planted
    QString text;         // its new text
    const char* expected; // "FILE:LINE: start of message"
};

// This is the baseline for the per-fault test: any finding here would also appear in every planted
// case and break its count of one.
TEST(CatalogueLint, TheCleanCatalogueHasNoFindings) {
    TempAppFolder dir;
    writeCatalogue(dir);
    EXPECT_EQ(lint(dir.path()), QStringList());
}

// Sections appended to the main description: count more objects after
// the three it has, each its own (a chain when chained).
QString moreSections(int count, bool chained) {
    QString text = QString::fromUtf8(MainText);
    for (int i = 0; i < count; ++i) {
        text += "[p" + QString::number(i) + "]\ntype=" + (chained ? "panel" : "none") + "\n";
        if (chained && i > 0) text += "master=p" + QString::number(i - 1) + "\n";
    }
    return text;
}

// Each case rewrites one file of a fresh clean catalogue, so the single expected finding can only
// come from that edit.
TEST(CatalogueLint, EachPlantedFaultGivesExactlyItsFinding) {
    const QString main = QString::fromUtf8(MainText);
    const Case cases[] = {
        {"unknown type", "struct_main.txt", replaced(MainText, "type=button", "type=buton"),
         "struct_main.txt:8: неизвестный тип buton"},
        {"key the type does not have", "struct_main.txt", main + "captoin=x\n",
         "struct_main.txt:12: у типа button нет ключа captoin"},
        {"integer", "struct_main.txt", main + "top=1O\n", "struct_main.txt:12: top=1O: не целое"},
        {"colour", "struct_main.txt", replaced(MainText, "caption=Тест", "color=#GG0000"),
         "struct_main.txt:3: color=#GG0000: не цвет"},
        {"font", "struct_main.txt", main + "font=Arial*big\n",
         "struct_main.txt:12: font=Arial*big: размер шрифта"},
        {"boolean", "struct_main.txt", main + "visible=yes\n",
         "struct_main.txt:12: visible=yes: не true/false/1/0"},
        {"anchor", "struct_main.txt", main + "anchor=1 2 3\n",
         "struct_main.txt:12: anchor=1 2 3: привязке нужны"},
        {"missing master", "struct_main.txt", replaced(MainText, "master=panel1", "master=panel2"),
         "struct_main.txt:7: объект but_find не будет создан: владельца panel2 нет"},
        {"master listed after its child", "struct_main.txt",
         "[main]\ntype=form\n[b]\ntype=button\nmaster=p\n[p]\ntype=panel\n",
         "struct_main.txt:5: владелец p описан ниже"},
        {"linked object listed after", "struct_main.txt",
         "[main]\ntype=form\n[t]\ntype=tree\nbut_next=sb\n[sb]\ntype=sp_button\n",
         "struct_main.txt:5: but_next: объект sb создаётся позже"},
        {"verb no window knows", "struct_main.txt", replaced(MainText, "nil//show_find", "shw_find"),
         "struct_main.txt:11: команду shw_find не знает ни одно окно"},
        {"commands after a catalogue verb", "struct_main.txt",
         replaced(MainText, "nil//show_find", "show_find//go_main"),
         "struct_main.txt:11: команды после show_find не выполняются"},
        {"object a verb names is missing", "struct_main.txt",
         main + "[b2]\ntype=button\naction=click_but*nobutton\n",
         "struct_main.txt:14: click_but: в окне нет объекта nobutton"},
        {"object a verb names has another type", "struct_main.txt",
         replaced(MainText, "nil//show_find", "panel_show_or_hide*but_find"),
         "struct_main.txt:11: panel_show_or_hide: but_find не panel, а button"},
        {"hot key", "struct_main.txt", main + "[keys]\ntype=hot_key\nk1=Ctrl+Foo*show_find\n",
         "struct_main.txt:14: сочетание клавиш Ctrl+Foo не распознано"},
        {"hot key bound twice", "struct_main.txt",
         main + "[keys]\ntype=hot_key\nk1=Ctrl+F*show_find\n[keys2]\ntype=hot_key\nk2=ctrl+f*show_find\n",
         "struct_main.txt:17: сочетание клавиш ctrl+f уже назначено в строке 14"},
        {"more sections than are built", "struct_main.txt", moreSections(1001, false),
         "struct_main.txt:2006: в файле 1004 разделов, больше предела 1000"},
        {"nested deeper than is built", "struct_main.txt", moreSections(65, true),
         "struct_main.txt:203: объект p64 вложен глубже 64 уровней"},
        {"file found nowhere", "struct_main.txt", main + "[t]\ntype=tree\nload=data\\missing.txt\n",
         "struct_main.txt:14: файл data\\missing.txt не найден"},
        {"group without details", "data/result.xml",
         replaced(ResultText, "<details><d npos=\"1\" ndet=\"C\">Шайба</d></details>", ""),
         "data/result.xml:10: группа g2 без деталей"},
        {"malformed area", "data/result.xml", replaced(ResultText, "10;10;20;20", "10;10;x;20"),
         "data/result.xml:5: область 10;10;x;20 не читается"},
        {"area outside the picture", "data/result.xml", replaced(ResultText, "10;10;20;20", "10;10;200;20"),
         "data/result.xml:5: область 10;10;200;20 выходит за рисунок 100x100"},
        {"two parts share a callout", "data/result.xml", replaced(ResultText, "30;30;40;40", "10;10;20;20"),
         "data/result.xml:6: позиция 2 занимает ту же выноску"},
        {"link naming no group", "data/result.xml", replaced(ResultText, "<g2 area", "<g3 area"),
         "data/result.xml:8: ссылка на группу g3, которой нет"},
        {"index key naming no group", "data/tree_ind.xml", replaced(IndexText, "ind=\"g1\"", "ind=\"g9\""),
         "data/tree_ind.xml:4: ключ g9 не называет"},
        {"duplicate group key", "data/result.xml",
         replaced(ResultText, "</root>",
                  "<g1 name=\"Копия\"><details><d npos=\"1\">x</d></details></g1>\n</root>"),
         "data/result.xml:11: ключ группы g1 повторён"},
        {"missing picture", "data/result.xml", replaced(ResultText, "data\\p.jpg", "data\\q.jpg"),
         "data/result.xml:3: группа g1: нет рисунка data\\q.jpg"},
        {"missing page", "data/result.xml",
         replaced(ResultText, "ind=\"2\"", "ind=\"2\" html=\"data\\g2.htm\""),
         "data/result.xml:10: группа g2: нет страницы data\\g2.htm"},
        {"two-byte encoding declared over single bytes", "data/tree_ind.xml",
         replaced(IndexText, "utf-8", "UTF-16"),
         "data/tree_ind.xml:1: объявлена кодировка utf-16, а текст записан однобайтовыми"},
        {"encoding declared but not used", "data/tree_ind.xml", replaced(IndexText, "utf-8", "windows-1251"),
         "data/tree_ind.xml:1: объявлена кодировка windows-1251, а текст записан в UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempAppFolder dir;
        writeCatalogue(dir);
        const QString file = QString::fromUtf8(c.file);
        // Descriptions are written as cp1251, like the clean ones, and XML files as UTF-8. The
        // encoding checks therefore stay quiet except in the two cases that change the
        // declaration.
        if (file.endsWith(".txt"))
            dir.writeText(file, c.text);
        else
            dir.writeBytes(file, c.text.toUtf8());
        const QStringList found = lint(dir.path());
        // ASSERT means found[0] is only read when exactly one finding exists; on failure the join
        // lists them all.
        ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
        // A prefix match lets the tail of a message change without touching the table.
        EXPECT_TRUE(found[0].startsWith(QString::fromUtf8(c.expected))) << found[0].toStdString();
    }
}

TEST(CatalogueLint, APictureTheProgramCannotReadIsAFinding) {
    TempAppFolder dir;
    writeCatalogue(dir);
    QImage picture(100, 100, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The name stays but the format does not, so the finding is about reading the picture as JPEG
    // rather than about a missing file.
    picture.save(dir.path() + "data/p.jpg", "PNG"); // a PNG under a JPEG's name
    EXPECT_EQ(lint(dir.path()),
              QStringList{"data/result.xml:3: группа g1: рисунок data\\p.jpg не читается как JPEG"});
}

TEST(CatalogueLint, NamesThatDifferOnlyInLetterCaseAreFoundBeforePacking) {
    TempAppFolder dir;
    writeCatalogue(dir);
    // Two names that differ only in letter case; the finding is reported against the lower-case
    // one and cites the other.
    dir.writeBytes("data/FAQ.html", "1");
    dir.writeBytes("data/faq.html", "2");
    const QStringList found = lint(dir.path());
    ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
    EXPECT_TRUE(found[0].startsWith("data/faq.html: имя отличается от data/FAQ.html только регистром"))
        << found[0].toStdString();
}

// A chain of objects far deeper than the runtime builds: the linter neither
// recurses as deep as the input nor takes time growing faster than it.
TEST(CatalogueLint, AChainOfSeventyThousandMastersIsLintedWithoutDeepRecursion) {
    TempAppFolder dir;
    writeCatalogue(dir);
    // Only the first sections are built; the chain is cut there as well.
    QString text = "[main]\ntype=form\n";
    // 70000 chained panels run far past both the 1000-section limit and the 64-level limit.
    for (int i = 0; i < 70000; ++i)
        text += "[p" + QString::number(i) + "]\ntype=panel\n" +
                (i ? "master=p" + QString::number(i - 1) + "\n" : "");
    TFindings findings;
    // The text goes straight to LintDescription, so no 70000-section file is written or read.
    LintDescription("struct_main.txt", text, TArchive(dir.path()), findings);
    ASSERT_FALSE(findings.empty());
    // The section-count finding comes first; the depth finding may be anywhere after it.
    EXPECT_TRUE(findings[0].message.contains("больше предела")) << findings[0].message.toStdString();
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [](const TFinding& f) {
        return f.message.contains("вложен глубже 64 уровней");
    }));
}

TEST(CatalogueLint, ItCannotRunWithoutACatalogue) {
    TempAppFolder dir;
    dir.writeText("readme.txt", "nothing");
    dir.writeBytes("broken.dat", "not an archive at all");
    TFindings findings;
    QString error;
    // A folder with files but no catalogue, a file that is not an archive, and a path that does
    // not exist all make LintCatalogue return false. Only the first error text is checked.
    EXPECT_FALSE(LintCatalogue(dir.path(), findings, &error));
    EXPECT_TRUE(error.contains("нет каталога"));
    EXPECT_FALSE(LintCatalogue(dir.path() + "broken.dat", findings, &error));
    EXPECT_FALSE(LintCatalogue(dir.path() + "nowhere", findings, &error));
}

TEST(CatalogueLint, AWindows1251FileReadAsItIsDeclaredIsClean) {
    TFindings findings;
    LintXmlEncoding("a.xml", ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root a=\"Болт\"/>"),
                    findings);
    EXPECT_TRUE(findings.empty());
    // findings is not cleared between calls, so a size of one also proves the first call added
    // nothing. With no declaration, the same cp1251 bytes give one finding naming UTF-8.
    LintXmlEncoding("b.xml", ToCp1251("<?xml version=\"1.0\"?><root a=\"Болт\"/>"), findings);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_TRUE(findings[0].message.contains("UTF-8"));
}

// The fast reading of area values gives what the catalogue's parser gives,
// or leaves the value to it.
TEST(CatalogueLint, FastAreasAgreeWithTheCataloguesParser) {
    // Hand-picked edge cases: separators at the ends, signs, spaces, too few fields, an empty
    // field, a huge number, a '$' prefix and the empty string.
    QStringList values = {"1;2;3;4",   "1;2;3;4*5;6;7;8",
                          "*1;2;3;4*", "1;2;3;4;junk*5;6;7;8",
                          "-1;2;3;4",  "1;2;3",
                          "1;;3;4",    " 1;2;3;4",
                          "1;2;3;4 ",  "1;2;3;4x",
                          "+1;2;3;4",  "1234567890;2;3;4",
                          "$1F;2;3;4", ""};
    // A fixed seed keeps the 3000 random strings the same on every run, so a failure reproduces.
    QRandomGenerator random(13);
    // sizeof counts the terminating zero, so bounded(sizeof - 1) picks only among the 15 visible
    // characters; bounded(1, 20) gives lengths 1 to 19.
    const char alphabet[] = "0123456789;*- x";
    for (int i = 0; i < 3000; ++i) {
        QString v;
        for (int n = random.bounded(1, 20); n > 0; --n)
            v += alphabet[random.bounded(int(sizeof alphabet) - 1)];
        values << v;
    }
    for (const QString& v : values) {
        const QByteArray bytes = v.toUtf8();
        std::vector<THotRect> fast, slow;
        bool slowOk = true;
        try {
            // The catalogue's parser reports a value it cannot read by throwing EConvertError.
            ParseAreaRects(bytes.constData(), 0, slow);
        } catch (const EConvertError&) {
            slowOk = false;
        }
        // When FastAreaRects returns false it declines the value and leaves it to the parser, and
        // nothing is checked. When it returns true, the parser must also succeed and give the same
        // rectangles.
        if (FastAreaRects(bytes.constData(), fast)) {
            EXPECT_TRUE(slowOk) << bytes.constData();
            EXPECT_EQ(fast, slow) << bytes.constData();
        }
    }
}

} // namespace
