// catgen: writes catalogues in the system's own formats.
//   catgen large OUTDIR [--groups N] [--parts N] [--seed S] [--cp1251]
//   catgen demo DEMO_DIR

#include "CatalogueGenerator.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: catgen large OUTDIR [--groups N] [--parts N] [--seed S] [--cp1251]\n"
                         "       catgen demo DEMO_DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Pictures are drawn with fonts, which need a GUI application (offscreen is enough).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) return Usage();

    if (args[0] == "demo" && args.size() == 2) {
        if (!WriteDemoCatalogue(args[1])) {
            std::fprintf(stderr, "catgen: cannot write the demo catalogue into %s\n", qPrintable(args[1]));
            return 1;
        }
        return 0;
    }
    if (args[0] != "large") return Usage();

    TCatalogueParams params;
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--cp1251") {
            params.Cp1251 = true;
            continue;
        }
        if (i + 1 >= args.size()) return Usage();
        bool ok = false;
        const qlonglong v = args[++i].toLongLong(&ok);
        if (!ok || v < 0 || v > 100000000) return Usage();
        if (a == "--groups")
            params.Groups = int(v);
        else if (a == "--parts")
            params.PartsPerGroup = int(v);
        else if (a == "--seed")
            params.Seed = uint32_t(v);
        else
            return Usage();
    }
    if (!WriteLargeCatalogue(args[1], params)) {
        std::fprintf(stderr, "catgen: cannot write into %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
