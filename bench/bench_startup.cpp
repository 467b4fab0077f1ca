// Start-up of the main window on a whole make's catalogue (40,000 groups,
// about 850,000 parts) against pugixml's load_file of the same result.xml
// with default options: wall time, CPU time of all threads and peak memory
// (VmHWM), each run in a process of its own, baseline and program
// alternating; medians of Runs. Both encodings: UTF-8 and windows-1251,
// each idle and with one core kept busy by a spinning thread of this
// process (started before each pair, stopped after it).
//
//   build-*/bench/bench_startup [runs]            all four figures
//   build-*/bench/bench_startup --child baseline|startup FOLDER
//     with BENCH_XML_ONLY=1 the startup child loads only the two documents
//     (BENCH_TRANSCODE=1: a windows-1251 catalogue transcoded first);
//     BENCH_STAGES=1 adds what the fast-go tree costs; BENCH_SETTLE=1 adds
//     the peak after five idle seconds.
//
// The catalogues are generated once into $TMPDIR/ap-bench-startup-*/ next
// to a copy of the demo's description files and skins (no archive, so every
// file is read from disk).

#include "BenchSupport.h"
#include "CatalogueGenerator.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/uMain.h"
#include "platform/Paths.h"
#include "platform/RecordingPlatform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <atomic>
#include <cstdio>
#include <optional>
#include <pugixml.hpp>
#include <thread>

namespace {

long statusKb(const char* field) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return -1;
}

long peakKb() {
    return statusKb("VmHWM:");
}

// CPU time of every thread of this process in ms: the program parses on a
// worker thread, so its own thread's clock leaves that out.
double processCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void report(double wallMs, double cpuMs, double processCpu) {
    std::printf("wall=%.1f cpu=%.1f pcpu=%.1f hwm=%ld\n", wallMs, cpuMs, processCpu, peakKb());
    std::fflush(stdout);
}

int runBaseline(const QString& folder) {
    const QByteArray file = QFile::encodeName(folder + "/data/result.xml");
    QElapsedTimer t;
    const double cpu0 = ThreadCpuMs(), pcpu0 = processCpuMs();
    t.start();
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_file(file.constData());
    const double wall = double(t.nsecsElapsed()) / 1e6, cpu = ThreadCpuMs() - cpu0;
    const double pcpu = processCpuMs() - pcpu0;
    if (!r) {
        std::fprintf(stderr, "baseline: %s\n", r.description());
        return 1;
    }
    report(wall, cpu, pcpu);
    return 0;
}

int runStartup(int argc, char** argv, const QString& folder) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    setPlatform(std::make_unique<RecordingPlatform>());
    QApplication app(argc, argv);
    SetAppFolder(folder);
    const bool xmlOnly = qEnvironmentVariableIsSet("BENCH_XML_ONLY");
    if (qEnvironmentVariableIsSet("BENCH_STAGES"))
        std::fprintf(stderr, "application: rss %ld kB\n", statusKb("VmRSS:"));
    if (xmlOnly) {
        // Only the two documents, loaded as start-up loads them.
        QElapsedTimer t;
        const double cpu0 = ThreadCpuMs(), pcpu0 = processCpuMs();
        t.start();
        pugi::xml_document result, index;
        // As the session loads it; BENCH_TRANSCODE=1 transcodes a
        // windows-1251 catalogue to UTF-8 before the parse instead.
        TXmlLoadJob(result, "data\\result.xml",
                    qEnvironmentVariableIsSet("BENCH_TRANSCODE") ? TCp1251Texts::Transcoded
                                                                 : TCp1251Texts::AsRead)
            .Wait();
        LoadXmlFile(index, "data\\tree_ind.xml");
        const double wall = double(t.nsecsElapsed()) / 1e6, cpu = ThreadCpuMs() - cpu0;
        if (qEnvironmentVariableIsSet("BENCH_STAGES")) {
            // What the fast-go tree of the index costs on its own.
            const long rss0 = statusKb("VmRSS:");
            const double treeCpu0 = ThreadCpuMs();
            TSkTree tree(nullptr);
            std::vector<pugi::xml_node> nodes;
            tree.LoadFromXml(index.child("root"), &nodes, "ind");
            std::fprintf(stderr, "index tree: %zu nodes, cpu %.1f ms, rss +%ld kB\n", nodes.size(),
                         ThreadCpuMs() - treeCpu0, statusKb("VmRSS:") - rss0);
        }
        report(wall, cpu, processCpuMs() - pcpu0);
        std::_Exit(0);
    }
    QElapsedTimer t;
    const double cpu0 = ThreadCpuMs(), pcpu0 = processCpuMs();
    t.start();
    TfrmMain w;
    const double wall = double(t.nsecsElapsed()) / 1e6, cpu = ThreadCpuMs() - cpu0;
    const double pcpu = processCpuMs() - pcpu0;
    if (!w.ResultRoot() || !w.IndexRoot() || w.IndexNodes().empty()) {
        std::fprintf(stderr, "startup: the catalogue did not load\n");
        return 1;
    }
    report(wall, cpu, pcpu);
    if (qEnvironmentVariableIsSet("BENCH_SETTLE")) {
        // The peak once start-up's background work (the find index) is done.
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::fprintf(stderr, "after 5 s idle: hwm %ld kB\n", peakKb());
    }
    std::_Exit(0); // tearing the window down is not part of the measure
}

QString prepare(bool cp1251) {
    const QString folder =
        QDir::tempPath() + (cp1251 ? "/ap-bench-startup-cp1251" : "/ap-bench-startup-utf8");
    if (QFile::exists(folder + "/data/tree_ind.xml") && QFile::exists(folder + "/struct_main.txt"))
        return folder;
    const QString demo = QStringLiteral(AUTOPARTS_SOURCE_DIR "/demo");
    TCatalogueParams params;
    params.Cp1251 = cp1251;
    std::printf("generating %s ...\n", qPrintable(folder));
    std::fflush(stdout);
    if (!WriteLargeCatalogue(folder, params) || !CopyDescriptionFiles(QDir::cleanPath(demo), folder)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
        return {};
    }
    return folder;
}

struct Sample {
    double wall = 0, cpu = 0, pcpu = 0, hwm = 0;
};

bool runChild(const QString& mode, const QString& folder, Sample& s) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {"--child", mode, folder});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) return false;
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    for (const QByteArray& f : fields) {
        const qsizetype eq = f.indexOf('=');
        const QByteArray name = f.left(eq), value = f.mid(eq + 1);
        if (name == "wall") s.wall = value.toDouble();
        if (name == "cpu") s.cpu = value.toDouble();
        if (name == "pcpu") s.pcpu = value.toDouble();
        if (name == "hwm") s.hwm = value.toDouble() / 1024.0;
    }
    return true;
}

// Keeps one core busy from its making to its end: a thread spinning in
// this process while the children run.
class BusyCore {
public:
    BusyCore()
        : spinner([this] {
              volatile uint64_t n = 0;
              while (!stop.load(std::memory_order_relaxed))
                  n = n + 1;
          }) {}
    ~BusyCore() {
        stop = true;
        spinner.join();
    }

private:
    std::atomic<bool> stop{false};
    std::thread spinner;
};

// Runs the pairs of one encoding, idle or with one core busy, and prints
// the medians; false when a ratio is outside its target.
bool measure(const QString& folder, bool cp1251, bool busy, int runs, bool& failed) {
    std::vector<double> bw, bc, bp, bm, sw, sc, sp, sm, ratios;
    for (int i = 0; i < runs; ++i) {
        Sample b, s;
        {
            // Started before the pair and stopped after it.
            std::optional<BusyCore> core;
            if (busy) core.emplace();
            if (!runChild("baseline", folder, b) || !runChild("startup", folder, s)) {
                failed = true;
                return false;
            }
        }
        bw.push_back(b.wall), bc.push_back(b.cpu), bp.push_back(b.pcpu), bm.push_back(b.hwm);
        sw.push_back(s.wall), sc.push_back(s.cpu), sp.push_back(s.pcpu), sm.push_back(s.hwm);
        ratios.push_back(s.wall / b.wall);
    }
    const double wallTarget = busy ? 1.3 : 1.1, cpuTarget = 1.2, memTarget = cp1251 ? 1.15 : 1.2;
    const double wallRatio = Median(sw) / Median(bw), cpuRatio = Median(sp) / Median(bp);
    const double memRatio = Median(sm) / Median(bm);
    std::printf("\n%s result.xml (%.0f MB), %s, medians of %d alternating runs\n",
                cp1251 ? "windows-1251" : "UTF-8",
                double(QFileInfo(folder + "/data/result.xml").size()) / 1048576.0,
                busy ? "one core kept busy" : "idle", runs);
    // cpu: the measuring thread; all threads: the whole process.
    std::printf("  pugixml load_file   wall %7.0f ms  cpu %7.0f ms  all threads %7.0f ms  peak %6.0f MB\n",
                Median(bw), Median(bc), Median(bp), Median(bm));
    std::printf("  main window         wall %7.0f ms  cpu %7.0f ms  all threads %7.0f ms  peak %6.0f MB\n",
                Median(sw), Median(sc), Median(sp), Median(sm));
    std::printf("  ratio               wall %7.2f (target %.2f)  cpu %5.2f  all threads %5.2f (target %.2f)  "
                "peak %5.2f (target %.2f)\n",
                wallRatio, wallTarget, Median(sc) / Median(bc), cpuRatio, cpuTarget, memRatio, memTarget);
    std::sort(ratios.begin(), ratios.end());
    std::printf("  wall ratio of each pair, sorted:");
    for (double r : ratios)
        std::printf(" %.2f", r);
    std::printf("\n");
    std::fflush(stdout);
    return wallRatio <= wallTarget && cpuRatio <= cpuTarget && memRatio <= memTarget;
}

int runAll(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the generator draws its pictures
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    PrintMachine();
    bool ok = true, failed = false;
    for (bool cp1251 : {false, true}) {
        const QString folder = prepare(cp1251);
        if (folder.isEmpty()) return 1;
        for (bool busy : {false, true}) {
            ok = measure(folder, cp1251, busy, runs, failed) && ok;
            if (failed) return 1;
        }
    }
    std::printf("\n%s\n", ok ? "within targets" : "OUTSIDE targets");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == "--child") {
        const QString folder = QString::fromLocal8Bit(argv[3]);
        if (QByteArray(argv[2]) == "baseline") return runBaseline(folder);
        return runStartup(argc, argv, folder);
    }
    return runAll(argc, argv);
}
