// Zoom of the group picture: one zoom step (100 % to 125 %, the scaled
// picture with the selected part's highlight, painted) on a 3000x2000
// picture against QImage::scaled of the same picture to the same size.
//
//   QT_QPA_PLATFORM=offscreen build-*/bench/bench_zoom

#include "BenchSupport.h"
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
constexpr int pictureWidth = 3000, pictureHeight = 2000;
constexpr int partCount = 200;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The area of part i: a callout box on a grid over the picture.
QRect partBox(int i) { return QRect(40 + (i % 20) * 145, 60 + (i / 20) * 190, 60, 40); }

// A catalogue folder with one group: the picture (line drawing on white,
// as exploded views are) and 200 details with areas.
void writeCatalogue(const QString& folder) {
    QImage picture(pictureWidth, pictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        for (int i = 0; i < partCount; ++i) {
            const QRect box = partBox(i);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, QString::number(i + 1));
            p.drawEllipse(box.center() + QPoint(30, 70), 35, 25);
            p.drawLine(box.bottomLeft(), box.center() + QPoint(30, 70));
        }
    }
    QDir().mkpath(folder + "data/img");
    picture.save(folder + "data/img/big.jpg", "JPG", 85);

    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><g name=\"Группа\" ind=\"1\" "
                     "jpg=\"data\\img\\big.jpg\"><details>\n";
    for (int i = 0; i < partCount; ++i) {
        const QRect b = partBox(i);
        xml += QString("<d area=\"%1;%2;%3;%4*%5;%6;%7;%8\" npos=\"%9\" zapas=\"*\" ndet=\"N-%10\" variant=\"A\" "
                       "count=\"2\">Деталь номер %9</d>\n")
                   .arg(b.left())
                   .arg(b.top())
                   .arg(b.right() + 1)
                   .arg(b.bottom() + 1)
                   .arg(b.left() + 10)
                   .arg(b.top() + 50)
                   .arg(b.right() + 40)
                   .arg(b.bottom() + 100)
                   .arg(i + 1)
                   .arg(i * 37)
                   .toUtf8();
    }
    xml += "</details></g></root>\n";
    writeFile(folder + "data/result.xml", xml);
    writeFile(folder + "data/tree_ind.xml", "<?xml version=\"1.0\"?><root/>");
    writeFile(folder + "data/caption_det.txt", "N[40]&&Zap[40]&&Nomer[100]&&Var[60]&&Kol[40]&&Name[200]\n");
    writeFile(folder + "struct_main.txt", "[main]\ntype=form\nwidth=1200\nheight=800\n");
    writeFile(folder + "struct_work.txt", "[work]\ntype=form\n"
                                          "[caption]\ntype=label\nalign=top\nheight=30\n"
                                          "[parts]\ntype=list_view\nalign=right\nwidth=400\n"
                                          "[scroll]\ntype=scroll_box\nalign=client\n"
                                          "[panel_image_center]\ntype=panel\nmaster=scroll\n"
                                          "[pic]\ntype=paint_box\nmaster=panel_image_center\nx_zoom=1\n");
    for (const char* name : {"struct_find.txt", "struct_fast_go.txt", "struct_history.txt"})
        writeFile(folder + name, "[w]\ntype=form\n");
}

void BM_ZoomStep(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath() + "/";
    writeCatalogue(folder);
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
