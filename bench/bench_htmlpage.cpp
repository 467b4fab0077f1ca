// Loading a 1 MB page with 50 pictures into the HTML view, every file read
// through the archive, against Qt's own text browser opening the same files
// on disk (QTextBrowser::setSource). Both are laid out in full, pictures
// included; runs alternate.
// Then an 8 MB manual-like page (headings, paragraphs, code, lists, small
// tables, links), shown whole by both: the peak memory of each side in a
// process of its own, and the time each takes to show it.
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
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int runs = 7;
constexpr int pictures = 50;
// 1,048,576 bytes: the page grows section by section until it reaches at least this size.
constexpr int pageBytes = 1 << 20;

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // If the file cannot be opened, nothing is written and no error is reported.
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// pages/big.htm and pages/img/p<i>.jpg under folder.
void writePage(const QString& folder) {
    for (int i = 0; i < pictures; ++i) {
        // The ellipse moves one pixel per index and each picture carries its number, so no two
        // files are the same.
        QImage img(240, 160, QImage::Format_RGB32);
        img.fill(QColor(230, 236, 244));
        QPainter p(&img);
        p.setPen(QPen(Qt::darkBlue, 3));
        p.drawEllipse(20 + i, 20, 120, 100);
        p.drawText(QRect(0, 0, 240, 160), Qt::AlignCenter, QString::number(i));
        // The painter is ended before save, so the image is no longer being painted on when it is
        // written.
        p.end();
        QDir().mkpath(folder + "pages/img");
        img.save(folder + QString("pages/img/p%1.jpg").arg(i), "JPG", 85);
    }
    QByteArray html = "<html><head><title>Big</title></head><body>\n";
    int picture = 0;
    int paragraph = 0;
    // Each section is about 500 bytes (a heading, sixty words and a one-row table), so the loop
    // writes about 2,090 sections. A picture follows every 40th section starting with the first,
    // which places all 50 inline.
    while (html.size() < pageBytes) {
        html += "<h2>Section " + QByteArray::number(paragraph) + "</h2><p>";
        for (int w = 0; w < 60; ++w)
            html += "word" + QByteArray::number(w) + " ";
        html += "</p><table border=1><tr><td>a</td><td>b</td><td>c</td></tr></table>\n";
        if (paragraph % 40 == 0 && picture < pictures)
            html += "<p><img src=\"img/p" + QByteArray::number(picture++) + ".jpg\"></p>\n";
        ++paragraph;
    }
    // Appends any pictures the loop did not place, so the page refers to every one of them.
    while (picture < pictures)
        html += "<p><img src=\"img/p" + QByteArray::number(picture++) + ".jpg\"></p>\n";
    html += "</body></html>\n";
    writeFile(folder + "pages/big.htm", html);
}

void BM_LoadPage(benchmark::State& state) {
    QTemporaryDir dir;
    // Absolute paths, since the Qt side opens the page through a local file URL.
    const QString disk = QDir(dir.path()).absolutePath() + "/disk/";
    const QString app = QDir(dir.path()).absolutePath() + "/app/";
    writePage(disk);
    QDir().mkpath(app);
    QString error;
    if (!PackFolder(disk, app + "interface.dat", false, &error)) {
        // A packing failure skips the benchmark with the packer's message.
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // The program's folder holds only the archive: every read goes through it.
    SetAppFolder(app);
    OpenArchive(app + "interface.dat");
    {
        // The views live in their own block so they are destroyed before the archive is closed
        // below.
        TSkHtml view(nullptr);
        QTextBrowser plain;
        view.resize(1000, 800);
        plain.resize(1000, 800);
        std::vector<double> ours, qt;
        int oursImages = 0, qtImages = 0;
        for (auto _ : state) {
            for (int run = 0; run < runs; ++run) {
                // The Qt side goes first, then ours, in each run. clear() empties the browser so
                // every run loads the page anew.
                qt.push_back(CpuMsOf([&] {
                    plain.clear();
                    plain.setSource(QUrl::fromLocalFile(disk + "pages/big.htm"));
                    benchmark::DoNotOptimize(plain.document()->size());
                }));
                ours.push_back(CpuMsOf([&] {
                    // The page is named as inside the archive: relative to the app folder, with a
                    // backslash.
                    view.LoadPage("pages\\big.htm");
                    benchmark::DoNotOptimize(view.document()->size());
                }));
            }
            for (int i = 0; i < pictures; ++i) {
                const QString name = QString("img/p%1.jpg").arg(i);
                // Counted once after the runs. Each document is asked for every picture by the
                // relative name the page uses, and a valid resource means it was loaded.
                oursImages += view.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid();
                qtImages += plain.document()->resource(QTextDocument::ImageResource, QUrl(name)).isValid();
            }
        }
        // The page must have every picture and at least a quarter of its bytes as characters,
        // 262,144.
        if (oursImages != pictures || view.document()->characterCount() < pageBytes / 4)
            state.SkipWithError("the page was not loaded with its pictures");
        const double ratio = Median(ours) / Median(qt);
        state.counters["ratio"] = ratio;
        std::printf(
            "LoadPage 1 MB, %d pictures through the archive: %.1f ms; QTextBrowser::setSource on disk "
            "%.1f ms (%d pictures); ratio %.2f (target <= 1.3)\n",
            pictures, Median(ours), Median(qt), qtImages, ratio);
        std::printf("(CPU time, median of %d alternating runs)\n", runs);
    }
    // Closing the archive and clearing the app folder leave the process as it was for the next
    // benchmark.
    CloseArchive();
    SetAppFolder(QString());
}
BENCHMARK(BM_LoadPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// 8,388,608 bytes; the page ends with the first section that reaches this size.
constexpr qsizetype manualBytes = 8 << 20;

// A manual as documentation generators write it: sections of prose with
// inline code and links, code blocks, option lists and small tables.
QByteArray manualPage() {
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>Manual</title></head><body>\n"
                      "<h1>Справочник</h1>\n";
    for (int s = 0; html.size() < manualBytes; ++s) {
        const QByteArray n = QByteArray::number(s);
        html += "<h2 id=\"s" + n + "\">" + n + ". fs.readFile(path[, options], callback)</h2>\n<p>";
        // Of the 40 items, w 0, 9, 18, 27 and 36 are code, and 13, 26 and 39 are links back to the
        // section's own heading. The other 32 are plain text.
        for (int w = 0; w < 40; ++w)
            html += w % 9 == 0    ? "<code>options.encoding</code> "
                    : w % 13 == 0 ? "<a href=\"#s" + n + "\">см. выше</a> "
                                  : QByteArray("текст описания ");
        html +=
            "</p>\n<pre><code>const fs = require('node:fs');\nfs.readFile('/etc/passwd', (err, data) => {\n"
            "  if (err) throw err;\n  console.log(data);\n});\n</code></pre>\n<ul>\n";
        for (int i = 0; i < 5; ++i)
            html += "<li><code>flag" + QByteArray::number(i) +
                    "</code> &lt;string&gt; Режим открытия. <strong>По "
                    "умолчанию:</strong> <code>'r'</code>.</li>\n";
        html += "</ul>\n<table><tr><th>Версия</th><th>Изменение</th></tr>\n";
        for (int r = 0; r < 3; ++r)
            html += "<tr><td>v" + QByteArray::number(r + 10) +
                    ".0.0</td><td>Параметр <code>callback</code> "
                    "обязателен.</td></tr>\n";
        html += "</table>\n";
    }
    html += "<p id=\"end\">Конец</p></body></html>\n";
    return html;
}

// One side of the manual comparison, in a child process: prints the peak
// memory in kB, the CPU ms to show the page, and the characters shown.
int manualChild(const char* which, const QString& folder) {
    // which is "ours" or anything else, which shows the Qt side; folder is the parent's temporary
    // folder.
    const QString app = folder + "/app/";
    double ms = 0;
    qsizetype shown = 0;
    if (std::strcmp(which, "ours") == 0) {
        SetAppFolder(app);
        OpenArchive(app + "interface.dat");
        TSkHtml view(nullptr);
        view.resize(1000, 800);
        // The timing includes grab(), so the page is painted, not only parsed and laid out.
        ms = CpuMsOf([&] {
            view.LoadPage("pages\\manual.htm");
            benchmark::DoNotOptimize(view.document()->size());
            benchmark::DoNotOptimize(view.grab());
        });
        shown = view.document()->characterCount();
    } else {
        QTextBrowser plain;
        plain.resize(1000, 800);
        ms = CpuMsOf([&] {
            plain.setSource(QUrl::fromLocalFile(folder + "/disk/pages/manual.htm"));
            benchmark::DoNotOptimize(plain.document()->size());
            benchmark::DoNotOptimize(plain.grab());
        });
        shown = plain.document()->characterCount();
    }
    // Three space-separated numbers on one line, the format manualRun parses. The peak covers the
    // child's whole process.
    std::printf("%ld %.0f %lld\n", PeakMemoryKb(), ms, static_cast<long long>(shown));
    return 0;
}

struct ChildRun {
    long peakKb = 0;
    double ms = 0;
    qint64 characters = 0;
};

ChildRun manualRun(const char* which, const QString& folder) {
    QProcess child;
    // Starts this same program with three arguments, which main recognises as a child run, and
    // waits without a time limit.
    child.start(QCoreApplication::applicationFilePath(), {"--manual-child", which, folder});
    child.waitForFinished(-1);
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    // Any output other than three fields gives zeros, and a zero Qt median fails the check in the
    // benchmark.
    if (out.size() != 3) return {};
    return {out[0].toLong(), out[1].toDouble(), out[2].toLongLong()};
}

void BM_ManualPeakMemory(benchmark::State& state) {
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).absolutePath();
    writeFile(folder + "/disk/pages/manual.htm", manualPage());
    QDir().mkpath(folder + "/app");
    QString error;
    if (!PackFolder(folder + "/disk/", folder + "/app/interface.dat", false, &error)) {
        state.SkipWithError(error.toUtf8().constData());
        return;
    }
    // Each side runs in a process of its own per run, so one side's peak memory cannot include the
    // other's.
    constexpr int memoryRuns = 3;
    std::vector<double> ourKb, qtKb, ourMs, qtMs;
    qint64 ourChars = 0, qtChars = 0;
    for (auto _ : state) {
        for (int run = 0; run < memoryRuns; ++run) {
            // Qt first, then ours, three times. The character counts keep the last run's values.
            const ChildRun qt = manualRun("qt", folder), ours = manualRun("ours", folder);
            qtKb.push_back(double(qt.peakKb));
            ourKb.push_back(double(ours.peakKb));
            qtMs.push_back(qt.ms);
            ourMs.push_back(ours.ms);
            ourChars = ours.characters;
            qtChars = qt.characters;
        }
    }
    // Ours may show up to 64 characters fewer than Qt. A Qt median of 0 kB means the child's
    // output could not be read.
    if (ourChars < qtChars - 64 || Median(qtKb) <= 0) state.SkipWithError("the manual was not shown whole");
    const double ratio = Median(ourKb) / Median(qtKb);
    state.counters["memory_ratio"] = ratio;
    std::printf(
        "manual page of %lld bytes shown whole (%lld characters; QTextBrowser %lld): peak memory %.0f kB, "
        "QTextBrowser::setSource %.0f kB, ratio %.2f (target <= 1.2)\n",
        static_cast<long long>(manualBytes), static_cast<long long>(ourChars),
        static_cast<long long>(qtChars), Median(ourKb), Median(qtKb), ratio);
    std::printf(
        "time to show it: %.0f ms, QTextBrowser %.0f ms (CPU time, median of %d runs, each in a process of "
        "its own)\n",
        Median(ourMs), Median(qtMs), memoryRuns);
}
BENCHMARK(BM_ManualPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // A child run has four arguments, with --manual-child first. It sets the offscreen platform
    // unconditionally and never reaches the benchmark library.
    if (argc == 4 && std::strcmp(argv[1], "--manual-child") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        setPlatform(std::make_unique<RecordingPlatform>());
        QApplication app(argc, argv);
        return manualChild(argv[2], QString::fromLocal8Bit(argv[3]));
    }
    return RunBenchmarks(argc, argv, true);
}
