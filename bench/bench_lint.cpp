// The catalogue linter on a whole make's catalogue (40,000 groups, about
// 850,000 parts) against the program's own start-up on it: wall time, each
// run in a process of its own, linter and start-up alternating; medians.
// The target: the linter within 2x of start-up.
//
//   build/bench/bench_lint [runs]
//   build/bench/bench_lint --child lint|startup FOLDER
//
// The catalogue is generated once into $TMPDIR/ap-bench-startup-utf8/ (the
// folder bench_startup uses) next to a copy of the demo's description files.

#include "BenchSupport.h"
#include "CatalogueGenerator.h"
#include "catalogue/uMain.h"
#include "lint/CatalogueLint.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

int runChild(int argc, char** argv, const QString& mode, const QString& folder) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setPlatform(std::make_unique<RecordingPlatform>());
    QApplication app(argc, argv);
    QElapsedTimer t;
    if (mode == "lint") {
        t.start();
        TFindings findings;
        QString error;
        const bool ran = LintCatalogue(folder, findings, &error);
        std::printf("wall=%.1f findings=%zu\n", double(t.nsecsElapsed()) / 1e6, findings.size());
        for (size_t i = 0; i < findings.size() && i < 5; ++i)
            std::fprintf(stderr, "  %s\n", qPrintable(FindingText(findings[i])));
        std::fflush(stdout);
        std::_Exit(ran ? 0 : 1);
    }
    SetAppFolder(folder);
    t.start();
    TfrmMain w;
    std::printf("wall=%.1f\n", double(t.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    std::_Exit(w.ResultRoot() ? 0 : 1); // tearing the window down is not part of the measure
}

QString prepare() {
    const QString folder = QDir::tempPath() + "/ap-bench-startup-utf8";
    if (QFile::exists(folder + "/data/tree_ind.xml") && QFile::exists(folder + "/struct_main.txt"))
        return folder;
    std::printf("generating %s ...\n", qPrintable(folder));
    std::fflush(stdout);
    if (!WriteLargeCatalogue(folder, TCatalogueParams()) ||
        !CopyDescriptionFiles(QDir::cleanPath(AUTOPARTS_SOURCE_DIR "/demo"), folder))
        return {};
    return folder;
}

bool sample(const QString& mode, const QString& folder, double& wall, QByteArray* extra = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {"--child", mode, folder});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return false;
    const QByteArray out = p.readAllStandardOutput().trimmed();
    for (const QByteArray& f : out.split(' '))
        if (f.startsWith("wall=")) wall = f.mid(5).toDouble();
    if (extra) *extra = out;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child")
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the generator draws its pictures
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    PrintMachine();
    const QString folder = prepare();
    if (folder.isEmpty()) return 1;
    std::vector<double> lint, start, ratios;
    QByteArray lastLint;
    for (int i = 0; i < runs; ++i) {
        double l = 0, s = 0;
        if (!sample("lint", folder, l, &lastLint) || !sample("startup", folder, s)) return 1;
        lint.push_back(l), start.push_back(s), ratios.push_back(l / s);
    }
    const double ratio = Median(lint) / Median(start);
    std::printf("whole-make catalogue, medians of %d alternating runs (%s)\n", runs, lastLint.constData());
    std::printf("  program start-up  wall %7.0f ms\n  datpack lint      wall %7.0f ms\n", Median(start),
                Median(lint));
    std::printf("  ratio             %7.2f (target 2.0): %s\n", ratio,
                ratio <= 2.0 ? "within target" : "OUTSIDE target");
    return 0;
}
