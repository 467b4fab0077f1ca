// The large-catalogue generator: the same seed gives the same bytes, and the
// files it writes load and hang together in both encodings.

#include "CatalogueGenerator.h"
#include "catalogue/CatalogueXml.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An unopenable file yields an empty array, so a missing file compares equal to an empty one.
QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Relative paths of plain files in data and data/img, sorted by name. Deeper folders are not
// listed.
QStringList Files(const QString& folder) {
    QStringList out;
    for (const QString& sub : {QString("data"), QString("data/img")})
        for (const QString& name : QDir(folder + "/" + sub).entryList(QDir::Files, QDir::Name))
            out << sub + "/" + name;
    return out;
}

// The rectangles of an area value, or nothing plus ok = false when a piece
// is not four integers.
std::vector<QRect> Rects(const QString& area, bool& ok) {
    std::vector<QRect> out;
    ok = true;
    // "a;b;c;d*e;f;g;h" gives two rectangles, and empty pieces between stars are skipped; an empty
    // area gives no rectangles with ok left true. Fields past the fourth are ignored.
    for (const QString& piece : area.split('*', Qt::SkipEmptyParts)) {
        const QStringList n = piece.split(';');
        int v[4] = {};
        for (int i = 0; i < 4 && ok; ++i)
            v[i] = i < n.size() ? n[i].toInt(&ok) : (ok = false, 0);
        if (!ok) return {};
        // A QRect built from two points takes both corners as inclusive, so "0;0;9;9" is ten
        // pixels wide.
        out.push_back(QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3])));
    }
    return out;
}

TCatalogueParams SmallParams(bool cp1251) {
    // 500 groups of 12 parts give about 6000 parts. The pictures are kept small so the write stays
    // quick.
    TCatalogueParams params;
    params.Groups = 500;
    params.PartsPerGroup = 12;
    params.Pictures = 3;
    params.PictureWidth = 320;
    params.PictureHeight = 240;
    params.Seed = 7;
    params.Cp1251 = cp1251;
    return params;
}

// The parameter is the Cp1251 flag, instantiated as false (Utf8) and true (Cp1251).
class Generator : public ::testing::TestWithParam<bool> {};

} // namespace

TEST_P(Generator, SameSeedSameBytesOtherSeedOtherParts) {
    QTemporaryDir a, b, c;
    TCatalogueParams params = SmallParams(GetParam());
    ASSERT_TRUE(WriteLargeCatalogue(a.path(), params));
    ASSERT_TRUE(WriteLargeCatalogue(b.path(), params));
    // Only c gets another seed; a and b must match byte for byte.
    params.Seed = 8;
    ASSERT_TRUE(WriteLargeCatalogue(c.path(), params));

    const QStringList files = Files(a.path());
    EXPECT_EQ(files, Files(b.path()));
    // The three data files read below plus the three pictures that Pictures = 3 asks for.
    EXPECT_EQ(files.size(), 3 + 3);
    for (const QString& f : files)
        EXPECT_EQ(Bytes(a.path() + "/" + f), Bytes(b.path() + "/" + f)) << f.toStdString();
    // Only result.xml is compared across seeds, as the parts are what the seed changes.
    EXPECT_NE(Bytes(a.path() + "/data/result.xml"), Bytes(c.path() + "/data/result.xml"));
}

TEST_P(Generator, FilesLoadAndHangTogether) {
    QTemporaryDir dir;
    const TCatalogueParams params = SmallParams(GetParam());
    // The target is two levels below an existing folder, so the writer has to create the folders
    // itself.
    ASSERT_TRUE(WriteLargeCatalogue(dir.path() + "/new/folder", params));
    const QString data = dir.path() + "/new/folder/data/";

    const QByteArray resultBytes = Bytes(data + "result.xml");
    EXPECT_TRUE(resultBytes.startsWith(GetParam() ? "<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                                  : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    pugi::xml_document result, index;
    ASSERT_TRUE(LoadXmlDocument(result, resultBytes));
    ASSERT_TRUE(LoadXmlDocument(index, Bytes(data + "tree_ind.xml")));
    const pugi::xml_node resultRoot = result.child("root"), indexRoot = index.child("root");

    // The caption file is cp1251 in both cases and names six columns.
    QStringDecoder cp1251("windows-1251");
    const QString columns = cp1251.decode(Bytes(data + "caption_det.txt"));
    EXPECT_EQ(columns.trimmed().split("&&").size(), 6);
    EXPECT_TRUE(columns.startsWith(QString::fromUtf8("№"))) << columns.toStdString();

    QSet<QString> groups;
    QSet<QString> names;
    int parts = 0;
    for (pugi::xml_node g : resultRoot.children()) {
        const std::string where = g.name();
        groups.insert(XmlText(g.name()));
        names.insert(XmlText(g.attribute("name").value()));
        // The jpg attribute is a backslash path relative to the catalogue folder. The slash swap
        // lets QImage load it on any platform.
        const QImage picture(dir.path() + "/new/folder/" +
                             XmlText(g.attribute("jpg").value()).replace('\\', '/'));
        // A missing or unreadable picture gives a null image whose size differs, which stops the
        // test here.
        ASSERT_EQ(picture.size(), QSize(params.PictureWidth, params.PictureHeight)) << where;
        EXPECT_FALSE(XmlText(g.attribute("ind").value()).isEmpty()) << where;
        ASSERT_TRUE(g.attribute("html")) << where;
        for (pugi::xml_node d : g.child("details").children()) {
            ++parts;
            bool ok = false;
            // Rects sets ok itself, so the false start only matters if it is never called. Every
            // rectangle must lie inside the picture's inclusive rectangle.
            for (const QRect& r : Rects(XmlText(d.attribute("area").value()), ok))
                EXPECT_TRUE(picture.rect().contains(r)) << where;
            EXPECT_TRUE(ok) << where;
            EXPECT_FALSE(XmlText(d.child_value()).isEmpty()) << where;
            EXPECT_FALSE(XmlText(d.attribute("ndet").value()).isEmpty()) << where;
        }
        for (pugi::xml_node link : g.child("link").children()) {
            EXPECT_TRUE(resultRoot.child(link.name())) << where << " links to " << link.name();
            bool ok = false;
            const auto rects = Rects(XmlText(link.attribute("area").value()), ok);
            // A link area must be exactly one rectangle, unlike a part area.
            ASSERT_EQ(rects.size(), 1u) << where;
            EXPECT_TRUE(picture.rect().contains(rects.front())) << where;
        }
    }
    EXPECT_EQ(groups.size(), params.Groups);
    EXPECT_GT(names.size(), 20) << "group names vary";
    // The part count may differ from 500 × 12 = 6000 by at most 6000 / 20 = 300.
    EXPECT_NEAR(parts, params.Groups * params.PartsPerGroup, params.Groups * params.PartsPerGroup / 20);
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const QString& n) {
        return n.startsWith(QString::fromUtf8("Сцепление"));
    })) << "names are read as Cyrillic";

    // Every index entry names a group, every group is indexed, some below a nested folder.
    QSet<QString> indexed;
    int deepest = 0;
    // Every element with an ind attribute, at any depth of the index tree.
    for (pugi::xpath_node n : indexRoot.select_nodes("//*[@ind]")) {
        const pugi::xml_node e = n.node();
        EXPECT_TRUE(resultRoot.child(e.attribute("ind").value())) << e.attribute("ind").value();
        indexed.insert(XmlText(e.attribute("ind").value()));
        int depth = 0;
        // Counts the ancestors between the entry and the index root, so an entry directly under
        // the root has depth 0.
        for (pugi::xml_node p = e.parent(); p != indexRoot; p = p.parent())
            ++depth;
        deepest = std::max(deepest, depth);
    }
    // The group set holds element names of result.xml and this set holds ind values, so every
    // group is indexed exactly by its element name.
    EXPECT_EQ(indexed, groups);
    EXPECT_EQ(deepest, 3) << "section, subsection, folder";
    for (pugi::xml_node section : indexRoot.children())
        EXPECT_FALSE(XmlText(section.attribute("caption").value()).isEmpty()) << section.name();
}

INSTANTIATE_TEST_SUITE_P(Encodings, Generator, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Cp1251" : "Utf8"; });
