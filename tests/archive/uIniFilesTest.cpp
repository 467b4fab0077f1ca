/*
 * Tests TPakIniFile, an ini reader that gets its text either directly or by name through a
 * TArchive. The first test runs one table of inputs through three sources: the decoded text, a
 * windows-1251 file, and a UTF-8 file with a byte-order mark. All three must give the same
 * answers. The later tests cover a limit on how many sections are kept, listing sections and keys
 * in file order, reading through an opened archive with its missing-file message, and lookups
 * among thousands of sections and in one long section.
 */
#include "archive/uIniFiles.h"

#include "ArchiveBytes.h"
#include "archive/gPack.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(TPakIniFile, ValueSyntax) {
    struct Row {
        const char* name;
        QString text;
        QString section;
        QString key;
        QString value; // "<none>" when the key must be missing
    } rows[] = {
        {"Plain", "[s]\nk=v", "s", "k", "v"},
        {"Trimmed", "  [ s ]  \r\n  k  =  v w  \r\n", "s", "k", "v w"},
        {"TabsTrimmed", "[s]\n\tk\t=\tv\t", "s", "k", "v"},
        {"NoBreakSpaceKept", QStringLiteral("[s]\nk=v\u00A0"), "s", "k", QStringLiteral("v\u00A0")},
        {"ValueWithEquals", "[s]\nk=a=b", "s", "k", "a=b"},
        {"EmptyValue", "[s]\nk=", "s", "k", ""},
        {"SectionCase", "[Form1]\nk=v", "FORM1", "k", "v"},
        {"KeyCase", "[s]\nCaption=v", "s", "CAPTION", "v"},
        {"CyrillicCase", QStringLiteral("[Окно]\nКлюч=v"), QStringLiteral("ОКНО"), QStringLiteral("ключ"),
         "v"},
        {"FirstKeyWins", "[s]\nk=1\nK=2", "s", "k", "1"},
        {"FirstSectionWins", "[s]\nk=1\n[S]\nk=2\nx=3", "s", "x", "<none>"},
        {"CommentIgnored", "[s]\n;k=1\n  ;k=2\nk=3", "s", "k", "3"},
        {"SemicolonInsideKept", "[s]\nk=a;b", "s", "k", "a;b"},
        {"LineWithoutEquals", "[s]\nk\nk=2", "s", "k", "2"},
        {"BeforeFirstSection", "k=1\n[s]\nx=2", "s", "k", "<none>"},
        {"UnclosedSectionIsNoSection", "[s]\n[t\nk=1", "s", "k", "1"},
        {"BracketLineIsSection", "[s]\n[]\nk=1", "", "k", "1"},
        {"MissingSection", "[s]\nk=1", "t", "k", "<none>"},
        {"CrOnlyBreaks", "[s]\rk=1\r", "s", "k", "1"},
    };
    // Decoded text, and files read from their bytes in both encodings.
    TempAppFolder app;
    // No archive file is opened here, yet the files written into the temp folder are still read by
    // name through it.
    const TArchive disk;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The windows-1251 file has no byte-order mark, so it differs from the UTF-8 file only in
        // its bytes. NoBreakSpaceKept checks that the no-break space survives both decodings and
        // is not trimmed as a blank.
        app.writeBytes("cp.txt", ToCp1251(row.text));
        app.writeBytes("utf.txt", "\xEF\xBB\xBF" + row.text.toUtf8());
        for (const TPakIniFile& ini :
             {TPakIniFile::FromText(row.text), TPakIniFile(disk, "cp.txt"), TPakIniFile(disk, "utf.txt")}) {
            const bool missing = row.value == "<none>";
            EXPECT_EQ(ini.ValueExists(row.section, row.key), !missing);
            EXPECT_EQ(ini.ReadString(row.section, row.key, "<none>"), row.value);
        }
    }
}

// A description builds only its first sections: the reader keeps those and
// counts the rest, whose keys go nowhere.
TEST(TPakIniFile, KeepsTheFirstSectionsAndCountsTheRest) {
    TempAppFolder app;
    const TArchive disk;
    // The text has four headers: a, b, A (a repeat of a in another case) and c.
    app.writeBytes("s.txt", "[a]\nk=1\n[b]\nk=2\n[A]\nk=3\nx=5\n[c]\nk=4\n");
    const TPakIniFile two(disk, "s.txt", 2);
    EXPECT_EQ(two.ReadSections(), QStringList({"a", "b"}));
    // The count covers every header in the file, including the repeated [A] and the unkept [c].
    EXPECT_EQ(two.SectionCount(), 4);
    EXPECT_EQ(two.ReadSection("b"), QStringList{"k"});
    EXPECT_EQ(two.ReadString("b", "k"), "2");
    EXPECT_FALSE(two.SectionExists("c"));
    // A limit of zero keeps no section but still counts all four headers.
    const TPakIniFile none(disk, "s.txt", 0);
    EXPECT_TRUE(none.ReadSections().isEmpty());
    EXPECT_EQ(none.SectionCount(), 4);
    const TPakIniFile all(disk, "s.txt");
    EXPECT_EQ(all.ReadSections().size(), 4);
    EXPECT_EQ(all.SectionCount(), 4);
}

TEST(TPakIniFile, SectionsAndKeysInFileOrder) {
    const TPakIniFile ini = TPakIniFile::FromText("; head\n[Main]\ntype=form\nCaption = Окно\nnokey\n"
                                                  "TYPE=panel\n[panel1]\nmaster=Main\n[main]\nx=1\n");
    EXPECT_EQ(ini.ReadSections(), QStringList({"Main", "panel1", "main"}));
    // ReadSection gives every key line of the first matching section in file order, duplicates
    // included. The comment line and "nokey", which has no '=', are skipped.
    EXPECT_EQ(ini.ReadSection("MAIN"), QStringList({"type", "Caption", "TYPE"}));
    EXPECT_EQ(ini.ReadKeys("MAIN"), QStringList({"type", "Caption"})) << "a key written twice counts once";
    // Each value comes back as key=value with the blanks around '=' trimmed.
    EXPECT_EQ(ini.ReadSectionValues("main"), QStringList({"type=form", "Caption=Окно", "TYPE=panel"}));
    EXPECT_TRUE(ini.SectionExists("PANEL1"));
    EXPECT_FALSE(ini.SectionExists("panel2"));
    EXPECT_TRUE(ini.ReadSection("panel2").isEmpty());
    // A lookup in a missing section with no default gives an empty QString.
    EXPECT_EQ(ini.ReadString("panel2", "x"), QString());
}

TEST(TPakIniFile, ReadsByNameThroughTheArchive) {
    TempAppFolder app;
    RecordingPlatformGuard rec;
    TArchive archive;
    // The archive is built in memory and holds only struct_main.txt, whose text is in
    // windows-1251.
    ASSERT_TRUE(OpenArchive(
        archive,
        app.writeBytes(
            "interface.dat",
            ArchiveBytes().add("struct_main.txt", ToCp1251(QStringLiteral("[Форма]\ntype=form"))).bytes())));
    app.writeBytes("utf.txt", "\xEF\xBB\xBF[s]\nk=" + QStringLiteral("значение").toUtf8());
    // The packed name is stored in lower case. The lookup with other letter cases still finds it,
    // and FileName keeps the spelling that was passed in.
    const TPakIniFile packed(archive, "Struct_Main.txt");
    EXPECT_EQ(packed.ReadString(QStringLiteral("форма"), "TYPE"), "form");
    EXPECT_EQ(packed.FileName(), "Struct_Main.txt");
    // utf.txt is not in the archive, yet it is read from the folder through the same archive
    // object.
    EXPECT_EQ(TPakIniFile(archive, "utf.txt").ReadString("s", "k"), QStringLiteral("значение"));
    const TPakIniFile missing(archive, "none.txt");
    EXPECT_TRUE(missing.ReadSections().isEmpty());
    // The missing file shows one message and leaves an empty reader.
    EXPECT_EQ(rec->shown(), QStringList{QStringLiteral("Не найден файл \r\nnone.txt")});
    // Without an archive the program's is read: it holds no struct_main.txt.
    rec->clear();
    EXPECT_FALSE(TPakIniFile("Struct_Main.txt").SectionExists(QStringLiteral("форма")));
    EXPECT_EQ(rec->shown(), QStringList{QStringLiteral("Не найден файл \r\nStruct_Main.txt")});
}

// Short and long sections are looked up differently; both keep the first
// of equal names.
TEST(TPakIniFile, ManySectionsAndLongSectionsKeepFirstWins) {
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += QString("[obj%1]\ntype=panel\nleft=%2\n").arg(i % 4000).arg(i);
    text += "[Long]\n";
    // Key0 to Key9 are written twice, the second time with values 30 to 39. KEY5 must give 5, and
    // no Key30 exists.
    for (int k = 0; k < 40; ++k)
        text += QString("Key%1=%2\n").arg(k % 30).arg(k);
    const TPakIniFile ini = TPakIniFile::FromText(text);
    // The count is 5000 obj headers plus [Long], repeats included.
    EXPECT_EQ(ini.ReadSections().size(), 5001);
    EXPECT_EQ(ini.ReadString("OBJ3999", "left"), "3999");
    EXPECT_EQ(ini.ReadString("obj4", "left"), "4");
    EXPECT_EQ(ini.ReadString("obj10", "LEFT"), "10");
    // All 40 key lines are listed, including the ten repeated names.
    EXPECT_EQ(ini.ReadSection("long").size(), 40);
    EXPECT_EQ(ini.ReadString("long", "KEY5"), "5");
    EXPECT_EQ(ini.ReadString("long", "key29"), "29");
    EXPECT_FALSE(ini.ValueExists("long", "key30"));
}

} // namespace
