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
};

TEST(StartOptions, ChoosesTheCatalogueOrComplains) {
    TempAppFolder root;
    root.writeBytes("packed/interface.dat", "BMA");
    root.writeText("loose/STRUCT_MAIN.TXT", "[f]\ntype=form\n");
    root.writeText("empty/readme.txt", "nothing");
    root.writeText("program/autoparts", "");
    root.writeBytes("share/demo/interface.dat", "BMA");

    const Case cases[] = {
        {"archive folder", {"{root}packed"}, TStartOptions::Run, "packed/", ""},
        {"archive named itself", {"{root}packed/interface.dat"}, TStartOptions::Run, "packed/", ""},
        {"description files on disk, any case", {"{root}loose/"}, TStartOptions::Run, "loose/", ""},
        {"no argument: the installed demo", {}, TStartOptions::Run, "share/demo/", ""},
        {"folder without a catalogue", {"{root}empty"}, TStartOptions::Fail, "", "нет каталога"},
        {"missing folder", {"{root}nowhere"}, TStartOptions::Fail, "", "не существует"},
        {"a plain file", {"{root}empty/readme.txt"}, TStartOptions::Fail, "", "не папка"},
        {"two folders", {"{root}packed", "{root}loose"}, TStartOptions::Fail, "", "одну папку"},
        {"unknown option", {"--frobnicate"}, TStartOptions::Fail, "", "--frobnicate"},
        {"help wins", {"{root}empty", "--help"}, TStartOptions::Help, "", "ПАПКА_КАТАЛОГА"},
        {"version", {"-v"}, TStartOptions::Version, "", "autoparts "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList args;
        for (QString a : c.args)
            args << a.replace("{root}", root.path());
        const TStartOptions got = ParseStartOptions(args, root.path() + "program/", root.path() + "share/demo");
        EXPECT_EQ(got.kind, c.kind);
        if (c.kind == TStartOptions::Run) EXPECT_EQ(got.folder, root.path() + c.folder);
        EXPECT_TRUE(got.message.contains(QString::fromUtf8(c.contains))) << got.message.toStdString();
    }
}

TEST(StartOptions, ACatalogueBesideTheProgramComesBeforeTheInstalledDemo) {
    TempAppFolder root;
    root.writeBytes("build/interface.dat", "BMA");
    root.writeBytes("share/demo/interface.dat", "BMA");
    EXPECT_EQ(ParseStartOptions({}, root.path() + "build/", root.path() + "share/demo").folder, root.path() + "build/");

    TempAppFolder bare;
    const TStartOptions none = ParseStartOptions({}, bare.path(), bare.path() + "share/demo");
    EXPECT_EQ(none.kind, TStartOptions::Fail);
    EXPECT_TRUE(none.message.contains("демо-каталог"));
}

TEST(StartOptions, TheInstalledDemoLiesBesideTheProgramsFolder) {
    EXPECT_EQ(InstalledDemoFolder("/usr/bin/"), "/usr/share/autoparts/demo/");
}

} // namespace
