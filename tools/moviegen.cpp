// Writes a movie file for the movie player: its stage size, frame rate and
// frame count, plain or compressed.
//
//   moviegen OUT.swf [--size WxH] [--rate FPS] [--frames N] [--compressed]

#include "SkinControl/uMovieFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

// Builds a movie from command-line options and writes MakeMovie's bytes to the first argument that
// does not start with "--". The defaults are 320x180, 12 frames per second, 48 frames and
// uncompressed. Each valued option consumes the next argument, and a missing value parses as empty
// and fails. Limits are checked after every argument: positive size, a rate above 0 and at most
// 255, and 0 to 65535 frames. The first bad argument, a second output name, or no output at all
// returns 2, while a failed open or write returns 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString out;
    int width = 320, height = 180, frames = 48;
    double rate = 12;
    bool compressed = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString next = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == "--size") {
            const QStringList wh = next.split('x');
            ok = wh.size() == 2;
            if (ok) width = wh[0].toInt(&ok);
            if (ok) height = wh[1].toInt(&ok);
            ++i;
        } else if (a == "--rate") {
            rate = next.toDouble(&ok);
            ++i;
        } else if (a == "--frames") {
            frames = next.toInt(&ok);
            ++i;
        } else if (a == "--compressed") {
            compressed = true;
        } else if (out.isEmpty() && !a.startsWith("--")) {
            out = a;
        } else {
            ok = false;
        }
        if (!ok || width <= 0 || height <= 0 || rate <= 0 || rate > 255 || frames < 0 || frames > 65535) {
            std::fprintf(stderr, "moviegen: bad argument %s\n", qPrintable(a));
            return 2;
        }
    }
    if (out.isEmpty()) {
        std::fprintf(stderr,
                     "usage: moviegen OUT.swf [--size WxH] [--rate FPS] [--frames N] [--compressed]\n");
        return 2;
    }
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly) || f.write(MakeMovie(width, height, rate, frames, compressed)) < 0) {
        std::fprintf(stderr, "moviegen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
