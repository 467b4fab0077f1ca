// The type table drives the factory: every control type it names is built
// from a description without a message, joins its own list, and holds
// children exactly when the table calls it a container.

#include "runtime/skTypeRegistry.h"
#include "DescribedWindow.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(TypeRegistry, EveryControlTypeBuildsIntoItsListAndHoldsChildrenOnlyAsAContainer) {
    int controls = 0;
    for (const TTypeEntry& type : ObjectTypes()) {
        if (type.kind != TBuildKind::Control) continue;
        ++controls;
        SCOPED_TRACE(type.name.toStdString());
        BuiltWindow b(QString("[obj]\ntype=%1\n[child]\ntype=label\nmaster=obj\n").arg(type.name));
        EXPECT_TRUE(b.rec->shown().isEmpty()) << b.rec->shown().join("|").toStdString();
        QObject* made = b.object("obj");
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(b.rt->Objects(type.list).contains(made));
        auto* child = b.object<QWidget>("child");
        EXPECT_EQ(child != nullptr, type.flags.container);
        if (child) EXPECT_TRUE(qobject_cast<QWidget*>(made)->isAncestorOf(child));
    }
    EXPECT_EQ(controls, static_cast<int>(TObjectList::Count) - 1)
        << "every list but the menus' has a control type";
}

TEST(TypeRegistry, TheSpecialSectionsAreTypesToo) {
    BuiltWindow b(
        "[m]\ntype=POP_MENU\ncaption=A\naction=a\n[keys]\ntype=hot_key\nfirst=F3*x\n[skip]\ntype=none\n");
    EXPECT_TRUE(b.rec->shown().isEmpty()) << b.rec->shown().join("|").toStdString();
    EXPECT_EQ(b.rt->Objects(TObjectList::PopMenu).size(), 1);
    EXPECT_EQ(b.form.HotKeys().count(), 1);
    EXPECT_EQ(b.object("skip"), nullptr);
    for (const char* name : {"form", "pop_menu", "hot_key", "none"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindObjectType(name), nullptr);
        EXPECT_NE(FindObjectType(name)->kind, TBuildKind::Control);
    }
}
