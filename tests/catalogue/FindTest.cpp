// The find window on the small test catalogue: searching as the user types,
// narrowing, modes, the fast-find switch, choosing a part or a group.

#include "CatalogueFixture.h"
#include "SkinControl/skCheckBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skSpeedButton.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The modal result these tests treat as OK. `ModalResult()` reads 0 while nothing has closed the
// window.
constexpr int ModalOk = 1;

// Every test gets a fresh catalogue and main window. `f` is the main window's own find window, not
// a separate one.
struct FindWindow : ::testing::Test {
    CatalogueFixture c;
    std::unique_ptr<TfrmMain> w;
    TfrmFind* f = nullptr;

    // An `ASSERT` in `SetUp` ends the test before its body runs. The window then starts in
    // part-number mode with that mode's column file.
    void SetUp() override {
        w = std::make_unique<TfrmMain>();
        f = w->FindWindow();
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->FindList(), nullptr);
        ASSERT_NE(f->EditBox(), nullptr);
        // The columns the description's start action would load.
        command("set_find*0*data\\caption_find_ndet.txt*Номер детали");
    }
    // Passes the text to the window as a description action would: a verb followed by arguments
    // separated by `*`.
    void command(const QString& text) {
        RHelpAction action;
        action.Action = text;
        f->HandleCommand(action);
    }
    // Sets the text and calls `RunFind` directly, without key events, so the result does not
    // depend on the fast-find switch.
    void type(const QString& text) {
        f->EditBox()->setText(text);
        f->RunFind();
    }
    // The first cell of every row, in list order.
    QStringList captions() const {
        QStringList out;
        for (int row = 0; row < f->FindList()->RowCount(); ++row)
            out << f->FindList()->Cell(row, 0);
        return out;
    }
    // Selects the row with this caption and opens it as a double click does.
    void choose(const QString& caption) {
        // Selects the row before calling `OnOpen`, because opening acts on the selected row.
        // `indexOf` gives −1 when no row has the caption.
        f->FindList()->SelectRow(int(captions().indexOf(caption)));
        ASSERT_TRUE(f->FindList()->OnOpen);
        f->FindList()->OnOpen();
    }
};

} // namespace

TEST_F(FindWindow, TypingSearchesNarrowsAndSearchesAgain) {
    // The first pass runs before the indexes are ready and the second after `WaitForIndexes`. The
    // same steps must show the same rows both times.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "with the index" : "as soon as the window exists");
        if (indexed) f->WaitForIndexes();
        // An empty text empties the list and forgets the last query, so each pass starts alike.
        type("");
        struct Step {
            const char* text;
            QStringList rows;
        } steps[] = {
            {"a", {"ABC-100", "abc-200", "ABD-7"}}, // capitals found by small letters, shown as stored
            {"ab", {"ABC-100", "abc-200", "ABD-7"}},
            {"abc", {"ABC-100", "abc-200"}},         // narrowed
            {"ab", {"ABC-100", "abc-200", "ABD-7"}}, // shorter: a full search again
            {"AB", {"ABC-100", "abc-200", "ABD-7"}}, // the same query
            {"b", {}},                               // only beginnings match
            {"", {}},
            {"x-1", {"X-1"}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            type(step.text);
            EXPECT_EQ(captions(), step.rows);
            // The query is kept lower-cased, so "AB" counts as the same query as "ab".
            EXPECT_EQ(f->LastQuery(), QString(step.text).toLower());
            EXPECT_FALSE(f->EditBox()->BlockKeys);
            EXPECT_TRUE(f->FindList()->isEnabled());
        }
        // Narrowing keeps the selected row while it still matches.
        type("a");
        f->FindList()->SelectRow(1);
        type("ab");
        EXPECT_EQ(f->FindList()->SelectedRow(), 1);
        f->FindList()->SelectRow(2);
        type("abc");
        EXPECT_EQ(f->FindList()->SelectedRow(), -1) << "ABD-7 is gone";
        type("x-1");
    }
    // The list now holds the "x-1" hit. Its key is lower-cased while its caption keeps the stored
    // "X-1". The second cell is the part's text, and the row's data is the part node itself.
    TSkListView* list = f->FindList();
    EXPECT_EQ(list->KeyOf(0), "x-1");
    EXPECT_EQ(list->Cell(0, 1), "Болт");
    EXPECT_STREQ(list->DataOf(0).attribute("npos").value(), "3");
    // The progress bar is back at 0 once the search has finished.
    EXPECT_EQ(f->Progress()->value(), 0);
}

// Typing "abc" again keeps row 1 selected, so the search did not run again. Clearing forgets the
// query, so "abc" afterwards searches anew and finds two rows.
TEST_F(FindWindow, TheSameTextAgainDoesNothingAndClearingForgetsTheQuery) {
    type("abc");
    f->FindList()->SelectRow(1);
    type("abc");
    EXPECT_EQ(f->FindList()->SelectedRow(), 1);
    type("");
    EXPECT_EQ(f->FindList()->RowCount(), 0);
    EXPECT_EQ(f->LastQuery(), "");
    type("abc");
    EXPECT_EQ(f->FindList()->RowCount(), 2);
}

TEST_F(FindWindow, ModesSearchTheirValuesWithTheirColumns) {
    struct Row {
        const char* name;
        QString setFind;
        QString text;
        QStringList columns;
        QStringList first; // cells of the first row
        int rows;
    } rows[] = {
        {"part number",
         "set_find*0*data\\caption_find_ndet.txt*Номер детали",
         "abc-1",
         {"Номер детали", "Наименование"},
         {"ABC-100", "Блок цилиндров"},
         1},
        {"group name, Cyrillic capitals typed",
         "set_find*1*data\\caption_find_group.txt*Группа",
         "СЦ",
         {"Группа"},
         {"Сцепление"},
         1},
        {"part name in pieces",
         "set_find*2*data\\caption_find_name.txt*Наименование",
         "крышка г",
         {"Наименование", "Группа"},
         {"Крышка головки", "Двигатель"},
         1},
        {"part names in list order",
         "set_find*2*data\\caption_find_name.txt*Наименование",
         "к",
         {"Наименование", "Группа"},
         {"Крышка головки", "Двигатель"},
         2},
    };
    // Each row starts from a list filled by "abc". Switching the mode empties the list and forgets
    // the query but keeps the text. It also sets the `but_gde` button to the fourth `*` field of
    // the command.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        type("abc");
        command(row.setFind);
        EXPECT_EQ(f->FindList()->RowCount(), 0);
        EXPECT_EQ(f->EditBox()->text(), "abc");
        EXPECT_EQ(f->LastQuery(), "");
        EXPECT_EQ(f->Runtime()->GetSpButton("but_gde")->text(), row.setFind.section('*', 3));
        EXPECT_EQ(f->FindList()->Model()->Columns(), row.columns);
        type(row.text);
        ASSERT_EQ(f->FindList()->RowCount(), row.rows);
        for (int column = 0; column < row.first.size(); ++column)
            EXPECT_EQ(f->FindList()->Cell(0, column), row.first[column]);
    }
    // The last row leaves its "к" hits in list order.
    EXPECT_EQ(captions(), (QStringList{"Крышка головки", "Корзина"}));
}

// A `set_find` whose column file is missing still empties the list and drops the selected row's
// data. The mode does change, since "abc" then finds no group.
TEST_F(FindWindow, SetFindEmptiesTheListEvenWhenItsColumnFileIsMissing) {
    type("abc");
    ASSERT_EQ(f->FindList()->RowCount(), 2);
    f->FindList()->SelectRow(0);
    command("set_find*1*data\\no_such_columns.txt*Группа");
    EXPECT_EQ(f->FindList()->RowCount(), 0);
    EXPECT_FALSE(f->FindList()->SelectedData());
    type("abc");
    EXPECT_EQ(f->FindList()->RowCount(), 0); // no group name begins with it
}

// Every mode's rows carry what tells them apart: a part's group (name and
// number) and its number or name, a group's number. A column file that
// gives no columns leaves the mode's own columns, not the last mode's.
TEST_F(FindWindow, RowsCarryGroupsAndNumbersInEveryMode) {
    // `none.txt` gives no columns, so each mode shows its built-in columns. These include the
    // group and its number.
    struct Row {
        const char* name;
        QString mode;
        QString text;
        QStringList columns;
        QStringList first; // cells of the first row
    } rows[] = {
        {"part number",
         "set_find*0*data\\none.txt*Номер",
         "abc-1",
         {"Номер детали", "Наименование", "Группа", "Номер группы"},
         {"ABC-100", "Блок цилиндров", "Двигатель", "101"}},
        {"part name",
         "set_find*2*data\\none.txt*Деталь",
         "крышка",
         {"Наименование детали", "Группа", "Номер детали", "Номер группы"},
         {"Крышка головки", "Двигатель", "abc-200", "101"}},
        {"group name",
         "set_find*1*data\\none.txt*Группа",
         "сц",
         {"Название группы", "Номер группы"},
         {"Сцепление", "201"}},
        {"where used",
         "x_find_mode*where_used*data\\none.txt*Где",
         "abc100",
         {"Группа", "Наименование детали", "Номер детали", "Номер группы"},
         {"Двигатель", "Блок цилиндров", "ABC-100", "101"}},
        {"a part's columns from its file, further cells made when asked",
         "set_find*0*data\\caption_find_ndet.txt*Номер",
         "abc-1",
         {"Номер детали", "Наименование"},
         {"ABC-100", "Блок цилиндров"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // `x_find_mode` switches to the where-used mode. There the typed "abc100", which has no
        // dash, still finds `ABC-100`.
        command(row.mode);
        EXPECT_EQ(f->FindList()->Model()->Columns(), row.columns);
        type(row.text);
        ASSERT_GE(f->FindList()->RowCount(), 1);
        for (int column = 0; column < row.first.size(); ++column)
            EXPECT_EQ(f->FindList()->Cell(0, column), row.first[column]) << column;
    }
}

// The edit box starts out acting on every key. The loop turns the switch off and then on, so fast
// find is on for the key release below. While it is on, the find button is disabled.
TEST_F(FindWindow, FastFindSwitchesActingOnEveryKey) {
    auto* check = f->Runtime()->GetCheckBox("ch_fast_find");
    auto* findButton = f->Runtime()->GetSpButton("but_find");
    EXPECT_TRUE(f->EditBox()->ActOnEveryKey);
    for (const bool on : {false, true}) {
        check->setChecked(on);
        command("set_fast_find");
        EXPECT_EQ(f->FastFind(), on);
        EXPECT_EQ(f->EditBox()->ActOnEveryKey, on);
        EXPECT_EQ(findButton->isEnabled(), !on);
    }
    // A key release in the edit box runs the search through its action.
    f->EditBox()->setText("cl");
    // A single key release, with the text already set, runs the search through the box's action.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_L, Qt::NoModifier, "l");
    QCoreApplication::sendEvent(f->EditBox(), &release);
    EXPECT_EQ(captions(), QStringList{"CL-1"});
}

// An unknown verb is shown by its name alone. The conversion error escapes `HandleCommand`, and
// `SearchMode` stays at 0.
TEST_F(FindWindow, OtherVerbsAndObjectTypesAreShown) {
    c.rec->clear();
    command("open_it*1*2");
    EXPECT_EQ(c.rec->shown(), QStringList{"open_it"});
    // A mode that is not a number is the conversion error, reported where
    // events are handled; the mode stays.
    EXPECT_THROW(command("set_find*x*data\\caption_find_group.txt*Группа"), EConvertError);
    EXPECT_EQ(f->SearchMode(), 0);

    // Rewrites the description so that a find window built afterwards reads it. There `odd` has an
    // unknown type and `color_select` sets the list's select color.
    c.folder.writeText("struct_find.txt", "[find]\ntype=form\n[ed_find]\ntype=edit_box\n"
                                          "[found]\ntype=list_view\nalign=client\ncolor_select=#FF0000\n"
                                          "[odd]\ntype=gadget\n");
    c.rec->clear();
    // Built after the description was rewritten, so its faults are reported while it is
    // constructed.
    TfrmFind other(w.get(), *w);
    EXPECT_TRUE(c.rec->shown().contains("Неизвестный контрол:odd"));
    ASSERT_NE(other.FindList(), nullptr);
    EXPECT_EQ(other.FindList()->SelectColor(), QColor(255, 0, 0));
}

TEST_F(FindWindow, ChoosingAGroupOpensItWithoutOk) {
    command("set_find*1*data\\caption_find_group.txt*Группа");
    type("с");
    // The zero timer fires once `ShowModal` is running its loop. Choosing a group ends the window
    // without the OK result and opens `g2` on the work page.
    QTimer::singleShot(0, f, [&] { choose("Сцепление"); });
    const int result = f->ShowModal();
    EXPECT_NE(result, ModalOk);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(w->WorkRuntime()->IsPageActive());
    EXPECT_EQ(w->CurrentGroup(), w->GroupByKey("g2"));

    // A description's own OK button ending the window on a found group
    // opens nothing: only a part has its group two levels up.
    const pugi::xml_node shown = w->CurrentGroup();
    const int history = w->VisitHistory().Count();
    // Row 0 is the `Сцепление` group from the search above. Closing with OK on it changes neither
    // the current group nor the visit history.
    QTimer::singleShot(0, f, [&] {
        f->FindList()->SelectRow(0);
        f->CloseWithResult(ModalOk);
    });
    w->ShowFindWindow();
    EXPECT_EQ(w->CurrentGroup(), shown);
    EXPECT_EQ(w->VisitHistory().Count(), history);
}

TEST_F(FindWindow, ChoosingAPartOpensItsGroupWithThePartSelected) {
    // Run once in number mode and once in name mode. Each time the first hit is chosen, the window
    // closes with OK, `g2` opens on the work page and part 0 is selected.
    for (const QString setFind :
         {"set_find*0*data\\caption_find_ndet.txt*Номер", "set_find*2*data\\caption_find_name.txt*Имя"}) {
        SCOPED_TRACE(setFind.toStdString());
        // Returns to the main page first, so the work page being active can only come from
        // choosing.
        w->MainRuntime()->ActivatePage();
        command(setFind);
        type(setFind.contains("*0*") ? "cl" : "диск");
        QTimer::singleShot(0, f, [&] { choose(captions().value(0)); });
        w->ShowFindWindow();
        EXPECT_EQ(f->ModalResult(), ModalOk);
        EXPECT_TRUE(w->WorkRuntime()->IsPageActive());
        EXPECT_EQ(w->CurrentGroup(), w->GroupByKey("g2"));
        EXPECT_EQ(w->SelectedPart(), 0);
    }
}

// The search box keeps the keyboard: the arrow and page keys move through
// the results, Enter opens the selected result (the first when none is) once
// the list holds the results of the box's text, and runs the search when
// the text changed since.
TEST_F(FindWindow, ArrowsMoveThroughTheResultsAndEnterOpensFromTheSearchBox) {
    type("ab");
    ASSERT_EQ(captions(), (QStringList{"ABC-100", "abc-200", "ABD-7"}));
    TSkListView* list = f->FindList();
    struct Step {
        const char* name;
        int key;
        int selected;
    } steps[] = {
        {"Down selects the first", Qt::Key_Down, 0}, {"Down", Qt::Key_Down, 1}, {"Down", Qt::Key_Down, 2},
        {"Down at the end", Qt::Key_Down, 2},        {"Up", Qt::Key_Up, 1},     {"PageUp", Qt::Key_PageUp, 0},
        {"PageDown", Qt::Key_PageDown, 2},
    };
    // Each key is sent to the edit box and accepted there. It moves the list's selection and
    // leaves the text alone. Down with no selection picks row 0, and Down on the last row stays
    // there.
    for (const Step& s : steps) {
        QKeyEvent key(QEvent::KeyPress, s.key, Qt::NoModifier);
        QApplication::sendEvent(f->EditBox(), &key);
        EXPECT_TRUE(key.isAccepted()) << s.name;
        EXPECT_EQ(list->SelectedRow(), s.selected) << s.name;
        EXPECT_EQ(f->EditBox()->text(), "ab") << s.name;
    }

    // Exactly one hit and Enter: its group opens with the part selected.
    w->MainRuntime()->ActivatePage();
    // Runs inside the modal loop. "cl" gives one hit, and Enter with no row selected opens that
    // first hit.
    QTimer::singleShot(0, f, [&] {
        type("cl");
        QTest::keyClick(f->EditBox(), Qt::Key_Return);
    });
    w->ShowFindWindow();
    EXPECT_EQ(f->ModalResult(), ModalOk);
    EXPECT_EQ(w->CurrentGroup(), w->GroupByKey("g2"));
    EXPECT_EQ(w->SelectedPart(), 0);
}

TEST_F(FindWindow, EnterSearchesWhenTheTextChangedSinceTheLastSearch) {
    // With fast find off, setting the text does not search, so the list still holds the results
    // for "ab".
    f->Runtime()->GetCheckBox("ch_fast_find")->setChecked(false);
    command("set_fast_find");
    type("ab");
    f->EditBox()->setText("abc");
    // The text differs from the last query, so Enter searches instead of opening. The new list has
    // no row selected.
    QTest::keyClick(f->EditBox(), Qt::Key_Return);
    EXPECT_EQ(captions(), (QStringList{"ABC-100", "abc-200"})) << "Enter searched the new text";
    EXPECT_EQ(f->ModalResult(), 0) << "and opened nothing";
    EXPECT_EQ(f->FindList()->SelectedRow(), -1);
}

// The empty-list text appears only after a search that found nothing. A search with hits, an empty
// text or a mode change clears it.
TEST_F(FindWindow, ASearchWithoutHitsSaysSoInTheList) {
    type("zz");
    EXPECT_EQ(f->FindList()->RowCount(), 0);
    EXPECT_EQ(f->FindList()->EmptyText(), TfrmFind::NothingFoundText());
    type("ab");
    EXPECT_TRUE(f->FindList()->EmptyText().isEmpty());
    type("zz");
    type("");
    EXPECT_TRUE(f->FindList()->EmptyText().isEmpty()) << "no text, no search: nothing to report";
    type("zz");
    command("set_find*1*data\\caption_find_group.txt*Группа");
    EXPECT_TRUE(f->FindList()->EmptyText().isEmpty()) << "a new mode has not searched yet";
}
