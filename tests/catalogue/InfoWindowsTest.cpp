// The information windows: the group's page from its html attribute and the
// additional information with its sections, on the small test catalogue.

#include "CatalogueFixture.h"
#include "SkinControl/skButton.h"
#include "SkinControl/skComboBox.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skHTML.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Writes the two form layouts the info commands load. The group form's html control has no load
// line, so its page can only come from the group's html attribute. The additional form's combo box
// reads its rows from add\sections.txt and runs show_html_dop_info when a row is chosen.
struct InfoCatalogue : CatalogueFixture {
    InfoCatalogue() {
        folder.writeText("struct_info.txt", "[info]\ntype=form\nwidth=500\nheight=400\n"
                                            "[html]\ntype=html\nalign=client\n");
        folder.writeText("struct_add.txt", "[add]\ntype=form\nwidth=500\nheight=400\n"
                                           "[html]\ntype=html\nalign=client\nload=add\\one.htm\n"
                                           "[cb_razdel]\ntype=combo_box\nalign=top\nread_only=1\n"
                                           "load=add\\sections.txt\naction=show_html_dop_info\n");
        folder.writeText("g1.htm",
                         "<html><head><title>Двигатель</title></head><body>Страница группы</body></html>");
        folder.writeText("add/one.htm", "<html><body>Раздел один</body></html>");
        folder.writeText("add/two.htm", "<html><body>Раздел два</body></html>");
        // Each row is a caption, a semicolon and a page path. The third row names add\none.htm,
        // which is never written, so choosing it takes the missing-file path.
        folder.writeText("add/sections.txt", "Один;add\\one.htm\nДва;add\\two.htm\nНет;add\\none.htm\n");
    }
};

// Runs body on the modal window the main window shows; closes it after.
// Returns whether a modal window was shown at all.
bool whileShown(const std::function<void()>& show, const std::function<void(TSkForm&)>& body) {
    // Set only when a TSkForm is the active modal widget as the timer fires. If show() starts no
    // modal loop, the function returns false without running body.
    bool shown = false;
    // A zero-delay single shot runs only once the event loop turns. Here that happens inside the
    // modal loop that show() enters, so the window already exists when the lambda runs.
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TSkForm*>(QApplication::activeModalWidget());
        if (!form) return;
        shown = true;
        body(*form);
        // Closing after body lets body inspect the open window, and ends the modal loop so that
        // show() returns.
        form->CloseWithResult(1);
    });
    show();
    return shown;
}

QString pageText(TSkForm& form) {
    // Looks up the control by the section name used in the layout files. It gives an empty string
    // when the window has no such control.
    auto* view = form.findChild<TSkHtml*>("html");
    // Plain text drops the markup, and the head's title is not part of it, so g1.htm reads as its
    // body text alone.
    return view ? view->document()->toPlainText() : QString();
}

} // namespace

TEST(InfoWindows, GroupPageOpensOnlyForAGroupWithAPage) {
    InfoCatalogue c;
    TfrmMain w;
    QString text;
    const auto read = [&](TSkForm& f) { text = pageText(f); };
    // The index page: nothing.
    w.OpenIndexPage("engine");
    EXPECT_FALSE(whileShown([&] { w.HandleCommand({"show_info_zap"}); }, read));

    w.ShowGroup(w.GroupByKey("g1"), true);
    EXPECT_TRUE(w.WorkRuntime()->GetButton("but_info")->isEnabled());
    EXPECT_TRUE(whileShown([&] { w.HandleCommand({"show_info_zap"}); }, read));
    EXPECT_EQ(text, "Страница группы");

    // For g2 the button is disabled and nothing is reported, since nothing was tried.
    w.ShowGroup(w.GroupByKey("g2"), true); // no html attribute
    EXPECT_FALSE(w.WorkRuntime()->GetButton("but_info")->isEnabled());
    EXPECT_TRUE(c.rec->shown().isEmpty()) << c.rec->shown().join("|").toStdString();
    // Reached all the same (a hot key, a menu): the empty name is reported as
    // any missing page, and no empty window is shown.
    EXPECT_FALSE(
        whileShown([&] { EXPECT_FALSE(GuardedCall([&] { w.HandleCommand({"show_info_zap"}); })); }, read));
    // The missing-file message ends with the page name, which is empty here.
    EXPECT_EQ(c.rec->texts("general"), QStringList{"Не найден файл: "});
    // Windows left as children after each showing would push this count up.
    EXPECT_TRUE(w.findChildren<TSkForm*>().size() <= 3) << "the window is freed after its showing";
}

TEST(InfoWindows, TheGroupPageHasTheKeyboardWhenItOpens) {
    InfoCatalogue c;
    QString lines;
    // Three hundred paragraphs make the page taller than the window, so every key below can move
    // it.
    for (int i = 0; i < 300; ++i)
        lines += QString("<p>Строка %1</p>").arg(i);
    c.folder.writeText("g1.htm",
                       "<html><head><title>Двигатель</title></head><body>" + lines + "</body></html>");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    // Keys go where the keyboard is: the page scrolls with no Tab first.
    const struct {
        Qt::Key key;
        bool down; // the page ends further down than before the key
    } keys[] = {{Qt::Key_PageDown, true}, {Qt::Key_Down, true}, {Qt::Key_End, true},
                {Qt::Key_PageUp, false},  {Qt::Key_Up, false},  {Qt::Key_Home, false}};
    EXPECT_TRUE(whileShown([&] { w.HandleCommand({"show_info_zap"}); },
                           [&](TSkForm& f) {
                               auto* view = f.findChild<TSkHtml*>("html");
                               ASSERT_NE(view, nullptr);
                               // The window's focus: where its keys go once it is active.
                               ASSERT_EQ(f.focusWidget(), view);
                               // Starting halfway leaves room to move both up and down. For
                               // example, a maximum of 6000 starts the view at 3000.
                               view->SetVertPosition(view->verticalScrollBar()->maximum() / 2);
                               for (const auto& k : keys) {
                                   SCOPED_TRACE(k.key);
                                   const int before = view->VertPosition();
                                   QTest::keyClick(f.focusWidget(), k.key);
                                   if (k.down)
                                       EXPECT_GT(view->VertPosition(), before);
                                   else
                                       EXPECT_LT(view->VertPosition(), before);
                               }
                               // The last key is Home, which must end the view at the very top.
                               EXPECT_EQ(view->VertPosition(), 0);
                           }));
}

// Replacing data/result.xml gives g1 an html attribute that names a page that does not exist.
TEST(InfoWindows, MissingGroupPageIsReportedAndTheWindowFreed) {
    InfoCatalogue c;
    c.folder.writeText("data/result.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root>"
                                          "<g1 name=\"Г\" ind=\"1\" html=\"nopage.htm\"/></root>\n");
    TfrmMain w;
    w.ShowGroup(w.GroupByKey("g1"), true);
    // The count is taken before the command, so a window built for a page that fails to load must
    // be freed for the count to match.
    const int forms = w.findChildren<TSkForm*>().size();
    EXPECT_FALSE(GuardedCall([&] { w.HandleCommand({"show_info_zap"}); }));
    EXPECT_EQ(c.rec->texts("general"), QStringList{"Не найден файл: nopage.htm"});
    EXPECT_EQ(w.findChildren<TSkForm*>().size(), forms);
}

TEST(InfoWindows, AdditionalInformationSwitchesSections) {
    InfoCatalogue c;
    TfrmMain w;
    QStringList texts;
    EXPECT_TRUE(whileShown([&] { w.HandleCommand({"show_dop_inf"}); },
                           [&](TSkForm& f) {
                               ASSERT_NE(w.AdditionalInfoRuntime(), nullptr);
                               // The first text comes from the html control's own load line,
                               // add\one.htm.
                               texts << pageText(f);
                               auto* box = f.findChild<TSkComboBox*>("cb_razdel");
                               // Setting the index does not run the action by itself, so
                               // ControlAction is called the way a user's choice would call it.
                               box->setCurrentIndex(1);
                               w.AdditionalInfoRuntime()->ControlAction(box); // the user's choice
                               texts << pageText(f);
                               box->setCurrentIndex(2);
                               EXPECT_FALSE(
                                   GuardedCall([&] { w.AdditionalInfoRuntime()->ControlAction(box); }));
                               texts << pageText(f);
                           }));
    EXPECT_EQ(texts, (QStringList{"Раздел один", "Раздел два", "Раздел два"}));
    EXPECT_EQ(c.rec->texts("general"), QStringList{"Не найден файл: add\\none.htm"});
    EXPECT_EQ(w.AdditionalInfoRuntime(), nullptr) << "held only while the window is open";
    // With the window closed there is no runtime to act on. The recorder still holds only the one
    // earlier message.
    w.HandleCommand({"show_html_dop_info"}); // the window is closed: nothing
    EXPECT_EQ(c.rec->shown().size(), 1);
}

TEST(InfoWindows, ASectionWithAnEmptyNameIsReported) {
    InfoCatalogue c;
    // The second row has nothing after its semicolon, so its page name is empty.
    c.folder.writeText("add/sections.txt", "Один;add\\one.htm\nПусто;\n");
    TfrmMain w;
    QStringList texts;
    EXPECT_TRUE(whileShown([&] { w.HandleCommand({"show_dop_inf"}); },
                           [&](TSkForm& f) {
                               auto* box = f.findChild<TSkComboBox*>("cb_razdel");
                               box->setCurrentIndex(1);
                               EXPECT_FALSE(
                                   GuardedCall([&] { w.AdditionalInfoRuntime()->ControlAction(box); }));
                               texts << pageText(f);
                           }));
    EXPECT_EQ(texts, QStringList{"Раздел один"}) << "the page shown stays";
    EXPECT_EQ(c.rec->texts("general"), QStringList{"Не найден файл: "});
}
