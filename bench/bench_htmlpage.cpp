// Loading a 1 MB page with 50 pictures into the HTML view, every file read
// through the archive, against Qt's own text browser opening the same files
// on disk (QTextBrowser::setSource). Both are laid out in full, pictures
// included; runs alternate.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_htmlpage

#include "BenchSupport.h"
#include "SkinControl/skHTML.h"
#include "archive/gPack.h"
#include "archive/gPackWriter.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int runs = 7;
constexpr int pictures = 50;
constexpr int pageBytes = 1 << 20;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// pages/big.htm and pages/img/p<i>.jpg under folder.
void writePage(const QString& folder) {
    for (int i = 0; i < pictures; ++i) {
        QImage img(240, 160, QImage::Format_RGB32);
        img.fill(QColor(230, 236, 244));
        QPainter p(&img);
        p.setPen(QPen(Qt::darkBlue, 3));
        p.drawEllipse(20 + i, 20, 120, 100);
        p.drawText(QRect(0, 0, 240, 160), Qt::AlignCenter, QString::number(i));
        p.end();
        QDir().mkpath(folder + "pages/img");
        img.save(folder + QString("pages/img/p%1.jpg").arg(i), "JPG", 85);
    }
    QByteArray html = "<html><head><title>Big</title></head><body>\n";
    int picture = 0;
    int paragraph = 0;
    while (html.size() < pageBytes) {
        html += "<h2>Section " + QByteArray::number(paragraph) + "</h2><p>";
        for (int w = 0; w < 60; ++w) html += "word" + QByteArray::number(w) + " ";
        html += "</p><table border=1><tr><td>a</td><td>b</td><td>c</td></tr></table>\n";
        if (paragraph % 40 == 0 && picture < pictures)
            html += "<p><img src=\"img/p" + QByteArray::number(picture++) + ".jpg\"></p>\n";
        ++paragraph;
    }
    while (picture < pictures) html += "<p><img src=\"img/p" + QByteArray::number(picture++) + ".jpg\"></p>\n";
    html += "</body></html>\n";
    writeFile(folder + "pages/big.htm", html);
}

void BM_LoadPage(benchmark::State& state) {
    QTemporaryDir dir;
    const QString disk = QDir(dir.path()).absolutePath() + "/disk/";
    const QString app = QDir(dir.path()).absolutePath() + "/app/";
    writePage(disk);
    QDir().mkpath(app);
    QString error;
    if (!PackFolder(disk, app + "interface.dat", false, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // The program's folder holds only the archive: every read goes through it.
    SetAppFolder(app);
    OpenArchive(app + "interface.dat");
    {
        TSkHtml view(nullptr);
        QTextBrowser plain;
        view.resize(1000, 800);
        plain.resize(1000, 800);
        std::vector<double> ours, qt;
        int oursImages = 0, qtImages = 0;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                qt.push_back(CpuMsOf([&] {
                    plain.clear();
                    plain.setSource(QUrl::fromLocalFile(disk + "pages/big.htm"));
                    benchmark::DoNotOptimize(plain.document()->size());
                }));
                ours.push_back(CpuMsOf([&] {
                    view.LoadPage("pages\\big.htm");
                    benchmark::DoNotOptimize(view.document()->size());
                }));
            }
            for (int i = 0; i < pictures; ++i) {
                const QString name = QString("img/p%1.jpg").arg(i);
                oursImages += view.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid();
                qtImages += plain.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid();
            }
        }
        if (oursImages != pictures || view.document()->characterCount() < pageBytes / 4)
            state.SkipWithError("the page was not loaded with its pictures");
        const double ratio = Median(ours) / Median(qt);
        state.counters["ratio"] = ratio;
        std::printf("LoadPage 1 MB, %d pictures through the archive: %.1f ms; QTextBrowser::setSource on disk "
                    "%.1f ms (%d pictures); ratio %.2f (target <= 1.3)\n",
                    pictures, Median(ours), Median(qt), qtImages, ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    CloseArchive();
    SetAppFolder(QString());
}
BENCHMARK(BM_LoadPage)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
