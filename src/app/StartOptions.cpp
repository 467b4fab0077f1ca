/*
 * Turns the program's arguments into one TStartOptions: a help or version text to print, a
 * complaint, or the catalogue folder to open. Arguments are scanned left to right and the first
 * option decides at once, so extra folders before it are never counted. With no folder, the
 * program's own folder is tried before the installed demo. A named folder, or the folder of a
 * named interface.dat or struct_main.txt, must exist, be a directory and hold a catalogue. Only
 * complaints about the catalogue set showInWindow.
 */
#include "app/StartOptions.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

#ifndef AUTOPARTS_VERSION
// Used only in the --version text.
#define AUTOPARTS_VERSION "0"
#endif
// The installed demo relative to the installed program's folder.
#ifndef AUTOPARTS_DEMO_FROM_BIN
#define AUTOPARTS_DEMO_FROM_BIN "../share/autoparts/demo"
#endif

namespace {

QString helpText() {
    return QStringLiteral("Использование: autoparts [ПАПКА_КАТАЛОГА]\n"
                          "\n"
                          "Просмотр электронного каталога автозапчастей.\n"
                          "ПАПКА_КАТАЛОГА - папка с архивом interface.dat или с файлами описаний\n"
                          "(struct_main.txt и другие) и папкой data. Без неё открывается каталог,\n"
                          "лежащий рядом с программой, а если его нет - установленный демо-каталог.\n"
                          "\n"
                          "  -h, --help     показать эту справку и выйти\n"
                          "  -v, --version  показать версию и выйти\n");
}

// A complaint about the catalogue folder: printed with the program's name,
// and shown in a window as a sentence of its own.
TStartOptions noCatalogue(const QString& text) {
    TStartOptions result{TStartOptions::Fail, {}, "autoparts: " + text};
    result.showInWindow = true;
    // Capitalises the first letter and adds a full stop and the usage line, e.g. "папка x не
    // существует" becomes "Папка x не существует." followed by the usage line.
    result.windowMessage =
        text.left(1).toUpper() + text.mid(1) + QStringLiteral(".\n\nЗапуск: autoparts ПАПКА_КАТАЛОГА");
    return result;
}

// The name is compared in any letter case, but only a regular file counts, so a folder named
// interface.dat is not taken for the archive.
bool isFileNamed(const QFileInfo& info, const QString& name) {
    return info.isFile() && info.fileName().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

bool HoldsCatalogue(const QString& folder) {
    const QString base = AddSlash(NativePath(folder));
    return FileExistsOnDisk(base + "interface.dat") || FileExistsOnDisk(base + "struct_main.txt");
}

QString InstalledDemoFolder(const QString& programFolder) {
    // cleanPath folds the "..", e.g. "/usr/bin/" gives "/usr/share/autoparts/demo/".
    return AddSlash(QDir::cleanPath(AddSlash(programFolder) + AUTOPARTS_DEMO_FROM_BIN));
}

TStartOptions ParseStartOptions(const QStringList& args, const QString& programFolder,
                                const QString& installedDemo) {
    TStartOptions result;
    QStringList folders;
    for (const QString& arg : args) {
        if (arg == "-h" || arg == "--help") return {TStartOptions::Help, {}, helpText()};
        if (arg == "-v" || arg == "--version")
            return {TStartOptions::Version, {}, QStringLiteral("autoparts " AUTOPARTS_VERSION "\n")};
        // A lone "-" is not an option and is kept as a folder name.
        if (arg.startsWith('-') && arg.size() > 1)
            return {TStartOptions::Fail,
                    {},
                    "autoparts: неизвестный параметр " + arg + " (см. autoparts --help)"};
        folders << arg;
    }
    // Two folders are refused even when both exist.
    if (folders.size() > 1)
        return {TStartOptions::Fail,
                {},
                QStringLiteral("autoparts: укажите одну папку каталога (см. autoparts --help)")};

    if (folders.isEmpty()) {
        if (HoldsCatalogue(programFolder)) {
            result.folder = AddSlash(programFolder);
        } else if (HoldsCatalogue(installedDemo)) {
            result.folder = AddSlash(installedDemo);
        } else {
            return noCatalogue("не найден демо-каталог (" + installedDemo + "); укажите папку каталога");
        }
        return result;
    }

    // The archive's own name is replaced by its absolute folder before the checks below run.
    QFileInfo info(folders.first());
    // The archive itself may be named: its folder is the catalogue.
    if (isFileNamed(info, "interface.dat") || isFileNamed(info, "struct_main.txt"))
        info = QFileInfo(info.absolutePath());
    // Existence is checked before kind, so a missing path and a plain file get different
    // complaints.
    if (!info.exists()) return noCatalogue("папка " + folders.first() + " не существует");
    if (!info.isDir()) return noCatalogue(folders.first() + " - не папка каталога");
    const QString folder = AddSlash(info.absoluteFilePath());
    if (!HoldsCatalogue(folder))
        return noCatalogue("в папке " + folders.first() +
                           " нет каталога (нет ни interface.dat, ни struct_main.txt)");
    result.folder = folder;
    return result;
}
