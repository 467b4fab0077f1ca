// Runs one reader of the program on one (large or hostile) input, for the
// large-input table that tools/bigin/run.sh measures with /usr/bin/time -v.
// Messages go to a recording platform (nothing waits for a click) and are
// summed up on stdout with the time the reader took.
//
//   bigin_reader start FOLDER [GROUP]  the main window started on FOLDER
//                                      (description files and data/), then
//                                      GROUP's page shown when given
//   bigin_reader find FOLDER           started, then every find index made
//   bigin_reader ini|tree|caption|items|html|archive|picture FILE
//                                      that reader alone on FILE

#include "SkinControl/skComboBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skTreeView.h"
#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "archive/uIniFiles.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "platform/Paths.h"
#include "platform/RecordingPlatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

namespace {

int usage() {
    std::fprintf(stderr, "usage: bigin_reader start|find FOLDER [GROUP]\n"
                         "       bigin_reader ini|tree|caption|items|html|archive|picture FILE\n");
    return 2;
}

// What the reader made of the input, in one line.
QString runReader(const QString& kind, const QString& path, const QString& extra) {
    if (kind == "start" || kind == "find") {
        SetAppFolder(path);
        TfrmMain w;
        QString what = QStringLiteral("started, %1 index nodes").arg(w.IndexNodes().size());
        if (kind == "find" && w.FindWindow()) {
            // Every find index made, as the find window's first use makes them.
            TfrmFind* find = w.FindWindow();
            find->WaitForIndexes();
            QStringList built;
            for (int mode = FindByNumber; mode <= FindGroupWords; ++mode)
                if (find->IndexReady(mode)) built << QString::number(mode);
            what += QStringLiteral("; %1 parts; find indexes of modes %2")
                        .arg(find->Lists().Details().size())
                        .arg(built.isEmpty() ? QStringLiteral("none") : built.join(','));
        }
        if (!extra.isEmpty()) {
            const pugi::xml_node group = w.GroupByKey(extra);
            w.ShowGroup(group, true);
            what += QStringLiteral("; group %1 %2").arg(extra, group ? "shown" : "not found");
        }
        return what;
    }
    // Single readers take their file by its name in the program's folder.
    const QFileInfo file(path);
    SetAppFolder(file.absolutePath());
    const QString name = file.fileName();
    if (kind == "ini") {
        const TPakIniFile ini(name);
        qsizetype values = 0;
        for (const QString& section : ini.ReadSections())
            values += ini.ReadKeys(section).size();
        return QStringLiteral("%1 sections, %2 keys").arg(ini.ReadSections().size()).arg(values);
    }
    if (kind == "tree") {
        TSkTree tree(nullptr);
        tree.LoadFromFile(name);
        return QStringLiteral("%1 top nodes").arg(tree.topLevelItemCount());
    }
    if (kind == "caption") {
        TSkListView list(nullptr);
        list.LoadCaptionFile(name);
        return QStringLiteral("caption file read");
    }
    if (kind == "items") {
        TSkComboBox box(nullptr);
        box.LoadFromFile(name);
        return QStringLiteral("%1 items").arg(box.count());
    }
    if (kind == "html") {
        TSkHtml view(nullptr);
        view.LoadPage(name);
        return QStringLiteral("page of %1 characters").arg(view.toPlainText().size());
    }
    if (kind == "archive") {
        TArchive archive;
        const TOpenStatus status = archive.Open(path);
        qint64 bytes = 0;
        QByteArray stream;
        for (size_t i = 0; i < archive.Entries().size(); ++i) {
            archive.ReadEntry(stream, int(i));
            bytes += stream.size();
        }
        return QStringLiteral("open status %1, %2 entries, %3 bytes read")
            .arg(int(status))
            .arg(archive.Entries().size())
            .arg(bytes);
    }
    if (kind == "picture") {
        const QImage picture = LoadPicture(name);
        return QStringLiteral("picture %1 x %2").arg(picture.width()).arg(picture.height());
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto recording = std::make_unique<RecordingPlatform>();
    RecordingPlatform* rec = recording.get();
    setPlatform(std::move(recording));
    QApplication app(argc, argv);
    const QString kind = QString::fromLocal8Bit(argv[1]);
    QElapsedTimer t;
    t.start();
    const QString what = runReader(kind, QString::fromLocal8Bit(argv[2]),
                                   argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    if (what.isEmpty()) return usage();
    const QStringList shown = rec->shown();
    std::printf("%s: %.2f s; %s; %lld messages", qPrintable(kind), double(t.elapsed()) / 1000.0,
                qPrintable(what), static_cast<long long>(shown.size()));
    for (qsizetype i = 0; i < std::min<qsizetype>(shown.size(), 3); ++i)
        std::printf(" | %s", qPrintable(shown[i].left(160).replace('\n', ' ').replace('\r', ' ')));
    std::printf("\n");
    std::fflush(stdout);
    std::_Exit(0); // tearing the windows down is not part of the measure
}
