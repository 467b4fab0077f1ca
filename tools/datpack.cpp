// The archive tool: packs a folder into an archive, unpacks one into a
// folder, lists an archive's directory, extracts one entry and prints the
// key byte. Messages that the
// archive reader would show in a box are printed on stderr instead.

#include "DatpackUnpack.h"
#include "archive/gPack.h"
#include "archive/gPackWriter.h"
#include "lint/CatalogueLint.h"
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

// Platform services for a command-line tool: nothing blocks; texts the user
// would see are kept so the tool can print them on one line.
class ConsolePlatform : public PlatformServices {
public:
    // Texts the archive code would show in a box, kept in order until openArchive clears them;
    // complain appends them to its line.
    QStringList messages;

    void messageBox(const QString& text, Icon, QWidget*) override { messages << text; }
    void errorBox(const QString& text, QWidget*) override { messages << text; }
    void generalError(const QString& text) override { messages << text; }
    QString askOpenFile(const QString&, QWidget*) override { return {}; }
    QString askSaveFile(const QString&, const QString&, QWidget*) override { return {}; }
    QString defaultPrinter() override { return {}; }
    bool shellOpen(const QString&, const QString&, const QString&, const QString&) override { return false; }
    void showHelp(const QString&, const QString&) override {}
    void setWallpaper(const QString&, bool) override {}
    void restartProgram() override {}
    // Unlike the other handlers, this one ends the process at once with the given code.
    void exitProgram(int code) override { std::exit(code); }
};

// Set in main before any command runs; complain and openArchive dereference it.
ConsolePlatform* console = nullptr;

// Exit codes.
constexpr int Ok = 0;
// Only extract returns NotFound, for a missing entry. The other commands' errors and usage return
// Failed, while lint returns its own codes.
constexpr int NotFound = 1;
constexpr int Failed = 2;

int complain(int code, const QString& text) {
    QString line = QStringLiteral("datpack: ") + text;
    // m is a copy, so replacing CRLF in it leaves the stored messages as they are. For example,
    // "cannot open archive a.dat" with the message "Bad\r\nsig" prints "datpack: cannot open
    // archive a.dat: Bad sig".
    for (QString m : console->messages)
        line += QStringLiteral(": ") + m.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // Catches bare LF in the caller's text or the messages, so each complaint stays on one stderr
    // line.
    line.replace('\n', ' ');
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    return code;
}

int usage() {
    return complain(
        Failed,
        QStringLiteral("usage: datpack pack FOLDER ARCHIVE [--scramble] | list ARCHIVE | "
                       "unpack ARCHIVE FOLDER | extract ARCHIVE NAME [OUTFILE] | key | lint FOLDER|ARCHIVE"));
}

// Opens the archive the command names; a signature fault is told in the
// complaint that follows.
bool openArchive(TArchive& archive, const QString& name) {
    // Clearing first keeps messages left by an earlier open out of this command's complaint.
    console->messages.clear();
    return OpenArchive(archive, name);
}

int pack(const QStringList& args) {
    // The flag is accepted only as the fourth argument; any other fourth argument fails the size
    // check and prints usage.
    const bool scramble = args.size() == 4 && args[3] == QLatin1String("--scramble");
    if (args.size() != 3 && !scramble) return usage();
    QString error;
    if (!PackFolder(args[1], args[2], scramble, &error)) return complain(Failed, error);
    return Ok;
}

int list(const QStringList& args) {
    if (args.size() != 2) return usage();
    TArchive archive;
    if (!openArchive(archive, args[1]))
        return complain(Failed, QStringLiteral("cannot open archive ") + args[1]);
    QByteArray out;
    for (const TData& d : archive.Entries()) {
        // One tab-separated line per entry (name, size, offset, flag), in the order Entries()
        // gives them.
        out += d.Name().toUtf8() + '\t' + QByteArray::number(d.size) + '\t' + QByteArray::number(d.offset) +
               '\t' + QByteArray::number(d.flag) + '\n';
    }
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return Ok;
}

int extract(const QStringList& args) {
    if (args.size() != 3 && args.size() != 4) return usage();
    TArchive archive;
    if (!openArchive(archive, args[1]))
        return complain(Failed, QStringLiteral("cannot open archive ") + args[1]);
    // A negative index means there is no entry of that name; this is the only NotFound exit.
    const int index = archive.FindEntry(args[2]);
    if (index < 0) return complain(NotFound, QStringLiteral("no entry ") + args[2]);
    QByteArray bytes;
    archive.ReadEntry(bytes, index);
    if (args.size() == 3) {
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        // Without OUTFILE the raw bytes go to stdout, and the flush result decides the exit code.
        return std::fflush(stdout) == 0 ? Ok : complain(Failed, QStringLiteral("cannot write to stdout"));
    }
    // QSaveFile writes to a temporary file and replaces OUTFILE only on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(args[3]);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return complain(Failed, QStringLiteral("cannot write ") + args[3]);
    return Ok;
}

int unpack(const QStringList& args) {
    if (args.size() != 3) return usage();
    TArchive archive;
    if (!openArchive(archive, args[1]))
        return complain(Failed, QStringLiteral("cannot open archive ") + args[1]);
    // UnpackArchive's return value becomes the exit code; its messages go straight to stderr with
    // the datpack prefix, not through complain.
    return UnpackArchive(archive, args[2], [](const QString& text) {
        std::fprintf(stderr, "datpack: %s\n", text.toUtf8().constData());
    });
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Installed before any archive call, so texts meant for boxes are collected instead of shown.
    auto services = std::make_unique<ConsolePlatform>();
    console = services.get();
    setPlatform(std::move(services));

    QStringList args = app.arguments();
    // Drops the program path, so args[0] is the command.
    args.removeFirst();
    if (args.isEmpty()) return usage();
    const QString command = args[0];
    if (command == QLatin1String("pack")) return pack(args);
    if (command == QLatin1String("list")) return list(args);
    if (command == QLatin1String("extract")) return extract(args);
    // lint checks its own arguments and returns its own 0, 1 or 2.
    if (command == QLatin1String("lint")) return LintCommand(args);
    if (command == QLatin1String("unpack")) return unpack(args);
    // key takes no arguments; with any extra argument it falls through to usage.
    if (command == QLatin1String("key") && args.size() == 1) {
        std::printf("%d\n", ArchiveKeyByte);
        return Ok;
    }
    return usage();
}
