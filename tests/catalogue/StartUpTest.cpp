// Start-up of the main window on catalogues that cannot be opened, and the
// forms' start actions: each runs once, and catalogue commands wait until
// everything they reach exists.

#include "CatalogueFixture.h"
#include "archive/ArchiveBytes.h"
#include "archive/gPackWriter.h"
#include "catalogue/CatalogueVerbs.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Closes every modal window and pop-up menu as soon as its loop runs, so a
// start action that opens one never blocks the test.
struct ModalCloser {
    QTimer timer;
    ModalCloser() {
        QObject::connect(&timer, &QTimer::timeout, [] {
            // The pop-up is closed first, because a menu can be open over a modal window.
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        // An interval of 0 fires on every pass of whichever event loop is running. That includes
        // the nested loop of a modal dialog or menu, which is how this reaches them.
        timer.start(0);
    }
};

// The fixture's files packed into interface.dat (entries in the order
// given), with the loose copies removed, so only the archive holds them.
struct PackedCatalogue : CatalogueFixture {
    // Each entry's name and bytes are read from the fixture's files.
    std::vector<PackEntry> entries;

    PackedCatalogue() {
        QString error;
        // CollectFolder fills the entries with each file's source path.
        EXPECT_TRUE(CollectFolder(folder.path(), entries, &error)) << error.toStdString();
        for (PackEntry& e : entries) {
            QFile f(e.sourcePath);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            e.data = f.readAll();
            // Each loose file is deleted once read, and its path is cleared, so the entry carries
            // only its bytes.
            f.remove();
            e.sourcePath.clear();
        }
        // This removes the data folder left empty by the loop. folder.path() is joined without a
        // separator, so it is taken to end with one.
        QDir(folder.path() + "data").removeRecursively();
    }
    void writeArchive(const std::vector<PackEntry>& list) const {
        QString error;
        EXPECT_TRUE(WriteArchive(folder.path() + "interface.dat", list, false, &error))
            << error.toStdString();
    }
    QByteArray archiveBytes() const {
        QFile f(folder.path() + "interface.dat");
        // An archive that cannot be opened yields an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns a copy of the entries that lacks the one whose name matches exactly, for archives
    // missing a file.
    std::vector<PackEntry> without(const QString& name) const {
        std::vector<PackEntry> list;
        for (const PackEntry& e : entries)
            if (e.name != name) list.push_back(e);
        return list;
    }
};

// Each case damages a freshly packed archive. Start-up must then fail with exactly one message
// that begins with the fixed prefix and holds the case's phrase, and it must build no runtime.
TEST(StartUp, ACatalogueThatCannotBeOpenedIsToldOnceAndNotShown) {
    struct Case {
        const char* name;
        std::function<void(PackedCatalogue&)> damage;
        const char* says; // part of the one message
    };
    const Case cases[] = {
        {"random bytes",
         [](PackedCatalogue& c) { c.folder.writeBytes("interface.dat", QByteArray(4096, '\x5a')); },
         "не архив каталога"},
        {"cut short inside the directory",
         [](PackedCatalogue& c) {
             // The full archive is written again and its last five bytes are dropped.
             c.writeArchive(c.entries);
             c.folder.writeBytes("interface.dat", c.archiveBytes().chopped(5));
         },
         "повреждён или обрезан"},
        {"header only",
         [](PackedCatalogue& c) { c.folder.writeBytes("interface.dat", c.archiveBytes().left(15)); },
         "повреждён или обрезан"},
        {"no main description", [](PackedCatalogue& c) { c.writeArchive(c.without("struct_main.txt")); },
         "нет файла struct_main.txt"},
        {"no parts data", [](PackedCatalogue& c) { c.writeArchive(c.without("data\\result.xml")); },
         "нет файла data\\result.xml"},
        {"empty archive", [](PackedCatalogue& c) { c.folder.writeBytes("interface.dat", {}); }, "пуст"},
        {"parts data past the end",
         [](PackedCatalogue& c) {
             // The archive is built by hand. It holds every entry except result.xml, then a record
             // for result.xml whose numbers (1 << 20 is 1,048,576) reach beyond the file's end.
             ArchiveBytes a;
             for (const PackEntry& e : c.entries)
                 if (e.name != "data\\result.xml") a.add(e.name.toLatin1(), e.data);
             a.record({"data\\result.xml", 1 << 20, 15, 0});
             c.folder.writeBytes("interface.dat", a.bytes());
         },
         "выходят за его конец"},
        {"no archive and no files",
         [](PackedCatalogue& c) { QFile::remove(c.folder.path() + "interface.dat"); },
         "нет ни архива interface.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackedCatalogue cat;
        cat.writeArchive(cat.entries);
        c.damage(cat);
        // Drops anything shown while packing, so only start-up's messages are counted.
        cat.rec->clear();
        TfrmMain w;
        EXPECT_TRUE(w.StartFailed());
        const QStringList shown = cat.rec->shown();
        ASSERT_EQ(shown.size(), 1) << shown.join("|").toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.says))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].startsWith("Каталог не открывается")) << shown[0].toStdString();
        EXPECT_EQ(w.MainRuntime(), nullptr) << "no window is built";
    }
}

// A packed archive opens silently. A 100-byte non-archive lying beside loose files gives one
// signature message, and start-up goes on with the loose files.
TEST(StartUp, AnArchiveWithTheCatalogueOpensAndANonArchiveBesideLooseFilesIsPassedOver) {
    {
        PackedCatalogue cat;
        cat.writeArchive(cat.entries);
        TfrmMain w;
        EXPECT_FALSE(w.StartFailed());
        EXPECT_TRUE(cat.rec->shown().isEmpty()) << cat.rec->shown().join("|").toStdString();
        EXPECT_TRUE(w.GroupByKey("g1"));
    }
    {
        CatalogueFixture cat;
        cat.folder.writeBytes("interface.dat", QByteArray(100, 'x'));
        TfrmMain w;
        EXPECT_FALSE(w.StartFailed());
        EXPECT_EQ(cat.rec->shown(), QStringList{"Неверная сигнатура архива"});
        EXPECT_TRUE(w.GroupByKey("g1"));
    }
}

// Parts data that do not load leave nothing to show: start-up ends after
// the file's fault and one closing message, and the favourites saved by the
// last run are kept.
TEST(StartUp, PartsDataThatDoNotLoadEndStartUpAndKeepTheFavourites) {
    // The three cases are bytes that are not XML, well-formed XML of another shape, and an empty
    // file.
    const char* broken[] = {"\x01\x02garbage<<<", "<?xml version=\"1.0\"?><catalogue/>", ""};
    for (const char* bytes : broken) {
        SCOPED_TRACE(bytes);
        CatalogueFixture cat;
        // The favourites are stored before start-up, so the test can see whether a failed start
        // overwrites them.
        RegistryStore::WriteString(cat.key, "favore", "g1*g2*");
        cat.folder.writeBytes("data/result.xml", bytes);
        {
            TfrmMain w;
            EXPECT_TRUE(w.StartFailed());
            const QStringList shown = cat.rec->shown();
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_LE(shown.size(), 2) << shown.join("|").toStdString();
            EXPECT_TRUE(shown.last().contains("data\\result.xml")) << shown.last().toStdString();
        }
        // value_or("gone") makes a missing value fail the comparison.
        EXPECT_EQ(RegistryStore::ReadString(cat.key, "favore").value_or("gone"), "g1*g2*");
    }
}

// Rewrites struct_main.txt with an optional action= line. The work action is added by replacing
// the literal "[work]\ntype=form\n", so it is added only where the fixture's struct_work.txt holds
// that exact text. The ASSERT returns from this helper only.
void setStartActions(CatalogueFixture& c, const QString& mainAction, const QString& workAction) {
    QString main = "[main]\ntype=form\ncaption=Автозапчасти\nreg_dat=" + c.key + "\nwidth=900\nheight=700\n";
    if (!mainAction.isEmpty()) main += "action=" + mainAction + "\n";
    c.folder.writeText("struct_main.txt", main + "[sections]\ntype=panel\nalign=client\n");
    QFile f(c.folder.path() + "struct_work.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString work = QString::fromLatin1(f.readAll());
    f.close();
    if (!workAction.isEmpty())
        work.replace("[work]\ntype=form\n", "[work]\ntype=form\naction=" + workAction + "\n");
    c.folder.writeText("struct_work.txt", work);
}

// The argument each verb takes in the fixture's catalogue.
QString startCommand(const QString& verb) {
    static const QHash<QString, QString> args = {{"zap", "engine"},          {"favore_go", "g1"},
                                                 {"favore_del", "g1"},       {"x_variant", "A"},
                                                 {"x_order_add", "ABC-100"}, {"x_where_used", "ABC-100"},
                                                 {"x_pdf_section", "engine"}};
    // A verb without a known argument is returned as it stands. For example, "zap" becomes
    // "zap*engine".
    return args.contains(verb) ? verb + "*" + args.value(verb) : verb;
}

// Every catalogue command of the main window runs as the start action of
// either page, on the main page and on a group page, without a crash or a
// complaint about the command.
TEST(StartUp, EveryMainWindowCommandRunsAsAStartAction) {
    ModalCloser closer;
    QStringList verbs;
    // Collects the verbs whose window includes struct_main.txt, each one once.
    for (const TCatalogueVerb& v : CatalogueVerbs())
        if (v.window.contains("struct_main.txt") && !verbs.contains(v.verb)) verbs << v.verb;
    // Ensures the list holds known verbs, so the loops below actually test something.
    ASSERT_TRUE(verbs.contains("zap") && verbs.contains("favore_go"));
    for (const QString& verb : verbs) {
        const QString command = startCommand(verb);
        struct Setting {
            const char* name;
            QString main, work;
        } settings[] = {{"main page", command, {}}, {"after a group", "favore_go*g1", command}};
        for (const Setting& s : settings) {
            SCOPED_TRACE((command + " / " + s.name).toStdString());
            CatalogueFixture c;
            setStartActions(c, s.main, s.work);
            TfrmMain w;
            EXPECT_FALSE(w.StartFailed());
            // A complaint about the command is recognised as a message that begins with the verb
            // and "*".
            for (const QString& text : c.rec->shown())
                EXPECT_FALSE(text.startsWith(verb + "*")) << text.toStdString();
        }
    }
}

TEST(StartUp, StartActionsThatReachTheWorkPageTakeEffect) {
    {
        CatalogueFixture c;
        setStartActions(c, "zap*engine", {});
        TfrmMain w;
        // zap*engine leaves the work page active in list mode rather than group mode, with rows in
        // the detail list.
        EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
        EXPECT_FALSE(w.GroupPageMode());
        ASSERT_NE(w.DetailList(), nullptr);
        EXPECT_GT(w.DetailList()->RowCount(), 0);
    }
    {
        CatalogueFixture c;
        // g2 is put in the favourites before favore_go*g2 is named as the start action.
        RegistryStore::WriteString(c.key, "favore", "g2*");
        setStartActions(c, "favore_go*g2", {});
        TfrmMain w;
        EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
        EXPECT_EQ(XmlName(w.CurrentGroup()), "g2");
    }
    {
        // Both pages' start actions run, the main page's first.
        CatalogueFixture c;
        // Both actions are set. The current group ends as g1, the work page's target.
        setStartActions(c, "zap*engine", "favore_go*g1");
        TfrmMain w;
        EXPECT_TRUE(w.WorkRuntime()->IsPageActive());
        EXPECT_EQ(XmlName(w.CurrentGroup()), "g1");
    }
}

// A test*<text> action shows its text. The shown list must match exactly, so an action run twice
// would appear twice.
TEST(StartUp, EachFormsStartActionRunsOnce) {
    struct Case {
        const char* main;
        const char* work;
        QStringList shown;
    } cases[] = {
        {"test*main*1", "", {"main*1"}},
        {"", "test*work*1", {"work*1"}},
        {"test*main*1", "test*work*1", {"main*1", "work*1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.main) + " / " + k.work);
        CatalogueFixture c;
        setStartActions(c, k.main, k.work);
        TfrmMain w;
        EXPECT_EQ(c.rec->shown(), k.shown);
    }
}

} // namespace

namespace {

// A named pipe in place of the settings file once held start-up forever
// with no window: the reader waited for a writer.
TEST(StartUp, ASettingsFileThatIsAPipeNeitherBlocksNorIsReplaced) {
    // The user's settings file is moved aside and a named pipe is put in its place. The file is
    // restored at the end.
    const QString file = TRegistryStore::UserFileName();
    const QString aside = file + ".aside";
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(aside);
    const bool hadFile = QFile::rename(file, aside);
    // mkfifo fails if the path still exists, so this also confirms that the move left the path
    // free.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    {
        CatalogueFixture c;
        {
            TfrmMain w;
            EXPECT_FALSE(w.StartFailed());
            EXPECT_TRUE(w.ResultRoot());
        }
        // Exactly one message must be shown, and it must say the file is not a regular file.
        const QStringList told = c.rec->texts("message");
        ASSERT_EQ(told.size(), 1) << told.join("|").toStdString();
        EXPECT_TRUE(told[0].contains("не обычный файл")) << told[0].toStdString();
    }
    struct stat st {};
    // lstat examines the path itself, which must still be a FIFO after the window has closed.
    EXPECT_TRUE(::lstat(QFile::encodeName(file).constData(), &st) == 0 && S_ISFIFO(st.st_mode))
        << "the user's file is left as it was";
    // The FIFO is removed before the moved file is renamed back.
    QFile::remove(file);
    if (hadFile) QFile::rename(aside, file);
}

} // namespace
