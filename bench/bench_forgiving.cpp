// Forgiving find on a whole make's catalogue (40,000 groups, 840,000 parts):
// a part number typed key by key without its dash, starting inside it, and
// a word from inside part names, each keystroke answered by the forgiving
// index and shown in the list, against the literal search of one keystroke
// (every value decoded, lower-cased and prefix-tested) in the same process;
// and what the forgiving indexes cost to build and keep.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_forgiving

#include "BenchSupport.h"
#include "CatalogueGenerator.h"
#include "SkinControl/skListView.h"
#include "catalogue/ForgivingFind.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int runs = 5;

std::vector<uint32_t> literalFind(const std::vector<pugi::xml_node>& entries, int mode,
                                  const QString& query) {
    std::vector<uint32_t> found;
    for (size_t i = 0; i < entries.size(); ++i)
        if (FindValue(mode, entries[i]).toLower().startsWith(query)) found.push_back(uint32_t(i));
    return found;
}

// The list keeps the functions: they hold the mode and refer to entries and
// rows, which outlive the list's use of them.
void showRows(TSkListView* list, const std::vector<pugi::xml_node>& entries, int mode,
              const std::vector<uint32_t>& rows) {
    list->BeginUpdate();
    list->SetVirtualRows(
        int(rows.size()),
        [&entries, &rows, mode](int row, int column) {
            return FoundCell(mode, entries[rows[size_t(row)]], column);
        },
        [&entries, &rows, mode](int row) { return FoundCell(mode, entries[rows[size_t(row)]], 0).toLower(); },
        [&entries, &rows](int row) { return entries[rows[size_t(row)]]; });
    list->EndUpdate();
    QImage image(list->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    list->render(&painter);
}

void BM_ForgivingFind(benchmark::State& state) {
    QTemporaryDir dir;
    TCatalogueParams params;
    params.Pictures = 1;
    params.PictureWidth = 16;
    params.PictureHeight = 16;
    if (!WriteLargeCatalogue(dir.path(), params)) {
        state.SkipWithError("the catalogue could not be written");
        return;
    }
    pugi::xml_document doc;
    if (!doc.load_file(QFile::encodeName(dir.path() + "/data/result.xml").constData())) {
        state.SkipWithError("the catalogue does not parse");
        return;
    }
    TFindLists lists;
    lists.Fill(doc.child("root"));

    TForgivingIndex indexes[2];
    const int modes[2] = {FindNumberInside, FindPartWords};
    double buildMs[2];
    for (int i = 0; i < 2; ++i)
        buildMs[i] = CpuMsOf([&] { indexes[i].Build(lists.Entries(LiteralModeOf(modes[i])), modes[i]); });

    QWidget window;
    window.resize(600, 400);
    auto* list = new TSkListView(&window);
    list->setGeometry(0, 0, 600, 400);
    list->SetColumnsText("Номер детали[150]&&Наименование[250]");
    window.show();

    // What the user types: the middle of a part number without its dash,
    // and the inner word of a part name, one key at a time.
    const auto& details = lists.Details();
    const QString number = NumberKey(FindValue(FindByNumber, details[details.size() / 3]));
    const QStringList words = FoldedWords(FindValue(FindByName, details[details.size() / 2 + 7]));
    const QString typedNumber = number.mid(2, 7);
    const QString typedWord = words.size() > 1 ? words[1].left(8) : words.value(0).left(8);
    for (auto _ : state) {
        std::printf("forgiving find: %zu groups, %zu parts\n", lists.Groups().size(), details.size());
        for (int i = 0; i < 2; ++i)
            std::printf(
                "forgiving %-10s index built in %.0f ms (CPU, on the worker after start-up), keeps %.1f MB\n",
                i == 0 ? "number" : "part words", buildMs[i], double(indexes[i].Bytes()) / 1e6);
        double worst = 0;
        for (int i = 0; i < 2; ++i) {
            const QString typed = i == 0 ? typedNumber : typedWord;
            const auto& entries = lists.Entries(LiteralModeOf(modes[i]));
            for (int length = 1; length <= typed.size(); ++length) {
                const QString query = typed.left(length);
                std::vector<double> ours, literal;
                size_t hits = 0;
                for (int run = 0; run < runs; ++run) {
                    literal.push_back(CpuMsOf([&] {
                        benchmark::DoNotOptimize(literalFind(entries, LiteralModeOf(modes[i]), query));
                    }));
                    ours.push_back(CpuMsOf([&] {
                        const auto rows = indexes[i].Find(query, modes[i]);
                        hits = rows.size();
                        showRows(list, entries, modes[i], rows);
                    }));
                }
                const double ratio = Median(ours) / Median(literal);
                worst = std::max(worst, ratio);
                std::printf("forgiving %-10s keystroke \"%s\" %zu hits: %.2f ms vs literal %.1f ms = %.3fx\n",
                            i == 0 ? "number" : "part words", query.toUtf8().constData(), hits, Median(ours),
                            Median(literal), ratio);
            }
        }
        // The view is told of the hits in batches; End on the first
        // keystroke's hits tells it of every one (paid once, when asked).
        {
            const auto& entries = lists.Entries(LiteralModeOf(modes[0]));
            const std::vector<uint32_t> rows = indexes[0].Find(typedNumber.left(1), modes[0]);
            std::vector<double> end;
            for (int run = 0; run < runs; ++run) {
                showRows(list, entries, modes[0], rows);
                end.push_back(CpuMsOf([&] {
                    list->SelectRow(int(rows.size()) - 1);
                    QImage image(list->size(), QImage::Format_RGB32);
                    QPainter painter(&image);
                    list->render(&painter);
                }));
            }
            std::printf(
                "forgiving number     End on the first keystroke's %zu hits: %.2f ms (not part of the "
                "ratio)\n",
                rows.size(), Median(end));
        }
        std::printf(
            "forgiving find: worst keystroke %.3fx of the literal search (target 0.05x; CPU, medians of %d "
            "alternating runs)\n",
            worst, runs);
        state.counters["worst_ratio"] = worst;
    }
}
BENCHMARK(BM_ForgivingFind)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, true);
}
