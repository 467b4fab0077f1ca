// Zoom of the group picture.
// - One zoom step (100 % to 125 %, the view with the selected part's
//   highlight painted) on a 3000x2000 picture against QImage::scaled of the
//   same picture to the zoomed size (what a zoom step once cost).
// - Peak memory (VmHWM) of a process that shows a 4000x3000 picture with a
//   part selected, zoomed to 800 % and painted at several scroll positions,
//   against the same process at 100 %: the zoomed view paints pieces of
//   what shows, so the peak must stay within 1.3x.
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
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Samples per side in the zoom step benchmark; the memory benchmark uses five runs of its own.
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
        // Group "g" is shown and row 57 selected so the zoom step paints the selected part's
        // highlight. processEvents lets pending layout and paint finish before anything is timed.
        w.ShowGroup(w.GroupByKey("g"), false);
        w.DetailList()->SelectRow(57);
        QCoreApplication::processEvents();
        TPictureView* view = w.PictureView();
        const QImage picture = w.Picture();
        const double dpr = w.PictureBox()->devicePixelRatioF();
        // The zoomed size in device pixels is the picture times 1.25 times the device pixel ratio,
        // e.g. 3000x2000 at ratio 1 gives 3750x2500.
        const QSize target(qRound(pictureWidth * 1.25 * dpr), qRound(pictureHeight * 1.25 * dpr));

        std::vector<double> zoomCpu, scaledCpu;
        QImage scaled;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                scaledCpu.push_back(CpuMsOf([&] {
                    // The result is kept in scaled, outside the lambda, so its size can be checked
                    // after the runs.
                    scaled = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    benchmark::DoNotOptimize(scaled.constBits());
                }));
                // Back to 100 % outside the timing, with its repaint done here so the next sample
                // holds only one step.
                view->SetZoom(1.0);
                QCoreApplication::processEvents();
                // The step and the events it queues, its paint included, are timed together.
                zoomCpu.push_back(CpuMsOf([&] {
                    view->ZoomIn();
                    QCoreApplication::processEvents();
                }));
            }
        }
        // Checked after the last run: one ZoomIn from 100 % must reach the target size, row 57
        // must still be highlighted and the largest painted image must be above zero.
        if (view->DeviceSize() != target || scaled.size() != target || w.HighlightedPart() != 57 ||
            view->LargestPaintImage() <= 0)
            state.SkipWithError("the zoom step did not paint the picture as expected");
        // Median against median; the 1.2 target is only printed, not enforced.
        const double ratio = Median(zoomCpu) / Median(scaledCpu);
        state.counters["zoom_ratio"] = ratio;
        std::printf(
            "zoom step %dx%d to 125%%: %.1f ms, QImage::scaled alone %.1f ms, ratio %.2f (target <= 1.2)\n",
            pictureWidth, pictureHeight, Median(zoomCpu), Median(scaledCpu), ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    // Cleared only after the window's block has ended, so the window is destroyed while its folder
    // is still set.
    SetAppFolder(QString());
}
BENCHMARK(BM_ZoomStep)->Iterations(1)->Unit(benchmark::kMillisecond);

const QSize peakPicture(4000, 3000);
// The child's first argument is this prefix followed by the zoom, e.g. --zoom-peak=8 gives 8.0.
constexpr const char* peakOption = "--zoom-peak=";

// The child process: the catalogue in folder shown at zoom, painted; prints
// its peak resident memory.
int zoomPeakChild(const QString& folder, double zoom) {
    SetAppFolder(folder);
    long peak = -1;
    {
        TfrmMain w;
        w.resize(1366, 768);
        w.show();
        w.WorkRuntime()->ActivatePage();
        w.ShowGroup(w.GroupByKey("g"), false);
        w.DetailList()->SelectRow(57);
        QCoreApplication::processEvents();
        TPictureView* view = w.PictureView();
        view->SetZoom(zoom);
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(w.WorkRuntime()->GetControl("scroll"));
        // Exit code 2 when the scroll area is missing or the picture is not 4000x3000; runZoomPeak
        // turns any non-zero exit into -1.
        if (!area || w.Picture().size() != peakPicture) return 2;
        // Across the picture, with a hover on each stop.
        for (int step = 0; step <= 4; ++step) {
            // Five stops, at 0, 1/4, 2/4, 3/4 and the whole of each scroll range, moving
            // diagonally; repaint paints at once rather than queueing a paint.
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum() * step / 4);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() * step / 4);
            area->viewport()->repaint();
            // Hovers the centres of parts 3, 43, 83, 123 and 163, one per stop.
            const QRect b = PartBox(step * 40 + 3);
            w.PictureMouseMove(b.center().x(), b.center().y());
            QCoreApplication::processEvents();
        }
        // Read before the window is torn down, so the figure covers only showing and painting.
        peak = PeakMemoryKb();
    }
    SetAppFolder(QString());
    std::printf("peak_kb %ld\n", peak);
    return 0;
}

// Runs this program as the child and waits up to ten minutes. It returns -1 on timeout, a non-zero
// exit or no peak_kb line; mid(8) skips the eight characters of "peak_kb ".
long runZoomPeak(const QString& folder, double zoom) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString(peakOption) + QString::number(zoom), folder});
    if (!child.waitForFinished(600000) || child.exitCode() != 0) return -1;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("peak_kb ")) return line.mid(8).toLong();
    return -1;
}

void BM_ZoomPeakMemory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath() + "/";
    WriteBigPictureCatalogue(folder, "x_zoom=1\n", peakPicture);
    std::vector<double> actual, zoomed;
    for (auto _ : state) {
        // Each sample is a process of its own, so one run's peak never carries into the next; the
        // 100 % and 800 % processes alternate.
        for (int run = 0; run < 5; ++run) {
            actual.push_back(double(runZoomPeak(folder, 1.0)));
            zoomed.push_back(double(runZoomPeak(folder, 8.0)));
        }
    }
    // A failed child leaves -1, so a minimum of zero or less means no figure is reported.
    if (*std::min_element(actual.begin(), actual.end()) <= 0 ||
        *std::min_element(zoomed.begin(), zoomed.end()) <= 0) {
        state.SkipWithError("a measuring process failed");
        return;
    }
    const double ratio = Median(zoomed) / Median(actual);
    state.counters["peak_ratio"] = ratio;
    // Kilobytes divided by 1024 are printed as MB.
    std::printf("peak memory %dx%d: 100%% %.0f MB, 800%% %.0f MB, ratio %.2f (target <= 1.3)\n",
                peakPicture.width(), peakPicture.height(), Median(actual) / 1024, Median(zoomed) / 1024,
                ratio);
    std::printf("(VmHWM of one process per run, median of 5 alternating runs)\n");
}
BENCHMARK(BM_ZoomPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Child mode applies only with exactly two arguments and the zoom option first. It installs
    // the offscreen platform and the recording platform before QApplication exists.
    if (argc == 3 && QByteArray(argv[1]).startsWith(peakOption)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        setPlatform(std::make_unique<RecordingPlatform>());
        QApplication app(argc, argv);
        return zoomPeakChild(QString::fromLocal8Bit(argv[2]),
                             QByteArray(argv[1]).mid(int(strlen(peakOption))).toDouble());
    }
    return RunBenchmarks(argc, argv, true);
}
