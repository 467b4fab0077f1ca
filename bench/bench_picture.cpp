// The group page with a 3000x2000 exploded-view picture and 200 parts:
// showing the group against decoding its JPEG alone, and one hover
// highlight change against one full copy of the picture.
//
//   QT_QPA_PLATFORM=offscreen build-*/bench/bench_picture

#include "BenchSupport.h"
#include "BigPictureCatalogue.h"
#include "catalogue/uMain.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int runs = 7;
using namespace BigPicture;
constexpr int hoverChanges = 40; // per run, to get above the clock's grain

// The window is built and shown once, before the loop. Only ShowGroup, the JPEG decode, the
// picture copies and the hover moves are timed.
void BM_Picture(benchmark::State& state) {
    QTemporaryDir dir;
    // The folder ends in '/' because the paths below are made by plain concatenation, as in folder
    // + "data/img/big.jpg".
    const QString folder = QDir(dir.path()).absolutePath() + "/";
    WriteBigPictureCatalogue(folder);
    SetAppFolder(folder);
    const QString jpeg = folder + "data/img/big.jpg";
    {
        // The inner scope destroys the window before SetAppFolder(QString()) runs and before the
        // temporary folder is removed.
        TfrmMain w;
        w.show();
        w.WorkRuntime()->ActivatePage();
        QCoreApplication::processEvents();
        const pugi::xml_node group = w.GroupByKey("g");

        std::vector<double> showCpu, decodeCpu, hoverCpu, copyCpu;
        QImage decoded;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                // Baseline: decoding the same JPEG file into a QImage, with nothing else.
                decodeCpu.push_back(CpuMsOf([&] { decoded = QImage(jpeg); }));
                showCpu.push_back(CpuMsOf([&] {
                    // processEvents is inside the timed lambda, so painting queued by ShowGroup is
                    // counted too.
                    w.ShowGroup(group, false);
                    QCoreApplication::processEvents();
                }));

                // Hover: back and forth between two parts, each move one
                // highlight change, painted.
                const QImage picture = w.Picture();
                QImage copy;
                // 40 copies are timed together and the total is divided by 40 to give the cost of
                // one copy.
                copyCpu.push_back(CpuMsOf([&] {
                                      for (int i = 0; i < hoverChanges; ++i) {
                                          copy = picture.copy();
                                          // Reading the copy's bits keeps the compiler from
                                          // dropping the copy.
                                          benchmark::DoNotOptimize(copy.constBits());
                                      }
                                  }) /
                                  hoverChanges);
                hoverCpu.push_back(CpuMsOf([&] {
                                       for (int i = 0; i < hoverChanges; ++i) {
                                           // Odd i moves to part 21 and even i to part 137, so
                                           // each move lands on a different part than the one
                                           // before. The point is the centre of that part's box.
                                           const QPoint at = PartBox(i % 2 ? 21 : 137).center();
                                           w.PictureMouseMove(at.x(), at.y());
                                           QCoreApplication::processEvents();
                                       }
                                   }) /
                                   hoverChanges);
            }
        }
        // Checks the picture size, the detail row count and the number of part rectangles (twice
        // partCount). It also checks that the decode produced an image.
        if (w.Picture().size() != QSize(pictureWidth, pictureHeight) ||
            w.DetailList()->RowCount() != partCount || w.PartRects().size() != 2 * partCount ||
            decoded.isNull())
            state.SkipWithError("the group page was not built as expected");

        // Targets: ShowGroup at most 1.5 times the bare decode, and one hover change at most half
        // of one full picture copy.
        const double showRatio = Median(showCpu) / Median(decodeCpu);
        const double hoverRatio = Median(hoverCpu) / Median(copyCpu);
        state.counters["show_ratio"] = showRatio;
        state.counters["hover_ratio"] = hoverRatio;
        std::printf("ShowGroup %dx%d JPEG, %d parts: %.1f ms, JPEG decode alone %.1f ms, ratio %.2f (target "
                    "<= 1.5)\n",
                    pictureWidth, pictureHeight, partCount, Median(showCpu), Median(decodeCpu), showRatio);
        std::printf(
            "hover highlight change: %.3f ms, one full picture copy %.3f ms, ratio %.3f (target <= 0.5)\n",
            Median(hoverCpu), Median(copyCpu), hoverRatio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    SetAppFolder(QString());
}
BENCHMARK(BM_Picture)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
