// A windows-1251 catalogue kept as read (its bytes parsed as they are, its
// texts decoded where they are read) shows and finds every text exactly as
// the same catalogue transcoded to UTF-8 before the parse: captions, part
// names, look-ups by key, the find index, favourites, index sections, hot
// areas; and the main window, which loads it so, does the same end to end.

#include "CatalogueFixture.h"
#include "SkinControl/skListView.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/FindIndex.h"
#include "catalogue/NavigationLists.h"
#include "catalogue/uMain.h"
#include "platform/RegistryStore.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

// Every byte from 0x80 (0x98, the undefined one, among them) as a character
// of a group key, a name and a part name; no-break spaces around a part name
// (the find values' slow path); letters whose lower case QString gives.
QByteArray upperBytes() {
    QByteArray bytes;
    for (int b = 0x80; b < 0x100; ++b)
        if (b != 0xA0) bytes += char(b); // a no-break space is no name character
    return bytes;
}

QString everyUpperByte() {
    return QStringDecoder("windows-1251").decode(upperBytes());
}

QByteArray catalogueBytes() {
    // Element names may hold any byte from 0x80 up; "@" stands for all of them.
    const QString xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>"
                        "<Тормоза name=\"Тормоза передние\" ind=\"ТР-1\" jpg=\"data\\img\\тормоза.bmp\">"
                        "<details>"
                        "<d area=\"1;1;9;9\" ndet=\"ТК-100\">Колодка ЁЛКА</d>"
                        "<d area=\"2;2;8;8*3;3;7;7\" ndet=\"ёж-2\">\u00A0Суппорт\u00A0</d>"
                        "<d ndet=\"Ї-3\">Диск<b>тормозной</b> І</d>"
                        "<d ndet=\"x@\">@</d>"
                        "</details><link><g@ area=\"5;5;6;6\"/></link></Тормоза>"
                        "<g@ name=\"@\" ind=\"@\"/>"
                        "<ёлка name=\"ЁЛКА\" ind=\"ё\"/>"
                        "</root>";
    return ToCp1251(xml).replace("@", upperBytes());
}

struct TwoLoads {
    pugi::xml_document asRead, transcoded;
    TwoLoads() {
        const QByteArray bytes = catalogueBytes();
        EXPECT_TRUE(LoadXmlDocument(asRead, bytes, nullptr, TCp1251Texts::AsRead));
        EXPECT_TRUE(LoadXmlDocument(transcoded, bytes));
        EXPECT_TRUE(XmlKeepsCp1251(asRead.child("root")));
        EXPECT_FALSE(XmlKeepsCp1251(transcoded.child("root")));
    }
};

} // namespace

// What each reader gives, for every group and part, is the same from both.
TEST(Cp1251Texts, EveryReaderGivesWhatTheTranscodedDocumentGives) {
    TwoLoads d;
    const pugi::xml_node roots[] = {d.asRead.child("root"), d.transcoded.child("root")};
    TFindLists lists[2];
    for (int i = 0; i < 2; ++i)
        lists[i].Fill(roots[i]);
    ASSERT_EQ(lists[0].Groups().size(), 3u);
    ASSERT_EQ(lists[0].Details().size(), 4u);
    for (int mode : {FindByNumber, FindByGroup, FindByName}) {
        const auto& a = lists[0].Entries(mode);
        const auto& b = lists[1].Entries(mode);
        for (size_t k = 0; k < a.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " entry " << k);
            EXPECT_EQ(FindValue(mode, a[k]), FindValue(mode, b[k]));
            EXPECT_EQ(FindSecondCell(mode, a[k]), FindSecondCell(mode, b[k]));
            EXPECT_EQ(FoldedFindValue(mode, a[k]), FoldedFindValue(mode, b[k]));
        }
        // The sorted index answers as the literal pass, the same rows from both.
        const QString all = everyUpperByte().toLower();
        for (const QString& query :
             {QString("т"), QString("ё"), QString("тк-"), QString("x") + all.left(40), QString("g"),
              QString("суп"), QString("\u00A0"), QString("ї"), all.left(3), QString("э")}) {
            TFindIndex index[2];
            for (int i = 0; i < 2; ++i)
                ASSERT_TRUE(index[i].Build(lists[i].Entries(mode), mode));
            const auto found = index[0].Find(a, query);
            EXPECT_EQ(found, index[1].Find(b, query)) << mode << " " << query.toStdString();
            EXPECT_EQ(found, LinearFind(a, mode, query)) << mode << " " << query.toStdString();
        }
    }
    EXPECT_EQ(FindValue(FindByName, lists[0].Details()[1]), "\u00A0Суппорт\u00A0");
    EXPECT_EQ(FindValue(FindByName, lists[0].Details()[2]), "Диск тормозной  І");
    EXPECT_EQ(FindValue(FindByName, lists[0].Details()[3]), everyUpperByte());

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "as read" : "transcoded");
        const pugi::xml_node group = FindGroup(roots[i], "Тормоза");
        ASSERT_TRUE(group);
        EXPECT_EQ(GroupCaption(group), "Тормоза передние (ТР-1)");
        EXPECT_EQ(XmlName(group), "Тормоза");
        EXPECT_EQ(XmlAttribute(group, "jpg"), "data\\img\\тормоза.bmp");
        EXPECT_EQ(DetailText(ElementAt(group.child("details"), 0)), "Колодка ЁЛКА");
        const pugi::xml_node odd = FindGroup(roots[i], "g" + everyUpperByte());
        ASSERT_TRUE(odd);
        EXPECT_EQ(GroupCaption(odd), everyUpperByte() + " (" + everyUpperByte() + ")");
        EXPECT_FALSE(FindGroup(roots[i], "Тормоза\u4E2D")) << "a key the encoding cannot hold names nothing";
        EXPECT_FALSE(FindGroup(roots[i], "тормоза"));
        std::vector<THotRect> parts, links;
        BuildHotRects(group.child("details"), group.child("link"), parts, links);
        EXPECT_EQ(parts.size(), 3u);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(FindGroup(roots[i], XmlName(ElementAt(group.child("link"), 0))), odd);

        // Favourites: saved as text, read back to the same groups.
        TFavouritesList favourites;
        favourites.LoadText("ёлка*нет*Тормоза*中*g" + everyUpperByte() + "*Тормоза", roots[i]);
        EXPECT_EQ(favourites.SaveText(), "ёлка*Тормоза*g" + everyUpperByte() + "*");
    }
}

// A document holding numeric character references is transcoded all the
// same (the parser writes them as UTF-8); an error's position is the
// byte's in the file either way.
TEST(Cp1251Texts, CharacterReferencesAndErrorsReadAsBefore) {
    const QByteArray refs = ToCp1251(
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?><root><g name=\"Ш&#1065;&#x416;&amp;\"/></root>");
    pugi::xml_document doc;
    ASSERT_TRUE(LoadXmlDocument(doc, refs, nullptr, TCp1251Texts::AsRead));
    EXPECT_FALSE(XmlKeepsCp1251(doc.child("root")));
    EXPECT_EQ(XmlAttribute(doc.child("root").child("g"), "name"), "ШЩЖ&");

    const QByteArray amp =
        ToCp1251("<?xml version=\"1.0\" encoding=\"cp1251\"?><root><g name=\"Ш&amp;&lt;\"/></root>");
    ASSERT_TRUE(LoadXmlDocument(doc, amp, nullptr, TCp1251Texts::AsRead));
    EXPECT_TRUE(XmlKeepsCp1251(doc.child("root")));
    EXPECT_EQ(XmlAttribute(doc.child("root").child("g"), "name"), "Ш&<");

    const QByteArray broken =
        ToCp1251("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root><Тормоза name=\"Ёж\"></root>");
    pugi::xml_document a, b;
    const pugi::xml_parse_result asRead = LoadXmlDocument(a, broken, nullptr, TCp1251Texts::AsRead);
    const pugi::xml_parse_result transcoded = LoadXmlDocument(b, broken);
    EXPECT_EQ(asRead.status, pugi::status_end_element_mismatch);
    EXPECT_EQ(asRead.status, transcoded.status);
    EXPECT_EQ(asRead.offset, transcoded.offset);
    EXPECT_EQ(XmlName(a.child("root").first_child()), "Тормоза") << "what was read before the error stays";
}

// The main window keeps its windows-1251 catalogue as read; a group whose key
// is Cyrillic is shown, printed, found, reached from the index and kept in
// the favourites between runs.
TEST(Cp1251Texts, TheMainWindowShowsFindsAndKeepsCyrillicKeys) {
    CatalogueFixture c;
    c.folder.writeText("data/result.xml",
                       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                       "<Тормоза name=\"Тормоза передние\" ind=\"101\" jpg=\"data\\img\\g1.bmp\"><details>"
                       "<d area=\"10;10;30;30\" npos=\"1\" ndet=\"ТК-100\" count=\"1\">Колодка</d>"
                       "</details></Тормоза><g2 name=\"Сцепление\" ind=\"201\"/></root>");
    c.folder.writeText("data/tree_ind.xml",
                       "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                       "<brakes caption=\"Тормоза\"><i caption=\"Передние\" ind=\"Тормоза\"/></brakes>"
                       "</root>");
    c.folder.writeText("data/hablon_print.htm", "<h1>%name%</h1>");
    RegistryStore::WriteString(c.key, "favore", "Тормоза*g2*");
    TfrmMain w;
    ASSERT_TRUE(XmlKeepsCp1251(w.ResultRoot()));
    EXPECT_EQ(w.SaveFavourites(), "Тормоза*g2*");
    const pugi::xml_node group = w.GroupByKey("Тормоза");
    ASSERT_TRUE(group);
    w.ShowGroup(group, true);
    EXPECT_EQ(w.GroupPrintText(), "<h1>Тормоза передние</h1>");
    ASSERT_NE(w.DetailList(), nullptr);
    ASSERT_EQ(w.DetailList()->RowCount(), 1);
    EXPECT_EQ(w.DetailList()->Cell(0, 2), "ТК-100");
    EXPECT_EQ(w.DetailList()->Cell(0, 5), "Колодка");

    // The index section of the group, and its row in the index list.
    w.ShowIndexPage("brakes");
    ASSERT_EQ(w.DetailList()->RowCount(), 1);
    EXPECT_EQ(w.DetailList()->Cell(0, 0), "Передние");

    // The find window, by part number and by part name.
    TfrmFind* f = w.FindWindow();
    ASSERT_NE(f, nullptr);
    TFindLists lists;
    lists.Fill(w.ResultRoot());
    EXPECT_EQ(LinearFind(lists.Details(), FindByNumber, "тк-1").size(), 1u);
    EXPECT_EQ(LinearFind(lists.Details(), FindByName, "колод").size(), 1u);
    EXPECT_EQ(FindSecondCell(FindByName, lists.Details()[0]), "Тормоза передние");
}
