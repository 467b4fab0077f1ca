// Back and forward through the groups shown, the history window and the
// favourites menu of the main window.

#include "SkinControl/skButton.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "catalogue/PictureView.h"
#include "catalogue/uMain.h"
#include "platform/RegistryStore.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include "CatalogueFixture.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void showGroup(TfrmMain& w, const QString& key) {
    w.ShowGroup(w.GroupByKey(key), true);
}

QString keys(const std::vector<pugi::xml_node>& groups) {
    QStringList out;
    for (const pugi::xml_node& g : groups)
        out << QString::fromUtf8(g.name());
    return out.join(' ');
}

bool enabled(TfrmMain& w, const char* button) {
    TSkButton* b = w.WorkRuntime()->GetButton(button);
    return b && b->isEnabled();
}

QString saved(const CatalogueFixture& c) {
    return RegistryStore::ReadString(c.key, "favore").value_or("");
}

// Menu texts, with "[x]" for a check mark and "(off)" for a disabled item.
QString menuText(TSkPopMenu* menu) {
    QStringList out;
    for (int i = 0; i < menu->ItemCount(); ++i) {
        TSkItem* item = menu->ItemAt(i);
        out << item->text() + (item->isChecked() ? "[x]" : "") + (item->isEnabled() ? "" : "(off)");
    }
    return out.join(", ");
}

// Types text into a widget key by key (QTest's key clicks take Latin-1 only);
// "\b" is Backspace.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
        const bool backspace = ch == u'\b';
        const int key = backspace ? int(Qt::Key_Backspace) : ch.toUpper().unicode();
        const QString typed = backspace ? QString() : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace

// Steps: a group key shows that group (recorded), "<" and ">" are the back and
// forward verbs of the work page.
TEST(History, BackAndForwardAndTheButtons) {
    struct Row {
        const char* steps;
        const char* entries;
        int position;
        const char* current;
        bool prev, next;
    } rows[] = {
        {"g1", "g1", 0, "g1", false, false},
        {"g1 g1", "g1", 0, "g1", false, false},
        {"g1 g2 g3 < <", "g1 g2 g3", 0, "g1", false, true},
        {"g1 g2 g3 < < g3", "g1 g3", 1, "g3", true, false},
        {"g1 g2 < < <", "g1 g2", 0, "g1", false, true},
        {"g1 g2 > >", "g1 g2", 1, "g2", true, false},
        {"g1 g2 < > ", "g1 g2", 1, "g2", true, false},
        {"g1 g2 < g1", "g1 g2", 0, "g1", false, true},
    };
    for (const Row& row : rows) {
        CatalogueFixture c;
        TfrmMain w;
        for (const QString& step : QString(row.steps).split(' ', Qt::SkipEmptyParts)) {
            if (step == "<")
                w.WorkRuntime()->RunAction("hitory_prev");
            else if (step == ">")
                w.WorkRuntime()->RunAction("hitory_next");
            else
                showGroup(w, step);
        }
        EXPECT_EQ(keys(w.VisitHistory().Entries()), row.entries) << row.steps;
        EXPECT_EQ(w.VisitHistory().Position(), row.position) << row.steps;
        EXPECT_STREQ(w.CurrentGroup().name(), row.current) << row.steps;
        EXPECT_TRUE(enabled(w, "but_history")) << row.steps;
        EXPECT_EQ(enabled(w, "but_prev"), row.prev) << row.steps;
        EXPECT_EQ(enabled(w, "but_next"), row.next) << row.steps;
        EXPECT_TRUE(c.rec->shown().isEmpty()) << row.steps << ": " << c.rec->shown().join('|').toStdString();
    }
}

// Back and Forward show a group as the user left it: the selected part
// (lit on the picture), the picture's zoom and scroll position and the
// parts list's scroll position; also after a stop on an index page.
TEST(History, BackAndForwardBringTheGroupBackAsLeft) {
    CatalogueFixture c;
    c.writePicture("data/img/g1.bmp", 400, 300, "BMP");
    TfrmMain w;
    w.resize(700, 420);
    w.show();
    w.WorkRuntime()->ActivatePage();
    auto* area = qobject_cast<QScrollArea*>(w.WorkRuntime()->GetControl("scroll"));
    ASSERT_TRUE(area);
    TPictureView* view = w.PictureView();
    TSkListView* list = w.DetailList();
    const auto state = [&] {
        return QString("%1 %2 %3,%4 %5")
            .arg(list->SelectedRow())
            .arg(view->Zoom())
            .arg(area->horizontalScrollBar()->value())
            .arg(area->verticalScrollBar()->value())
            .arg(w.SelectedPart());
    };

    showGroup(w, "g1");
    view->SetZoom(3.0);
    list->SelectRow(1);
    area->horizontalScrollBar()->setValue(250);
    area->verticalScrollBar()->setValue(170);
    const QString g1 = state();
    ASSERT_EQ(g1, "1 3 250,170 1");
    const QImage g1Overlay = w.Overlay();
    ASSERT_NE(g1Overlay, w.Picture()) << "the selected part is lit";

    showGroup(w, "g2");
    list->SelectRow(0);
    const QString g2 = state();
    EXPECT_NE(g2, g1);

    const struct {
        const char* step;
        const char* group;
        const QString& expected;
    } steps[] = {
        {"hitory_prev", "g1", g1},   {"hitory_next", "g2", g2}, {"hitory_prev", "g1", g1},
        {"zap*engine", nullptr, g1}, {"hitory_next", "g2", g2}, {"hitory_prev", "g1", g1},
    };
    for (const auto& step : steps) {
        w.WorkRuntime()->RunAction(step.step);
        if (!step.group) continue;
        EXPECT_STREQ(w.CurrentGroup().name(), step.group) << step.step;
        EXPECT_EQ(state(), step.expected) << step.step << " to " << step.group;
    }
    EXPECT_EQ(w.Overlay(), g1Overlay);

    // Opening a group anew shows it fresh, as before.
    showGroup(w, "g2");
    EXPECT_EQ(state(), "-1 1 0,0 -1");
}

TEST(History, ButtonsOfAnyKindOrNoneAreUpdatedSilently) {
    CatalogueFixture c;
    QFile file(c.folder.path() + "struct_work.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray work = file.readAll();
    file.close();
    work.replace("[but_history]\ntype=button", "[but_history]\ntype=sp_button");
    work.replace("[but_next]\ntype=button\nmaster=top\nleft=510\nwidth=40\naction=hitory_next\n", "");
    ASSERT_FALSE(work.contains("but_next"));
    c.folder.writeBytes("struct_work.txt", work);
    TfrmMain w;
    QWidget* history = qobject_cast<QWidget*>(w.WorkRuntime()->GetControl("but_history"));
    ASSERT_NE(history, nullptr);
    history->setEnabled(false);
    showGroup(w, "g1");
    showGroup(w, "g2");
    w.WorkRuntime()->RunAction("hitory_prev");
    EXPECT_TRUE(history->isEnabled());
    EXPECT_FALSE(enabled(w, "but_prev"));
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join('|').toStdString();
}

TEST(HistoryWindow, BuiltFromItsDescription) {
    CatalogueFixture c;
    c.folder.writeText("struct_history.txt",
                       "[history]\ntype=form\n"
                       "[ed_fast_find]\ntype=edit_box\naction=find_text\n"
                       "[visited]\ntype=list_view\nleft=70\nenabled=0\nanchor=3 30 5 6\n"
                       "color_select=#102030\n"
                       "[gadget]\ntype=wheel\n");
    TfrmMain w;
    TfrmHistory* h = w.HistoryWindow();
    EXPECT_EQ(h->Caption(), "История");
    EXPECT_EQ(c.rec->shown(), QStringList{"Неизвестный контрол:gadget"});
    ASSERT_NE(h->HistoryList(), nullptr);
    EXPECT_EQ(h->HistoryList()->objectName(), "visited");
    EXPECT_EQ(h->HistoryList()->pos(), QPoint(3, 30)); // the anchor after the common keys
    EXPECT_FALSE(h->HistoryList()->isEnabled());
    EXPECT_EQ(h->HistoryList()->SelectColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(h->HistoryList()->ColumnCount(), 1);
    ASSERT_NE(h->FastFind(), nullptr);
    EXPECT_TRUE(h->FastFind()->ActOnEveryKey);

    c.rec->clear();
    h->Runtime()->RunAction("Some_Verb*arg//find_text");
    EXPECT_EQ(c.rec->shown(), QStringList{"some_verb"});

    // The window's own keys reach it once from its edit box.
    c.rec->clear();
    QTest::keyClick(h->FastFind(), Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(c.rec->texts("restart").size(), 1);
}

TEST(HistoryWindow, ListsVisitedGroupsAndSelectsTheCurrentOne) {
    CatalogueFixture c;
    TfrmMain w;
    w.WorkRuntime()->RunAction("show_hitory"); // empty history: nothing opens
    showGroup(w, "g1");
    showGroup(w, "g3");
    showGroup(w, "g2");
    w.WorkRuntime()->RunAction("hitory_prev");

    TfrmHistory* h = w.HistoryWindow();
    int selectedWhileOpen = -2;
    QTimer::singleShot(0, h, [&] {
        selectedWhileOpen = h->HistoryList()->SelectedRow();
        h->CloseWithResult(2);
    });
    w.WorkRuntime()->RunAction("show_hitory");
    TSkListView* list = h->HistoryList();
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Cell(0, 0), "Двигатель");
    EXPECT_EQ(list->Cell(1, 0), "Кузов");
    EXPECT_EQ(list->Cell(2, 0), "Сцепление");
    EXPECT_EQ(list->DataOf(1), w.GroupByKey("g3"));
    EXPECT_EQ(list->KeyOf(1), QString());
    EXPECT_EQ(selectedWhileOpen, 1);

    // Opening a row records it like any other showing, shows the work page
    // (also when the window was opened over the main page) and closes the window.
    w.MainRuntime()->ActivatePage();
    list->SelectRow(0);
    h->HistoryOpenSelected();
    EXPECT_STREQ(w.CurrentGroup().name(), "g1");
    EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
    EXPECT_EQ(keys(w.VisitHistory().Entries()), "g1 g3 g1");
    list->SelectRow(-1);
    h->HistoryOpenSelected();
    EXPECT_EQ(w.VisitHistory().Count(), 3);
}

TEST(HistoryWindow, TypeAheadSelectsTheFirstRowByNameAfterEveryKey) {
    CatalogueFixture c;
    TfrmMain w;
    for (const char* key : {"g1", "g2", "g3"})
        showGroup(w, key);
    TfrmHistory* h = w.HistoryWindow();
    h->FillHistoryList();
    TSkListView* list = h->HistoryList();
    TSkEditBox* edit = h->FastFind();
    // Rows: Двигатель, Сцепление, Кузов.
    struct Row {
        bool clearFirst;
        const char* typed;
        int selected;
    } rows[] = {
        {true, "к", 2},  {false, "у", 2},
        {false, "х", 2},                     // nothing starts with "кух": the selection stays
        {true, "СЦ", 1}, {false, "\b\b", 1}, // an empty box matches nothing: the selection stays
        {true, "д", 0},
    };
    for (const Row& row : rows) {
        if (row.clearFirst) edit->clear();
        typeText(edit, QString::fromUtf8(row.typed));
        EXPECT_EQ(list->SelectedRow(), row.selected) << row.typed;
    }
    // Up and down in the edit box move through the list.
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list->SelectedRow(), 2);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(list->SelectedRow(), 1);
    EXPECT_EQ(edit->text(), "д");
    // Enter opens the selected row.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_STREQ(w.CurrentGroup().name(), "g2");
    EXPECT_EQ(keys(w.VisitHistory().Entries()), "g1 g2 g3 g2");
}

TEST(Favourites, AddAndDeleteAreSavedAtOnce) {
    CatalogueFixture c;
    TfrmMain w;
    // Deleting asks first; only a favourite is asked about.
    struct Row {
        const char* action;
        const char* saved;
        const char* question; // empty: none asked
        bool yes = false;
    } rows[] = {
        {"add_favore", "", ""}, // no current group yet
        {"favore_go*g1//add_favore", "g1*", ""},
        {"favore_go*g2//add_favore", "g2*g1*", ""},
        {"favore_go*g1//add_favore", "g2*g1*", ""}, // a favourite already: keeps its place
        {"favore_del*g2", "g1*", "Убрать группу «Сцепление» из избранного?", true},
        {"favore_del*g3", "g1*", ""},
        {"favore_del*gone", "g1*", ""},
        {"favore_del*g1", "g1*", "Убрать группу «Двигатель» из избранного?", false},
        {"favore_del*g1", "", "Убрать группу «Двигатель» из избранного?", true},
    };
    for (const Row& row : rows) {
        c.rec->events.clear();
        c.rec->yesNoAnswers = {row.yes};
        // A host verb ends the action, so the steps run one by one.
        for (const QString& command : QString(row.action).split("//"))
            w.WorkRuntime()->RunAction(command);
        EXPECT_EQ(saved(c), row.saved) << row.action;
        EXPECT_EQ(w.SaveFavourites(), row.saved) << row.action;
        EXPECT_EQ(c.rec->texts("question").join('|'), QString(row.question)) << row.action;
    }
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join('|').toStdString();
}

TEST(FavouritesMenu, MarksTheCurrentGroupOnTheGroupPageOnly) {
    CatalogueFixture c;
    RegistryStore::WriteString(c.key, "favore", "g2*g1*");
    struct Row {
        const char* name;
        const char* before;
        const char* verb;
        const char* items;
    } rows[] = {
        {"group page, go", "favore_go*g1", "show_favore", "Сцепление, Двигатель[x](off)"},
        {"group page, delete", "favore_go*g1", "show_favore_del", "Сцепление, Двигатель[x]"},
        {"main page", "go_main", "show_favore", "Сцепление, Двигатель"},
        {"index page", "zap*engine", "show_favore_del", "Сцепление, Двигатель"},
    };
    TfrmMain w;
    for (const Row& row : rows) {
        w.WorkRuntime()->RunAction(row.before);
        w.WorkRuntime()->RunAction(row.verb);
        EXPECT_EQ(menuText(w.FavouritesMenu()), row.items) << row.name;
        w.FavouritesMenu()->hide();
    }
}

TEST(FavouritesMenu, PopsUpBelowTheCallerAndItemsRunTheirAction) {
    CatalogueFixture c;
    TfrmMain w;
    w.WorkRuntime()->RunAction("show_favore");
    // No favourites: the menu opens all the same and says it is empty.
    ASSERT_TRUE(w.FavouritesMenu()->isVisible());
    ASSERT_EQ(w.FavouritesMenu()->actions().size(), 1);
    EXPECT_EQ(w.FavouritesMenu()->actions()[0]->text(), TSkPopMenu::EmptyText());
    EXPECT_FALSE(w.FavouritesMenu()->actions()[0]->isEnabled());
    w.FavouritesMenu()->hide();
    EXPECT_TRUE(w.FavouritesMenu()->actions().isEmpty()) << "the empty line goes with the menu";

    for (const char* key : {"g1", "g2", "g3"}) {
        showGroup(w, key);
        w.AddFavourite();
    }
    struct Row {
        const char* verb;
        int x, y, height;
        QPoint at;
    } rows[] = {
        {"show_favore", 100, 50, 20, {100, 70}},
        {"show_favore_del", 40, 30, 25, {40, 55}},
        // A hot key or a menu item, the pointer off the window: under the
        // window's title.
        {"show_favore", 0, 0, 0, w.ClientArea()->mapToGlobal(QPoint(0, 0))},
    };
    for (const Row& row : rows) {
        RHelpAction a;
        a.Action = row.verb;
        a.X = row.x;
        a.Y = row.y;
        a.Height = row.height;
        w.HandleCommand(a);
        EXPECT_TRUE(w.FavouritesMenu()->isVisible()) << row.verb;
        const QPoint shownAt = w.FavouritesMenu()->pos();
        w.FavouritesMenu()->hide();
        // Qt keeps a menu a frame's width inside the screen: compare with
        // the same menu popped up at the expected point.
        w.FavouritesMenu()->popup(row.at);
        EXPECT_EQ(shownAt, w.FavouritesMenu()->pos()) << row.verb;
        w.FavouritesMenu()->hide();
    }

    w.WorkRuntime()->RunAction("show_favore");
    w.FavouritesMenu()->ItemAt(2)->trigger(); // Двигатель
    EXPECT_STREQ(w.CurrentGroup().name(), "g1");
    EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
    w.WorkRuntime()->RunAction("show_favore_del");
    c.rec->yesNoAnswers = {true};
    w.FavouritesMenu()->ItemAt(0)->trigger(); // Кузов
    EXPECT_EQ(saved(c), "g2*g1*");
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join('|').toStdString();
}

// Keys are element names as written: upper case and Cyrillic survive the
// saved text, the menu's actions and the trip through the work page's runtime.
TEST(Favourites, KeysOfAUtf8CatalogueKeepTheirLetters) {
    CatalogueFixture c;
    c.folder.writeBytes("data/result.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>"
                        "<Кузов name=\"Кузов\"/><G2 name=\"Рулевое\"/><g2 name=\"Мосты\"/></root>\n");
    RegistryStore::WriteString(c.key, "favore", "G2*Кузов*g2*");
    TfrmMain w;
    ASSERT_EQ(w.SaveFavourites(), "G2*Кузов*g2*");
    w.WorkRuntime()->RunAction("show_favore");
    w.FavouritesMenu()->ItemAt(0)->trigger();
    EXPECT_STREQ(w.CurrentGroup().name(), "G2");
    w.WorkRuntime()->RunAction("show_favore_del");
    c.rec->yesNoAnswers = {true};
    w.FavouritesMenu()->ItemAt(1)->trigger();
    EXPECT_EQ(w.SaveFavourites(), "G2*g2*");
    w.WorkRuntime()->RunAction("show_favore");
    EXPECT_EQ(menuText(w.FavouritesMenu()), "Рулевое[x](off), Мосты");
    w.FavouritesMenu()->hide();
    // Keys that differ only in letter case name different groups.
    w.WorkRuntime()->RunAction("favore_go*g2");
    w.WorkRuntime()->RunAction("show_favore");
    EXPECT_EQ(menuText(w.FavouritesMenu()), "Рулевое, Мосты[x](off)");
    w.FavouritesMenu()->hide();
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join('|').toStdString();
}
