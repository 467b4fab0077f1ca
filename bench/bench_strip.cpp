// A picture strip of 500 cells changing its selection (the strip's HTML
// written, shown with its pictures, buttons updated and the scroll position
// restored) against QTextBrowser::setHtml of the same HTML alone. Both lay
// the page out in full with its 500 pictures; runs alternate.
// Second: the same strip in a program folder whose name has upper-case
// letters (the strip lower-cases the names it shows, so every picture is
// found by the case-insensitive look-up), with the look-up's folder
// listings kept against listing the folders for every picture.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_strip

#include "BenchSupport.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skListImg.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int runs = 9;
constexpr int cells = 500;

// 500 thumbnails and the strip file. The folder is lower case, as the
// strip lower-cases the names it shows.
QString writeStrip(const QString& folder) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + "thumbs");
    QByteArray lines;
    for (int i = 0; i < cells; ++i) {
        QImage img(48, 48, QImage::Format_RGB32);
        img.fill(QColor(200 + i % 50, 220, 240));
        QPainter p(&img);
        p.drawText(img.rect(), Qt::AlignCenter, QString::number(i));
        p.end();
        img.save(folder + QString("thumbs/t%1.jpg").arg(i), "JPG", 85);
        lines += QString("thumbs\\t%1.jpg=pictures\\p%1.jpg;Группа %1\r\n").arg(i).toUtf8();
    }
    QFile f(folder + "strip.txt");
    if (f.open(QIODevice::WriteOnly)) f.write("\xEF\xBB\xBF" + lines);
    return folder;
}

void BM_StripSelect(benchmark::State& state) {
    const QString folder =
        writeStrip(QDir::tempPath() + QString("/ap_bench_strip_%1/").arg(QCoreApplication::applicationPid()));
    SetAppFolder(folder);
    {
        TListImg strip(nullptr);
        QTextBrowser plain;
        strip.resize(1000, 80);
        plain.resize(1000, 80);
        strip.show();
        plain.show();
        strip.LoadFromFile("strip.txt");
        std::vector<double> ours, qt;
        int kept = 0;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                const int index = 100 + run * 37;
                QScrollBar* bar = strip.View()->horizontalScrollBar();
                bar->setValue(bar->maximum() / 3);
                const int position = bar->value();
                const auto select = [&] {
                    ours.push_back(CpuMsOf([&] {
                        strip.SelectIndex(index);
                        benchmark::DoNotOptimize(strip.View()->document()->size());
                    }));
                };
                const auto baseline = [&] {
                    const QString html = strip.RenderLines().join("\r\n");
                    qt.push_back(CpuMsOf([&] {
                        plain.setHtml(html);
                        benchmark::DoNotOptimize(plain.document()->size());
                    }));
                };
                if (run % 2) {
                    select();
                    baseline();
                } else {
                    strip.CurrentName = strip.StripItems()[index].section('=', 0, 0);
                    baseline();
                    strip.CurrentName.clear();
                    select();
                }
                kept += bar->value() == position;
            }
        }
        if (strip.Count() != cells || kept != runs)
            state.SkipWithError("the strip lost its cells or its place");
        const double ratio = Median(ours) / Median(qt);
        state.counters["ratio"] = ratio;
        std::printf("Strip of %d cells, change of selection: %.1f ms; QTextBrowser::setHtml of the same HTML "
                    "%.1f ms; ratio %.2f (target <= 1.2)\n",
                    cells, Median(ours), Median(qt), ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    SetAppFolder(QString());
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_StripSelect)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StripUpperCaseFolder(benchmark::State& state) {
    // The program folder "Autoparts" beside 100 other entries, as in a home
    // folder: the look-up lists that parent to find the folder's real name.
    const QString parent =
        QDir::tempPath() + QString("/ap_bench_strip_uc_%1/").arg(QCoreApplication::applicationPid());
    QDir(parent).removeRecursively();
    QDir().mkpath(parent);
    for (int i = 0; i < 100; ++i)
        QDir().mkpath(parent + QString("Folder %1").arg(i));
    const QString folder = writeStrip(parent + "Autoparts/");
    SetAppFolder(folder);
    {
        TListImg strip(nullptr);
        strip.resize(1000, 80);
        strip.show();
        strip.LoadFromFile("strip.txt");
        std::vector<double> cached, uncached;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                const auto select = [&](bool cache, std::vector<double>& into) {
                    SetFolderListingCache(cache);
                    into.push_back(CpuMsOf([&] {
                        strip.SelectIndex(100 + run * 37);
                        benchmark::DoNotOptimize(strip.View()->document()->size());
                    }));
                };
                if (run % 2) {
                    select(true, cached);
                    select(false, uncached);
                } else {
                    select(false, uncached);
                    select(true, cached);
                }
            }
        }
        SetFolderListingCache(true);
        if (strip.Count() != cells) state.SkipWithError("the strip lost its cells");
        const double ratio = Median(cached) / Median(uncached);
        state.counters["ratio"] = ratio;
        std::printf(
            "Strip of %d cells in a folder with upper-case letters, change of selection: %.1f ms with the "
            "folder listings kept, %.1f ms listing the folders for every picture; ratio %.2f\n",
            cells, Median(cached), Median(uncached), ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    SetAppFolder(QString());
    QDir(parent).removeRecursively();
}
BENCHMARK(BM_StripUpperCaseFolder)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
