// The x_ features on the small catalogue: without their descriptions the
// windows stay as they were; with them, forgiving find modes, where-used,
// the order list (added by number, edited in place, kept across runs,
// exported as CSV) and PDF export of a section with a bookmark per group.

#include "CatalogueFixture.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skSpeedButton.h"
#include "catalogue/PdfOutline.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "catalogue/uOrder.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int ModalOk = 1;

// Only Action is set. It holds the command name, then '*'-separated arguments, as in
// "x_order_add*ABC-100".
RHelpAction act(const QString& text) {
    RHelpAction a;
    a.Action = text;
    return a;
}

// Collects column c of every row; a null list gives an empty list.
QStringList column(TSkListView* list, int c) {
    QStringList out;
    for (int row = 0; list && row < list->RowCount(); ++row)
        out << list->Cell(row, c);
    return out;
}

// The fixture's catalogue with the order window and the forgiving find modes described.
struct Extensions : ::testing::Test {
    CatalogueFixture c;
    // Each test builds TfrmMain after SetUp, so the windows see these description files when they
    // are made.
    void SetUp() override {
        // The order window's reg_dat is the fixture's key plus "\\Order"; Del is a hot key for
        // x_order_remove, and the edit box runs x_order_add.
        c.folder.writeText("struct_order.txt",
                           "[order]\ntype=form\ncaption=Заказ\nreg_dat=" + c.key +
                               "\\Order\nwidth=700\nheight=400\nesc_close=1\n"
                               "[keys]\ntype=hot_key\nremove=Del*x_order_remove\n"
                               "[ed_order_number]\ntype=edit_box\nalign=top\naction=x_order_add\n"
                               "[lbl_order_message]\ntype=label\nalign=bottom\n"
                               "[lines]\ntype=list_view\nalign=client\n");
        // Five columns, each a name with its width in brackets, joined by "&&". These are the
        // headings the CSV check passes to Csv.
        c.folder.writeText("data/caption_order.txt",
                           "Номер[100]&&Наименование[200]&&Группа[150]&&Кол.[60]&&Примечание\n");
        // Each menu item's action carries the mode, its caption file and the button text; the find
        // test checks that text on but_gde.
        c.folder.writeText("struct_find.txt",
                           "[find]\ntype=form\ncaption=Поиск\nwidth=600\nheight=400\n"
                           "[modes]\ntype=pop_menu\ncaption=Номер;Слова\n"
                           "action=x_find_mode*number*data\\caption_find_ndet.txt*Номер: часть;"
                           "x_find_mode*where_used*data\\caption_find_used.txt*Где применяется\n"
                           "[ed_find]\ntype=edit_box\nleft=4\ntop=4\nwidth=200\naction=enter_find\n"
                           "[but_gde]\ntype=sp_button\nleft=340\ntop=4\ncaption=Номер детали\n"
                           "[progress]\ntype=progress_bar\nalign=bottom\nheight=10\n"
                           "[found]\ntype=list_view\nalign=client\n");
        c.folder.writeText("data/caption_find_used.txt", "Группа[200]&&Деталь[200]&&Номер\n");
        c.folder.writeText("data/hablon_print.htm", "<h1>%name%</h1>%table%");
    }
};

} // namespace

TEST(ExtensionsOff, WindowsWithoutTheirDescriptionsStayAsBefore) {
    // A plain fixture with no extension descriptions written.
    CatalogueFixture c;
    TfrmMain w;
    EXPECT_EQ(w.OrderWindow(), nullptr);
    ASSERT_NE(w.FindWindow(), nullptr);
    EXPECT_FALSE(w.FindWindow()->ForgivingOn());
    // Waiting first lets any index build finish, so the false below is not a race.
    w.FindWindow()->WaitForIndexes();
    EXPECT_FALSE(w.FindWindow()->ForgivingReady(FindNumberInside)) << "no forgiving index is built";
    // With no order window, adding shows exactly one message naming the missing description file.
    w.HandleCommand(act("x_order_add*ABC-100"));
    EXPECT_EQ(c.rec->texts("message"), QStringList{"Окно заказа не описано (struct_order.txt)."});
}

TEST_F(Extensions, ForgivingModesAndWhereUsedInTheFindWindow) {
    TfrmMain w;
    TfrmFind* f = w.FindWindow();
    ASSERT_TRUE(f->ForgivingOn());
    // Runs once before the forgiving index is ready and once after, so both paths must give the
    // same rows.
    for (const bool indexed : {false, true}) {
        SCOPED_TRACE(indexed ? "with the index" : "before it");
        if (indexed) f->WaitForIndexes();
        f->HandleCommand(act("x_find_mode*number*data\\caption_find_ndet.txt*Номер: часть"));
        EXPECT_EQ(f->Runtime()->GetSpButton("but_gde")->text(), "Номер: часть");
        // Expected forgiving matches: "c100" finds "ABC-100" despite case and hyphen, "00" finds
        // two numbers, and empty input finds none.
        for (const auto& [typed, rows] :
             std::vector<std::pair<QString, QStringList>>{{"1", {"ABC-100", "X-1", "CL-1"}},
                                                          {"c100", {"ABC-100"}},
                                                          {"", {}},
                                                          {"00", {"ABC-100", "abc-200"}}}) {
            f->EditBox()->setText(typed);
            f->RunFind();
            EXPECT_EQ(column(f->FindList(), 0), rows) << typed.toStdString();
        }
        // Switches to where-used mode; the group is listed in column 0 and the part number in
        // column 2.
        f->PrepareWhereUsed("abc 200");
        EXPECT_EQ(f->SearchMode(), FindWhereUsed);
        EXPECT_EQ(column(f->FindList(), 0), QStringList{"Двигатель"});
        EXPECT_EQ(column(f->FindList(), 2), QStringList{"abc-200"});
    }
    // Where-used from the main window opens the chosen group with the part selected.
    QTimer::singleShot(0, f, [f] {
        f->FindList()->SelectRow(0);
        f->ChooseFound();
    });
    w.HandleCommand(act("x_where_used*CL1"));
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g2"));
    EXPECT_EQ(w.SelectedPart(), 0);
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join(" | ").toStdString();
}

TEST_F(Extensions, OrderListIsFilledEditedKeptAndExported) {
    QTemporaryDir dir;
    {
        TfrmMain w;
        TfrmOrder* o = w.OrderWindow();
        ASSERT_NE(o, nullptr);
        // The counts below follow from this sequence: ABC-100 comes from "abc100" and later "C10",
        // CL-1 from the selected part and "cl 1", giving 2 and 2. "NO-SUCH" fails and "00" is
        // refused.
        w.HandleCommand(act("x_order_add*abc100"));
        w.ShowGroup(w.GroupByKey("g2"), true);
        w.SelectPart(w.CurrentDetails().first_child(), true);
        w.HandleCommand(act("x_order_add")); // the selected part
        o->NumberBox()->setText("cl 1");
        o->HandleCommand(act("x_order_add")); // typed, same part again
        w.HandleCommand(act("x_order_add*NO-SUCH"));
        // Typed: a piece of one number only adds it; a piece of several is refused in the window's label.
        o->NumberBox()->setText("00");
        o->HandleCommand(act("x_order_add"));
        EXPECT_TRUE(o->Runtime()
                        ->Find<TSkLabel>("lbl_order_message")
                        ->Caption()
                        .startsWith("Номер «00» есть в нескольких"));
        // A refused number stays in the box; an accepted one clears it, as checked below.
        EXPECT_EQ(o->NumberBox()->text(), "00") << "kept for mending";
        o->NumberBox()->setText("C10");
        o->HandleCommand(act("x_order_add"));
        EXPECT_TRUE(o->Runtime()->Find<TSkLabel>("lbl_order_message")->Caption().isEmpty());
        // Only the unknown number raised a message; the ambiguous "00" was reported in the
        // window's label.
        EXPECT_EQ(c.rec->texts("message"), QStringList{"Деталь с номером «NO-SUCH» в каталоге не найдена."});
        TSkListView* list = o->OrderListView();
        EXPECT_EQ(column(list, 0), (QStringList{"ABC-100", "CL-1"}));
        EXPECT_EQ(column(list, 2), (QStringList{"Двигатель", "Сцепление"}));
        EXPECT_EQ(column(list, 3), (QStringList{"2", "2"}));
        EXPECT_TRUE(o->NumberBox()->text().isEmpty());

        // In place: a quantity out of range is refused, a note is kept.
        TListViewModel* model = list->Model();
        // A quantity must be a positive whole number: "0" and "много" are refused, " 5 " is taken
        // as 5. The number column cannot be edited.
        EXPECT_FALSE(model->setData(model->index(0, 3), "0"));
        EXPECT_FALSE(model->setData(model->index(0, 3), "много"));
        EXPECT_TRUE(model->setData(model->index(0, 3), " 5 "));
        EXPECT_TRUE(model->setData(model->index(1, 4), "к пятнице"));
        EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
        EXPECT_EQ(column(list, 3), (QStringList{"5", "2"}));

        // The recorded save dialog answers with this path; the saved file gains ".csv".
        c.rec->saveAnswer = dir.path() + "/заказ";
        w.HandleCommand(act("x_order_csv"));
        QFile csv(dir.path() + "/заказ.csv");
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        // The file must match Csv byte for byte, with the caption file's column names as headings.
        EXPECT_EQ(csv.readAll(), o->Order().Csv({"Номер", "Наименование", "Группа", "Кол.", "Примечание"}));
        EXPECT_EQ(c.rec->texts("saved"), QStringList{"Файл сохранён:\n" + dir.path() + "/заказ.csv"});
        // The dialog started in the documents folder; the next one starts where this file went.
        ASSERT_EQ(c.rec->texts("save").size(), 1);
        // The first dialog must not start inside the program folder.
        EXPECT_FALSE(c.rec->texts("save")[0].contains(c.folder.path()));
        c.rec->saveAnswer.clear();
        w.HandleCommand(act("x_order_csv"));
        // The second dialog's text is the filter, "|", then the last saved file. Its cleared
        // answer cancels, so nothing more is written.
        EXPECT_EQ(c.rec->texts("save").value(1), "Таблица CSV (*.csv)|" + dir.path() + "/заказ.csv");
    }
    // The next run finds the list as it was left.
    TfrmMain again;
    const TOrderList& order = again.OrderWindow()->Order();
    // The new main window reads back both lines with their edits.
    ASSERT_EQ(order.Count(), 2);
    EXPECT_EQ(order.Items()[0].Quantity, 5);
    EXPECT_EQ(order.Items()[1].Note, "к пятнице");

    // Opening a line shows its group with the part selected; removal and clearing are kept too.
    again.OrderWindow()->OrderListView()->SelectRow(1);
    again.OrderWindow()->OpenSelected();
    EXPECT_EQ(again.CurrentGroup(), again.GroupByKey("g2"));
    EXPECT_EQ(again.SelectedPart(), 0);
    again.HandleCommand(act("x_order_remove"));
    EXPECT_EQ(again.OrderWindow()->Order().Count(), 1);
    // Clearing asks first: No keeps the list, Yes empties it; an empty list asks nothing.
    c.rec->clear();
    again.HandleCommand(act("x_order_clear"));
    // With no answer queued, the recorded question is answered No and the list stays.
    EXPECT_EQ(again.OrderWindow()->Order().Count(), 1);
    c.rec->yesNoAnswers = {true};
    again.HandleCommand(act("x_order_clear"));
    // Two questions were asked; the third clear, on an empty list, asks none.
    EXPECT_EQ(c.rec->texts("question"), QStringList(2, TfrmOrder::ClearQuestion()));
    EXPECT_EQ(again.OrderWindow()->OrderListView()->RowCount(), 0);
    again.HandleCommand(act("x_order_clear"));
    EXPECT_EQ(c.rec->texts("question").size(), 2);
    // A third run sees the empty list, so clearing is kept too.
    TfrmMain third;
    EXPECT_EQ(third.OrderWindow()->Order().Count(), 0);
}

TEST_F(Extensions, OrderTemplateIsFilledWithinThePrintTemplatesBounds) {
    TfrmMain w;
    TfrmOrder* o = w.OrderWindow();
    ASSERT_NE(o, nullptr);
    // ABC-100 once and CL-1 twice give 2 lines and a quantity total of 3, hence the expected
    // "2|3|" prefix.
    w.HandleCommand(act("x_order_add*abc100"));
    w.HandleCommand(act("x_order_add*cl1"));
    w.HandleCommand(act("x_order_add*cl1"));
    struct Case {
        const char* name;
        QString templ;
        QString refusal; // empty: filled
    };
    // Limits: at most 4 tables, at most 1000 dates, at most 1024 KB. The last template, 7,000,000
    // characters of "%table%", reports only its size, not its table count.
    const std::vector<Case> cases = {
        {"filled", "%LINES%|%total%|%date%|%table%|%name%", {}},
        {"tables", QString("%table%").repeated(5),
         "таблица заказа (%table%) встречается в нём 5 раз, допустимо не больше 4."},
        {"dates", QString("%date%").repeated(1001),
         "дата (%date%) встречается в нём 1001 раз, допустимо не больше 1000."},
        {"too large", QString("%table%").repeated(1000000), "он больше 1024 КБ."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        c.folder.writeText("data/order.htm", k.templ);
        QString refusal;
        // On refusal the reason comes back through the pointer and the text is empty.
        const QString text = o->OrderPrintText("data\\order.htm", &refusal);
        if (k.refusal.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_TRUE(text.startsWith("2|3|" + QDate::currentDate().toString("dd.MM.yyyy") + "|<table"))
                << text.toStdString();
            // %name% is left as written in the order template.
            EXPECT_TRUE(text.contains("ABC-100") && text.endsWith("|%name%")) << text.toStdString();
        } else {
            EXPECT_EQ(refusal, "Шаблон печати data\\order.htm не заполнен: " + k.refusal);
            EXPECT_TRUE(text.isEmpty());
        }
    }
    // Printing says why and opens no preview.
    c.rec->clear();
    // data/order.htm still holds the oversized template from the last case, so printing shows the
    // size refusal.
    w.HandleCommand(act("x_order_print*data\\order.htm"));
    EXPECT_EQ(c.rec->shown(), QStringList{"Шаблон печати data\\order.htm не заполнен: он больше 1024 КБ."});
}

// The order list from the keyboard alone: arrows move between cells, F2
// edits the cell (or the row's first editable one), Enter takes the text and
// Escape drops it without closing the window, Delete in a text deletes text
// only; Enter outside an edit opens the line's group.
TEST_F(Extensions, OrderListIsEditedFromTheKeyboard) {
    TfrmMain w;
    TfrmOrder* o = w.OrderWindow();
    ASSERT_NE(o, nullptr);
    w.HandleCommand(act("x_order_add*abc100"));
    w.HandleCommand(act("x_order_add*cl1"));
    TSkListView* list = o->OrderListView();
    o->show();
    // Sends a press and a release, then processes events so focus changes and edits settle before
    // the checks.
    auto key = [](QWidget* to, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(to, &release);
        QApplication::processEvents();
    };
    // Down in the number box goes into the list, on its first line.
    o->NumberBox()->setFocus();
    // Clears the selection, so Down must pick the first line itself.
    list->SelectRow(-1);
    key(o->NumberBox(), Qt::Key_Down);
    EXPECT_EQ(o->focusWidget(), list);
    EXPECT_EQ(list->SelectedRow(), 0);
    // The visible line edit in the viewport is the open cell editor; none means no cell is being
    // edited.
    auto editor = [list]() -> QLineEdit* {
        for (QLineEdit* e : list->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) return e;
        return nullptr;
    };
    struct Step {
        const char* name;
        std::function<void()> keys;
        int row, column; // the current cell after the step
        bool editing;
        const char *quantity, *note; // of line 0
    } steps[] = {
        {"Right moves to the name", [&] { key(list, Qt::Key_Right); }, 0, 1, false, "1", ""},
        {"F2 on the name edits the quantity", [&] { key(list, Qt::Key_F2); }, 0, 3, true, "1", ""},
        {"Enter takes the quantity",
         [&] {
             editor()->selectAll();
             key(editor(), Qt::Key_7, "7");
             key(editor(), Qt::Key_Return);
         },
         0, 3, false, "7", ""},
        {"Right, F2: the note",
         [&] {
             key(list, Qt::Key_Right);
             key(list, Qt::Key_F2);
         },
         0, 4, true, "7", ""},
        {"Delete edits the text, not the list",
         [&] {
             // "x" is typed, Home goes before it and Delete removes it, leaving "y"; the count
             // staying at 2 shows Delete did not remove a line.
             key(editor(), Qt::Key_X, "x");
             key(editor(), Qt::Key_Home);
             key(editor(), Qt::Key_Delete);
             key(editor(), Qt::Key_Y, "y");
             key(editor(), Qt::Key_Return);
         },
         0, 4, false, "7", "y"},
        {"Right stops at the last cell", [&] { key(list, Qt::Key_Right); }, 0, 4, false, "7", "y"},
        {"Escape drops an edit and keeps the window",
         [&] {
             // The typed "z" is dropped, the note stays "y" and the window stays open.
             key(list, Qt::Key_F2);
             key(editor(), Qt::Key_Z, "z");
             key(editor(), Qt::Key_Escape);
         },
         0, 4, false, "7", "y"},
        {"Down keeps the column", [&] { key(list, Qt::Key_Down); }, 1, 4, false, "7", "y"},
    };
    for (const Step& s : steps) {
        s.keys();
        EXPECT_EQ(list->currentIndex().row(), s.row) << s.name;
        EXPECT_EQ(list->currentIndex().column(), s.column) << s.name;
        EXPECT_EQ(editor() != nullptr, s.editing) << s.name;
        EXPECT_EQ(list->SelectedRow(), s.row) << s.name;
        ASSERT_EQ(o->Order().Count(), 2) << s.name;
        EXPECT_EQ(list->Cell(0, 3), s.quantity) << s.name;
        EXPECT_EQ(list->Cell(0, 4), s.note) << s.name;
        EXPECT_TRUE(o->isVisible()) << s.name;
    }
    EXPECT_EQ(o->Order().Items()[0].Quantity, 7);
    EXPECT_EQ(o->Order().Items()[0].Note, "y");

    // Delete in the number box deletes a letter; in the list, the line.
    o->NumberBox()->setFocus();
    o->NumberBox()->setText("ab");
    o->NumberBox()->setCursorPosition(0);
    // With the cursor at the start of "ab", Delete leaves "b" and the order is untouched.
    key(o->NumberBox(), Qt::Key_Delete);
    EXPECT_EQ(o->NumberBox()->text(), "b");
    EXPECT_EQ(o->Order().Count(), 2);
    list->setFocus();
    // In the list, the Del hot key removes the selected line.
    key(list, Qt::Key_Delete);
    ASSERT_EQ(o->Order().Count(), 1);

    // Enter outside an edit opens the line's group.
    list->SelectRow(0);
    key(list, Qt::Key_Return);
    EXPECT_EQ(w.CurrentGroup(), w.GroupByKey("g1"));
    EXPECT_FALSE(o->isVisible());
}

TEST_F(Extensions, SectionGoesToOnePdfWithABookmarkPerGroup) {
    QTemporaryDir dir;
    TfrmMain w;
    // The section's groups come in this order, which fixes the bookmark order checked below.
    EXPECT_EQ(w.SectionGroups("engine"),
              (std::vector<pugi::xml_node>{w.GroupByKey("g1"), w.GroupByKey("g2")}));
    c.rec->saveAnswer = dir.path() + "/engine.pdf";
    w.HandleCommand(act("x_pdf_section*engine"));
    // The file name is the recorded dialog answer.
    QFile file(c.rec->saveAnswer);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is the section's: its title names the section, not a group.
    EXPECT_EQ(PdfDocumentTitle(bytes), "Двигатель и сцепление");
    EXPECT_EQ(c.rec->texts("saved"), QStringList{"Файл сохранён:\n" + c.rec->saveAnswer});
    const std::vector<TPdfBookmark> marks = ReadPdfOutline(bytes);
    // One bookmark per group, titled with the group's name and number; the first starts on page 0,
    // the second on a later page.
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].Title, "Двигатель (101)");
    EXPECT_EQ(marks[0].Page, 0);
    EXPECT_EQ(marks[1].Title, "Сцепление (201)");
    EXPECT_GE(marks[1].Page, 1);

    // A cancelled dialog writes nothing; an unwritable file is reported.
    c.rec->saveAnswer.clear();
    // Cancelled: with no answer nothing is written, and the single message counted below shows
    // that the cancel added none.
    w.HandleCommand(act("x_pdf_section*engine"));
    c.rec->saveAnswer = dir.path() + "/no/such/folder/x.pdf";
    w.ShowGroup(w.GroupByKey("g1"), true);
    w.HandleCommand(act("x_pdf_group"));
    // Only the missing folder is reported, naming both the file and the folder.
    ASSERT_EQ(c.rec->texts("message").size(), 1);
    EXPECT_EQ(c.rec->texts("message")[0], "Не удалось сохранить файл «" + c.rec->saveAnswer + "»: папки " +
                                              dir.path() + "/no/such/folder нет.");
    EXPECT_FALSE(QFile::exists(c.rec->saveAnswer));
    // A group's file is titled as its bookmark is.
    c.rec->saveAnswer = dir.path() + "/g1.pdf";
    w.HandleCommand(act("x_pdf_group"));
    QFile group(c.rec->saveAnswer);
    ASSERT_TRUE(group.open(QIODevice::ReadOnly));
    EXPECT_EQ(PdfDocumentTitle(group.readAll()), "Двигатель (101)");
}
