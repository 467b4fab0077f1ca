// docgen DOCS_FOLDER: writes the generated reference tables of the author
// documentation into DOCS_FOLDER (docs/ of the sources).

#include "DocTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: docgen DOCS_FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const TDocFile& f : ReferenceFiles()) {
        const QString path = folder + '/' + f.name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(f.text.toUtf8()) < 0 || !file.commit()) {
            std::fprintf(stderr, "docgen: cannot write %s\n", path.toLocal8Bit().constData());
            return 2;
        }
    }
    return 0;
}
