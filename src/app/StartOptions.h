#pragma once
// The program's command line: which catalogue folder to open, or a request
// for help or the version. A catalogue folder holds `interface.dat`, or else
// its description files on disk (`struct_main.txt`); without an argument the
// program opens the catalogue beside itself (the build folder) or, when there
// is none, the demo installed with it.

#include <QString>
#include <QStringList>

struct TStartOptions {
    enum Kind { Run, Help, Version, Fail };
    Kind kind = Run;
    QString folder;  // Run: the catalogue folder, native, with a trailing "/"
    QString message; // Help, Version: the text to print; Fail: the complaint
    // Fail: whether the complaint is about the catalogue (a user who started
    // the program from the desktop must see it), and its words for a window.
    bool showInWindow = false;
    QString windowMessage;
};

// True when the folder holds an archive `interface.dat` or a `struct_main.txt`
// (either in any letter case).
bool HoldsCatalogue(const QString& folder);

// args: the arguments after the program's name. programFolder: the folder of
// the program's own file; installedDemo: where the installed demo lives.
TStartOptions ParseStartOptions(const QStringList& args, const QString& programFolder,
                                const QString& installedDemo);

// The installed demo's folder for a program installed in programFolder.
QString InstalledDemoFolder(const QString& programFolder);
