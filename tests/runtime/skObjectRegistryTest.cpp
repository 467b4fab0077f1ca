// The object registry on its own: lookups by name and list, silent or
// reporting, and the ownership of what it holds.

#include "runtime/skObjectRegistry.h"
#include "SkinControl/skButton.h"
#include "SkinControl/skPanel.h"

#include <gtest/gtest.h>

namespace {

// Made without a parent, so only the registry's DestroyAll or an explicit delete frees it.
template <typename T> T* named(const char* name) {
    auto* o = new T(nullptr);
    o->setObjectName(name);
    return o;
}

} // namespace

TEST(ObjectRegistry, SilentLookupsReportNothingAndReportingOnesNameTheMiss) {
    QStringList reported;
    // Reporting lookups pass their message to this callback; silent ones never call it.
    TSkObjectRegistry objects([&](const QString& m) { reported << m; });
    auto* button = named<TSkButton>("Go");
    auto* panel = named<TSkPanel>("side");
    objects.Add(button, TObjectList::Button);
    objects.Add(panel, TObjectList::Panel);

    EXPECT_EQ(objects.Find<TSkButton>("GO"), button) << "names compare without case";
    EXPECT_EQ(objects.Find<TSkPanel>("go"), nullptr) << "a typed lookup searches its own list";
    // FindControl reaches the panel without naming a type and ignores case like the typed lookups.
    EXPECT_EQ(objects.FindControl("SIDE"), panel);
    EXPECT_EQ(objects.FindControl("none"), nullptr);
    EXPECT_TRUE(reported.isEmpty());

    // Get and GetControl return what the silent lookups return but report each miss, the message
    // starting with the lookup's name.
    EXPECT_EQ(objects.Get<TSkButton>("go"), button);
    EXPECT_EQ(objects.Get<TSkPanel>("go"), nullptr);
    EXPECT_EQ(objects.GetControl("none"), nullptr);
    EXPECT_EQ(reported,
              (QStringList{"GetComponent. Не найден контрол: go", "GetControl. Не найден контрол: none"}));
}

// Deleting an object outside the registry drops it from its list and from every lookup with no
// call to the registry.
TEST(ObjectRegistry, DestroyedObjectsDropOutAndTheRestGoNewestFirst) {
    TSkObjectRegistry objects([](const QString&) {});
    auto* first = named<TSkPanel>("first");
    auto* gone = named<TSkPanel>("gone");
    auto* last = named<TSkButton>("last");
    objects.Add(first, TObjectList::Panel);
    objects.Add(gone, TObjectList::Panel);
    objects.Add(last, TObjectList::Button);
    delete gone;
    EXPECT_EQ(objects.Objects(TObjectList::Panel), QList<QObject*>{first});
    EXPECT_EQ(objects.AllObjects(), (QList<QObject*>{first, last}));
    EXPECT_EQ(objects.FindControl("gone"), nullptr);

    QStringList order;
    for (QObject* o : objects.AllObjects())
        QObject::connect(o, &QObject::destroyed, [&order, name = o->objectName()] { order << name; });
    // DestroyAll deletes newest first, so last goes before first, and afterwards holds nothing.
    objects.DestroyAll();
    EXPECT_EQ(order, (QStringList{"last", "first"}));
    EXPECT_TRUE(objects.AllObjects().isEmpty());
}
