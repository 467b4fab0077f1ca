// Catalogue files no publisher meant: a declared encoding that lies, and
// nesting or sizes far beyond any catalogue.

#include "CatalogueFixture.h"
#include "CatalogueGenerator.h"
#include "archive/gPack.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/CatalogueXml.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Builds the XML declaration line for the given encoding. For "utf-8" it is 39 bytes including the
// newline, so the first byte after `<root a="` sits at offset 48.
QByteArray declared(const char* encoding) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}
} // namespace

// Each row goes through LoadXmlDocument and compares the note it fills. The document must parse in
// every case, so a wrong encoding only adds a warning. Positions are zero-based byte offsets of
// the first bad byte: 46 bytes of windows-1251 declaration, 9 of `<root a="` and 2 of "ab" give 57
// for the undefined byte.
TEST(HostileCatalogue, BytesTheDeclaredEncodingDoesNotAllowAreNotedWithTheirPlace) {
    const QByteArray cyrillic = ToCp1251("Тормоза");
    struct Row {
        const char* name;
        QByteArray bytes;
        QString note; // expected; empty: nothing to note
    } rows[] = {
        {"utf-8 declared over windows-1251 bytes", declared("utf-8") + "<root a=\"" + cyrillic + "\"/>",
         "байты, недопустимые в кодировке utf-8, начиная с позиции 48; текст может быть искажён"},
        {"no declaration over windows-1251 bytes", "<root a=\"" + cyrillic + "\"/>",
         "байты, недопустимые в кодировке utf-8, начиная с позиции 9; текст может быть искажён"},
        {"utf-8 cut in the middle of a letter",
         declared("UTF-8") + "<root a=\"" + QString("Т").toUtf8().left(1) + "x\"/>",
         "байты, недопустимые в кодировке utf-8, начиная с позиции 48; текст может быть искажён"},
        {"the byte windows-1251 leaves undefined", declared("windows-1251") + "<root a=\"ab\x98\"/>",
         "байты, недопустимые в кодировке windows-1251, начиная с позиции 57; текст может быть искажён"},
        {"an encoding nobody knows", declared("x-no-such") + "<root a=\"b\"/>",
         "неизвестная кодировка x-no-such; файл прочитан как есть"},
        {"well-formed utf-8", declared("utf-8") + "<root a=\"" + QString("Тормоза").toUtf8() + "\"/>", ""},
        {"well-formed windows-1251", declared("windows-1251") + "<root a=\"" + cyrillic + "\"/>", ""},
        {"koi8-r, every byte defined", declared("koi8-r") + "<root a=\"" + cyrillic + "\"/>", ""},
    };
    for (const Row& row : rows) {
        // Names the row in every failure, since all rows share the same expectations.
        SCOPED_TRACE(row.name);
        pugi::xml_document doc;
        QString note;
        EXPECT_TRUE(LoadXmlDocument(doc, row.bytes, &note)) << "the document is read all the same";
        EXPECT_TRUE(doc.child("root"));
        EXPECT_EQ(note, row.note);
    }
}

// Places each bad piece at every cut from 0 to 40 under two heads, and demands that the note give
// exactly the offset where the piece starts.
TEST(HostileCatalogue, TheFirstBadUtf8ByteIsFoundWhereverItLies) {
    // Letters, blanks and markup around one bad piece, swept over every
    // place within and across the blocks the check reads at once.
    const QByteArray text = QString("Крышка головки блока цилиндров, левая; Вал 16V").toUtf8();
    const struct {
        const char* name;
        QByteArray bad;
    } pieces[] = {
        {"a byte no sequence has", "\xFF"},
        {"a lone continuation byte", "\x80"},
        {"a lead without its continuation", "\xD0 "},
        {"an overlong form", "\xC0\x80"},
        {"a surrogate", "\xED\xA0\x80"},
        {"a four-byte form past the last code point", "\xF4\x90\x80\x80"},
    };
    // The second head puts the pieces past blocks of plain ASCII.
    for (const QByteArray& head : {declared("utf-8") + "<root a=\"",
                                   declared("utf-8") + "<root z=\"" + QByteArray(131, 'x') + "\" a=\""})
        for (const auto& piece : pieces) {
            SCOPED_TRACE(piece.name);
            // The offsets run through a text that mixes two-byte Cyrillic letters with ASCII, so
            // both kinds of letter boundary are reached.
            for (qsizetype at = 0; at <= 40; ++at) {
                // The cut falls between whole letters only.
                qsizetype cut = at;
                // Bytes of the form 10xxxxxx are UTF-8 continuation bytes. Stepping back over them
                // lands the cut on a lead byte, so the inserted piece is the only fault and the
                // text on both sides of it stays valid.
                while (cut > 0 && (uchar(text[cut]) & 0xC0) == 0x80)
                    --cut;
                const QByteArray bytes = head + text.left(cut) + piece.bad + text.mid(cut) + "\"/>";
                pugi::xml_document doc;
                QString note;
                LoadXmlDocument(doc, bytes, &note);
                // Uses ASSERT to stop at the first wrong offset instead of reporting every later
                // cut. The expected offset is the head's length plus the cut, which is the first
                // byte of the piece.
                ASSERT_EQ(
                    note,
                    QStringLiteral("байты, недопустимые в кодировке utf-8, начиная с позиции %1; текст может "
                                   "быть искажён")
                        .arg(head.size() + cut))
                    << "bad piece at " << cut;
            }
        }
    pugi::xml_document doc;
    QString note;
    // Fifty copies give a long, valid run that spans many blocks, and no note may come from it.
    LoadXmlDocument(doc, declared("utf-8") + "<root a=\"" + text.repeated(50) + "\"/>", &note);
    EXPECT_EQ(note, QString()) << "nothing to note in well-formed text";
}

// The result loads while the index is read. A lying encoding in the index is told once, on the
// "general" channel, prefixed with the file name as given, and the result root is still there.
// Here 57 is the 39-byte declaration plus the 18 bytes of `<root><a caption="`.
TEST(HostileCatalogue, TheMainWindowTellsALyingEncodingOnceAndShowsTheCatalogue) {
    CatalogueFixture c;
    c.folder.writeBytes("data/tree_ind.xml",
                        declared("utf-8") + "<root><a caption=\"" + ToCp1251("Тормоза") + "\"/></root>");
    TCatalogueSession s;
    s.StartResultLoad("data\\result.xml");
    s.LoadIndex("data\\tree_ind.xml");
    s.WaitForResult();
    EXPECT_EQ(
        c.rec->texts("general"),
        QStringList{"Файл data\\tree_ind.xml: байты, недопустимые в кодировке utf-8, начиная с позиции 57; "
                    "текст может быть искажён"});
    EXPECT_TRUE(s.ResultRoot());
}

// Every refused row must fail with the same size-or-depth message and leave the document empty.
// The last two rows show that a moderate depth and many shallow elements still load.
TEST(HostileCatalogue, AbsurdNestingOrUnclosedTagsAreRefusedWithinABudget) {
    struct Row {
        const char* name;
        QByteArray bytes;
        bool loads;
    } rows[] = {
        {"eight megabytes of unclosed tags", QByteArray("<a>").repeated((8 << 20) / 3), false},
        {"three million levels, closed",
         QByteArray("<a>").repeated(3000000) + QByteArray("</a>").repeated(3000000), false},
        {"half a million levels, refused at the nesting limit",
         QByteArray("<a>").repeated(500000) + QByteArray("</a>").repeated(500000), false},
        {"five thousand levels", QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000), false},
        {"a thousand levels load", QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000),
         true},
        {"many flat elements of a few levels load",
         "<r>" + QByteArray("<g><d n=\"1\"/></g>").repeated(200000) + "</r>", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pugi::xml_document doc;
        const pugi::xml_parse_result result = LoadXmlDocument(doc, row.bytes);
        EXPECT_EQ(bool(result), row.loads);
        if (!row.loads) {
            EXPECT_EQ(XmlErrorText(result),
                      "документ слишком велик или слишком глубоко вложен для каталога, он не загружен");
            EXPECT_FALSE(doc.first_child()) << "nothing half-read is kept";
        }
    }
    // A later, ordinary document is not limited by the refused one.
    pugi::xml_document doc;
    // Shows that an earlier refusal leaves no limit behind for the next parse.
    EXPECT_TRUE(LoadXmlDocument(doc, "<root><g a=\"1\"/></root>"));
}

namespace {
// Lowers the fixed allowance of every parse budget for one test.
struct LoweredAllowance {
    // Keeps the allowance that SetXmlBudgetAllowance returned, so the destructor can restore it
    // when the scope ends, even when an assertion leaves the test early.
    size_t old;
    explicit LoweredAllowance(size_t bytes) : old(SetXmlBudgetAllowance(bytes)) {}
    ~LoweredAllowance() { SetXmlBudgetAllowance(old); }
};
} // namespace

// With the allowance lowered, a direct job must stop with status_out_of_memory and leave the
// document empty. The session must then report one general message, have no result root or group,
// and still keep its separately read index.
TEST(HostileCatalogue, ACatalogueOverItsBudgetIsRefusedWithinItAndNeverKept) {
    CatalogueFixture c;
    // Empty elements in one group: sixteen times the file in nodes, so the
    // parse reaches its budget long before its end.
    c.folder.writeBytes("data/result.xml",
                        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><g1 name=\"x\">"
                        "<details>" +
                            QByteArray("<d/>").repeated(50000) + "</details></g1></root>\n");
    // Lowered to 64 KiB so that the memory budget, not the nesting limit, decides. The old
    // allowance comes back when the test ends.
    const LoweredAllowance lowered(64 << 10);
    {
        pugi::xml_document doc;
        TXmlLoadJob job(doc, "data\\result.xml", TCp1251Texts::AsRead);
        EXPECT_EQ(job.Wait().status, pugi::status_out_of_memory);
        // Bytes() is what the parse took. Staying within XmlMemoryBudget of FileBytes() shows that
        // it stopped at the budget rather than after using more.
        EXPECT_LE(job.Bytes(), XmlMemoryBudget(job.FileBytes())) << "refused before the memory is spent";
        EXPECT_FALSE(doc.first_child()) << "nothing half-read is kept";
    }
    TCatalogueSession s;
    s.StartResultLoad("data\\result.xml");
    s.LoadIndex("data\\tree_ind.xml");
    s.WaitForResult();
    // A refused parse must not be kept as a partial catalogue, so neither the root nor the group
    // g1 is reachable.
    EXPECT_FALSE(s.ResultRoot()) << "a refused catalogue is not the catalogue";
    EXPECT_FALSE(s.GroupByKey("g1"));
    const QStringList told = c.rec->texts("general");
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("документ слишком велик")) << told[0].toStdString();
    EXPECT_TRUE(s.IndexNodes().size() > 0) << "the index is read all the same";
}

// Generates 400 groups of 21 parts in each encoding and loads them with the allowance at zero, so
// only the budget derived from the file size applies.
TEST(HostileCatalogue, GeneratedCataloguesLoadWithinTheBudgetWithoutItsAllowance) {
    // The budget is a multiple of the file: real catalogues, of both
    // encodings, must fit it without the fixed allowance small files get.
    for (const bool cp1251 : {false, true}) {
        SCOPED_TRACE(cp1251 ? "windows-1251" : "UTF-8");
        QTemporaryDir dir;
        TCatalogueParams params;
        params.Groups = 400;
        params.PartsPerGroup = 21;
        params.Pictures = 1;
        params.PictureWidth = 40;
        params.PictureHeight = 30;
        params.Cp1251 = cp1251;
        ASSERT_TRUE(WriteLargeCatalogue(dir.path(), params));
        // Set after the catalogue is written, so only the parse is held to the zero allowance.
        const LoweredAllowance lowered(0);
        // As the session reads it: windows-1251 kept as read.
        pugi::xml_document doc;
        const TArchive none;
        TXmlLoadJob job(none, doc, dir.path() + "/data/result.xml", TCp1251Texts::AsRead);
        ASSERT_TRUE(job.Wait()) << XmlErrorText(job.Wait()).toStdString();
        // Counting the root's direct children checks that all 400 groups arrived, not merely that
        // the parse reported success.
        EXPECT_EQ(doc.child("root").select_nodes("*").size(), 400u);
        EXPECT_LE(job.Bytes(), XmlMemoryBudget(job.FileBytes()));
    }
}
