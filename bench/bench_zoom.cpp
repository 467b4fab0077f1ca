// Zoom of the group picture: one zoom step (100 % to 125 %, the scaled
// picture with the selected part's highlight, painted) on a 3000x2000
// picture against QImage::scaled of the same picture to the same size.
//
//   QT_QPA_PLATFORM=offscreen build-*/bench/bench_zoom

#include "BenchSupport.h"
#include "BigPictureCatalogue.h"
#include "catalogue/PictureView.h"
#include "catalogue/uMain.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int runs = 7;
using namespace BigPicture;

void BM_ZoomStep(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath() + "/";
    WriteBigPictureCatalogue(folder, "x_zoom=1\n");
    SetAppFolder(folder);
    {
        TfrmMain w;
        w.resize(1200, 800);
        w.show();
        w.WorkRuntime()->ActivatePage();
        w.ShowGroup(w.GroupByKey("g"), false);
        w.DetailList()->SelectRow(57);
        QCoreApplication::processEvents();
        TPictureView* view = w.PictureView();
        const QImage picture = w.Picture();
        const double dpr = w.PictureBox()->devicePixelRatioF();
        const QSize target(qRound(pictureWidth * 1.25 * dpr), qRound(pictureHeight * 1.25 * dpr));

        std::vector<double> zoomCpu, scaledCpu;
        QImage scaled;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                scaledCpu.push_back(CpuMsOf([&] {
                    scaled = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    benchmark::DoNotOptimize(scaled.constBits());
                }));
                view->SetZoom(1.0);
                QCoreApplication::processEvents();
                zoomCpu.push_back(CpuMsOf([&] {
                    view->ZoomIn();
                    QCoreApplication::processEvents();
                }));
            }
        }
        if (view->ScaledImage().size() != target || scaled.size() != target || w.HighlightedPart() != 57)
            state.SkipWithError("the zoom step did not scale the picture as expected");
        const double ratio = Median(zoomCpu) / Median(scaledCpu);
        state.counters["zoom_ratio"] = ratio;
        std::printf("zoom step %dx%d to 125%%: %.1f ms, QImage::scaled alone %.1f ms, ratio %.2f (target <= 1.2)\n",
                    pictureWidth, pictureHeight, Median(zoomCpu), Median(scaledCpu), ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    SetAppFolder(QString());
}
BENCHMARK(BM_ZoomStep)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
