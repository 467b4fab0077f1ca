/*
 * Checks that TSkSkin keys each skin by its bare file name compared without letter case, so a
 * second path ending in the same name is refused. A missing file still gives a link, with an empty
 * style sheet. When the skin is built with an open archive, the archive's entry wins over a disk
 * file of the same name, and its bytes are converted to text. Each test also checks, through the
 * recording platform guard, that no message was shown.
 */
#include "SkinControl/skSkin.h"
#include "archive/gPack.h"
#include "archive/gPackWriter.h"
#include "support/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(SkinTest, SameFileNameLoadsOncePerWindow) {
    TempAppFolder app;
    RecordingPlatformGuard rec;
    app.writeText("skin/blue.css", "QPushButton { color: blue; }");
    app.writeText("other/BLUE.CSS", "QPushButton { color: red; }");
    QWidget window;
    TSkSkin skin(&window);

    EXPECT_TRUE(skin.AddSkin(app.path() + "skin/blue.css"));
    // The folder and the letter case differ, but the bare name matches the first skin, so AddSkin
    // refuses it.
    EXPECT_FALSE(skin.AddSkin(app.path() + "other/BLUE.CSS")) << "same name in another folder";
    EXPECT_FALSE(skin.AddSkin("skin\\Blue.css"));
    // An empty path is refused as well.
    EXPECT_FALSE(skin.AddSkin(""));

    // The lookup drops the folder and ignores case, so an unrelated path ending in BLUE.css still
    // finds the link, which keeps the name and text from the first AddSkin.
    const TSkinLink* link = skin.FindSkin("c:\\anywhere\\BLUE.css");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->fileName, "blue.css");
    EXPECT_EQ(link->styleSheet, "QPushButton { color: blue; }");
    EXPECT_EQ(skin.FindSkin("green.css"), nullptr);
    // None of the refusals above raised a message.
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST(SkinTest, MissingFileGivesALinkWithoutSkinAndNoMessage) {
    TempAppFolder app;
    RecordingPlatformGuard rec;
    QWidget window;
    TSkSkin skin(&window);
    // AddSkin succeeds even though the file does not exist.
    EXPECT_TRUE(skin.AddSkin(app.path() + "skin/none.css"));
    const TSkinLink* link = skin.FindSkin("none.css");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->styleSheet.isEmpty());
    EXPECT_TRUE(rec->shown().isEmpty());
}

TEST(SkinTest, SkinIsReadThroughTheArchive) {
    TempAppFolder app;
    RecordingPlatformGuard rec;
    // In the archive only, and a disk file of the same name that must lose.
    app.writeText("skin/packed.css", "disk");
    QString error;
    ASSERT_TRUE(
        WriteArchive(app.path() + "interface.dat",
                     {{"skin\\packed.css", "QLabel { color: green; }", {}},
                      {"skin\\only.css", QByteArray("QLabel { font: \xea\xf3\xf0\xf1\xe8\xe2; }"), {}}},
                     false, &error))
        << error.toStdString();
    TArchive archive;
    ASSERT_TRUE(OpenArchive(archive, app.path() + "interface.dat"));
    QWidget window;
    TSkSkin skin(&window, archive);
    // The disk path resolves to the archive entry of the same name, so the disk text "disk" loses.
    EXPECT_TRUE(skin.AddSkin(app.path() + "skin/packed.css"));
    EXPECT_TRUE(skin.AddSkin("skin\\only.css"));
    // The archive is closed before the lookups, so both style sheets must already have been read
    // during AddSkin.
    archive.Close();
    EXPECT_EQ(skin.FindSkin("packed.css")->styleSheet, "QLabel { color: green; }");
    // The raw bytes stored in the archive must come out as text in the single-byte encoding named
    // in the message.
    EXPECT_EQ(skin.FindSkin("only.css")->styleSheet, "QLabel { font: курсив; }") << "cp1251 text";
    EXPECT_TRUE(rec->shown().isEmpty());
}

} // namespace
