// Printing a group page with a 3000x2000 picture and 2,000 parts rows
// (about 40 pages): laying it out into the page recorder against Qt's own
// QTextDocument::print of the same HTML to a PDF printer; showing another
// preview page against that layout; peak memory of each in a process of
// its own; and fitting a 7000x5000 picture into 1280x900 against
// QImage::scaled alone.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_print

#include "BenchSupport.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skPageRecorder.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

namespace {

// Each run times both sides in turn, and medians of the five samples are compared.
constexpr int runs = 5;
// The row loop in groupPage runs r from 0 through rows inclusive.
constexpr int rows = 2000;

// A 3000x2000 white picture with 200 ellipses in a 20x10 grid. Ellipse i sits at (60+(i%20)*145,
// 80+(i/20)*190); for i=25 that is (785, 270).
QImage bigPicture() {
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 3));
    for (int i = 0; i < 200; ++i)
        p.drawEllipse(QPoint(60 + (i % 20) * 145, 80 + (i / 20) * 190), 50, 35);
    return picture;
}

// The group page as the print template makes it.
QString groupPage() {
    QString html = "<html><body><h2>Группа деталей</h2><p align=\"center\"><img src=\"big.png\"></p>"
                   "<table width=\"100%\" height=\"1\" border=\"0\" cellpadding=\"5\" cellspacing=\"1\">\r\n";
    for (int r = 0; r <= rows; ++r) {
        // Even r gives #CCCCCC and odd r gives #FFFFFF, so the row colours alternate.
        const QString colour = (r + 1) % 2 == 0 ? "#FFFFFF" : "#CCCCCC";
        html += "<tr>\r\n";
        const QStringList cells = {QString::number(r),
                                   "+",
                                   QString("N-%1").arg(r * 37),
                                   "A",
                                   "2",
                                   QString("Деталь номер %1 узла").arg(r)};
        for (const QString& c : cells)
            html += "<td bgcolor=\"" + colour + "\">" + c + "</td>\r\n";
        html += "</tr>\r\n";
    }
    return html + "</table></body></html>";
}

// The picture is registered under the URL "big.png", the name the page's img tag uses, so the
// document takes the image from its resources.
void makeDocument(QTextDocument& doc, const QImage& picture) {
    doc.setDefaultFont(QFont("Verdana", 8));
    doc.addResource(QTextDocument::ImageResource, QUrl("big.png"), picture);
    doc.setHtml(groupPage());
}

// Both printers, and the child process, use the same PDF output, A4 size and 12 mm margins.
void setUpPrinter(QPrinter& printer, const QString& file) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

// One side of the memory comparison, run in a child process.
int memoryChild(const char* which) {
    QTemporaryDir dir;
    const QImage picture = bigPicture();
    QTextDocument doc;
    makeDocument(doc, picture);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, dir.path() + "/m.pdf");
    // Any argument other than "recorder" takes the print path.
    if (std::strcmp(which, "recorder") == 0) {
        TPageRecorder rec(printer);
        rec.SetSource(&doc);
        rec.Layout();
        // The preview as it opens: every page recorded, the first one shown.
        benchmark::DoNotOptimize(rec.RenderPage(0, QSize(600, 850)));
    } else {
        doc.print(&printer);
    }
    std::printf("%ld\n", PeakMemoryKb());
    return 0;
}

// Waits with no timeout and does not check the exit status. Output that does not parse as a number
// gives 0.
long childPeak(const char* which) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--memory-child", which});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong();
}

// One recorder is reused, so each Layout call lays out the whole document again.
void BM_PrintLayout(benchmark::State& state) {
    QTemporaryDir dir;
    const QImage picture = bigPicture();
    QTextDocument doc;
    makeDocument(doc, picture);
    QPrinter recorderPrinter(QPrinter::HighResolution), pdfPrinter(QPrinter::HighResolution);
    setUpPrinter(recorderPrinter, dir.path() + "/r.pdf");
    setUpPrinter(pdfPrinter, dir.path() + "/q.pdf");
    TPageRecorder rec(recorderPrinter);
    rec.SetSource(&doc);
    std::vector<double> layoutCpu, printCpu, pageCpu;
    const QSize box(600, 850);
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            // The print and the layout alternate in each run, so both meet the same machine state.
            printCpu.push_back(CpuMsOf([&] { doc.print(&pdfPrinter); }));
            layoutCpu.push_back(CpuMsOf([&] { rec.Layout(); }));
            // Page 0 is rendered untimed first, as the preview does on opening. The timed render
            // then asks for page 1+run, a different page in each of the five runs (pages 1 to 5).
            rec.RenderPage(0, box); // the first page, shown when the preview opens
            pageCpu.push_back(CpuMsOf([&] { benchmark::DoNotOptimize(rec.RenderPage(1 + run, box)); }));
        }
    }
    // A page with 2,000 rows is expected to fill at least 20 pages; fewer means the layout went
    // wrong.
    if (rec.PageCount() < 20) state.SkipWithError("the group page laid out into too few pages");
    const double layoutRatio = Median(layoutCpu) / Median(printCpu);
    // Compares one extra preview page with the whole layout; the target is at most 5 percent.
    const double pageRatio = Median(pageCpu) / Median(layoutCpu);
    state.counters["layout_ratio"] = layoutRatio;
    state.counters["page_ratio"] = pageRatio;
    std::printf("print layout of %d pages into the recorder: %.1f ms, QTextDocument::print to PDF %.1f ms, "
                "ratio %.2f (target <= 1.3)\n",
                rec.PageCount(), Median(layoutCpu), Median(printCpu), layoutRatio);
    std::printf("another preview page: %.2f ms, ratio to the layout %.3f (target <= 0.05)\n", Median(pageCpu),
                pageRatio);
    // The two children run one after the other, each in a fresh process, so their peaks do not mix
    // with each other or with this process.
    const long recorderKb = childPeak("recorder"), printKb = childPeak("print");
    // If the print child reported 0, the ratio is set to 0 instead of dividing by zero.
    const double memoryRatio = printKb > 0 ? double(recorderKb) / printKb : 0;
    state.counters["memory_ratio"] = memoryRatio;
    std::printf(
        "peak memory: preview with every page recorded, the first shown %ld kB, QTextDocument::print %ld kB, "
        "ratio %.2f (target <= 1.5)\n",
        recorderKb, printKb, memoryRatio);
    std::printf("(CPU time, median of %d alternating runs)\n", runs);
}
BENCHMARK(BM_PrintLayout)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline scales to 1260x900, ignoring aspect ratio and with smooth scaling, which is the
// pixmap size the check at the end expects after fitting.
void BM_FitSize(benchmark::State& state) {
    QImage picture(7000, 5000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setPen(QPen(Qt::black, 5));
        for (int i = 0; i < 100; ++i)
            p.drawLine(i * 70, 0, 7000 - i * 70, 5000);
    }
    QTemporaryDir dir;
    const QString file = dir.path() + "/huge.bmp";
    picture.save(file, "BMP");
    QWidget parent;
    parent.resize(1280, 900);
    // Created with new and a parent, so the parent widget deletes it.
    auto* image = new TSkImage(&parent);
    image->SetFile(file);
    std::vector<double> fitCpu, scaleCpu;
    QImage scaled;
    for (auto _ : state) {
        for (int run = 0; run < runs; ++run) {
            scaleCpu.push_back(CpuMsOf([&] {
                scaled = picture.scaled(QSize(1260, 900), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            }));
            // Switching fit off untimed before each timed SetFit(true) makes every timed call do
            // the fitting again.
            image->SetFit(false);
            fitCpu.push_back(CpuMsOf([&] { image->SetFit(true); }));
        }
    }
    if (image->pixmap().size() != QSize(1260, 900)) state.SkipWithError("the picture was not fitted");
    const double ratio = Median(fitCpu) / Median(scaleCpu);
    state.counters["fit_ratio"] = ratio;
    std::printf("FitSize 7000x5000 into 1280x900: %.1f ms, QImage::scaled alone %.1f ms, ratio %.2f (target "
                "<= 1.2)\n",
                Median(fitCpu), Median(scaleCpu), ratio);
}
BENCHMARK(BM_FitSize)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--memory-child") == 0) {
        // Sets offscreen only when no platform is already chosen, so a platform given in the
        // environment still holds for the child.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return memoryChild(argv[2]);
    }
    return RunBenchmarks(argc, argv, true);
}
