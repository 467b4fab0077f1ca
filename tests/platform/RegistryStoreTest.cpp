/*
 * Tests TRegistryStore, a store of keys and values kept in an INI file. Key paths and value names
 * match regardless of letter case and of "\" or "/" separators, and any text value survives a
 * write and a fresh parse. Hand-edited files are read by quoting, trimming and comment rules, and
 * reads never create or change the file. A store that cannot be written, or whose path is not a
 * regular file, fails quietly and tells the user once through the recorded platform messages. The
 * fixture gives each test a store in a fresh temporary folder; reloadFromDisk is called between
 * passes so that both the remembered state and the file itself are checked.
 */
#include "platform/RegistryStore.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// Each test has a store of its own in a temporary folder, with no file yet.
class RegistryStoreTest : public ::testing::Test {
protected:
    QByteArray fileBytes() const {
        QFile f(store.FileName());
        // Empty when the file cannot be opened, as before the first write.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QByteArray& bytes) const {
        // The store lives under "config/", which a fresh temporary folder lacks, so the folder is
        // made first; Truncate drops earlier contents, and the data reach the file when f is
        // destroyed.
        QDir().mkpath(QFileInfo(store.FileName()).absolutePath());
        QFile f(store.FileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Makes the next access parse the file again rather than use what the
    // settings layer remembers of it (the size changes).
    void reloadFromDisk() const { writeFile(fileBytes() + "\n; reloaded\n"); }

    QTemporaryDir dir;
    // Built from dir, which is declared first and so already exists, since members are initialized
    // in declaration order.
    TRegistryStore store{dir.filePath("config/registry.ini")};
};

// Each read spells a written key with other letter case, leading, trailing or doubled separators
// and mixed slashes, and must still find the value; Cyrillic letters are matched without case too.
// Pass 0 reads what was just written, and pass 1 reads after a reparse. A parent key has no values
// of its own, and a name never written gives no value.
TEST_F(RegistryStoreTest, KeyPathsAndNamesIgnoreCaseAndSeparators) {
    ASSERT_TRUE(store.WriteString("Software\\Ovd\\Harbinet", "EditHtml", "/usr/bin/editor"));
    ASSERT_TRUE(store.WriteString("Software\\Каталог\\Окна", "Pos_ФормаГлавная", "1;2;3;4;0"));
    const struct {
        const char* path;
        const char* name;
        const char* value;
    } reads[] = {
        {"Software\\Ovd\\Harbinet", "EditHtml", "/usr/bin/editor"},
        {"software/ovd/harbinet", "edithtml", "/usr/bin/editor"},
        {"\\SOFTWARE\\OVD\\HARBINET\\", "EDITHTML", "/usr/bin/editor"},
        {"/Software/Ovd\\Harbinet/", "editHTML", "/usr/bin/editor"},
        {"Software\\\\Ovd//Harbinet", "EditHtml", "/usr/bin/editor"},
        {"SOFTWARE\\КАТАЛОГ\\окна", "pos_формаглавная", "1;2;3;4;0"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& r : reads) {
            SCOPED_TRACE(QStringLiteral("%1 | %2 (pass %3)").arg(r.path, r.name).arg(pass).toStdString());
            EXPECT_EQ(store.ReadString(QString::fromUtf8(r.path), QString::fromUtf8(r.name)),
                      QString::fromUtf8(r.value));
            EXPECT_TRUE(store.KeyExists(QString::fromUtf8(r.path)));
        }
        reloadFromDisk();
    }
    EXPECT_FALSE(store.ReadString("Software\\Ovd", "EditHtml"));
    EXPECT_FALSE(store.ReadString("Software\\Ovd\\Harbinet", "ViewFlash"));
}

// Each value carries something an INI writer must quote or escape, or that a reader could take as
// syntax. Examples are commas, "=", quotes, backslashes, edge blanks, a tab, line breaks,
// brackets, comment marks, "%" and an "@Variant(" prefix. Each must read back character for
// character, both straight after writing and after a reparse.
TEST_F(RegistryStoreTest, WrittenValuesReadBackExactlyFromTheFile) {
    const char* values[] = {
        "",
        "a,b",
        "a, b ,c",
        "20;10;800;600;0",
        "Wheels=go*17",
        "C:\\Program Files\\new\\t",
        "\\\\server\\share\\",
        "He said \"hi\"",
        "\"quoted\"",
        "\"",
        "  leading and trailing  ",
        "\ttab",
        "two\nlines\r\nthree",
        "Каталог запчастей, «передняя подвеска»",
        "@Variant(x)",
        "[section]",
        "; not a comment",
        "# nor this",
        "%41%",
        "trailing backslash\\",
    };
    for (int i = 0; i < int(std::size(values)); ++i)
        ASSERT_TRUE(
            store.WriteString("Software\\Test", QStringLiteral("v%1").arg(i), QString::fromUtf8(values[i])));
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < int(std::size(values)); ++i) {
            SCOPED_TRACE(values[i]);
            EXPECT_EQ(store.ReadString("Software\\Test", QStringLiteral("v%1").arg(i)),
                      QString::fromUtf8(values[i]));
        }
        reloadFromDisk();
    }
}

// Names containing separators, "=", brackets, "%", "@", comment marks or edge blanks, plus an
// empty name and a Cyrillic one, must round-trip through a reparse.
TEST_F(RegistryStoreTest, ValueNamesWithSeparatorsAndMarkersRoundTrip) {
    const char* names[] = {"a/b", "a\\b", "x=y", "[n]", "50%", "%", "@", "", " padded ", ";c", "#c", "Имя"};
    for (const char* name : names)
        ASSERT_TRUE(store.WriteString("Names", QString::fromUtf8(name), QStringLiteral("<%1>").arg(name)));
    reloadFromDisk();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(store.ReadString("Names", QString::fromUtf8(name)), QStringLiteral("<%1>").arg(name));
    }
    QStringList expected;
    for (const char* name : names)
        expected << QString::fromUtf8(name).toLower();
    // ValueNames gives names lower-cased and in no set order, so the expected names are lowered
    // and both lists sorted; a separator inside a name makes no subkey, hence "Names\\a" does not
    // exist.
    QStringList listed = store.ValueNames("names");
    listed.sort();
    expected.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(store.KeyExists("Names\\a"));
}

TEST_F(RegistryStoreTest, HandEditedFileReadsAsWritten) {
    const QByteArray file = "; settings edited by hand\n"
                            "[Software\\Ovd\\Harbinet]\r\n"
                            "EditHtml = /usr/bin/gedit --new-window, --wait\r\n"
                            "ViewFlash=\"/opt/flash player/view\"\n"
                            "\n"
                            "[Software/Ovd/Catalogue/]\n"
                            "pos_frmMain=20;10;800;600;0\n"
                            "favorite_0=Колёса, диски=go*17\n"
                            "Path=C:\\Program Files\\new\\table\n"
                            "Said=He said \"hi\" ; really\n"
                            "Padded=   a b   \n"
                            "KeepSpaces=\"  a b  \"\n"
                            "Escapes=\"x\\\"y\\\\z\\qw\"\n"
                            "list=a,b,c\n"
                            "Empty=\n"
                            "a line without an equals sign\n"
                            "  # indented comment\n"
                            "Twice=first\n"
                            "TWICE=second\n";
    writeFile(file);
    const struct {
        const char* path;
        const char* name;
        const char* value;
    } cases[] = {
        {"Software\\Ovd\\Harbinet", "EditHtml", "/usr/bin/gedit --new-window, --wait"},
        {"Software\\Ovd\\Harbinet", "ViewFlash", "/opt/flash player/view"},
        {"Software\\Ovd\\Catalogue", "pos_frmMain", "20;10;800;600;0"},
        {"Software\\Ovd\\Catalogue", "favorite_0", "Колёса, диски=go*17"},
        {"Software\\Ovd\\Catalogue", "Path", "C:\\Program Files\\new\\table"},
        {"Software\\Ovd\\Catalogue", "Said", "He said \"hi\" ; really"},
        {"Software\\Ovd\\Catalogue", "Padded", "a b"},
        {"Software\\Ovd\\Catalogue", "KeepSpaces", "  a b  "},
        {"Software\\Ovd\\Catalogue", "Escapes", "x\"y\\z\\qw"},
        {"Software\\Ovd\\Catalogue", "list", "a,b,c"},
        {"Software\\Ovd\\Catalogue", "Empty", ""},
        {"Software\\Ovd\\Catalogue", "Twice", "second"},
    };
    auto checkAll = [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(store.ReadString(QString::fromUtf8(c.path), QString::fromUtf8(c.name)),
                      QString::fromUtf8(c.value));
        }
    };
    checkAll();
    // Writing another value keeps every hand-edited one as it was.
    ASSERT_TRUE(store.WriteString("Software\\Ovd\\Catalogue", "favorite_1", "new"));
    reloadFromDisk();
    checkAll();
    EXPECT_EQ(store.ReadString("Software\\Ovd\\Catalogue", "favorite_1"), QString("new"));
}

TEST_F(RegistryStoreTest, HandEditedFileInSingleByteEncoding) {
    // ToCp1251 produces single-byte Cyrillic bytes that are not UTF-8; the store still decodes key
    // and value and matches them without case.
    writeFile("[Software\\" + ToCp1251("Каталог") + "]\nName=" + ToCp1251("Передняя подвеска") + "\n");
    EXPECT_EQ(store.ReadString("software\\каталог", "name"), QString("Передняя подвеска"));
}

// While the file is absent, no lookup, existence check, listing or deletion of a missing value may
// create it; once it exists, lookups for missing keys or names leave its bytes unchanged.
TEST_F(RegistryStoreTest, ReadingCreatesNothing) {
    EXPECT_FALSE(store.ReadString("Software\\Missing", "x"));
    EXPECT_FALSE(store.KeyExists("Software\\Missing"));
    EXPECT_FALSE(store.ValueExists("Software\\Missing", "x"));
    EXPECT_TRUE(store.ValueNames("Software\\Missing").isEmpty());
    store.DeleteValue("Software\\Missing", "x");
    EXPECT_FALSE(QFileInfo::exists(store.FileName()));

    ASSERT_TRUE(store.WriteString("Software\\Present", "x", "1"));
    const QByteArray before = fileBytes();
    EXPECT_FALSE(store.ReadString("Software\\Missing", "x"));
    EXPECT_FALSE(store.KeyExists("Software\\Missing"));
    EXPECT_FALSE(store.ReadString("Software\\Present", "y"));
    EXPECT_EQ(fileBytes(), before);
}

// A key made empty by CreateKey and a key whose values were all deleted both exist after a reparse
// with no value names, and an ancestor of an existing key exists too. DeleteValue matches path and
// name without regard to case or slash style.
TEST_F(RegistryStoreTest, KeysOutliveTheirValues) {
    store.CreateKey("Software\\Ovd\\Empty");
    ASSERT_TRUE(store.WriteString("Control Panel\\Desktop", "Wallpaper", "/a.bmp"));
    ASSERT_TRUE(store.WriteString("Control Panel\\Desktop", "TileWallpaper", "0"));
    store.DeleteValue("control panel/desktop", "WALLPAPER");
    store.DeleteValue("control panel/desktop", "TileWallpaper");
    reloadFromDisk();
    EXPECT_TRUE(store.KeyExists("Software\\Ovd\\Empty"));
    EXPECT_TRUE(store.KeyExists("software"));
    EXPECT_TRUE(store.ValueNames("Software\\Ovd\\Empty").isEmpty());
    EXPECT_TRUE(store.KeyExists("Control Panel\\Desktop"));
    EXPECT_FALSE(store.ValueExists("Control Panel\\Desktop", "Wallpaper"));
    EXPECT_TRUE(store.ValueNames("Control Panel\\Desktop").isEmpty());
}

TEST_F(RegistryStoreTest, DeleteValueKeepsTheOthers) {
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(store.WriteString("Fav", QStringLiteral("favorite_%1").arg(i), QString::number(i)));
    // The name is matched without case, and only that one value goes; the other three and their
    // values survive the reparse.
    store.DeleteValue("fav", "Favorite_2");
    reloadFromDisk();
    QStringList names = store.ValueNames("Fav");
    names.sort();
    EXPECT_EQ(names, QStringList({"favorite_0", "favorite_1", "favorite_3"}));
    EXPECT_EQ(store.ReadString("Fav", "favorite_3"), QString("3"));
}

TEST_F(RegistryStoreTest, UnwritableStoreReportsFailure) {
    // The store's folder would lie under a regular file, so no folder can be made.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TRegistryStore blocked(dir.filePath("file/config/registry.ini"));
    RecordingPlatformGuard rec;
    // Writes return false, reads find nothing and CreateKey does nothing. Across all these
    // attempts exactly one message is recorded, naming the file and the unwritable folder.
    EXPECT_FALSE(blocked.WriteString("Software\\x", "y", "z"));
    EXPECT_FALSE(blocked.ReadString("Software\\x", "y"));
    // Told once, however often the program tries again.
    EXPECT_FALSE(blocked.WriteString("Software\\x", "favorite_0", "a=b"));
    blocked.CreateKey("Software\\y");
    EXPECT_EQ(
        rec->texts("message"),
        QStringList{"Не удалось сохранить настройки в файл " + dir.filePath("file/config/registry.ini") +
                    ": папка недоступна для записи. Избранное и положение окон в этот раз не сохранятся."});
}

// Something other than a regular file in the store's place (a named pipe
// would block the reader until some writer came) is neither read nor
// replaced; the user is told once.
TEST_F(RegistryStoreTest, AStoreThatIsNotARegularFileIsLeftAlone) {
    struct Case {
        const char* name;
        // make builds the odd object at the store's path; stillThere checks afterwards that it was
        // neither removed nor replaced.
        std::function<bool(const QString&)> make;
        std::function<bool(const QString&)> stillThere;
    } cases[] = {
        {"named pipe", [](const QString& f) { return ::mkfifo(QFile::encodeName(f).constData(), 0600) == 0; },
         [](const QString& f) {
             struct stat st {};
             // lstat examines the path entry itself.
             return ::lstat(QFile::encodeName(f).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
         }},
        {"folder", [](const QString& f) { return QDir().mkpath(f + "/inside"); },
         [](const QString& f) { return QFileInfo(f + "/inside").isDir(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own temporary folder, so the pipe and the folder never meet at the
        // same path.
        QTemporaryDir home;
        const QString file = home.filePath("registry.ini");
        ASSERT_TRUE(c.make(file));
        const TRegistryStore odd(file);
        RecordingPlatformGuard rec;
        EXPECT_FALSE(odd.ReadString("Software\\x", "y"));
        EXPECT_FALSE(odd.KeyExists("Software\\x"));
        EXPECT_TRUE(odd.ValueNames("Software\\x").isEmpty());
        EXPECT_FALSE(odd.WriteString("Software\\x", "y", "z"));
        odd.CreateKey("Software\\y");
        odd.DeleteValue("Software\\x", "y");
        EXPECT_TRUE(c.stillThere(file));
        const QStringList told = rec->texts("message");
        // Reads, writes, key creation and deletion all fail or do nothing, and across these six
        // calls only one message is recorded, starting with the file name and the
        // not-a-regular-file text.
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith("Файл настроек " + file + " - не обычный файл"))
            << told[0].toStdString();
    }
}

TEST_F(RegistryStoreTest, GarbageIsReadAsFarAsItMakesSense) {
    QByteArray garbage;
    // Fills the buffer with 4096 deterministic bytes of every kind, including zeros and line
    // breaks.
    for (int i = 0; i < 4096; ++i)
        garbage += char((i * 7919) % 256);
    // Between two sections of the same name sit junk bytes, stray brackets, lines with an empty
    // name, a lone quote, a 1048576-byte line and a header of 100000 slashes. Values before and
    // after the junk must both be found, the later section merging into the earlier.
    writeFile("[software/app]\nname=value\n" + garbage + "\n[\n]]]\n=\n==x\n\"\n[software/app]\nlate=1\n" +
              QByteArray(1 << 20, 'x') + "\n" + QByteArray("[", 1) + QByteArray(100000, '/') + "]\n");
    EXPECT_EQ(store.ReadString("Software\\App", "name"), QString("value"));
    EXPECT_EQ(store.ReadString("Software\\App", "late"), QString("1"));
    // The results are not checked; these calls need only return on such a file.
    store.ValueNames("software/app");
    store.KeyExists("software");
    // The file can still be written over, and the new value reads back.
    EXPECT_TRUE(store.WriteString("Software\\App", "name", "new"));
    EXPECT_EQ(store.ReadString("Software\\App", "name"), QString("new"));
}

// The free functions work on the program's store, the per-user file in the
// config folder, which the test program makes private.
TEST(ProgramRegistry, IsThePerUserFile) {
    // The free functions and ProgramRegistry both use the per-user file under XDG_CONFIG_HOME. A
    // separate store opened on that file sees a value written through the free functions, matched
    // without case, and a deletion through them is seen as well.
    EXPECT_EQ(RegistryStore::FileName(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/autoparts/registry.ini"));
    EXPECT_EQ(ProgramRegistry().FileName(), RegistryStore::FileName());
    ASSERT_TRUE(RegistryStore::WriteString("Software\\Program", "Value", "1"));
    EXPECT_EQ(TRegistryStore(RegistryStore::FileName()).ReadString("software/program", "value"),
              QString("1"));
    RegistryStore::DeleteValue("Software\\Program", "Value");
    EXPECT_FALSE(ProgramRegistry().ValueExists("Software\\Program", "Value"));
}

} // namespace
