// Find on a whole make's catalogue (40,000 groups, 840,000 parts): one
// keystroke answered by the sorted index and shown in the list, against the
// literal pass (every value decoded, lower-cased and prefix-tested), for
// queries with about a thousand and about a hundred thousand hits; narrowing
// by one more character; what the flat lists and the indexes cost at
// start-up, in time and memory.
//
//   QT_QPA_PLATFORM=offscreen build-*/bench/bench_find

#include "BenchSupport.h"
#include "CatalogueGenerator.h"
#include "SkinControl/skListView.h"
#include "catalogue/FindIndex.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Number of alternating runs whose medians are reported for each query.
constexpr int runs = 7;

// The literal search: what one keystroke costs without an index.
std::vector<uint32_t> literalFind(const std::vector<pugi::xml_node>& entries, int mode,
                                  const QString& query) {
    // Walks every entry, so the cost grows with the list. Indexes come out ascending, the order
    // the index's answer is compared against. The query must already be lower case, since only the
    // values are lowered.
    std::vector<uint32_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (FindValue(mode, entries[i]).toLower().startsWith(query)) found.push_back(uint32_t(i));
    return found;
}

// Resident and peak resident memory of the process in bytes.
double statusBytes(const char* field) {
    // The kernel gives these fields in kB. The number is read from just after the field name and
    // scaled to bytes; a field that is not found gives 0.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size() + 1)) * 1024;
    return 0;
}
void resetPeak() {
    // Writing 5 to clear_refs resets the kernel's peak resident size, so VmHWM read afterwards
    // measures only what follows.
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The query (a lower-cased beginning of some value) whose hit count is
// nearest the target, among beginnings of one to six units of every 997th value.
QString queryNear(const std::vector<pugi::xml_node>& entries, const TFindIndex& index, int mode,
                  size_t target) {
    QString best;
    size_t bestDistance = SIZE_MAX;
    // Only every 997th value is sampled, which bounds the work to at most six Find calls per
    // sample.
    for (size_t i = 0; i < entries.size(); i += 997) {
        const QString value = FoldedFindValue(mode, entries[i]);
        for (int length = 1; length <= 6 && length <= value.size(); ++length) {
            const QString query = value.left(length);
            const size_t hits = index.Find(entries, query).size();
            const size_t distance = hits > target ? hits - target : target - hits;
            // For the 1000 target, only queries with at most 1000 hits qualify, so a query of 1200
            // hits loses to one of 800. For larger targets, either side counts. Ties keep the
            // first query found, and an empty list gives an empty query.
            if (distance < bestDistance && (target > 1000 || hits <= target)) {
                best = query;
                bestDistance = distance;
            }
        }
    }
    return best;
}

struct Sample {
    double ours, literal;
};

// Shows rows as the find window does: one virtual-rows reset, then the
// visible rows painted.
void showRows(TSkListView* list, const std::vector<pugi::xml_node>& entries, int mode,
              const std::vector<uint32_t>& rows) {
    list->BeginUpdate();
    list->SetVirtualRows(
        int(rows.size()),
        [&](int row, int column) {
            // Each row maps through rows to an entry index. Column 0 shows the searched value and
            // any other column the second cell.
            const pugi::xml_node e = entries[rows[size_t(row)]];
            return column == 0 ? FindValue(mode, e) : FindSecondCell(mode, e);
        },
        [&](int row) { return FoldedFindValue(mode, entries[rows[size_t(row)]]); },
        [&](int row) { return entries[rows[size_t(row)]]; });
    list->EndUpdate();
    // Rendering into an image makes the visible rows actually paint, so the timing includes
    // drawing them, not only resetting the row count.
    QImage image(list->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    list->render(&painter);
}

void BM_Find(benchmark::State& state) {
    QTemporaryDir dir;
    TCatalogueParams params;
    params.Pictures = 1;
    params.PictureWidth = 16;
    params.PictureHeight = 16;
    // One 16x16 picture keeps writing the catalogue cheap; only result.xml is read below.
    if (!WriteLargeCatalogue(dir.path(), params)) {
        state.SkipWithError("the catalogue could not be written");
        return;
    }

    const double rssStart = statusBytes("VmRSS:");
    pugi::xml_document doc;
    if (!doc.load_file(QFile::encodeName(dir.path() + "/data/result.xml").constData())) {
        state.SkipWithError("the catalogue does not parse");
        return;
    }
    // The growth of resident memory across parsing is taken as the document's size.
    const double docBytes = statusBytes("VmRSS:") - rssStart;

    TFindLists lists;
    const double fillStart = ThreadCpuMs();
    lists.Fill(doc.child("root"));
    const double fillMs = ThreadCpuMs() - fillStart;
    // Counts the lists' reserved capacity rather than their size, since capacity is what they
    // occupy.
    const double listsBytes =
        double(lists.Details().capacity() + lists.Groups().capacity()) * sizeof(pugi::xml_node);

    // The peak is reset right before building, so indexPeak is the highest the build pushed
    // resident memory above its starting level.
    resetPeak();
    const double rssBeforeIndex = statusBytes("VmRSS:");
    TFindIndex indexes[3];
    double buildMs[3];
    for (int mode = 0; mode < 3; ++mode) {
        const double start = ThreadCpuMs();
        indexes[mode].Build(lists.Entries(mode), mode);
        buildMs[mode] = ThreadCpuMs() - start;
    }
    const double indexPeak = statusBytes("VmHWM:") - rssBeforeIndex;
    // An estimate of the kept size: one 32-bit row number per entry per index, with parts in two
    // modes and groups in one. With 840,000 parts and 40,000 groups that is 1,720,000 x 4 bytes,
    // about 6.9 MB.
    const double indexBytes = double(lists.Details().size() * 2 + lists.Groups().size()) * sizeof(uint32_t);

    QWidget window;
    window.resize(600, 400);
    // The list is owned by window and is deleted with it.
    auto* list = new TSkListView(&window);
    list->setGeometry(0, 0, 600, 400);
    list->SetColumnsText("Номер детали[150]&&Наименование[250]");
    window.show();

    const char* const modeNames[] = {"part number", "group name", "part name"};
    // With Iterations(1) this body runs once, and all the setup above stays outside it.
    for (auto _ : state) {
        std::printf("find: %zu groups, %zu parts; flat lists filled in %.1f ms (CPU), %.1f MB\n",
                    lists.Groups().size(), lists.Details().size(), fillMs, listsBytes / 1e6);
        std::printf("find memory: document %.1f MB resident; indexes %.1f MB kept, building them peaked at "
                    "%.1f MB over the document (%.2fx of the document with them)\n",
                    docBytes / 1e6, indexBytes / 1e6, indexPeak / 1e6,
                    (docBytes + listsBytes + indexPeak) / docBytes);
        for (int mode = 0; mode < 3; ++mode) {
            const auto& entries = lists.Entries(mode);
            std::vector<double> literalMs;
            // Three literal searches for "q" give the baseline that the index build time is
            // divided by.
            for (int run = 0; run < 3; ++run) {
                const double start = ThreadCpuMs();
                benchmark::DoNotOptimize(literalFind(entries, mode, "q"));
                literalMs.push_back(ThreadCpuMs() - start);
            }
            std::printf(
                "find %-11s first search builds the index: %.1f ms (CPU) = %.2fx of one literal search\n",
                modeNames[mode], buildMs[mode], buildMs[mode] / Median(literalMs));
            for (const size_t target : {size_t(1000), size_t(100000)}) {
                // Group mode skips targets above half its list: with 40,000 groups the 100,000
                // target is dropped and only 1000 runs.
                if (mode == FindByGroup && target > entries.size() / 2) continue;
                const QString query = queryNear(entries, indexes[mode], mode, target);
                std::vector<uint32_t> rows;
                std::vector<double> ours, literal, narrowOurs, narrowLiteral;
                bool equal = true;
                QString longer;
                // Literal and indexed searches alternate within each run so both see the same
                // machine state. The indexed time includes showing the rows.
                for (int run = 0; run < runs; ++run) {
                    double start = ThreadCpuMs();
                    const auto expected = literalFind(entries, mode, query);
                    literal.push_back(ThreadCpuMs() - start);
                    start = ThreadCpuMs();
                    rows = indexes[mode].Find(entries, query);
                    showRows(list, entries, mode, rows);
                    ours.push_back(ThreadCpuMs() - start);
                    equal = equal && rows == expected;

                    // One more character: the first found value's next unit.
                    const QString first = rows.empty() ? query : FoldedFindValue(mode, entries[rows.front()]);
                    // One unit longer than the query, taken from the first hit's folded value.
                    // With no hits, or a first value no longer than the query, longer equals
                    // query.
                    longer = first.left(query.size() + 1);
                    start = ThreadCpuMs();
                    const auto expectedLonger = literalFind(entries, mode, longer);
                    narrowLiteral.push_back(ThreadCpuMs() - start);
                    start = ThreadCpuMs();
                    // As the window narrows once the index is there: the
                    // longer query's matches are the rows that remain.
                    const auto narrowed = indexes[mode].Find(entries, longer);
                    showRows(list, entries, mode, narrowed);
                    narrowOurs.push_back(ThreadCpuMs() - start);
                    equal = equal && narrowed == expectedLonger;
                }
                // A mismatch in any run marks the benchmark as failed, but the figures are still
                // printed.
                if (!equal) state.SkipWithError("the index answered other rows than the literal search");
                std::vector<double> linear;
                for (int run = 0; run < 3; ++run) {
                    const double start = ThreadCpuMs();
                    // LinearFind is timed apart, after the alternating runs, and compared with the
                    // literal median.
                    benchmark::DoNotOptimize(LinearFind(entries, mode, query));
                    linear.push_back(ThreadCpuMs() - start);
                }
                std::printf("find %-11s before its index is ready a search walks the list: %.1f ms = %.2fx\n",
                            modeNames[mode], Median(linear), Median(linear) / Median(literal));
                // The hit count for the longer query comes from one more Find call here, outside
                // any timing.
                std::printf(
                    "find %-11s \"%s\" %zu hits: %.2f ms vs literal %.1f ms = %.3fx; narrowing to \"%s\" "
                    "(%zu hits): %.2f ms = %.3fx (CPU, medians of %d alternating runs)\n",
                    modeNames[mode], query.toUtf8().constData(), rows.size(), Median(ours), Median(literal),
                    Median(ours) / Median(literal), longer.toUtf8().constData(),
                    indexes[mode].Find(entries, longer).size(), Median(narrowOurs),
                    Median(narrowOurs) / Median(narrowLiteral), runs);
                // The counter name holds mode then target, for example m0_1000_ratio.
                state.counters[QString("m%1_%2_ratio").arg(mode).arg(target).toStdString()] =
                    Median(ours) / Median(literal);
            }
        }
    }
}
BENCHMARK(BM_Find)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// Widgets are created because the list view needs the application object.
int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
