// The demo's information pages and windows: every group names a page that
// exists, every page shows its pictures and links only to pages that exist,
// and the information windows build without a message.

#include "SkinControl/skComboBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skHtmlGrid.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/uFORM.h"
#include "archive/gPackUtils.h"
#include "catalogue/CatalogueXml.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Cleans the demo path under the source tree and ends it with a slash, so relative names such as
// "data/result.xml" can be appended directly.
QString DemoFolder() {
    return QDir::cleanPath(QStringLiteral(AUTOPARTS_SOURCE_DIR "/demo")) + "/";
}

// Points the program folder at the demo for the life of one test, then resets it to an empty
// folder so later tests do not inherit it.
struct DemoAppFolder {
    DemoAppFolder() { SetAppFolder(DemoFolder()); }
    ~DemoAppFolder() { SetAppFolder(QString()); }
};

// Loads a page and checks its pictures and page links.
void checkPage(TSkHtml& view, const QString& page) {
    // Names the page in every failure reported below it.
    SCOPED_TRACE(page.toStdString());
    // The page is loaded into the view first, because the picture checks read images from the
    // view's document; the raw file is then read separately to list what the page references.
    view.LoadPage(page);
    EXPECT_FALSE(view.documentTitle().isEmpty());
    // The href pattern takes no link whose first character is '$' and no empty href, because its
    // first character may be neither a quote nor '$'.
    static const QRegularExpression src("src=\"([^\"]+)\""), href("href=\"([^\"$][^\"]*)\"");
    QFile f(FindOnDisk(DemoFolder() + NativePath(page)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the ASCII attribute names and quotes are found
    // whatever encoding the page's text uses.
    const QString text = QString::fromLatin1(f.readAll());
    for (auto it = src.globalMatch(text); it.hasNext();) {
        const QString name = it.next().captured(1);
        // A picture counts as shown when the view's document holds a valid image resource under
        // the exact text of the src attribute.
        EXPECT_TRUE(view.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid())
            << name.toStdString();
    }
    for (auto it = href.globalMatch(text); it.hasNext();) {
        // The fragment is cut off, so "ref_oil.htm#top" is checked as "ref_oil.htm".
        const QString name = it.next().captured(1).section('#', 0, 0);
        // Style sheets are not pages and are left out of the link check.
        if (name.endsWith(".css")) continue;
        // Links are resolved against the folder of the page just loaded, not the demo root.
        EXPECT_TRUE(FileExistsOnDisk(ResolveRelative(name, view.CurrentFolder()))) << name.toStdString();
    }
}

// The demo's parts data, parsed as the program parses it.
bool loadDemoResult(pugi::xml_document& doc) {
    // False when the file cannot be opened or LoadXmlDocument rejects its bytes.
    QFile f(DemoFolder() + "data/result.xml");
    return f.open(QIODevice::ReadOnly) && LoadXmlDocument(doc, f.readAll());
}

} // namespace

TEST(DemoInfoPages, EveryGroupHasAPageWithItsPictureAndLinks) {
    // Both guards live to the end of the test; rec records what the program shows, so the last
    // check can demand that nothing was shown.
    DemoAppFolder app;
    RecordingPlatformGuard rec;
    pugi::xml_document doc;
    ASSERT_TRUE(loadDemoResult(doc));
    // One view is reused, so each LoadPage replaces the previous document.
    TSkHtml view(nullptr);
    int groups = 0;
    // Each child of root is a group; its html attribute names its page.
    for (pugi::xml_node g : doc.child("root").children()) {
        const QString page = QString::fromUtf8(g.attribute("html").value());
        ASSERT_FALSE(page.isEmpty()) << g.name();
        checkPage(view, page);
        // Every group page must carry this heading text; the torque test below scans the section
        // it opens.
        EXPECT_TRUE(view.document()->toPlainText().contains("Моменты затяжки"));
        ++groups;
    }
    // A floor on the count, so a parse that yields only a few groups still fails.
    EXPECT_GE(groups, 50);
    for (const char* page : {"general", "symbols", "torque", "service", "ref_index", "ref_fluids", "ref_oil",
                             "ref_tyres", "ref_bulbs", "ref_fuses"})
        checkPage(view, QString("data\\add\\%1.htm").arg(page));
    // Any message shown while the pages were loading fails the test, listed joined by "|".
    EXPECT_TRUE(rec->shown().isEmpty()) << rec->shown().join("|").toStdString();
}

TEST(DemoInfoPages, InformationWindowsBuildWithoutAMessage) {
    DemoAppFolder app;
    RecordingPlatformGuard rec;
    for (const char* file : {"struct_info.txt", "struct_add.txt", "struct_torque.txt", "struct_ref.txt"}) {
        SCOPED_TRACE(file);
        // A fresh form and runtime for each description file, so one window's controls cannot leak
        // into the next.
        TfrmFORM form;
        TSkStract rt(&form, file);
        // Host commands are swallowed, so actions a window raises go nowhere outside the test.
        rt.OnHostCommand = [](const RHelpAction&) {};
        // The page is activated only after Build has made its controls.
        rt.Build();
        rt.ActivatePage();
        EXPECT_TRUE(rec->shown().isEmpty()) << rec->shown().join("|").toStdString();
        if (QString(file) == "struct_add.txt") {
            TSkComboBox* box = rt.GetComboBox("cb_razdel");
            // Each section's value is loaded as a page; a broken entry would show a message, which
            // the check at the end of the loop catches.
            ASSERT_GE(box->count(), 4);
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                rt.GetHtml("html")->LoadPage(box->SelectedValue());
            }
        }
        if (QString(file) == "struct_torque.txt") {
            auto* grid = dynamic_cast<TskHtmlGrid*>(rt.FindControl("grid_engine"));
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->Generator.RowCount(), 10);
        }
        if (QString(file) == "struct_ref.txt") {
            // The tree opens a page; a link on the page moves the tree.
            TSkTree* tree = rt.GetTree("tree_ref");
            // Tree keys use backslashes, while CurrentDocument is compared with a forward-slash
            // path, hence the two spellings of the same page.
            tree->setCurrentItem(tree->FindByKey("data\\add\\ref_fluids.htm"));
            // ControlAction runs the tree's action, which is expected to load the selected key
            // into ref_html.
            rt.ControlAction(tree);
            TSkHtml* view = rt.GetHtml("ref_html");
            EXPECT_TRUE(view->CurrentDocument().endsWith("data/add/ref_fluids.htm"));
            // A relative link clicked in the view must move the tree's selection to the matching
            // key, so navigation runs both ways.
            view->LinkClick("ref_oil.htm");
            EXPECT_EQ(tree->SelectedKey(), "data\\add\\ref_oil.htm");
        }
        EXPECT_TRUE(rec->shown().isEmpty()) << rec->shown().join("|").toStdString();
    }
}

namespace {

QString DemoText(const QString& relative) {
    QFile f(DemoFolder() + relative);
    // An unreadable file gives an empty string; the callers' size assertions then fail instead of
    // passing on nothing.
    return f.open(QIODevice::ReadOnly) ? DecodeText(f.readAll()) : QString();
}

// "joint -> figure" of the torque tables (a table text file: "rows#cols",
// then the cells row by row, the first row the heading).
QHash<QString, QString> JointTorques() {
    // Lines split on "\r\n"; index 3 skips the "rows#cols" line and the two heading cells, then
    // cells are taken in pairs. Lines "2#2","Узел","Момент","A","10","B","20" give A->10, B->20. A
    // trailing lone cell is ignored, and a later file's duplicate joint replaces the earlier
    // figure.
    QHash<QString, QString> out;
    for (const char* file : {"data/add/torque_engine.txt", "data/add/torque_chassis.txt"}) {
        const QStringList lines = DemoText(file).split("\r\n");
        for (qsizetype i = 3; i + 1 < lines.size(); i += 2)
            if (!lines[i].isEmpty()) out.insert(lines[i], lines[i + 1]);
    }
    return out;
}

} // namespace

// A group's page never contradicts the torque tables of the additional
// information: only bolts, nuts, studs and screws get a torque, a joint the
// tables name has their figure, and any other figure is the general
// table's figure for the thread the part's name gives.
TEST(DemoInfoPages, GroupTorquesAgreeWithTheTorqueTables) {
    const QHash<QString, QString> joints = JointTorques();
    ASSERT_GE(joints.size(), 18);
    // Only rows whose first cell is a Cyrillic "М" followed by digits are taken from the general
    // table.
    QHash<QString, QString> byThread; // "М8" -> its 8.8 class figure
    static const QRegularExpression generalRow("<tr><td>(М\\d+)</td><td align=\"center\">([^<]+)</td>");
    for (auto it = generalRow.globalMatch(DemoText("data/add/torque.htm")); it.hasNext();) {
        const auto m = it.next();
        byThread.insert(m.captured(1), m.captured(2));
    }
    ASSERT_GE(byThread.size(), 5);

    // Every torque row of every group page: page -> (part, figure).
    QMap<QString, QList<QPair<QString, QString>>> rows;
    static const QRegularExpression row("<tr><td>([^<]+)</td><td align=\"center\">([^<]+)</td></tr>");
    // Accepts both a Cyrillic and a Latin M, but the lookup always rebuilds the key with the
    // Cyrillic letter, matching byThread's keys.
    static const QRegularExpression thread("[МM](\\d+)");
    for (const QString& page :
         QDir(DemoFolder() + "data/info").entryList({"g*.htm"}, QDir::Files, QDir::Name)) {
        const QString text = DemoText("data/info/" + page);
        // Keeps only the text after the torque heading and up to the next h2. A page without the
        // heading yields empty text and adds no rows.
        const QString torques = text.section("<h2>Моменты затяжки</h2>", 1).section("<h2>", 0, 0);
        for (auto it = row.globalMatch(torques); it.hasNext();) {
            const auto m = it.next();
            // Keyed by the page name without its extension, e.g. "g1002.htm" -> "g1002", as in the
            // table below.
            rows[page.section('.', 0, 0)] << qMakePair(m.captured(1), m.captured(2));
        }
    }
    ASSERT_GE(rows.size(), 20);
    static const QRegularExpression fastener("^(Болт|Гайка|Шпилька|Винт)");
    for (auto p = rows.cbegin(); p != rows.cend(); ++p)
        for (const auto& [part, figure] : p.value()) {
            SCOPED_TRACE((p.key() + ": " + part).toStdString());
            EXPECT_TRUE(fastener.match(part).hasMatch()) << "a torque for something that is not screwed";
            const auto t = thread.match(part);
            // A figure passes when it is the general figure for the thread in the part's name.
            // Otherwise it must equal some joint's figure in the tables, not necessarily a
            // matching joint's.
            const bool general = t.hasMatch() && byThread.value("М" + t.captured(1)) == figure;
            EXPECT_TRUE(general || joints.values().contains(figure)) << figure.toStdString();
        }

    // Joints that both a group page and a table name.
    const struct {
        const char* page;
        const char* part;
        const char* joint;
    } same[] = {
        {"g1002", "головки блока", "Болты головки блока цилиндров"},
        {"g1011", "поддона", "Болты масляного поддона"},
        {"g1005", "маховика", "Болты крепления маховика"},
        {"g3103", "Гайка ступицы", "Гайка ступицы переднего колеса"},
        {"g2215", "Гайка ступицы", "Гайка ступицы переднего колеса"},
        {"g3104", "Гайка ступицы", "Гайка ступицы заднего колеса"},
        {"g2905", "Гайка штока", "Гайка штока передней стойки"},
        {"g2914", "балки", "Гайки крепления задней балки"},
        {"g3414", "Гайка М12", "Гайка пальца рулевой тяги"},
        {"g3501", "скобы", "Болты суппорта к поворотному кулаку"},
        {"g3103", "Болт колеса", "Болты крепления колёс"},
    };
    for (const auto& s : same) {
        SCOPED_TRACE(std::string(s.page) + ": " + s.part);
        ASSERT_TRUE(joints.contains(s.joint));
        QString figure;
        for (const auto& [part, f] : rows.value(s.page))
            if (part.contains(s.part)) figure = f;
        EXPECT_EQ(figure, joints.value(s.joint));
    }
}

TEST(DemoInfoPages, TheGroupPageHeaderShowsEveryTitleWhole) {
    DemoAppFolder app;
    RecordingPlatformGuard rec;
    pugi::xml_document doc;
    ASSERT_TRUE(loadDemoResult(doc));
    TfrmFORM form;
    TSkStract rt(&form, "struct_info.txt");
    rt.Build();
    rt.ActivatePage();
    auto* title = dynamic_cast<TSkLabel*>(rt.FindControl("lbl_info_title"));
    ASSERT_NE(title, nullptr);
    TSkHtml* view = rt.GetHtml("html");
    // Shown so that resizing and layout take real effect; processEvents lets the layout run before
    // anything is measured.
    form.show();
    // The window's own size and its smallest: the title is never cut and
    // its wrapped text fits the room it has.
    for (const int width : {form.width(), form.minimumWidth()}) {
        SCOPED_TRACE(width);
        form.resize(width, form.height());
        QApplication::processEvents();
        // Applies the style's font before heightForWidth measures the text.
        title->ensurePolished();
        for (pugi::xml_node g : doc.child("root").children()) {
            view->LoadPage(QString::fromUtf8(g.attribute("html").value()));
            SCOPED_TRACE(title->Caption().toStdString());
            EXPECT_EQ(title->Caption(), view->documentTitle());
            // The displayed text must equal the caption, so nothing was elided; the next check
            // demands that the wrapped height fits the label.
            EXPECT_EQ(title->text(), title->Caption());
            EXPECT_LE(title->heightForWidth(title->width()), title->height());
        }
    }
    EXPECT_TRUE(rec->shown().isEmpty()) << rec->shown().join("|").toStdString();
}
