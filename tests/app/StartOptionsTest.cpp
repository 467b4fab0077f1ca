// The command line: which catalogue folder the program opens, and the
// complaints for folders that hold none.

#include "app/StartOptions.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QStringList args; // "{root}" stands for the temporary folder
    TStartOptions::Kind kind;
    const char* folder;   // expected folder below {root}, for Run
    const char* contains; // part of the message
    bool inWindow;        // a complaint about the catalogue, shown in a window too
};

// The folders are packed (an archive), loose (a description file on disk), empty (only an
// unrelated file), program (the program folder) and share/demo (the installed demo).
TEST(StartOptions, ChoosesTheCatalogueOrComplains) {
    TempAppFolder root;
    root.writeBytes("packed/interface.dat", "BMA");
    root.writeText("loose/STRUCT_MAIN.TXT", "[f]\ntype=form\n");
    root.writeText("empty/readme.txt", "nothing");
    root.writeText("program/autoparts", "");
    root.writeBytes("share/demo/interface.dat", "BMA");

    const Case cases[] = {
        {"archive folder", {"{root}packed"}, TStartOptions::Run, "packed/", "", false},
        {"archive named itself", {"{root}packed/interface.dat"}, TStartOptions::Run, "packed/", "", false},
        {"description files on disk, any case", {"{root}loose/"}, TStartOptions::Run, "loose/", "", false},
        {"no argument: the installed demo", {}, TStartOptions::Run, "share/demo/", "", false},
        {"folder without a catalogue", {"{root}empty"}, TStartOptions::Fail, "", "нет каталога", true},
        {"missing folder", {"{root}nowhere"}, TStartOptions::Fail, "", "не существует", true},
        {"a plain file", {"{root}empty/readme.txt"}, TStartOptions::Fail, "", "не папка", true},
        {"two folders", {"{root}packed", "{root}loose"}, TStartOptions::Fail, "", "одну папку", false},
        {"unknown option", {"--frobnicate"}, TStartOptions::Fail, "", "--frobnicate", false},
        {"help wins", {"{root}empty", "--help"}, TStartOptions::Help, "", "ПАПКА_КАТАЛОГА", false},
        {"version", {"-v"}, TStartOptions::Version, "", "autoparts ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args;
        // {root} becomes the temporary folder's path, which ends in a separator, so "{root}packed"
        // names a folder inside it.
        for (QString a : c.args)
            args << a.replace("{root}", root.path());
        // The program folder holds no catalogue, so with no argument the choice falls to the demo
        // folder.
        const TStartOptions got =
            ParseStartOptions(args, root.path() + "program/", root.path() + "share/demo");
        EXPECT_EQ(got.kind, c.kind);
        // The chosen folder comes back with a trailing separator, even when the archive file
        // itself was named.
        if (c.kind == TStartOptions::Run) EXPECT_EQ(got.folder, root.path() + c.folder);
        EXPECT_TRUE(got.message.contains(QString::fromUtf8(c.contains))) << got.message.toStdString();
        // Complaints about a folder's contents also go to a window, while argument errors stay on
        // the terminal.
        EXPECT_EQ(got.showInWindow, c.inWindow);
        if (c.inWindow)
            EXPECT_TRUE(got.windowMessage.contains(QString::fromUtf8(c.contains)))
                << got.windowMessage.toStdString();
    }
}

TEST(StartOptions, ACatalogueBesideTheProgramComesBeforeTheInstalledDemo) {
    TempAppFolder root;
    // A catalogue in the program's own folder is taken before the demo, even though both exist.
    root.writeBytes("build/interface.dat", "BMA");
    root.writeBytes("share/demo/interface.dat", "BMA");
    EXPECT_EQ(ParseStartOptions({}, root.path() + "build/", root.path() + "share/demo").folder,
              root.path() + "build/");

    TempAppFolder bare;
    // Neither the program folder nor the demo folder holds a catalogue.
    const TStartOptions none = ParseStartOptions({}, bare.path(), bare.path() + "share/demo");
    EXPECT_EQ(none.kind, TStartOptions::Fail);
    EXPECT_TRUE(none.message.contains("демо-каталог"));
    EXPECT_TRUE(none.showInWindow) << "started from the desktop menu, the user has no terminal to read";
    EXPECT_TRUE(none.windowMessage.startsWith("Не найден демо-каталог")) << none.windowMessage.toStdString();
}

TEST(StartOptions, TheInstalledDemoLiesBesideTheProgramsFolder) {
    // The demo lies under share, beside the bin folder that holds the program.
    EXPECT_EQ(InstalledDemoFolder("/usr/bin/"), "/usr/share/autoparts/demo/");
}

} // namespace
