/*
 * Checks the archive reader: opening archive files, finding entries by name, reading them back,
 * and falling back to files on disk. ArchiveTest gives each case its own program folder, a guard
 * that records shown messages, and a TArchive. OpenArchive and LoadFile show messages, while the
 * TArchive methods Open, Locate, Load and ReadEntry only return a status. ArchiveBytes builds
 * archives byte by byte, so damaged forms come from cutting, changing or forging records. Whatever
 * a directory claims, a read never returns more than the file holds.
 */
#include "archive/gPack.h"

#include "ArchiveBytes.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

// This is the start of the message shown for a file found neither in the archive nor on disk; the
// file's name follows it.
const QString NotFound = QStringLiteral("Не найден файл \r\n");

// Each test reads through an archive of its own; OpenArchive and LoadFile
// add the messages to its silent lookups.
class ArchiveTest : public ::testing::Test {
protected:
    // Writes the archive into the program folder and opens it by its full name.
    bool open(const QByteArray& bytes, const QString& relative = "interface.dat") {
        // writeBytes returns the full path of the file it wrote, so the archive is opened by
        // absolute name.
        return OpenArchive(archive, app.writeBytes(relative, bytes));
    }
    QByteArray load(const QString& name) {
        // The buffer starts non-empty, so a case can see that LoadFile replaces it and leaves it
        // empty when nothing is found.
        QByteArray stream("stale");
        LoadFile(archive, stream, name);
        return stream;
    }

    // Each case gets a fresh folder, guard and archive, so nothing carries over between cases.
    TempAppFolder app;
    RecordingPlatformGuard rec;
    TArchive archive;
};

struct BadArchive {
    const char* name;
    QByteArray bytes;
    bool opens;
    QStringList messages;
    // The bytes expected from entry 0, checked only for rows that open.
    std::optional<QByteArray> firstEntry; // read back when the open succeeds
};

std::vector<BadArchive> badArchives() {
    // good is one entry a holding abc. goodDir is its directory part alone, used to append a
    // partial record.
    const QByteArray good = ArchiveBytes().add("a", "abc").bytes();
    const QByteArray goodDir = ArchiveBytes().add("a", "abc").directory();
    // The signature message is the only one any row shows; damage of any other kind fails without
    // a message.
    const QString sig = QStringLiteral("Неверная сигнатура архива");
    using R = ArchiveBytes::Record;
    // An empty file opens with no entries, and anything between that and a full header fails.
    // bytes(n) writes n as the directory position: a position at or past the end, or one that
    // reads negative as 32 bits, fails. Bits above the 32nd are dropped, so 2^32+18 reads as 18,
    // the real position. Records whose size or offset run outside the file still open, and their
    // reads are cut to the file or come back empty.
    return {
        {"EmptyFile", QByteArray(), true, {}, std::nullopt},
        {"ShorterThanMagic", "BM", false, {}, std::nullopt},
        {"TruncatedHeader", good.left(10), false, {}, std::nullopt},
        {"TruncatedHeaderWrongMagic", "XYZ0000", false, {}, std::nullopt},
        {"WrongMagic", "BMB" + good.mid(3), false, {sig}, std::nullopt},
        {"HeaderOnly", ArchiveBytes().bytes(), false, {}, std::nullopt},
        {"DirectoryAtEnd", ArchiveBytes().add("a", "abc").bytes(good.size()), false, {}, std::nullopt},
        {"DirectoryPastEnd",
         ArchiveBytes().add("a", "abc").bytes(good.size() + 100),
         false,
         {},
         std::nullopt},
        {"DirectoryNegative", ArchiveBytes().add("a", "abc").bytes(0xFFFFFFF0LL), false, {}, std::nullopt},
        {"DirectoryHighBitsIgnored", ArchiveBytes().add("a", "abc").bytes((1LL << 32) + 18), true, {}, "abc"},
        {"NameRunsPastEnd", good.left(18) + char(200) + "abc", false, {}, std::nullopt},
        {"RecordCutInSize", good.chopped(7), false, {}, std::nullopt},
        {"PartialSecondRecord", good + goodDir.left(4), false, {}, std::nullopt},
        {"SizePastEnd", ArchiveBytes().add("a", "abc").record(R{"b", 100, 16, 0}).bytes(), true, {}, "abc"},
        {"HugeSize",
         ArchiveBytes().add("a", "abc").record(R{"b", 0x7FFFFFFF, 15, 0}).bytes(),
         true,
         {},
         "abc"},
        {"NegativeSize", ArchiveBytes().record(R{"a", -5, 15, 0}).bytes(), true, {}, QByteArray()},
        {"NegativeOffset", ArchiveBytes().record(R{"a", 3, -1, 0}).bytes(), true, {}, QByteArray()},
        {"OffsetPastEnd", ArchiveBytes().record(R{"a", 3, 1 << 30, 0}).bytes(), true, {}, QByteArray()},
    };
}

TEST_F(ArchiveTest, BadArchivesFailOrReadWithinTheFile) {
    for (const BadArchive& row : badArchives()) {
        SCOPED_TRACE(row.name);
        rec->clear();
        // OpenArchive is what shows the signature message, and each row lists exactly what it
        // shows.
        EXPECT_EQ(open(row.bytes), row.opens);
        EXPECT_EQ(rec->shown(), row.messages);
        // The archive itself only tells what happened; OpenArchive showed it.
        rec->clear();
        TArchive quiet;
        // A row that opens maps to Opened, one that fails with a message to BadSignature, and one
        // that fails silently to Damaged.
        const TOpenStatus expected = row.opens                ? TOpenStatus::Opened
                                     : row.messages.isEmpty() ? TOpenStatus::Damaged
                                                              : TOpenStatus::BadSignature;
        EXPECT_EQ(quiet.Open(app.path() + "interface.dat"), expected);
        EXPECT_TRUE(rec->shown().isEmpty());
        // archive is the one opened through OpenArchive above. A failed open leaves it closed,
        // with no entries, and finding nothing.
        EXPECT_EQ(archive.IsOpen(), row.opens);
        if (!row.opens) {
            EXPECT_TRUE(archive.Entries().empty());
            EXPECT_EQ(archive.FindEntry("a"), -1);
        }
        if (row.firstEntry) {
            QByteArray stream;
            archive.ReadEntry(stream, 0);
            EXPECT_EQ(stream, *row.firstEntry);
        }
        // Every record, however broken, reads without crashing and never
        // gives more than the file holds.
        for (int i = 0; i < int(archive.Entries().size()); ++i) {
            QByteArray stream;
            archive.ReadEntry(stream, i);
            EXPECT_LE(stream.size(), row.bytes.size());
        }
        // The archive is closed so each row starts from a closed archive.
        archive.Close();
    }
}

// Every cut of a good archive, and every single-byte change of its
// directory, opens or fails quietly and reads only what the file holds.
TEST_F(ArchiveTest, CutOrChangedArchivesNeverReadOutsideTheFile) {
    // There are two entries, the second stored with flag 1, and the name b\c.txt holds a
    // backslash.
    const ArchiveBytes good = ArchiveBytes().add("a.txt", "alpha").add("b\\c.txt", "beta", 1);
    const QByteArray whole = good.bytes();
    std::vector<QByteArray> variants;
    // Every strict prefix, from the empty file to one byte short.
    for (int cut = 0; cut < whole.size(); ++cut)
        variants.push_back(whole.left(cut));
    // Each directory byte is set to 0x00, 0x7F and 0xFF in turn.
    for (qsizetype at = whole.size() - good.directory().size(); at < whole.size(); ++at) {
        for (char value : {'\x00', '\x7F', '\xFF'}) {
            QByteArray changed = whole;
            changed[at] = value;
            variants.push_back(changed);
        }
    }
    for (const QByteArray& bytes : variants) {
        // The hex of the bytes names the failing variant in the output.
        SCOPED_TRACE(bytes.toHex().toStdString());
        // Variants that fail to open are skipped; only successful opens are read.
        if (!open(bytes)) continue;
        for (int i = 0; i < int(archive.Entries().size()); ++i) {
            QByteArray stream;
            archive.ReadEntry(stream, i);
            EXPECT_LE(stream.size(), bytes.size());
        }
    }
    // Cuts keep a prefix of the signature and changes touch only the directory, so no variant
    // shows anything.
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, EntryRunningPastTheEndIsCutToTheBytesThere) {
    using R = ArchiveBytes::Record;
    // Entry a's data starts at 15, so offset 18 is its fourth byte, and b claims 100 bytes from
    // there.
    const QByteArray file = ArchiveBytes().add("a", "abcdef").record(R{"b", 100, 18, 0}).bytes();
    // LoadFile returns the bytes from the offset to the file's end, directory included, instead of
    // failing.
    ASSERT_TRUE(open(file));
    // Entry b starts at "def" and claims 100 bytes: it reads to the end of the file.
    EXPECT_EQ(load("b"), file.mid(18));
}

// Reads go through a read-ahead window for entries read one after another;
// entries of every size must come back whole in any order.
TEST_F(ArchiveTest, EntriesReadBackInAnyOrder) {
    // The sizes mix small and large, rising and falling, so each read follows a read of very
    // different length.
    const int sizes[] = {1, 700, 40000, 20000, 70000, 3, 33000, 5, 140000, 12};
    ArchiveBytes archive;
    std::vector<QByteArray> contents;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        QByteArray bytes(sizes[i], Qt::Uninitialized);
        // The pattern depends on both the position and the entry, so bytes read from the wrong
        // place or the wrong entry show up.
        for (int k = 0; k < sizes[i]; ++k)
            bytes[k] = char((k * 7 + i * 13) & 0xFF);
        contents.push_back(bytes);
        // Odd entries are stored with flag 1 and XOR-ed with ArchiveKeyByte, and reading must undo
        // that.
        if (i % 2) {
            for (char& c : bytes)
                c = char(c ^ ArchiveKeyByte);
        }
        // Names are stored as e0..e9, while loads ask for E0..E9, which also checks that requests
        // are folded.
        archive.add(QByteArray("e") + QByteArray::number(i), bytes, uint8_t(i % 2));
    }
    ASSERT_TRUE(open(archive.bytes()));
    const int n = int(contents.size());
    std::vector<int> orders[3];
    for (int i = 0; i < n; ++i) {
        orders[0].push_back(i);
        orders[1].push_back(n - 1 - i);
        // i*3 mod 10 visits every index once, since 3 and 10 share no factor: 0, 3, 6, 9, 2, 5, 8,
        // 1, 4, 7.
        orders[2].push_back((i * 3) % n);
    }
    for (const auto& order : orders) {
        for (int k = 0; k < 2; ++k) { // each entry twice: from the window and from the file
            for (int i : order) {
                SCOPED_TRACE(i);
                ASSERT_EQ(load(QString("E%1").arg(i)), contents[size_t(i)]);
            }
        }
    }
}

TEST_F(ArchiveTest, LaterDuplicateRecordWins) {
    ASSERT_TRUE(
        open(ArchiveBytes().add("struct_main.txt", "first").add("struct_main.txt", "second").bytes()));
    // Both records stay in the list; only the lookup prefers the later one.
    EXPECT_EQ(archive.Entries().size(), 2u);
    EXPECT_EQ(archive.FindEntry("struct_main.txt"), 1);
    EXPECT_EQ(load("struct_main.txt"), "second");
}

TEST_F(ArchiveTest, RequestIsLowerCasedButStoredNamesAreNot) {
    app.writeBytes("Data/result.xml", "disk");
    ASSERT_TRUE(open(ArchiveBytes()
                         .add("data\\result.xml", "packed")
                         .add("Data\\other.xml", "capital")
                         .add(ToCp1251("папка\\файл.txt"), "cyrillic")
                         .bytes()));
    // The request is lower-cased and its slashes turned to backslashes before it is compared with
    // the stored bytes.
    EXPECT_EQ(archive.FindEntry("Data\\Result.XML"), 0);
    EXPECT_EQ(archive.FindEntry("DATA/RESULT.XML"), 0);
    // Lower-casing covers Cyrillic too, and the stored name is the CP1251 form of the lower-case
    // path.
    EXPECT_EQ(archive.FindEntry("ПАПКА\\Файл.TXT"), 2);
    // The stored name has a capital letter, so no lower-cased request can ever equal it.
    EXPECT_EQ(archive.FindEntry("Data\\other.xml"), -1);
    EXPECT_EQ(archive.Entries()[1].Name(), "Data\\other.xml");
    EXPECT_EQ(load("Data\\Result.XML"), "packed"); // the archive wins over the disk
    app.writeBytes("Data/Other.xml", "disk copy");
    // That entry never matches, so the load falls through to the disk, where the file is found
    // under a different letter case.
    EXPECT_EQ(load("Data\\other.xml"), "disk copy");
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, AbsoluteRequestDropsTheArchiveFolder) {
    // The archive lies in pack/, so its folder differs from the program folder.
    ASSERT_TRUE(open(ArchiveBytes().add("skin\\a.bmp", "bitmap").bytes(), "pack/interface.dat"));
    // Folder() is the archive file's folder with a trailing separator.
    EXPECT_EQ(archive.Folder(), app.path() + "pack/");
    EXPECT_EQ(load(archive.Folder() + "skin\\a.bmp"), "bitmap");
    EXPECT_EQ(load(archive.Folder() + "Skin/A.BMP"), "bitmap");
    // Only the length of the folder counts, not its text.
    const QString sameLength = "C:" + QString(archive.Folder().size() - 2, 'x');
    EXPECT_EQ(load(sameLength + "skin\\a.bmp"), "bitmap");
    EXPECT_TRUE(archive.Exists(sameLength + "skin\\a.bmp"));
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, ScrambledOnlyWithFlagOne) {
    // Binary bytes with an embedded zero need the explicit length 8.
    const QByteArray plain("\x00\x01\xA7\xFFtext", 8);
    QByteArray scrambled = plain;
    for (char& c : scrambled)
        c = char(c ^ ArchiveKeyByte);
    ASSERT_TRUE(open(ArchiveBytes()
                         .add("f0", plain, 0)
                         .add("f1", scrambled, 1)
                         .add("f2", plain, 2)
                         .add("f255", plain, 255)
                         .bytes()));
    // Only f1 is stored scrambled, yet every name must read back as the plain bytes.
    for (const char* name : {"f0", "f1", "f2", "f255"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name), plain);
    }
}

TEST_F(ArchiveTest, MissingFileShowsItsNameOncePerAttempt) {
    ASSERT_TRUE(open(ArchiveBytes().add("a", "x").bytes()));
    EXPECT_TRUE(load("Skin\\None.bmp").isEmpty());
    EXPECT_TRUE(load("Skin\\None.bmp").isEmpty());
    // Each failed load shows the message again, with the name as it was asked for.
    EXPECT_EQ(rec->shown(), QStringList({NotFound + "Skin\\None.bmp", NotFound + "Skin\\None.bmp"}));
    rec->clear();
    // An empty name is neither found nor reported.
    EXPECT_TRUE(load("").isEmpty());
    // Exists looks quietly and shows no message for a missing name.
    EXPECT_FALSE(archive.Exists("Skin\\None.bmp"));
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, DiskFallBackTakesEitherSeparatorAndAnyLetterCase) {
    app.writeBytes("Sub/Folder/File.Txt", "on disk");
    for (bool withArchive : {false, true}) {
        // The second pass opens an archive that lacks the file, so the disk is reached after the
        // archive misses.
        if (withArchive) {
            ASSERT_TRUE(open(ArchiveBytes().add("x", "x").bytes()));
        }
        // The names mix separators and letter case; one is absolute under the program folder and
        // one has a leading backslash. All must reach the same file.
        for (const QString& name : {QString("Sub\\Folder\\File.Txt"), QString("sub/folder/file.txt"),
                                    QString("SUB\\folder/FILE.TXT"), app.path() + "sub\\FOLDER\\file.txt",
                                    QString("\\Sub\\Folder\\File.Txt")}) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(load(name), "on disk");
            EXPECT_TRUE(archive.Exists(name));
        }
    }
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, RelativeDiskNamesAlsoResolveAgainstTheArchiveFolder) {
    app.writeBytes("pack/Only.txt", "beside the archive");
    ASSERT_TRUE(open(ArchiveBytes().add("x", "x").bytes(), "pack/interface.dat"));
    // With the archive in pack/, a relative name is also tried beside it, and letter case on disk
    // does not matter.
    EXPECT_EQ(load("only.txt"), "beside the archive");
    // Sub does not exist, so the .. is resolved in the name itself, and the path names Only.txt
    // beside the archive.
    EXPECT_EQ(load("Sub\\..\\ONLY.TXT"), "beside the archive");
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST_F(ArchiveTest, EmptyArchiveOpensWithNoEntries) {
    app.writeBytes("a.txt", "disk");
    // A zero-byte file counts as an open archive with no entries.
    ASSERT_TRUE(open(QByteArray()));
    EXPECT_TRUE(archive.IsOpen());
    EXPECT_TRUE(archive.Entries().empty());
    // Lookups then go straight to the disk.
    EXPECT_EQ(load("a.txt"), "disk");
}

TEST_F(ArchiveTest, OpenCloseAndReopen) {
    const QString first = app.writeBytes("one/interface.dat", ArchiveBytes().add("a", "one").bytes());
    // This file is written to the program folder, which the relative name two.dat reaches further
    // down.
    const QString second = app.writeBytes("two.dat", ArchiveBytes().add("a", "two").bytes());
    ASSERT_TRUE(OpenArchive(archive, first));
    // Name() keeps the name exactly as it was passed in.
    EXPECT_EQ(archive.Name(), first);
    // A missing archive changes nothing else: the open one stays open.
    EXPECT_FALSE(OpenArchive(archive, app.path() + "missing.dat"));
    EXPECT_TRUE(archive.IsOpen());
    EXPECT_EQ(load("a"), "one");
    // Opening the same archive again re-reads it.
    ASSERT_TRUE(OpenArchive(archive, first));
    EXPECT_EQ(archive.Entries().size(), 1u);
    EXPECT_EQ(load("a"), "one");
    // A relative name comes from the current folder; without a folder part
    // the archive folder is the program's folder.
    ASSERT_TRUE(OpenArchive(archive, "two.dat"));
    EXPECT_EQ(archive.Name(), "two.dat");
    EXPECT_EQ(archive.Folder(), AppFolder());
    EXPECT_EQ(load("a"), "two");
    // Closing forgets the entries but keeps the folder.
    ASSERT_TRUE(OpenArchive(archive, first));
    archive.Close();
    EXPECT_FALSE(archive.IsOpen());
    EXPECT_TRUE(archive.Name().isEmpty());
    EXPECT_EQ(archive.FindEntry("a"), -1);
    EXPECT_EQ(archive.Folder(), app.path() + "one/");
    // With no archive open, the load tries the disk, finds no a, and shows the not-found message
    // once.
    EXPECT_TRUE(load("a").isEmpty());
    EXPECT_EQ(rec->shown(), QStringList{NotFound + "a"});
    Q_UNUSED(second);
}

TEST_F(ArchiveTest, FileExistsInArchiveLooksInTheArchiveThenTheProgramFolder) {
    app.writeBytes("disk.txt", "d");
    // A directory called folder exists, but Exists answers false for it because only files count.
    QDir().mkpath(app.path() + "folder");
    // The archive is in pack/, while disk.txt lies in the program folder one level up, which is
    // also searched.
    ASSERT_TRUE(open(ArchiveBytes().add("packed.txt", "p").bytes(), "pack/interface.dat"));
    struct Row {
        QString name;
        bool exists;
    } rows[] = {
        {"packed.txt", true},
        {"PACKED.TXT", true},
        {"disk.txt", true},
        {"\\disk.txt", true},
        {"Disk.TXT", true},
        {"folder", false},
        {"none.txt", false},
        {"", false},
        {app.path() + "disk.txt", true},
        {archive.Folder() + "packed.txt", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(archive.Exists(row.name), row.exists);
    }
    EXPECT_TRUE(rec->shown().isEmpty());
}

} // namespace

// A located file reads back what LoadFile gives, on another thread too:
// archive entries (plain, scrambled, cut at the end, bad), disk files, and a
// file found nowhere. Locating tells the status and shows nothing.
TEST_F(ArchiveTest, LocatedFilesReadAsLoadFileReadsThem) {
    QByteArray scrambled("secret");
    for (char& c : scrambled)
        c = char(c ^ ArchiveKeyByte);
    using R = ArchiveBytes::Record;
    // cut claims 100 bytes from offset 15, past the file's end; bad starts at 2^30, beyond the
    // file entirely.
    ASSERT_TRUE(open(ArchiveBytes()
                         .add("plain", "abc")
                         .add("scr", scrambled, 1)
                         .record(R{"cut", 100, 15, 0})
                         .record(R{"bad", 3, 1 << 30, 0})
                         .bytes()));
    app.writeBytes("data/disk.txt", "on disk");
    app.writeBytes("data/empty.txt", "");
    const struct {
        const char* name;
        TLookup status;
    } rows[] = {
        {"plain", TLookup::Found},          {"scr", TLookup::Found},
        {"cut", TLookup::Damaged},          {"bad", TLookup::Damaged},
        {"data\\disk.txt", TLookup::Found}, {"data\\empty.txt", TLookup::Found},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Locate works out where the bytes are and how sound the record is without reading them,
        // and Found() holds for damaged entries too.
        const TFileLocation where = archive.Locate(row.name);
        EXPECT_TRUE(where.Found());
        EXPECT_EQ(where.status, row.status);
        QByteArray read("stale");
        // -2 is not a value ReadLocated returns, so a thread that never set got would show.
        qint64 got = -2;
        // Only the location goes to the thread. ReadLocated asks the callback for a buffer of the
        // size it needs and returns the count it read.
        std::thread([&] {
            got = ReadLocated(where, [&read](qint64 size) {
                read.resize(size);
                return read.data();
            });
        }).join();
        // A negative result means nothing was read, and the buffer is cut to the count.
        read.resize(std::max<qint64>(got, 0));
        // What the thread read must equal LoadFile's result for the same name.
        EXPECT_EQ(read, load(row.name));
        QByteArray loaded;
        // Load returns the lookup status and fills the buffer without showing a message.
        EXPECT_EQ(archive.Load(loaded, row.name), row.status);
        EXPECT_EQ(loaded, read);
    }
    const TFileLocation missing = archive.Locate("data\\none.xml");
    EXPECT_EQ(missing.status, TLookup::NotFound);
    EXPECT_FALSE(missing.Found());
    QByteArray none("stale");
    EXPECT_EQ(archive.Load(none, "data\\none.xml"), TLookup::NotFound);
    // A name found nowhere leaves the buffer empty, not holding its old content.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(rec->shown().isEmpty());
    // For a missing file, ReadLocated returns -1, and the callback here gives no buffer.
    EXPECT_EQ(ReadLocated(missing, [](qint64) -> char* { return nullptr; }), -1);
    // Index 4 is past the four records, giving NotFound. Index 3 is bad, whose offset lies past
    // the file, giving Damaged.
    EXPECT_EQ(archive.ReadEntry(none, 4), TLookup::NotFound);
    EXPECT_EQ(archive.ReadEntry(none, 3), TLookup::Damaged);
}

// An archive made on a folder reads the files there by relative name, with
// no archive file and whatever the program's folder is.
TEST_F(ArchiveTest, ArchiveOnAFolderReadsItsFiles) {
    QTemporaryDir other;
    // This archive is built on a folder, not a file, so it has no entries and reads from that
    // folder.
    TArchive folder(other.path());
    // HomeFolder is the given path with a trailing separator added.
    EXPECT_EQ(folder.HomeFolder(), AddSlash(other.path()));
    EXPECT_EQ(folder.Folder(), folder.HomeFolder());
    QFile f(other.filePath("Sub/File.txt"));
    QDir().mkpath(other.filePath("Sub"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("beside");
    f.close();
    QByteArray bytes;
    // The name is matched on disk with either separator and any letter case.
    EXPECT_EQ(folder.Load(bytes, "sub\\file.txt"), TLookup::Found);
    EXPECT_EQ(bytes, "beside");
    EXPECT_TRUE(folder.Exists("\\Sub\\File.txt"));
    EXPECT_FALSE(archive.Exists("Sub\\File.txt")) << "the test's own archive is on the program's folder";
    EXPECT_TRUE(rec->shown().isEmpty());
}

// The free functions act on the program's archive, with the same messages.
TEST_F(ArchiveTest, FreeFunctionsUseTheProgramArchive) {
    const QString file = app.writeBytes("interface.dat", ArchiveBytes().add("a", "program").bytes());
    app.writeBytes("bad.dat", "BMB" + ArchiveBytes().add("a", "x").bytes().mid(3));
    // Opening a file with the wrong signature shows the signature message once.
    EXPECT_FALSE(OpenArchive(app.path() + "bad.dat"));
    EXPECT_EQ(rec->shown(), QStringList{QStringLiteral("Неверная сигнатура архива")});
    rec->clear();
    ASSERT_TRUE(OpenArchive(file));
    EXPECT_TRUE(ProgramArchive().IsOpen());
    EXPECT_TRUE(ArchiveIsOpen());
    EXPECT_EQ(ArchiveName(), file);
    // The folder comes back with a trailing separator, like app.path().
    EXPECT_EQ(ArchiveFolder(), app.path());
    EXPECT_EQ(ArchiveEntries().size(), 1u);
    // The free lookup folds case just as the method does.
    EXPECT_EQ(FindEntry("A"), 0);
    QByteArray stream;
    ReadEntry(stream, 0);
    EXPECT_EQ(stream, "program");
    EXPECT_EQ(LoadFile("a"), "program");
    EXPECT_TRUE(FileExistsInArchive("a"));
    EXPECT_TRUE(rec->shown().isEmpty());
    EXPECT_FALSE(archive.IsOpen()) << "the test's own archive is another one";
    // After closing, the program archive finds nothing, and LoadFile shows the not-found message
    // for a.
    CloseArchive();
    EXPECT_FALSE(ProgramArchive().IsOpen());
    EXPECT_TRUE(LoadFile("a").isEmpty());
    EXPECT_EQ(rec->shown(), QStringList{NotFound + "a"});
}
