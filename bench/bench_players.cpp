// The bar diagram and the media player:
// - loading a diagram of 1,000 bars against creating 1,000 plain child
//   widgets alone (target: within 2x);
// - building a window that holds a media player with no file against the
//   same window without it (target: nothing measurable; the player device
//   is made on the first load).
// CPU time of this thread, runs alternating with the baseline, medians.
//
//   build-*/bench/bench_players

#include "BenchSupport.h"
#include "SkinControl/skDiagram.h"
#include "SkinControl/uFORM.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Bars = 1000;
constexpr int Runs = 15;

void report(const char* what, const char* name, std::vector<double>& subject, std::vector<double>& base,
            benchmark::State& state) {
    const double s = Median(subject), b = Median(base);
    state.counters["subject_ms"] = s;
    state.counters["baseline_ms"] = b;
    state.counters["ratio"] = s / b;
    std::printf("%s: %.2f ms; %s %.2f ms; ratio %.2f\n", what, s, name, b, s / b);
}

void BM_DiagramOfThousandBars(benchmark::State& state) {
    QStringList lines;
    for (int i = 0; i < Bars; ++i)
        lines << QString("Раздел %1=%2,5").arg(i).arg((i * 37) % 500);
    QWidget window;
    window.resize(400, 600);
    window.show();
    std::vector<double> diagram, plain;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            {
                QWidget parent(&window);
                parent.resize(300, 200);
                parent.show();
                plain.push_back(CpuMsOf([&] {
                    for (int i = 0; i < Bars; ++i)
                        (new QWidget(&parent))->setGeometry(0, i * 20, 300, 20);
                }));
            }
            {
                TskDiagram d(&window);
                d.resize(300, 200);
                d.show();
                diagram.push_back(CpuMsOf([&] { d.LoadValueLines(lines); }));
            }
        }
    }
    report("diagram of 1000 bars loads", "1000 plain child widgets", diagram, plain, state);
}
BENCHMARK(BM_DiagramOfThousandBars)->Iterations(1)->Unit(benchmark::kMillisecond);

// A window of a few dozen objects, with or without a media player and its
// track bar.
QString describe(bool withPlayer) {
    QString text = "[main]\ntype=form\ncaption=Bench\nwidth=800\nheight=600\n"
                   "[screen]\ntype=panel\nleft=10\ntop=10\nwidth=320\nheight=180\n";
    for (int i = 0; i < 30; ++i)
        text += QString("[b%1]\ntype=button\nleft=%2\ntop=200\nwidth=20\nheight=20\ncaption=%1\naction=nil\n")
                    .arg(i)
                    .arg(10 + i * 22);
    text += "[bar]\ntype=track_bar\nleft=10\ntop=230\nwidth=320\nheight=24\n";
    if (withPlayer) text += "[player]\ntype=media\nmaster=screen\ntrack_bar=bar\n";
    return text;
}

void BM_WindowWithMediaPlayer(benchmark::State& state) {
    QTemporaryDir dir;
    SetAppFolder(dir.path());
    QDir::setCurrent(dir.path());
    for (bool with : {false, true}) {
        QFile f(dir.path() + (with ? "/with.txt" : "/without.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(describe(with).toUtf8().prepend("\xEF\xBB\xBF"));
    }
    std::vector<double> withPlayer, without;
    auto build = [](const QString& file) {
        return CpuMsOf([&] {
            TfrmFORM form;
            TSkStract runtime(&form, file);
            runtime.Build();
        });
    };
    for (auto _ : state) {
        for (int run = 0; run < Runs * 2; ++run) {
            without.push_back(build("without.txt"));
            withPlayer.push_back(build("with.txt"));
        }
    }
    report("window with a media player (no file) builds", "same window without it", withPlayer, without,
           state);
    SetAppFolder(QString());
}
BENCHMARK(BM_WindowWithMediaPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
