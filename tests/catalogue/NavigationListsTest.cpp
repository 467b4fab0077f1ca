// The favourites list: its limit, its order and its saved form.

#include "catalogue/NavigationLists.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A catalogue root with groups k0 .. k(count-1).
struct Groups {
    // doc must be declared before root, because root's initializer appends to doc.
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    // Children are named k0 to k(count-1) under the root.
    explicit Groups(int count) {
        for (int i = 0; i < count; ++i)
            root.append_child(("k" + std::to_string(i)).c_str());
    }
    // Finds a child by name, which gives a null node for an index outside 0..count-1.
    pugi::xml_node operator[](int i) const { return root.child(("k" + std::to_string(i)).c_str()); }
};

// Joins the entries' element names with spaces, newest first as Entries returns them.
QString keys(const TFavouritesList& list) {
    QStringList out;
    for (const pugi::xml_node& g : list.Entries())
        out << QString::fromUtf8(g.name());
    return out.join(' ');
}

} // namespace

TEST(Favourites, NewestFirstAtMost25AndReAddingKeepsThePlace) {
    Groups g(26);
    TFavouritesList list;
    for (int i = 0; i < 25; ++i)
        EXPECT_TRUE(list.Add(g[i]));
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(list.Entries().front(), g[24]);

    // Re-adding returns false and leaves k10 where it was. Added 11th of 25 with newest first, it
    // sits at index 24 - 10 = 14.
    EXPECT_FALSE(list.Add(g[10]));
    EXPECT_EQ(list.Entries()[14], g[10]);
    // A null node is refused.
    EXPECT_FALSE(list.Add(pugi::xml_node()));

    // A 26th add drops the oldest entry, k0, so the back becomes k1.
    EXPECT_TRUE(list.Add(g[25]));
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(list.Entries().front(), g[25]);
    EXPECT_EQ(list.Entries().back(), g[1]);
    EXPECT_FALSE(list.Contains(g[0]));

    EXPECT_TRUE(list.Remove(g[25]));
    EXPECT_FALSE(list.Remove(g[25]));
    EXPECT_EQ(list.Entries().front(), g[24]);

    // A saved value holding more than the list keeps loads the first 25.
    QString saved;
    // Builds "k25*k24*...*k0*", 26 names. Loading keeps the first 25, which are k25 down to k1.
    for (int i = 25; i >= 0; --i)
        saved += QString("k%1*").arg(i);
    list.LoadText(saved, g.root);
    EXPECT_EQ(list.Count(), 25);
    EXPECT_EQ(list.Entries().front(), g[25]);
    EXPECT_EQ(list.Entries().back(), g[1]);
}

TEST(Favourites, SavedTextRoundTrip) {
    Groups g(3);
    struct Row {
        const char* name;
        const char* saved;
        const char* loaded;
        const char* resaved;
    } rows[] = {
        {"two", "k1*k2*", "k1 k2", "k1*k2*"},
        {"no trailing star", "k2", "k2", "k2*"},
        {"empty", "", "", ""},
        {"deleted group dropped", "k1*gone*k0*", "k1 k0", "k1*k0*"},
        {"empty pieces skipped", "**k2**", "k2", "k2*"},
        {"not an XML name", "1 bad*<x>*k0*", "k0", "k0*"},
        {"the saved order, not the catalogue's", "k2*k0*k1*", "k2 k0 k1", "k2*k0*k1*"},
        {"a name saved twice counts once", "k1*k2*k1*", "k1 k2", "k1*k2*"},
    };
    for (const Row& row : rows) {
        TFavouritesList list;
        // This entry is not in any expected result, which shows that LoadText replaces the list
        // instead of adding to it.
        list.Add(g[2]); // replaced by the load
        list.LoadText(QString::fromUtf8(row.saved), g.root);
        EXPECT_EQ(keys(list), row.loaded) << row.name;
        EXPECT_EQ(list.SaveText(), row.resaved) << row.name;
    }
}

TEST(VisitHistory, ShowingTheEntryAtThePositionKeepsTheForwardEntries) {
    Groups g(3);
    TVisitHistory h;
    h.Record(g[0]);
    h.Record(g[1]);
    h.Record(g[2]);
    // Go moves the position to a zero-based index, here the entry for g[1].
    ASSERT_TRUE(h.Go(1));
    // Recording the entry already at the position leaves the count at 3, so the forward entry is
    // kept.
    h.Record(g[1]);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.Position(), 1);
    // Recording a different group replaces the forward entry: At(2) becomes g[0], the count stays
    // 3 and the position moves to 2.
    h.Record(g[0]);
    EXPECT_EQ(h.Count(), 3);
    EXPECT_EQ(h.At(2), g[0]);
    // Indexes outside 0..Count()-1 are refused, and the position stays at 2.
    EXPECT_FALSE(h.Go(3));
    EXPECT_FALSE(h.Go(-1));
    EXPECT_EQ(h.Position(), 2);
}
