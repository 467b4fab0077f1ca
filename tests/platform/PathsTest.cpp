/*
 * Checks the path helpers in three groups. One group joins a relative name onto a base folder with
 * either kind of slash. One group adds and drops trailing slashes and turns names into and out of
 * paths under a program folder set with SetAppFolder. The last group looks names up on disk
 * whatever their letter case. That program folder is shared state, so the fixture sets it before
 * each test and clears it after. The disk tests run once with the folder listing cache and once
 * without, and switch the cache back on afterwards.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// An input and the expected output for a one-argument path function.
struct PathCase {
    const char* in;
    const char* out;
};

// The program folder for the path functions that put it in front.
class AppFolderPaths : public ::testing::Test {
protected:
    void SetUp() override { SetAppFolder(QStringLiteral("/opt/cat")); }
    // An empty folder leaves the shared setting cleared for tests that follow.
    void TearDown() override { SetAppFolder(QString()); }
};

// A base without a trailing slash still counts as a folder, and backslashes in a joined result
// come out as "/".
TEST(Paths, ResolveRelativeClimbsFolders) {
    EXPECT_EQ(ResolveRelative("../img/a.gif", "/cat/html/"), "/cat/img/a.gif");
    EXPECT_EQ(ResolveRelative("C:\\x\\a.gif", "/cat/"), "C:\\x\\a.gif");
    EXPECT_EQ(ResolveRelative("img\\a.gif", "/cat"), "/cat/img/a.gif");
}

// Joined results use "/" throughout even when the base used "\". Extra ".." stop at the root or
// the drive letter instead of failing. Example: "..\\img\\a.gif" on "C:\\cat\\html\\" drops "html"
// and gives "C:/cat/img/a.gif". An absolute input comes back exactly as given, and an empty path
// stays empty rather than becoming the base.
TEST(Paths, ResolveRelativeTable) {
    const struct {
        const char* path;
        const char* base;
        const char* out;
    } cases[] = {
        {"a.gif", "C:\\cat\\html\\", "C:/cat/html/a.gif"},
        {"..\\img\\a.gif", "C:\\cat\\html\\", "C:/cat/img/a.gif"},
        {"../../a.gif", "/cat/html/x/", "/cat/a.gif"},
        {"..\\..\\..\\..\\a.gif", "/cat/html", "/a.gif"},  // never above the root
        {"../../a.gif", "C:\\cat", "C:/a.gif"},            // nor above a drive
        {"img/../a.gif", "/cat/html/", "/cat/html/a.gif"}, // ".." takes back "img"
        {"./img/./a.gif", "/cat/", "/cat/img/a.gif"},
        {"img//a.gif", "/cat/", "/cat/img/a.gif"},
        {"../img/", "/cat/html/", "/cat/img/"},
        {"..", "/cat/html/", "/cat/"},
        {"../a.gif", "html/", "a.gif"},        // a relative base stays relative
        {"/srv/a.gif", "/cat/", "/srv/a.gif"}, // "/" in front is absolute
        {"D:\\a.gif", "/cat/", "D:\\a.gif"},
        {"", "/cat/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " @ " + c.base);
        EXPECT_EQ(ResolveRelative(QString::fromUtf8(c.path), QString::fromUtf8(c.base)),
                  QString::fromUtf8(c.out));
    }
}

// An empty base stands for the program folder, so "..\\a.htm" climbs out of "/opt/cat" to
// "/opt/a.htm".
TEST_F(AppFolderPaths, ResolveRelativeDefaultsToAppFolder) {
    EXPECT_EQ(ResolveRelative("html\\a.htm", QString()), "/opt/cat/html/a.htm");
    EXPECT_EQ(ResolveRelative("..\\a.htm", QString()), "/opt/a.htm");
}

// AddSlash keeps an empty string empty and a trailing "\" as it is; DropSlash removes one trailing
// separator of either kind, so "/" becomes empty.
TEST(Paths, AddAndDropSlash) {
    const PathCase add[] = {{"", ""}, {"/a", "/a/"}, {"/a/", "/a/"}, {"C:\\a\\", "C:\\a\\"}, {"a", "a/"}};
    for (const PathCase& c : add)
        EXPECT_EQ(AddSlash(c.in), c.out) << c.in;
    const PathCase drop[] = {{"/a/", "/a"}, {"C:\\a\\", "C:\\a"}, {"/a", "/a"}, {"/", ""}, {"", ""}};
    for (const PathCase& c : drop)
        EXPECT_EQ(DropSlash(c.in), c.out) << c.in;
}

// Only the program folder is put in front; backslashes inside the name are kept, and names already
// absolute pass unchanged.
TEST_F(AppFolderPaths, AbsoluteFromApp) {
    const PathCase cases[] = {
        {"", ""},
        {"data\\result.xml", "/opt/cat/data\\result.xml"},
        {"\\data\\result.xml", "/opt/cat/data\\result.xml"}, // one leading "\" dropped
        {"\\\\x", "/opt/cat/\\x"},                           // only one
        {"C:\\cat\\a.txt", "C:\\cat\\a.txt"},
        {"/usr/share/a.txt", "/usr/share/a.txt"},
    };
    for (const PathCase& c : cases)
        EXPECT_EQ(AbsoluteFromApp(c.in), c.out) << c.in;
}

TEST_F(AppFolderPaths, RelativeToAppUndoesAbsoluteFromApp) {
    EXPECT_EQ(RelativeToApp("/opt/cat/html/a.htm"), "html/a.htm");
    // A name that does not start with the program folder comes back unchanged, so the round trip
    // below keeps either slash style.
    EXPECT_EQ(RelativeToApp("html\\a.htm"), "html\\a.htm");
    for (const char* name : {"data\\result.xml", "html/a.htm"})
        EXPECT_EQ(RelativeToApp(AbsoluteFromApp(name)), name);
}

// A name counts as absolute if it starts with "/" or is a single letter followed by ":"; a leading
// "\" alone does not count.
TEST(Paths, IsAbsoluteName) {
    EXPECT_TRUE(IsAbsoluteName("C:\\x"));
    EXPECT_TRUE(IsAbsoluteName("c:"));
    EXPECT_TRUE(IsAbsoluteName("x:y"));
    EXPECT_TRUE(IsAbsoluteName("/x"));
    EXPECT_FALSE(IsAbsoluteName("\\x"));
    EXPECT_FALSE(IsAbsoluteName("ab:c"));
    EXPECT_FALSE(IsAbsoluteName(""));
}

// A folder with upper-case letters in its name, a file in it and a way to
// age a folder's modification time (a listing of a folder changed long ago
// is trusted for the names it lacks).
class DiskLookup : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The parameter must be applied before the first lookup so that no listing is made under
        // the other setting.
        SetFolderListingCache(GetParam());
        root = AddSlash(tmp.path()) + "Cat_Folder/";
        QDir().mkpath(root + "Pics/Sub");
        write("Pics/Sub/Wheel.JPG");
    }
    // Back to on, the setting other tests expect.
    void TearDown() override { SetFolderListingCache(true); }
    void write(const QString& relative) const {
        QFile f(root + relative);
        // The file is left empty and is closed when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void age(const QString& folder) const {
        const std::filesystem::path path = (root + folder).toStdString();
        // std::filesystem needs a std::string path here; the folder's time moves back one hour
        // from whatever it is now, and its contents stay untouched.
        std::filesystem::last_write_time(path,
                                         std::filesystem::last_write_time(path) - std::chrono::hours(1));
    }
    QTemporaryDir tmp;
    QString root;
};

// The found path carries the letter case stored on disk, even for the temporary root, and "\" is
// accepted as a separator. A part missing anywhere in the path gives an empty string, as does an
// empty name. FileExistsOnDisk is false for a folder.
TEST_P(DiskLookup, FindsAnyLetterCaseAndNothingElse) {
    const QString real = root + "Pics/Sub/Wheel.JPG";
    const struct {
        QString name, found;
    } cases[] = {
        {real, real},
        {root + "pics\\sub\\wheel.jpg", real},
        {root.toLower() + "PICS/SUB/WHEEL.jpg", real},
        {root + "Pics/sub", root + "Pics/Sub"},
        {root + "pics/sub/tyre.jpg", {}},
        {root + "pics/nothing/wheel.jpg", {}},
        {{}, {}},
    };
    for (int round = 0; round < 2; ++round) // the second round meets the listings of the first
        for (const auto& c : cases)
            EXPECT_EQ(FindOnDisk(c.name), c.found) << c.name.toStdString();
    EXPECT_TRUE(FileExistsOnDisk(root + "PICS/SUB/wheel.jpg"));
    EXPECT_FALSE(FileExistsOnDisk(root + "pics/SUB"));
}

// In both rounds a file written after a failed lookup must be found on the very next lookup,
// whether the folder is fresh or aged. At the end, a file removed and written again under another
// letter case must be reported with its new case.
TEST_P(DiskLookup, FilesAddedOrRemovedAfterALookUpAreSeen) {
    const QString folder = root + "pics/sub/";
    for (const bool aged : {false, true}) {
        const QString added = aged ? "Late_Two.JPG" : "Late_One.JPG";
        if (aged) age("Pics/Sub");
        EXPECT_EQ(FindOnDisk(folder + "wheel.jpg"), root + "Pics/Sub/Wheel.JPG");
        EXPECT_EQ(FindOnDisk(folder + added.toLower()), QString());
        write("Pics/Sub/" + added);
        EXPECT_EQ(FindOnDisk(folder + added.toLower()), root + "Pics/Sub/" + added) << aged;
    }
    // Removed, then back under another letter case.
    age("Pics/Sub");
    ASSERT_TRUE(QFile::remove(root + "Pics/Sub/Wheel.JPG"));
    EXPECT_EQ(FindOnDisk(folder + "wheel.jpg"), QString());
    write("Pics/Sub/WHEEL.jpg");
    EXPECT_EQ(FindOnDisk(folder + "wheel.jpg"), root + "Pics/Sub/WHEEL.jpg");
}

// The bool parameter becomes a "Cached" or "Uncached" suffix in the test names.
INSTANTIATE_TEST_SUITE_P(ListingCache, DiskLookup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cached" : "Uncached"; });

} // namespace
