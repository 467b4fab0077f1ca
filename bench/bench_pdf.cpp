// PDF export of a section of 60 groups (each page: a 1200x900 exploded view
// and 21 parts rows, as the print template makes it) into one file with a
// bookmark per group, against printing the same pages to the PDF printer
// one group at a time through the same page recorder, in the same process.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_pdf

#include "BenchSupport.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skPageRecorder.h"
#include "SkinControl/skPictureDoc.h"
#include "catalogue/PdfExport.h"
#include "catalogue/PdfOutline.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Each run times both sides once, the one-by-one printing first and then the export, so each side
// gets five samples and the median is taken of each.
constexpr int runs = 5;
constexpr int groups = 60;

// Builds the HTML of group g: a header, the picture g(g%4).jpg, so the 60 groups share the four
// pictures made in BM_PdfSection, and a six-column table. The part number is 3602-(g*1000+r); for
// g=7, r=3 that is 3602-7003.
QString groupPage(int g) {
    QString html = QString("<html><body><p>Каталог запасных частей</p><h2>Группа %1</h2>"
                           "<p align=\"center\"><img src=\"data\\img\\g%2.jpg\"></p>"
                           "<table width=\"100%\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">\r\n")
                       .arg(g)
                       .arg(g % 4);
    // r runs from 0 through 21 inclusive, one table row per value.
    for (int r = 0; r <= 21; ++r) {
        html += "<tr>";
        for (const QString& c : {QString::number(r), QString("+"), QString("3602-%1").arg(g * 1000 + r),
                                 QString("8V"), QString("2"), QString("Деталь %1 узла %2").arg(r).arg(g)})
            html += "<td bgcolor=\"#CCCCCC\">" + c + "</td>";
        html += "</tr>\r\n";
    }
    return html + "</table></body></html>";
}

// Both sides use this layout, so the two PDFs have the same page size and 12 mm margins.
QPageLayout a4() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                       QPageLayout::Millimeter);
}

// The baseline: each group printed to the PDF printer as a job of its own.
void printOneByOne(const QString& folder) {
    // Each group gets its own QPrinter, TSkHtml and output file one<g>.pdf, so the baseline pays
    // the printer and document setup 60 times.
    for (int g = 0; g < groups; ++g) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageLayout(a4());
        printer.setOutputFileName(folder + QString("/one%1.pdf").arg(g));
        TSkHtml view(nullptr);
        view.document()->setDefaultFont(QFont("Verdana", 8));
        view.setHtml(groupPage(g));
        AttachPictures(*view.document());
        TPageRecorder recorder(printer);
        recorder.SetSource(view.document());
        recorder.Layout();
        // Lists every page from 1 to PageCount, so each group is printed in full.
        QList<int> pages;
        for (int p = 1; p <= recorder.PageCount(); ++p)
            pages << p;
        recorder.Print(printer, pages);
    }
}

// The temporary folder is both the app folder and the current directory, and the pages' pictures
// are written under its data/img.
void BM_PdfSection(benchmark::State& state) {
    QTemporaryDir dir;
    SetAppFolder(dir.path());
    QDir::setCurrent(dir.path());
    QDir().mkpath(dir.path() + "/data/img");
    // Four 1200x900 pictures, each with 60 ellipses in a 10x6 grid. Ellipse k sits at
    // (60+(k%10)*110, 80+(k/10)*130+i); for k=13 and i=0 that is (390, 210). The +i shift makes
    // the four files differ.
    for (int i = 0; i < 4; ++i) {
        QImage picture(1200, 900, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter p(&picture);
        p.setPen(QPen(Qt::black, 3));
        for (int k = 0; k < 60; ++k)
            p.drawEllipse(QPoint(60 + (k % 10) * 110, 80 + (k / 10) * 130 + i), 40, 30);
        p.end();
        picture.save(dir.path() + QString("/data/img/g%1.jpg").arg(i), "JPG");
    }
    std::vector<double> ours, oneByOne;
    size_t marks = 0;
    // The benchmark is registered with one iteration, so this body runs once. The inner loop
    // alternates the two sides so that drift in machine load falls on both.
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            oneByOne.push_back(CpuMsOf([&] { printOneByOne(dir.path()); }));
            ours.push_back(CpuMsOf([&] {
                TPdfExportJob job;
                job.File = dir.path() + "/section.pdf";
                job.Layout = a4();
                job.Count = groups;
                // The second argument of Html is not used, and Progress returns true for every
                // call.
                job.Html = [](int i, QString*) { return groupPage(i); };
                job.Title = [](int i) { return QString("Группа %1").arg(i); };
                job.Progress = [](int, int) { return true; };
                ExportPdf(job);
            }));
            // The bookmark count is re-read after each export. Only the last run's value reaches
            // the check below.
            QFile file(dir.path() + "/section.pdf");
            file.open(QIODevice::ReadOnly);
            marks = ReadPdfOutline(file.readAll()).size();
        }
    }
    // Fails unless there are exactly 60 bookmarks, one per group.
    if (marks != size_t(groups)) state.SkipWithError("the file has not a bookmark per group");
    // A ratio below 1 means the single-file export used less CPU than printing group by group.
    const double ratio = Median(ours) / Median(oneByOne);
    state.counters["ratio"] = ratio;
    std::printf(
        "PDF export of %d groups into one file with %zu bookmarks: %.0f ms; printing them to the PDF printer "
        "one group at a time: %.0f ms; ratio %.2f (target <= 1.5; CPU, medians of %d alternating runs)\n",
        groups, marks, Median(ours), Median(oneByOne), ratio, runs);
    // Clears the app folder before the temporary folder is removed at scope exit.
    SetAppFolder(QString());
}
BENCHMARK(BM_PdfSection)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
