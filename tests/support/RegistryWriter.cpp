// A child process for the crash test: writes settings into the store file
// given on the command line in an endless loop, and prints a line once the
// first write is done. Each round writes a counter and a long value made
// from it, so a torn file shows as a value that does not match its form.

#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
QString payload(int round) {
    return QString::number(round) + ':' + QString(2000, QChar('a' + round % 26)) + ";end";
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    const TRegistryStore store(QString::fromLocal8Bit(argv[1]));
    for (int round = 0;; ++round) {
        store.WriteString("Software\\Crash", "payload", payload(round));
        store.WriteString("Software\\Crash\\Counter", "round", QString::number(round));
        if (round == 0) {
            std::puts("ready");
            std::fflush(stdout);
        }
    }
}
