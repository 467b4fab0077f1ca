// Pop-up menus from description sections, favourites and their registry
// values, history menus and the window's system menu.

#include "DescribedWindow.h"

#include "SkinControl/skForm.h"
#include "SkinControl/skTitleBar.h"
#include "SkinControl/skTreeView.h"
#include "platform/Errors.h"
#include "platform/RegistryStore.h"
#include "runtime/skPopMenu.h"

#include <QUuid>
#include <gtest/gtest.h>

namespace {

// A fresh random key per call, so registry values written by one window never meet another's.
QString uniqueKey() {
    return "Software\\MenuTest\\" + QUuid::createUuid().toString(QUuid::Id128);
}
// The default form gives favourites a registry path; cases that need none pass their own form.
QString FormWithRegistry() {
    return "[main]\ntype=form\nreg_dat=" + uniqueKey() + "\n";
}

// A described window whose unknown verbs reach the host list.
struct MenuWindow : DescribedWindow {
    QStringList host;
    explicit MenuWindow(const QString& objects, const QString& form = FormWithRegistry())
        : DescribedWindow(form + objects) {
        // Actions the runtime does not handle itself land in host, in the order run.
        rt->OnHostCommand = [this](const RHelpAction& a) { host << a.Action; };
        build();
    }
    // Menus default to the section named m.
    TSkPopMenu* menu(const QString& name = "m") { return object<TSkPopMenu>(name); }
};

// "caption|action" of every item, and "*" after the checked one.
QStringList itemsOf(const TSkPopMenu* m) {
    QStringList out;
    for (int i = 0; i < m->ItemCount(); ++i) {
        const TSkItem* item = m->ItemAt(i);
        // Checked items end with *, so one string shows caption, action and check state.
        out << item->text() + "|" + item->ActionText + (item->isChecked() ? "*" : "");
    }
    return out;
}

// Expected when a menu has no caption list or no action list; last_caption alone does not count,
// and glob_action alone gives no message.
const QString MissingParameters = "Для меню m надо указать все параметры:\r\nCaption, Action и можно Key";

} // namespace

// Items come from caption: action and key fields beyond it are dropped, and a missing action stays
// empty unless glob_action fills the gap. Last items follow the fixed ones and are counted apart.
// check is a zero-based index across fixed then last items, so check=1 marks B, or L when only A
// is fixed, and an index past the end checks nothing. length cuts a longer caption back to a
// space: Front suspension arm at 10 becomes Front with an ellipsis.
TEST(BuildMenu, SectionsGiveItemsInOrder) {
    struct Case {
        const char* name;
        QString section;
        QStringList items;
        int fixed, last;
        QStringList messages;
    } cases[] = {
        {"missing actions stay empty", "caption=A;B;C\naction=x;;z\n", {"A|x", "B|", "C|z"}, 3, 0, {}},
        {"global action fills gaps",
         "caption=A;B;C\naction=x;;z\nglob_action=g\n",
         {"A|x", "B|g", "C|z"},
         3,
         0,
         {}},
        {"captions drive the loop", "caption=A\naction=x;y;z\nkey=F2;F3\n", {"A|x"}, 1, 0, {}},
        {"last items after fixed",
         "last_caption=L\nlast_action=l\ncaption=A\naction=a\n",
         {"A|a", "L|l"},
         1,
         1,
         {}},
        {"global action alone", "glob_action=g\n", {}, 0, 0, {}},
        {"no action", "caption=A\n", {}, 0, 0, {MissingParameters}},
        {"no caption", "action=a\nlast_caption=L\n", {}, 0, 0, {MissingParameters}},
        {"only the type", "", {}, 0, 0, {MissingParameters}},
        {"checked item", "caption=A;B\naction=a;b\ncheck=1\n", {"A|a", "B|b*"}, 2, 0, {}},
        {"checked last item",
         "caption=A\naction=a\nlast_caption=L\nlast_action=l\ncheck=1\n",
         {"A|a", "L|l*"},
         1,
         1,
         {}},
        {"check past the end", "caption=A\naction=a\ncheck=5\n", {"A|a"}, 1, 0, {}},
        {"caption length",
         "caption=Front suspension arm;Hub\naction=a;b\nlength=10\n",
         {"Front...|a", "Hub|b"},
         2,
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow w("[m]\ntype=pop_menu\n" + c.section);
        ASSERT_NE(w.menu(), nullptr);
        EXPECT_EQ(itemsOf(w.menu()), c.items);
        EXPECT_EQ(w.menu()->FixedCount, c.fixed);
        EXPECT_EQ(w.menu()->LastCount, c.last);
        EXPECT_EQ(w.rec->texts("message"), c.messages);
    }
}

// A plain DescribedWindow lets build() run inside EXPECT_THROW; MenuWindow builds in its
// constructor, where the throw would escape. A bad number is not a message but a thrown
// EConvertError.
TEST(BuildMenu, NonIntegerCheckOrLengthStopsTheBuild) {
    for (const char* key : {"check=first", "length=10x"}) {
        SCOPED_TRACE(key);
        DescribedWindow w(WithForm(QString("[m]\ntype=pop_menu\nglob_action=g\n") + key + "\n"));
        EXPECT_THROW(w.build(), EConvertError);
    }
}

// Three fixed items and one last item give four hot keys in item order, B's taking the glob_action
// g; the key text bad yields shortcut 0.
TEST(BuildMenu, ItemKeysBecomeHotKeysAndClicksRunTheAction) {
    MenuWindow w("[m]\ntype=pop_menu\ncaption=A;B;C\naction=x;;z\nglob_action=g\nkey=Ctrl+F;Alt+F2;bad\n"
                 "last_caption=L\nlast_action=l\nlast_key=F9\n");
    TSkHotKey& keys = w.form.HotKeys();
    // The indexes below assume exactly four hot keys, so a different count stops here.
    ASSERT_EQ(keys.count(), 4);
    EXPECT_EQ(keys.action(3), "l");
    EXPECT_EQ(w.menu()->ItemAt(3)->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(keys.action(0), "x");
    EXPECT_EQ(keys.action(1), "g");
    EXPECT_EQ(keys.shortcut(2), 0) << "a key text that does not parse never matches";
    EXPECT_EQ(w.menu()->ItemAt(0)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));

    // After ActivatePage, Ctrl+F reaches the form's hot keys and runs x; triggering the third item
    // then runs z.
    w.rt->ActivatePage();
    EXPECT_TRUE(w.form.HandleKey(Qt::Key_F, Qt::ControlModifier));
    w.menu()->ItemAt(2)->trigger();
    EXPECT_EQ(w.host, (QStringList{"x", "z"}));
}

// InsertItem takes caption, key, action, while AppendItem takes caption, action, key. An index
// past the count appends, and length=8 cuts captions as the build does.
TEST(PopMenu, ItemOperations) {
    MenuWindow w("[m]\ntype=pop_menu\nglob_action=g\nlength=8\n");
    TSkPopMenu* m = w.menu();
    m->InsertItem(3, "First", "", "one");                // no items yet: appended
    m->InsertItem(0, "Second item", "Shift+Del", "two"); // caption cut at a space
    m->AppendItem("Third", "ONE", "");
    EXPECT_EQ(itemsOf(m), (QStringList{"Second...|two", "First|one", "Third|ONE"}));
    EXPECT_EQ(m->ItemAt(0)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    EXPECT_EQ(m->ItemAt(3), nullptr);
    EXPECT_EQ(m->ItemAt(-1), nullptr);
    // Action lookups compare without case: TWO finds two, and one matches both one and ONE.
    EXPECT_EQ(m->FindItemByAction("TWO"), m->ItemAt(0));
    EXPECT_EQ(m->FindItemByAction("none"), nullptr);
    // RemoveItemByAction returns the index of the first match it removed, or -1 when no match is
    // left.
    EXPECT_EQ(m->RemoveItemByAction("one"), 1);
    EXPECT_EQ(m->RemoveItemByAction("one"), 1) << "the second match, now at 1";
    EXPECT_EQ(m->RemoveItemByAction("one"), -1);
    // An out-of-range index is ignored, and the menu's QActions stay in step with its items.
    m->RemoveItemAt(5);
    EXPECT_EQ(m->ItemCount(), 1);
    EXPECT_EQ(m->actions().size(), 1);
    m->ClearItems();
    EXPECT_EQ(m->ItemCount(), 0);
    EXPECT_TRUE(m->actions().isEmpty());
}

// Favourites: the runtime's list of lines and the items of its menus.
namespace {
// One fixed item, one last item and the template insert, which each favourite's value replaces.
const QString FavoriteMenu = "[m]\ntype=pop_menu\nfavorite=1\nglob_action=insert\n"
                             "caption=Add\naction=add\nlast_caption=Clear\nlast_action=clear\n";
}

// Lines compare without case. A line whose value matches an older one replaces it whatever the
// caption. New favourites go first in the list and just after the fixed items in the menu. The
// template's insert takes the value; without insert the value follows a *; nil uses the value as
// the action. A line without = becomes a caption with an empty action. Only favourites are
// replaced, never fixed items. With repeated keys the items show the first glob_action, nil, in
// use.
TEST(Favorites, AddingKeepsListAndMenusAlike) {
    struct Case {
        const char* name;
        QString menus;
        QStringList added;
        QStringList list;
        QStringList items;
    } cases[] = {
        {"same line twice stored once",
         FavoriteMenu,
         {"Wheels=go*17", "wheels=GO*17"},
         {"Wheels=go*17"},
         {"Add|add", "Wheels|go*17", "Clear|clear"}},
        {"same value replaces the older favourite",
         FavoriteMenu,
         {"Wheels=go*17", "Hubs=go*5", "Rims=go*17"},
         {"Rims=go*17", "Hubs=go*5"},
         {"Add|add", "Rims|go*17", "Hubs|go*5", "Clear|clear"}},
        {"newest first, after the fixed items",
         FavoriteMenu,
         {"A=1", "B=2"},
         {"B=2", "A=1"},
         {"Add|add", "B|2", "A|1", "Clear|clear"}},
        {"template with insert",
         "[m]\ntype=pop_menu\nfavorite=1\nglob_action=tree_go*t*insert//x\n",
         {"A=17"},
         {"A=17"},
         {"A|tree_go*t*17//x"}},
        {"template without insert gets the value appended",
         "[m]\ntype=pop_menu\nfavorite=1\nglob_action=go\n",
         {"A=17"},
         {"A=17"},
         {"A|go*17"}},
        {"nil takes the value itself",
         "[m]\ntype=pop_menu\nfavorite=1\nglob_action=nil\n",
         {"A=go*1"},
         {"A=go*1"},
         {"A|go*1"}},
        {"a line without value",
         "[m]\ntype=pop_menu\nfavorite=1\nglob_action=nil\n",
         {"Plain"},
         {"Plain"},
         {"Plain|"}},
        {"a fixed item with the same action stays",
         FavoriteMenu,
         {"Again=add"},
         {"Again=add"},
         {"Add|add", "Again|add", "Clear|clear"}},
        {"a repeated favorite key counts once",
         "[m]\ntype=pop_menu\nFavorite=1\nfavorite=1\nglob_action=nil\nglob_action=other\n",
         {"A=1", "B=2"},
         {"B=2", "A=1"},
         {"B|2", "A|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindow w(c.menus);
        for (const QString& line : c.added)
            w.rt->AddFavorite(line);
        EXPECT_EQ(w.rt->Favorites(), c.list);
        EXPECT_EQ(itemsOf(w.menu()), c.items);
        EXPECT_TRUE(w.rec->shown().isEmpty());
    }
}

// Twenty lines fill the list; the twenty-first pushes out the oldest, F0, from the list and from
// both menus, each keeping its fixed and last items around the twenty favourites.
TEST(Favorites, TwentyAtMostInListAndMenu) {
    MenuWindow w(FavoriteMenu + "[m2]\ntype=pop_menu\nfavorite=1\nglob_action=show*insert\n");
    for (int i = 0; i < 20; ++i)
        w.rt->AddFavorite(QString("F%1=%1").arg(i));
    w.rt->AddFavorite("New=new");
    QStringList list = w.rt->Favorites();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), "New=new");
    EXPECT_EQ(list.last(), "F1=1") << "the oldest line went";
    for (TSkPopMenu* m : {w.menu("m"), w.menu("m2")}) {
        EXPECT_EQ(m->ItemCount(), m->FixedCount + 20 + m->LastCount);
        EXPECT_EQ(m->ItemAt(m->FixedCount)->text(), "New");
        EXPECT_EQ(m->ItemAt(m->ItemCount() - m->LastCount - 1)->text(), "F1");
    }
    EXPECT_EQ(w.menu()->ItemAt(w.menu()->ItemCount() - 1)->text(), "Clear");

    // A full list that takes an old value again loses only that value's line.
    w.rt->AddFavorite("Again=5");
    list = w.rt->Favorites();
    EXPECT_EQ(list.size(), 20);
    EXPECT_EQ(list.first(), "Again=5");
    EXPECT_FALSE(list.contains("F5=5"));
    EXPECT_TRUE(list.contains("F1=1"));
    // Menu m holds one fixed item, twenty favourites and one last item.
    EXPECT_EQ(w.menu()->ItemCount(), 22);
    // m2's template show*insert turns the value 5 into the action show*5.
    EXPECT_EQ(w.menu("m2")->FindItemByAction("show*5")->text(), "Again");
}

TEST(Favorites, MessagesForMissingMenusAndTemplates) {
    {
        // No menu carries favorite=1, so the line is refused and the message names the missing
        // key.
        MenuWindow w("[m]\ntype=pop_menu\nglob_action=g\n", "[main]\ntype=form\n");
        w.rt->AddFavorite("A=1");
        EXPECT_TRUE(w.rt->Favorites().isEmpty());
        // Shown messages start with the description file name and a line break.
        EXPECT_EQ(w.rec->shown(),
                  QStringList{"test.txt\r\nAddFavorite. Укажите меню которое хранит избранное (favorite)"});
    }
    {
        // The menu without a template stops the loop: the line stays listed,
        // the menu after it gets no item.
        MenuWindow w("[a]\ntype=pop_menu\nfavorite=1\ncaption=X\naction=x\n"
                     "[b]\ntype=pop_menu\nfavorite=1\nglob_action=nil\n");
        // Favourite menus are listed by name, joined with ; in description order.
        EXPECT_EQ(w.rt->FavoriteMenus(), "a;b");
        w.rt->AddFavorite("A=1");
        EXPECT_EQ(w.rt->Favorites(), QStringList{"A=1"});
        EXPECT_EQ(w.menu("a")->ItemCount(), 1);
        EXPECT_EQ(w.menu("b")->ItemCount(), 0);
        EXPECT_EQ(
            w.rec->shown(),
            QStringList{"test.txt\r\na.AddFavorite. Пропишите в меню glob_action для работы избранного"});
    }
}

TEST(Favorites, DeletingTakesTheLineWithThatValue) {
    MenuWindow w(FavoriteMenu);
    for (const char* line : {"One=tree*1", "Seventeen=tree*17", "Star=a*b"})
        w.rt->AddFavorite(line);
    // The text after the verb, here TREE*1, is the value to delete, * included and compared
    // without case.
    w.rt->RunAction("menu_del_favore*TREE*1");
    EXPECT_EQ(w.rt->Favorites(), (QStringList{"Star=a*b", "Seventeen=tree*17"}));
    w.rt->RunAction("menu_del_favore*a*b");
    EXPECT_EQ(w.rt->Favorites(), QStringList{"Seventeen=tree*17"});
    // An unknown or an empty value deletes nothing.
    w.rt->DeleteFavorite("none");
    w.rt->DeleteFavorite("");
    EXPECT_EQ(itemsOf(w.menu()), (QStringList{"Add|add", "Seventeen|tree*17", "Clear|clear"}));
}

// Slots are read in number order with empty ones skipped, so slot 1 gives nothing while slot 20 is
// still read.
TEST(Favorites, RegistryRoundTrip) {
    const QString key = uniqueKey();
    const QString form = "[main]\ntype=form\nreg_dat=" + key + "\n";
    RegistryStore::WriteString(key, "favorite_0", "Zero=0");
    RegistryStore::WriteString(key, "favorite_1", "");
    RegistryStore::WriteString(key, "favorite_2", "Two=2");
    RegistryStore::WriteString(key, "favorite_3", "Three=3");
    RegistryStore::WriteString(key, "favorite_20", "Old=20");
    {
        // Leaving this scope destroys the window, which is when the list is written back.
        MenuWindow w(FavoriteMenu, form);
        EXPECT_EQ(w.rt->Favorites(), (QStringList{"Zero=0", "Two=2", "Three=3", "Old=20"}));
        EXPECT_EQ(w.menu()->ItemAt(1)->text(), "Zero");
        w.rt->DeleteFavorite("3");
        w.rt->DeleteFavorite("20");
        EXPECT_EQ(RegistryStore::ReadString(key, "favorite_3").value_or(""), "Three=3")
            << "nothing is written while the window is open";
    }
    auto value = [&](int n) { return RegistryStore::ReadString(key, "favorite_" + QString::number(n)); };
    // The two remaining lines are written to slots 0 and 1, and slots 2 and 3 are removed.
    EXPECT_EQ(value(0).value_or(""), "Zero=0");
    EXPECT_EQ(value(1).value_or(""), "Two=2");
    EXPECT_FALSE(value(2).has_value());
    EXPECT_FALSE(value(3).has_value());
    EXPECT_EQ(value(20).value_or(""), "Old=20") << "values past the last of twenty stay";
}

TEST(Favorites, WithoutRegistryPathNothingIsReadAndEachSaveReports) {
    // Without reg_dat, reading favourites during build reports once.
    MenuWindow w(FavoriteMenu, "[main]\ntype=form\n");
    EXPECT_EQ(w.rec->shown(),
              QStringList{"test.txt\r\nReadFavorite. Укажите путь в реестре (reg_dat для form)"});
    w.rec->clear();
    w.rt->AddFavorite("A=1");
    w.rt->AddFavorite("B=2");
    w.rt->SaveFavorites(true);
    EXPECT_EQ(w.rec->shown().size(), 2);
    // Without a registry path the adds keep nothing, so the list stays empty.
    EXPECT_TRUE(w.rt->Favorites().isEmpty());
}

// history_back names an object that does not exist, yet the menu still counts as a history menu:
// its fixed item is cleared and nothing is reported. A menu with no history key is left alone and
// FillHistoryMenu returns false.
TEST(HistoryMenu, FixedItemsGiveWayAndAMissingTargetIsSilent) {
    MenuWindow w("[m]\ntype=pop_menu\nhistory_back=ghost\ncaption=A\naction=a\n"
                 "[plain]\ntype=pop_menu\ncaption=A\naction=a\n");
    EXPECT_EQ(w.menu()->ItemCount(), 1);
    EXPECT_TRUE(w.rt->FillHistoryMenu(w.menu()));
    EXPECT_EQ(w.menu()->ItemCount(), 0);
    EXPECT_FALSE(w.rt->FillHistoryMenu(w.menu("plain")));
    EXPECT_EQ(w.menu("plain")->ItemCount(), 1);
    EXPECT_TRUE(w.rec->shown().isEmpty());
    // Messages are still enabled after the fill.
    EXPECT_TRUE(w.rt->MessagesEnabled());
}

TEST(HistoryMenu, AnHtmlViewWithoutHistoryGivesAnEmptyMenu) {
    MenuWindow w("[h]\ntype=html\n[m]\ntype=pop_menu\nhistory_back=h\nhistory_prev=h\nglob_action=g\n"
                 "caption=A\naction=a\n");
    // Showing the menu rebuilds it from the view's empty history, so even the fixed item goes.
    w.rt->RunAction("menu_show*m");
    EXPECT_EQ(w.menu()->ItemCount(), 0);
    w.menu()->hide();
    EXPECT_TRUE(w.rec->shown().isEmpty());
}

TEST(HistoryMenu, TreeHistoryInTheOrderBackPrevFull) {
    MenuWindow w("[t]\ntype=tree\n"
                 "[back]\ntype=pop_menu\nglob_action=g\nhistory_back=t\n"
                 "[prev]\ntype=pop_menu\nglob_action=g\nhistory_prev=t\n"
                 "[full]\ntype=pop_menu\nglob_action=g\nhistory_full=t\n"
                 "[all]\ntype=pop_menu\nglob_action=g\nhistory_full=t\nhistory_prev=t\nhistory_back=t\n");
    auto* tree = w.object<TSkTree>("t");
    ASSERT_NE(tree, nullptr);
    for (const char* caption : {"Engine", "Brakes", "Wheels"})
        tree->setCurrentItem(tree->AddItem(nullptr, caption, caption));
    ASSERT_EQ(tree->HistoryCaptions, (QStringList{"Wheels", "Brakes", "Engine"}));
    tree->GoHistory(1); // Brakes shown: Engine is back, Wheels forward

    // back lists older entries, prev newer ones, and full all of them with the current one
    // checked; all shows back, prev, full in that order although its keys are given in reverse.
    const struct {
        const char* menu;
        QStringList items;
    } rows[] = {
        {"back", {"Engine|tree_go_history*t*2"}},
        {"prev", {"Wheels|tree_go_history*t*0"}},
        {"full", {"Wheels|tree_go_history*t*0", "Brakes|tree_go_history*t*1*", "Engine|tree_go_history*t*2"}},
        {"all",
         {"Engine|tree_go_history*t*2", "Wheels|tree_go_history*t*0", "Wheels|tree_go_history*t*0",
          "Brakes|tree_go_history*t*1*", "Engine|tree_go_history*t*2"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.menu);
        TSkPopMenu* m = w.menu(r.menu);
        EXPECT_TRUE(w.rt->FillHistoryMenu(m));
        EXPECT_EQ(itemsOf(m), r.items);
        EXPECT_TRUE(w.rt->FillHistoryMenu(m)) << "rebuilt, not added to";
        EXPECT_EQ(itemsOf(m), r.items);
    }
    // An item takes the tree there; showing the menu any way rebuilds it.
    w.menu("back")->ItemAt(0)->trigger();
    EXPECT_EQ(tree->HistoryPos, 2);
    EXPECT_EQ(tree->SelectedNode()->text(0), "Engine");
    // At position 2, prev now offers Wheels and Brakes, because popup rebuilt the menu first.
    w.menu("prev")->popup(QPoint(0, 0));
    EXPECT_EQ(w.menu("prev")->ItemCount(), 2);
    w.menu("prev")->hide();
    EXPECT_TRUE(w.rec->shown().isEmpty());
}

TEST(SystemMenu, ADescribedMenuReplacesTheWindowsOwn) {
    auto texts = [](const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            if (!a->isSeparator()) out << a->text();
        return out;
    };
    // The window's own system menu entries, separators left out.
    const QStringList own{"Восстановить", "Свернуть", "Развернуть", "Закрыть"};
    MenuWindow plain("[m]\ntype=pop_menu\ncaption=A\naction=a\n");
    EXPECT_EQ(texts(plain.form.SystemMenu()), own);
    // A true menu_system followed by a value that does not parse as a boolean leaves the window's
    // own menu in place.
    MenuWindow later("[m]\ntype=pop_menu\ncaption=A\naction=a\nmenu_system=1\n"
                     "[n]\ntype=pop_menu\ncaption=B\naction=b\nmenu_system=yes\n");
    EXPECT_EQ(texts(later.form.SystemMenu()), own) << "a later menu_system that is not true restores the own";

    MenuWindow w("[m]\ntype=pop_menu\ncaption=A\naction=a\nmenu_system=true\n");
    ASSERT_EQ(w.form.SystemMenu(), w.menu());
    w.form.show();
    // The title bar's system button opens the described menu, whose items run actions like any
    // pop-up.
    w.form.TitleBar()->SystemButton()->click();
    EXPECT_TRUE(w.menu()->isVisible());
    w.menu()->ItemAt(0)->trigger();
    w.menu()->hide();
    EXPECT_EQ(w.host, QStringList{"a"});
}

// An empty menu that opens shows one disabled line saying so; the line is
// never an item and goes when the menu closes or gets an item.
TEST(PopMenu, AnEmptyMenuSaysItIsEmptyWhileOpen) {
    QWidget window;
    TSkPopMenu menu(&window);
    // Popping up an empty menu adds a disabled placeholder that ItemCount does not count.
    menu.popup(QPoint(10, 10));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "(пусто)");
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    EXPECT_EQ(menu.ItemCount(), 0);
    menu.AppendItem("A", "a", "");
    EXPECT_EQ(menu.actions().size(), 1) << "an item takes the line's place";
    EXPECT_EQ(menu.actions()[0], menu.ItemAt(0));
    menu.hide();
    // Hiding removed the placeholder, so clearing leaves no actions at all.
    menu.ClearItems();
    EXPECT_TRUE(menu.actions().isEmpty());
    menu.AppendItem("B", "b", "");
    menu.popup(QPoint(10, 10));
    EXPECT_EQ(menu.actions().size(), 1) << "a menu with items shows no empty line";
    menu.hide();
}
