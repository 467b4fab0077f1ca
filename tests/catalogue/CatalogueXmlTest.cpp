// Catalogue XML in both encodings, read through the loaders into pugixml,
// and the main window's catalogue parsed while it starts.

#include "catalogue/CatalogueXml.h"
#include "CatalogueFixture.h"
#include "archive/gPack.h"
#include "catalogue/uMain.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

QByteArray encoded(const char* encoding, const QString& text) {
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder(text);
}

} // namespace

TEST(CatalogueXml, EveryDeclaredEncodingGivesTheSameText) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    const QString body = "<root><g1 name=\"Тормоза\"/></root>";
    const auto declared = [&body](const char* encoding, const char* spelling) {
        return encoded(encoding, QString("<?xml version=\"1.0\" encoding=%1?>").arg(spelling) + body);
    };
    struct Row {
        const char* name;
        QByteArray bytes;
    } rows[] = {
        {"cp1251 declared", ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + body)},
        {"cp1251 in capitals", ToCp1251("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>" + body)},
        {"cp1251, single quotes and blanks", declared("windows-1251", "  'cp1251' ")},
        {"blank lines before the declaration", "\r\n\r\n" + declared("windows-1251", "\"windows-1251\"")},
        {"utf-8 declared", ("<?xml version=\"1.0\" encoding=\"utf-8\"?>" + body).toUtf8()},
        {"utf-8 with a byte-order mark", "\xEF\xBB\xBF" + body.toUtf8()},
        {"utf-8 without declaration", body.toUtf8()},
        {"koi8-r", declared("KOI8-R", "\"KOI8-R\"")},
        {"ibm866", declared("IBM866", "\"ibm866\"")},
        {"iso-8859-5", declared("ISO-8859-5", "\"ISO-8859-5\"")},
        {"utf-16 with a byte-order mark", "\xFF\xFE" + declared("UTF-16LE", "\"UTF-16\"")},
        {"a name no decoder knows", ("<?xml version=\"1.0\" encoding=\"x-none\"?>" + body).toUtf8()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        folder.writeBytes("data/doc.xml", row.bytes);
        pugi::xml_document doc;
        bool found = false;
        ASSERT_TRUE(LoadXmlFile(doc, "data\\doc.xml", &found));
        EXPECT_TRUE(found);
        EXPECT_EQ(XmlText(doc.child("root").child("g1").attribute("name").value()), "Тормоза");
        pugi::xml_document fromBytes;
        ASSERT_TRUE(LoadXmlDocument(fromBytes, row.bytes));
        EXPECT_EQ(XmlText(fromBytes.child("root").child("g1").attribute("name").value()), "Тормоза");
    }
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST(CatalogueXml, MissingFileIsReportedAndLeavesAnEmptyDocument) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    TArchive archive;
    pugi::xml_document doc;
    bool found = true;
    EXPECT_FALSE(LoadXmlFile(archive, doc, "data\\none.xml", &found));
    EXPECT_FALSE(found);
    EXPECT_FALSE(doc.child("root"));
    EXPECT_EQ(rec->shown(), QStringList{"Не найден файл \r\ndata\\none.xml"});
}

// Every windows-1251 byte, after ASCII runs of every length around the
// eight-byte step and in runs of its own, reads as Qt's decoder reads it;
// so does a text of three-byte characters only, which outgrows the room
// the file was read into.
TEST(CatalogueXml, Cp1251TranscodingMatchesTheDecoder) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QByteArray mixed;
    for (int run = 0; run < 20; ++run) {
        mixed += QByteArray(run, 'a');
        for (int b = 0x80; b < 0x100; b += run + 1)
            mixed += char(b);
    }
    for (int b = 0x80; b < 0x100; ++b)
        mixed += QByteArray(b % 11, char(b)) + QByteArray(b % 9, 'z');
    mixed.replace('<', ' ').replace('&', ' ');
    const QByteArray dashes(3000, char(0x96)); // U+2013, three UTF-8 bytes each
    for (const QByteArray& text : {mixed, dashes}) {
        const QByteArray bytes =
            "<?xml version=\"1.0\" encoding=\"cp1251\"?><root><t>" + text + "</t></root>";
        const QString expected = QStringDecoder("windows-1251").decode(text);
        folder.writeBytes("data/doc.xml", bytes);
        pugi::xml_document fromFile, fromBytes;
        ASSERT_TRUE(LoadXmlFile(fromFile, "data\\doc.xml"));
        ASSERT_TRUE(LoadXmlDocument(fromBytes, bytes));
        EXPECT_EQ(XmlText(fromFile.child("root").child_value("t")), expected);
        EXPECT_EQ(XmlText(fromBytes.child("root").child_value("t")), expected);
    }
}

// A document parsed on a worker thread gives what the plain loader gives:
// the text in both encodings, a parse error with its position, a missing
// file reported when it is located.
TEST(CatalogueXml, LoadJobMatchesTheLoader) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    TArchive archive;
    struct Row {
        const char* name;
        QByteArray bytes; // empty: no file
    } rows[] = {
        {"cp1251",
         ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?><root><g1 name=\"Тормоза\"/></root>")},
        {"utf-8", QString("<root><g1 name=\"Тормоза\"/></root>").toUtf8()},
        {"broken", "<root><g1></root>"},
        {"missing", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        rec->clear();
        const QString file = QString("data/%1.xml").arg(row.name);
        if (!row.bytes.isEmpty()) folder.writeBytes(file, row.bytes);
        pugi::xml_document plain, threaded;
        bool found = false;
        const pugi::xml_parse_result expected = LoadXmlFile(archive, plain, file, &found);
        const QStringList plainShown = rec->shown();
        rec->clear();
        TXmlLoadJob job(archive, threaded, file);
        EXPECT_EQ(job.Found(), found);
        EXPECT_EQ(rec->shown(), plainShown) << "reported when located, before the wait";
        const pugi::xml_parse_result got = job.Wait();
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(got.offset, expected.offset);
        EXPECT_EQ(XmlText(threaded.child("root").child("g1").attribute("name").value()),
                  XmlText(plain.child("root").child("g1").attribute("name").value()));
    }
}

// The catalogue is parsed while the runtimes build, so a start action that
// reaches it must find it loaded; a broken catalogue is still reported once.
TEST(CatalogueXml, StartUpWaitsForTheCatalogueWhereItIsUsed) {
    CatalogueFixture c;
    QFile file(c.folder.path() + "struct_work.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    c.folder.writeBytes(
        "struct_work.txt",
        file.readAll().replace("[work]\ntype=form\n", "[work]\ntype=form\naction=favore_go*g2\n"));
    {
        TfrmMain w;
        EXPECT_EQ(XmlText(w.CurrentGroup().name()), "g2");
        EXPECT_TRUE(w.FindWindow() && w.FastGoWindow() && w.HistoryWindow());
        EXPECT_TRUE(c.rec->texts("general").isEmpty());
    }
    c.folder.writeText("data/result.xml", "<root><g1></root>");
    TfrmMain w;
    EXPECT_FALSE(w.CurrentGroup());
    const QStringList errors = c.rec->texts("general");
    ASSERT_EQ(errors.size(), 1) << errors.join("|").toStdString();
    EXPECT_TRUE(errors[0].startsWith("Ошибка в файле data\\result.xml")) << errors[0].toStdString();
}

TEST(CatalogueXml, ParseErrorsAreToldInRussianAtTheirPlaceInTheFile) {
    // The same bytes in windows-1251 and, letter for letter, in ASCII: the
    // error lies at the same byte of both files.
    const QString cyrillic =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root><g1 name=\"Тормоза\"></root>";
    const QString latin =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root><g1 name=\"Tormoza\"></root>";
    pugi::xml_document a, b;
    const pugi::xml_parse_result inCp1251 = LoadXmlDocument(a, ToCp1251(cyrillic));
    const pugi::xml_parse_result inAscii = LoadXmlDocument(b, latin.toLatin1());
    EXPECT_FALSE(inCp1251);
    EXPECT_EQ(inCp1251.status, pugi::status_end_element_mismatch);
    EXPECT_EQ(inCp1251.offset, inAscii.offset);
    EXPECT_EQ(XmlErrorText(inCp1251), "закрывающий тег не соответствует открывающему");

    CatalogueFixture c;
    c.folder.writeBytes("data/result.xml", ToCp1251(cyrillic));
    TfrmMain w;
    EXPECT_EQ(
        c.rec->texts("general"),
        QStringList{QString("Ошибка в файле data\\result.xml: закрывающий тег не соответствует открывающему "
                            "(позиция %1)")
                        .arg(inAscii.offset)});
}
