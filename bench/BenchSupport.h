#pragma once
// What every benchmark program shares: the median of repeated runs, the
// thread's CPU clock, and a main that runs the benchmarks without a display
// and with the recording platform, so nothing can open a window and block.

#include "platform/RecordingPlatform.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// CPU time of this thread in ms (system time included): on a shared machine
// it is steadier than the wall clock.
inline double ThreadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// CPU time of this thread spent in work, in ms.
template <typename F> double CpuMsOf(F&& work) {
    const double start = ThreadCpuMs();
    work();
    return ThreadCpuMs() - start;
}

// The process's peak resident memory in kB (VmHWM), or -1.
inline long PeakMemoryKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Copies a catalogue's description files (everything but data/, where a
// generated catalogue stands in) from one folder to another.
inline bool CopyDescriptionFiles(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        if (rel.startsWith("data/")) continue;
        const QString dst = to + "/" + rel;
        QDir().mkpath(QFileInfo(dst).path());
        QFile::remove(dst);
        if (!QFile::copy(src, dst)) return false;
    }
    return true;
}

// The machine a run's figures come from: the processor model, the number of
// cores and the load average, printed before the run.
inline void PrintMachine() {
    QByteArray model = "unknown processor";
    QFile cpuinfo("/proc/cpuinfo");
    if (cpuinfo.open(QIODevice::ReadOnly))
        for (const QByteArray& line : cpuinfo.readAll().split('\n'))
            if (line.startsWith("model name")) {
                model = line.mid(line.indexOf(':') + 1).trimmed();
                break;
            }
    QFile load("/proc/loadavg");
    const QByteArray loadavg = load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
    std::printf("machine: %s, %u cores, load average %s\n", model.constData(),
                std::thread::hardware_concurrency(), loadavg.split(' ').mid(0, 3).join(' ').constData());
    std::fflush(stdout);
}

// Runs the registered benchmarks; withWidgets creates the application object
// (offscreen unless QT_QPA_PLATFORM says otherwise).
inline int RunBenchmarks(int argc, char** argv, bool withWidgets) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    setPlatform(std::make_unique<RecordingPlatform>());
    std::optional<QApplication> app;
    if (withWidgets) app.emplace(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    PrintMachine();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
