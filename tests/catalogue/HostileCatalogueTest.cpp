// Catalogue files no publisher meant: a declared encoding that lies, and
// nesting or sizes far beyond any catalogue.

#include "CatalogueFixture.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/CatalogueXml.h"

#include <gtest/gtest.h>

namespace {
QByteArray declared(const char* encoding) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?>\n";
}
} // namespace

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
        {"utf-8 cut in the middle of a letter", declared("UTF-8") + "<root a=\"" + QString("Т").toUtf8().left(1) + "x\"/>",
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
        SCOPED_TRACE(row.name);
        pugi::xml_document doc;
        QString note;
        EXPECT_TRUE(LoadXmlDocument(doc, row.bytes, &note)) << "the document is read all the same";
        EXPECT_TRUE(doc.child("root"));
        EXPECT_EQ(note, row.note);
    }
}

TEST(HostileCatalogue, TheMainWindowTellsALyingEncodingOnceAndShowsTheCatalogue) {
    CatalogueFixture c;
    c.folder.writeBytes("data/tree_ind.xml", declared("utf-8") + "<root><a caption=\"" + ToCp1251("Тормоза") +
                                                 "\"/></root>");
    TCatalogueSession s;
    s.StartResultLoad("data\\result.xml");
    s.LoadIndex("data\\tree_ind.xml");
    s.WaitForResult();
    EXPECT_EQ(c.rec->texts("general"),
              QStringList{"Файл data\\tree_ind.xml: байты, недопустимые в кодировке utf-8, начиная с позиции 57; "
                          "текст может быть искажён"});
    EXPECT_TRUE(s.ResultRoot());
}

TEST(HostileCatalogue, AbsurdNestingOrUnclosedTagsAreRefusedWithinABudget) {
    struct Row {
        const char* name;
        QByteArray bytes;
        bool loads;
    } rows[] = {
        {"eight megabytes of unclosed tags", QByteArray("<a>").repeated((8 << 20) / 3), false},
        {"three million levels, closed", QByteArray("<a>").repeated(3000000) + QByteArray("</a>").repeated(3000000), false},
        {"half a million levels, refused at the nesting limit",
         QByteArray("<a>").repeated(500000) + QByteArray("</a>").repeated(500000), false},
        {"five thousand levels", QByteArray("<a>").repeated(5000) + QByteArray("</a>").repeated(5000), false},
        {"a thousand levels load", QByteArray("<a>").repeated(1000) + QByteArray("</a>").repeated(1000), true},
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
    EXPECT_TRUE(LoadXmlDocument(doc, "<root><g a=\"1\"/></root>"));
}
