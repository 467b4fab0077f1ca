/*
 * Tests PackFolder and WriteArchive, which build a .dat archive from a folder, and the separate
 * datpack command-line tool, which packs, lists, extracts and unpacks such archives. The PackTest
 * fixture lays out a small source tree before each test, including a Cyrillic path, binary bytes
 * and an empty file. The tool tests run the built executable in a child process and check its exit
 * code, stdout and stderr. Together they cover round trips, byte-for-byte reproducible output,
 * names the archive refuses, and an unpack that stays inside its target folder even for hostile or
 * damaged archives.
 */
#include "archive/gPackWriter.h"

#include "archive/gPack.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing output simply compares
// unequal.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.writeBytes("src/Struct_Main.txt", "[main]\ntype=form\n");
        // The explicit length of 8 keeps the NUL byte and everything after it, which the
        // string-literal constructor would drop.
        app.writeBytes(QStringLiteral("src/Данные/Рисунок.JPG"), QByteArray("\x00\xA7\xFF jpeg", 8));
        app.writeBytes("src/skin/a.bmp", "BM....");
        app.writeBytes("src/empty.txt", "");
    }
    TempAppFolder app;
    RecordingPlatformGuard rec;
    TArchive archive;
};

// Stored names are lower case with backslash separators and appear in sorted order. Lookups ignore
// case and accept either separator. The flag of every entry records whether it was scrambled, and
// the raw file shows the plain text "[main]" only when unscrambled.
TEST_F(PackTest, RoundTripPlainAndScrambled) {
    const QString names[] = {"empty.txt", "skin\\a.bmp", "struct_main.txt",
                             QStringLiteral("данные\\рисунок.jpg")};
    for (bool scramble : {false, true}) {
        SCOPED_TRACE(scramble ? "scrambled" : "plain");
        QString error;
        ASSERT_TRUE(PackFolder(app.path() + "src", app.path() + "out.dat", scramble, &error))
            << error.toStdString();
        ASSERT_TRUE(OpenArchive(archive, app.path() + "out.dat"));
        QStringList stored;
        for (const TData& d : archive.Entries()) {
            stored << d.Name();
            EXPECT_EQ(d.flag, scramble ? 1 : 0);
        }
        EXPECT_EQ(stored, QStringList(std::begin(names), std::end(names)));
        EXPECT_EQ(LoadFile(archive, "Struct_Main.txt"), "[main]\ntype=form\n");
        EXPECT_EQ(LoadFile(archive, QStringLiteral("ДАННЫЕ/Рисунок.jpg")),
                  QByteArray("\x00\xA7\xFF jpeg", 8));
        EXPECT_EQ(LoadFile(archive, "skin\\A.bmp"), "BM....");
        EXPECT_TRUE(LoadFile(archive, "empty.txt").isEmpty());
        EXPECT_EQ(readAll(app.path() + "out.dat").contains("[main]"), !scramble);
        // The archive is closed so the second pass can overwrite out.dat and reopen it.
        archive.Close();
    }
    EXPECT_TRUE(rec->shown().isEmpty());
}

// Two packs of the same tree must give identical bytes, and the four header bytes after the
// signature are always zero.
TEST_F(PackTest, PackingIsReproducible) {
    ASSERT_TRUE(PackFolder(app.path() + "src", app.path() + "one.dat", false, nullptr));
    ASSERT_TRUE(PackFolder(app.path() + "src", app.path() + "two.dat", false, nullptr));
    EXPECT_EQ(readAll(app.path() + "one.dat"), readAll(app.path() + "two.dat"));
    EXPECT_EQ(readAll(app.path() + "one.dat").mid(3, 4), QByteArray(4, '\0'));
}

// A folder is created and then emptied, giving an empty folder that exists. Packing it writes a
// zero-byte file that still opens as an archive with no entries.
TEST_F(PackTest, EmptyFolderGivesAnOpenableEmptyArchive) {
    app.writeBytes("none/.keep", "");
    QFile::remove(app.path() + "none/.keep");
    ASSERT_TRUE(PackFolder(app.path() + "none", app.path() + "empty.dat", false, nullptr));
    EXPECT_EQ(QFileInfo(app.path() + "empty.dat").size(), 0);
    EXPECT_TRUE(OpenArchive(archive, app.path() + "empty.dat"));
    EXPECT_TRUE(archive.Entries().empty());
}

// Names that differ only in letter case would collide once lower-cased. The error names both files
// and suggests a rename, and LetterCaseClashes lists each pair with its relative path.
TEST_F(PackTest, ALetterCaseClashNamesBothFilesAndSuggestsARename) {
    app.writeBytes("docs/FAQ.html", "1");
    app.writeBytes("docs/faq.html", "2");
    app.writeBytes("docs/sub/Note.txt", "3");
    app.writeBytes("docs/sub/NOTE.txt", "4");
    QString error;
    EXPECT_FALSE(PackFolder(app.path() + "docs", app.path() + "bad.dat", false, &error));
    EXPECT_TRUE(error.contains("FAQ.html") && error.contains("faq.html") && error.contains("rename"))
        << error.toStdString();
    const auto clashes = LetterCaseClashes(app.path() + "docs");
    ASSERT_EQ(clashes.size(), 2u);
    EXPECT_EQ(QStringList({clashes[0].first, clashes[0].second}), QStringList({"FAQ.html", "faq.html"}));
    EXPECT_EQ(QStringList({clashes[1].first, clashes[1].second}),
              QStringList({"sub/NOTE.txt", "sub/Note.txt"}));
    EXPECT_TRUE(LetterCaseClashes(app.path() + "src").empty());
}

// Each folder holds something the archive cannot store: a case-only duplicate, a character outside
// the single-byte encoding, or a relative path longer than the one-byte length field allows (130 +
// 1 + 130 + 4 characters). The last folder is missing. Each must fail with a message and leave no
// output file.
TEST_F(PackTest, RefusesWhatTheArchiveCannotHold) {
    app.writeBytes("dup/A.txt", "1");
    app.writeBytes("dup/a.txt", "2");
    app.writeBytes("wide/\u4E2D.txt", "3");
    app.writeBytes("long/" + QString(130, 'x') + "/" + QString(130, 'y') + ".txt", "4");
    const char* folders[] = {"dup", "wide", "long", "missing"};
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        QString error;
        EXPECT_FALSE(PackFolder(app.path() + folder, app.path() + "bad.dat", false, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(app.path() + "bad.dat"));
    }
}

// The archive tool itself (the build makes it before these tests).
class DatpackTool : public PackTest {
protected:
    // AUTOPARTS_DATPACK gives the tool's path. The test stops early if no executable is there.
    void SetUp() override {
        PackTest::SetUp();
        tool = QStringLiteral(AUTOPARTS_DATPACK);
        ASSERT_TRUE(QFileInfo(tool).isExecutable()) << "no archive tool at " << tool.toStdString();
    }
    // Waits up to 60 seconds and keeps stdout and stderr for the checks. A crash or kill gives -1
    // rather than an exit code.
    int run(const QStringList& args) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(60000);
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    QString tool;
    QByteArray out, err;
};

TEST_F(DatpackTool, PackListExtract) {
    const QString archive = app.path() + "t.dat";
    ASSERT_EQ(run({"pack", app.path() + "src", archive, "--scramble"}), 0) << err.toStdString();
    ASSERT_EQ(run({"list", archive}), 0);
    // The four entries each end with a newline, so splitting gives a fifth, empty piece.
    const QList<QByteArray> lines = out.split('\n');
    ASSERT_EQ(lines.size(), 5);
    // Each listed line holds name, size, offset and flag, separated by tabs. The empty file sits
    // right after the 15-byte header, at offset 15.
    EXPECT_EQ(lines[0], "empty.txt\t0\t15\t1");
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("данные\\рисунок.jpg\t8\t").toUtf8()));

    // With no output path, extract writes the entry to stdout. Its lookup ignores case and accepts
    // forward slashes.
    EXPECT_EQ(run({"extract", archive, QStringLiteral("Данные/РИСУНОК.jpg")}), 0);
    EXPECT_EQ(out, QByteArray("\x00\xA7\xFF jpeg", 8));
    EXPECT_EQ(run({"extract", archive, "struct_main.txt", app.path() + "x.txt"}), 0);
    EXPECT_EQ(readAll(app.path() + "x.txt"), "[main]\ntype=form\n");

    // The key command prints the XOR key byte as a decimal number.
    EXPECT_EQ(run({"key"}), 0);
    EXPECT_EQ(out.trimmed().toInt(), ArchiveKeyByte);
}

// A missing entry gives exit code 1, while usage errors and unreadable archives or folders give 2.
// Every failure writes exactly one line to stderr.
TEST_F(DatpackTool, ExitCodes) {
    const QString archive = app.path() + "t.dat";
    ASSERT_EQ(run({"pack", app.path() + "src", archive}), 0);
    // These bytes start with something other than the archive signature, so listing the file fails
    // with the signature message.
    app.writeBytes("bad.dat", "XYZ000000000000000000");
    struct Row {
        const char* name;
        QStringList args;
        int code;
        const char* stderrHas;
    } rows[] = {
        {"NoEntry", {"extract", archive, "none.txt"}, 1, "none.txt"},
        {"BadSignature", {"list", app.path() + "bad.dat"}, 2, "Неверная сигнатура архива"},
        {"MissingArchive", {"list", app.path() + "none.dat"}, 2, "none.dat"},
        {"NoArguments", {}, 2, "usage"},
        {"UnknownCommand", {"unpack", archive}, 2, "usage"},
        {"MissingFolder", {"pack", app.path() + "nowhere", archive}, 2, "nowhere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run(row.args), row.code);
        EXPECT_EQ(err.count('\n'), 1);
        EXPECT_TRUE(QString::fromUtf8(err).contains(QString::fromUtf8(row.stderrHas))) << err.toStdString();
    }
}

// Each row packs a good entry and one unsafe name into a scrambled archive. Unpack must skip the
// unsafe one with one stderr line and exit 1. It must still write ok.txt unscrambled, and create
// nothing else anywhere under the case folder or at the absolute and root paths.
TEST_F(DatpackTool, UnpackNeverWritesOutsideTheFolder) {
    const QString absolute = app.path() + "abs.txt";
    struct Row {
        const char* name;
        QString entry;
    } rows[] = {
        {"parent, Windows separators", "..\\evil.txt"},
        {"parent, slashes", "../evil.txt"},
        {"parent deeper in", "sub\\..\\..\\evil.txt"},
        {"absolute path", absolute},
        {"root of the drive", "\\evil.txt"},
        {"drive letter", "c:\\evil.txt"},
        {"drive-relative", "c:evil.txt"},
        {"empty name", ""},
        {"empty folder name", "sub\\\\evil.txt"},
        {"current folder", ".\\evil.txt"},
        {"differs only in case", "OK.TXT"},
        {"control character", "evil\ntxt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString base = app.path() + "case/";
        // The case folder is rebuilt for each row so that files left by an earlier row cannot
        // satisfy the file-list check.
        QDir(base).removeRecursively();
        const QString archive = base + "t.dat";
        QDir().mkpath(base);
        ASSERT_TRUE(WriteArchive(archive, {{"ok.txt", "fine", {}}, {row.entry, "evil", {}}}, true, nullptr));
        EXPECT_EQ(run({"unpack", archive, base + "out/in"}), 1);
        EXPECT_TRUE(QString::fromUtf8(err).startsWith("datpack: skipped entry")) << err.toStdString();
        EXPECT_EQ(err.count('\n'), 1);
        EXPECT_EQ(readAll(base + "out/in/ok.txt"), "fine") << "the other entries are written, unscrambled";
        // Nothing anywhere but the one file inside the folder.
        QStringList files;
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(base.size());
        files.sort(); // the file system's own order differs from one machine to the next
        EXPECT_EQ(files, (QStringList{"out/in/ok.txt", "t.dat"})) << files.join(" ").toStdString();
        EXPECT_FALSE(QFileInfo::exists(absolute));
        EXPECT_FALSE(QFileInfo::exists("/evil.txt"));
    }
}

// The header is the "BMA" signature, four zero bytes, the directory offset as a native int32, and
// four more zero bytes, so data starts at 15. Each directory record is a name-length byte, the
// name, an int32 size, an int32 offset and a flag byte.
TEST_F(DatpackTool, UnpackStopsWhenEntriesClaimMoreThanTheArchiveHolds) {
    // Ten entries all pointing at the same 100 bytes: the first two are
    // written, then the unpack stops with one line; a sound archive unpacks whole.
    QByteArray directory;
    for (int i = 0; i < 10; ++i) {
        const QByteArray name = "e" + QByteArray::number(i) + ".txt";
        directory += char(name.size()) + name;
        const qint32 sizeAndOffset[2] = {100, 15};
        directory += QByteArray(reinterpret_cast<const char*>(sizeAndOffset), 8) + char(0);
    }
    // With 100 data bytes after the 15-byte header, the directory begins at 115.
    const qint32 directoryAt = 15 + 100;
    const QByteArray bytes = "BMA" + QByteArray(4, '\0') +
                             QByteArray(reinterpret_cast<const char*>(&directoryAt), 4) +
                             QByteArray(4, '\0') + QByteArray(100, 'x') + directory;
    app.writeBytes("overlap.dat", bytes);
    EXPECT_EQ(run({"unpack", app.path() + "overlap.dat", app.path() + "out"}), 1);
    EXPECT_TRUE(QString::fromUtf8(err).startsWith("datpack: stopped at entry 3 of 10")) << err.toStdString();
    EXPECT_EQ(err.count('\n'), 1);
    EXPECT_EQ(readAll(app.path() + "out/e1.txt"), QByteArray(100, 'x'));
    // e0 and e1 are written and the third entry stops the unpack, so e2 never appears.
    EXPECT_FALSE(QFileInfo::exists(app.path() + "out/e2.txt"));

    const QString archive = app.path() + "t.dat";
    ASSERT_EQ(run({"pack", app.path() + "src", archive, "--scramble"}), 0);
    EXPECT_EQ(run({"unpack", archive, app.path() + "whole"}), 0) << err.toStdString();
}

// The unscrambled archive has three entries that reach through the planted links. Each gives one
// stderr line, for a count of 3, and the folder outside stays empty. The ordinary entry under fine
// is still written.
TEST_F(DatpackTool, UnpackDoesNotFollowLinksOutOfTheFolder) {
    // Links planted inside the target: a file, a folder and a folder on the
    // way to deeper folders. Nothing is made or written through any of them.
    const QString archive = app.path() + "t.dat";
    ASSERT_TRUE(WriteArchive(archive,
                             {{"link\\evil.txt", "evil", {}},
                              {"file", "evil", {}},
                              {"link\\made\\by\\unpack", "evil", {}},
                              {"fine\\ok.txt", "ok", {}}},
                             false, nullptr));
    QDir().mkpath(app.path() + "outside");
    QDir().mkpath(app.path() + "out");
    // out/link points to the folder outside, and out/file points to a file there that does not yet
    // exist.
    ASSERT_TRUE(QFile::link(app.path() + "outside", app.path() + "out/link"));
    ASSERT_TRUE(QFile::link(app.path() + "outside/target", app.path() + "out/file"));
    EXPECT_EQ(run({"unpack", archive, app.path() + "out"}), 1);
    EXPECT_EQ(err.count('\n'), 3) << err.toStdString();
    EXPECT_TRUE(QDir(app.path() + "outside").isEmpty());
    EXPECT_EQ(readAll(app.path() + "out/fine/ok.txt"), "ok");
}

// The first two records share a name and point at "AAAA" (offset 15) and "BBBB" (offset 19).
// cut.txt claims 1000 bytes from offset 23, past the end of the 10 data bytes. Unpack keeps the
// later a.txt, writes what it can of cut.txt, and reports both with one line each.
TEST_F(DatpackTool, UnpackWritesWhatTheProgramReadsAndReportsDamage) {
    // Two records of one name (the program and extract read the last) and a
    // record reaching past the end of the file.
    const QByteArray data = "AAAABBBBCC";
    QByteArray directory;
    const auto record = [&](const QByteArray& name, qint32 size, qint32 offset) {
        directory += char(name.size()) + name;
        const qint32 sizeAndOffset[2] = {size, offset};
        directory += QByteArray(reinterpret_cast<const char*>(sizeAndOffset), 8) + char(0);
    };
    record("a.txt", 4, 15);
    record("a.txt", 4, 19);
    record("cut.txt", 1000, 23);
    const qint32 directoryAt = 15 + qint32(data.size());
    app.writeBytes("odd.dat", "BMA" + QByteArray(4, '\0') +
                                  QByteArray(reinterpret_cast<const char*>(&directoryAt), 4) +
                                  QByteArray(4, '\0') + data + directory);
    const QString archive = app.path() + "odd.dat";
    EXPECT_EQ(run({"unpack", archive, app.path() + "out"}), 1);
    const QStringList lines = QString::fromUtf8(err).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << err.toStdString();
    EXPECT_TRUE(lines[0].contains("entry 2 of the same name")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("datpack: damaged entry \"cut.txt\"")) << lines[1].toStdString();
    // The unpacked file must match what extract prints for the same name, so both paths read a
    // duplicate or damaged entry in the same way.
    for (const char* name : {"a.txt", "cut.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(run({"extract", archive, name}), 0);
        EXPECT_EQ(readAll(app.path() + "out/" + name), out);
    }
    EXPECT_EQ(readAll(app.path() + "out/a.txt"), "BBBB");
}

// Packing, unpacking and packing again must give identical bytes in both modes. This shows that
// unpacked names and contents come back unchanged.
TEST_F(DatpackTool, PackOfAnUnpackedArchiveGivesTheSameEntries) {
    for (const QString& flag : {QString(), QStringLiteral("--scramble")}) {
        SCOPED_TRACE(flag.toStdString());
        const QString first = app.path() + "first.dat", second = app.path() + "second.dat";
        QStringList pack{"pack", app.path() + "src", first};
        if (!flag.isEmpty()) pack << flag;
        ASSERT_EQ(run(pack), 0) << err.toStdString();
        QDir(app.path() + "unpacked").removeRecursively();
        ASSERT_EQ(run({"unpack", first, app.path() + "unpacked"}), 0) << err.toStdString();
        EXPECT_EQ(readAll(app.path() + QStringLiteral("unpacked/данные/рисунок.jpg")),
                  QByteArray("\x00\xA7\xFF jpeg", 8));
        // The same argument list is reused with the unpacked folder as source and a second output
        // file, keeping any scramble flag.
        pack[1] = app.path() + "unpacked";
        pack[2] = second;
        ASSERT_EQ(run(pack), 0) << err.toStdString();
        EXPECT_EQ(readAll(first), readAll(second));
    }
}

// Each name is refused because it would not come back the same after unpacking: it has a
// drive-letter prefix, a trailing dot, a trailing blank, or a control character. The error quotes
// the name, and no archive is written.
TEST_F(PackTest, RefusesNamesThatWouldNotComeBack) {
    for (const QString& name : {QStringLiteral("c:x.txt"), QStringLiteral("dot."), QStringLiteral("blank "),
                                QStringLiteral("tab\tname")}) {
        SCOPED_TRACE(name.toStdString());
        QDir(app.path() + "odd").removeRecursively();
        app.writeBytes("odd/sub/" + name, "x");
        QString error;
        EXPECT_FALSE(PackFolder(app.path() + "odd", app.path() + "odd.dat", false, &error));
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(app.path() + "odd.dat"));
    }
}

} // namespace
