// Working from the keyboard and on small screens: where the keyboard focus
// goes when a page opens, commands that cannot act, the controls meant for
// one kind of work page, the empty menus and the picture's leave rule.

#include "CatalogueFixture.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/uMain.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fixture's work page plus a button that adds a favourite and one status
// line for each kind of page.
struct KeyboardCatalogue : CatalogueFixture {
    QString read(const QString& name) const {
        QFile file(folder.path() + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
    KeyboardCatalogue() {
        folder.writeText("struct_main.txt",
                         read("struct_main.txt") +
                             "[but_body]\ntype=button\nmaster=sections\ntop=40\naction=zap*body\n"
                             "[but_engine]\ntype=button\nmaster=sections\ntop=80\naction=ZAP*Engine\n");
        folder.writeText(
            "struct_work.txt",
            read("struct_work.txt") +
                "[but_add]\ntype=button\nmaster=top\nleft=590\nwidth=40\naction=add_favore//nothing\n"
                "[st_group]\ntype=label\nmaster=top\nleft=640\nshow_on_page=group\n"
                "[st_index]\ntype=label\nmaster=top\nleft=700\nshow_on_page=Index\n");
    }
};

QWidget* control(TfrmMain& w, const char* name) {
    return qobject_cast<QWidget*>(w.WorkRuntime()->GetControl(name));
}

void press(QWidget* target, int key) {
    QTest::keyClick(target, Qt::Key(key));
}

} // namespace

// Fresh start, Alt+1, Down, Enter: the section's list has the keyboard with
// its first row selected, so the arrows and Enter work without a click; an
// opened group keeps the keyboard in its parts list with no part selected,
// going back to the section selects the group just left, and the main page
// comes back with the keyboard on the section's button.
TEST(KeyboardFocus, OpeningASectionOrAGroupLeavesTheKeyboardInTheList) {
    KeyboardCatalogue c;
    TfrmMain w;
    w.show();
    QApplication::setActiveWindow(&w);
    TSkListView* list = w.DetailList();

    w.MainRuntime()->RunAction("zap*engine");
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->SelectedRow(), 0);
    press(list, Qt::Key_Down);
    EXPECT_EQ(list->SelectedKey(), "g2");
    press(list, Qt::Key_Return);
    EXPECT_STREQ(w.CurrentGroup().name(), "g2");
    EXPECT_EQ(QApplication::focusWidget(), list) << "the parts list takes the keys";
    EXPECT_EQ(list->SelectedRow(), -1) << "a new group starts with no part selected";
    press(list, Qt::Key_Down);
    EXPECT_EQ(w.SelectedPart(), 0) << "the first Down selects the first part";

    w.WorkRuntime()->RunAction("go_group");
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->SelectedKey(), "g2") << "back in the section, the group just left is selected";

    w.WorkRuntime()->RunAction("go_main");
    EXPECT_EQ(QApplication::focusWidget(), w.MainRuntime()->GetControl("but_engine"));

    // A group opened from the main page (a favourite, the find window).
    w.GoFavourite("g1");
    EXPECT_EQ(QApplication::focusWidget(), list);
}

// A command that cannot act looks disabled: adding the shown group to the
// favourites, on an index page or when the group is a favourite already.
TEST(KeyboardFocus, AddingAFavouriteIsEnabledOnlyWhenItCanAct) {
    KeyboardCatalogue c;
    TfrmMain w;
    QWidget* add = control(w, "but_add");
    ASSERT_NE(add, nullptr);
    struct Step {
        const char* name;
        const char* action;
        bool enabled;
    } steps[] = {
        {"index page", "zap*engine", false},           {"group page", "favore_go*g1", true},
        {"a favourite already", "add_favore", false},  {"deleted from the favourites", "favore_del*g1", true},
        {"back on the index page", "go_group", false},
    };
    for (const Step& s : steps) {
        c.rec->yesNoAnswers = {true};
        w.WorkRuntime()->RunAction(s.action);
        EXPECT_EQ(add->isEnabled(), s.enabled) << s.name;
    }
}

TEST(KeyboardFocus, ControlsMeantForOneKindOfPageShowOnItOnly) {
    KeyboardCatalogue c;
    TfrmMain w;
    QWidget* group = control(w, "st_group");
    QWidget* index = control(w, "st_index");
    ASSERT_TRUE(group && index);
    w.WorkRuntime()->RunAction("zap*engine");
    EXPECT_TRUE(group->isHidden());
    EXPECT_FALSE(index->isHidden());
    EXPECT_EQ(qobject_cast<TSkLabel*>(control(w, "caption"))->Caption(), "Двигатель и сцепление")
        << "the caption bar names the section";
    w.ShowGroup(w.GroupByKey("g1"), true);
    EXPECT_FALSE(group->isHidden());
    EXPECT_TRUE(index->isHidden());
}

// History with nothing visited, and favourites with none kept: a menu opens
// and says it is empty, instead of nothing happening.
TEST(EmptyMenus, HistoryAndFavouritesSayTheyAreEmpty) {
    KeyboardCatalogue c;
    TfrmMain w;
    for (const char* verb : {"show_hitory", "show_favore", "show_favore_del"}) {
        w.MainRuntime()->RunAction(verb);
        TSkPopMenu* menu = w.FavouritesMenu();
        ASSERT_TRUE(menu->isVisible()) << verb;
        ASSERT_EQ(menu->actions().size(), 1) << verb;
        EXPECT_EQ(menu->actions()[0]->text(), "(пусто)") << verb;
        EXPECT_FALSE(menu->actions()[0]->isEnabled()) << verb;
        menu->hide();
    }
    EXPECT_TRUE(c.rec->shown().isEmpty());
}

// Leaving the picture is a move onto an empty spot of it: a hovered callout
// does not stay lit beside another selected row.
TEST(PictureLeave, LeavingThePictureBringsBackTheSelectedPart) {
    KeyboardCatalogue c;
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    const std::vector<THotRect> part0{{10, 10, 30, 30}}, part1{{40, 10, 60, 30}, {50, 20, 70, 40}};
    QEvent leave(QEvent::Leave);

    w.PictureMouseMove(45, 15);
    QApplication::sendEvent(w.PictureBox(), &leave);
    EXPECT_EQ(w.Overlay(), w.Picture()) << "nothing selected: the picture is clean";

    w.DetailList()->SelectRow(0);
    w.PictureMouseMove(45, 15);
    EXPECT_EQ(w.Overlay(), TPictureOverlay::Composed(w.Picture(), part1));
    QApplication::sendEvent(w.PictureBox(), &leave);
    EXPECT_EQ(w.Overlay(), TPictureOverlay::Composed(w.Picture(), part0));
    EXPECT_EQ(w.HighlightedPart(), 0);

    w.PictureMouseMove(95, 65); // a link
    QApplication::sendEvent(w.PictureBox(), &leave);
    EXPECT_EQ(w.Overlay(), TPictureOverlay::Composed(w.Picture(), part0)) << "also after hovering a link";
}
