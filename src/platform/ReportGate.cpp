/*
 * Wraps the platform services for as long as a report gate is open. The first TReportGate installs
 * a GatedServices through setPlatform and keeps the previous services as its inner object. Inner
 * gates only raise depth. Message boxes, error boxes and general errors pass through pass(), which
 * lets the first few through and counts the rest by ReportKind. When the outermost gate closes,
 * the old services are put back and the summary is shown through them.
 */
#include "platform/ReportGate.h"

#include "platform/Platform.h"

#include <QMap>
#include <QStringList>

namespace {

// Stands in for the services while a gate is open and forwards to them.
class GatedServices : public PlatformServices {
public:
    GatedServices(std::unique_ptr<PlatformServices> inner, const QString& source)
        : inner(std::move(inner)), source(source) {}

    std::unique_ptr<PlatformServices> inner;
    QString source;
    // Counts the gates open on this wrapper, the first one included; only the destructor that
    // brings it to zero closes the gate.
    int depth = 1;
    int passed = 0;
    QMap<QString, int> held; // kind -> reports not shown

    // The first Shown reports (five) are shown; from the sixth on, each one is dropped and counted
    // under its ReportKind.
    bool pass(const QString& text) {
        if (passed < TReportGate::Shown) {
            ++passed;
            return true;
        }
        ++held[ReportKind(text)];
        return false;
    }
    // The closing message, empty when nothing was held back.
    QString summary() const {
        // With "MakeObject" held 3 times and "Open" twice, total is 5 and the list reads
        // "MakeObject: 3; Open: 2", in QMap key order.
        int total = 0;
        QStringList kinds;
        for (auto it = held.constBegin(); it != held.constEnd(); ++it) {
            total += it.value();
            kinds << it.key() + ": " + QString::number(it.value());
        }
        if (total == 0) return {};
        return source + "\r\nЕщё сообщений об ошибках, не показанных по одному: " + QString::number(total) +
               " (" + kinds.join("; ") + ")";
    }

    void messageBox(const QString& text, Icon icon, QWidget* owner) override {
        if (pass(text)) inner->messageBox(text, icon, owner);
    }
    void errorBox(const QString& text, QWidget* owner) override {
        if (pass(text)) inner->errorBox(text, owner);
    }
    void generalError(const QString& text) override {
        if (pass(text)) inner->generalError(text);
    }
    // Dialogs and the other services are not reports, so they always go straight to the wrapped
    // services.
    QString askOpenFile(const QString& filter, QWidget* owner) override {
        return inner->askOpenFile(filter, owner);
    }
    QString askSaveFile(const QString& filter, const QString& suggested, QWidget* owner) override {
        return inner->askSaveFile(filter, suggested, owner);
    }
    QString defaultPrinter() override { return inner->defaultPrinter(); }
    bool shellOpen(const QString& file, const QString& parameters, const QString& verb,
                   const QString& workingFolder) override {
        return inner->shellOpen(file, parameters, verb, workingFolder);
    }
    void showHelp(const QString& helpFile, const QString& keyword) override {
        inner->showHelp(helpFile, keyword);
    }
    void setWallpaper(const QString& pictureFile, bool tile) override {
        inner->setWallpaper(pictureFile, tile);
    }
    void restartProgram() override { inner->restartProgram(); }
    void exitProgram(int code) override { inner->exitProgram(code); }
};

GatedServices* openGate = nullptr;

} // namespace

// For "file\r\nMakeObject. Объект ..." the last line is "MakeObject. Объект ...", ". " is found at
// 10, and the part after the last dot of "MakeObject" is the whole of it. With no ". " past the
// start, the kind is the text up to the first colon, or the whole line when there is none.
QString ReportKind(const QString& text) {
    QString line = text.section(QLatin1String("\r\n"), -1).trimmed();
    const qsizetype stop = line.indexOf(QLatin1String(". "));
    QString kind;
    if (stop > 0)
        kind = line.left(stop).section('.', -1);
    else
        kind = line.section(':', 0, 0);
    kind = kind.trimmed();
    if (kind.size() > 40) kind = kind.left(40) + QStringLiteral("…");
    return kind;
}

TReportGate::TReportGate(const QString& source) {
    if (openGate) {
        ++openGate->depth;
        return;
    }
    // The wrapper starts with no inner services; setPlatform hands back the services it replaces,
    // and those become inner.
    auto gated = std::make_unique<GatedServices>(nullptr, source);
    GatedServices* gate = gated.get();
    gate->inner = setPlatform(std::move(gated));
    openGate = gate;
}

TReportGate::~TReportGate() {
    if (!openGate || --openGate->depth > 0) return;
    GatedServices* gate = openGate;
    // openGate is cleared and the old services are restored before the closing message, so
    // platform() reaches them directly and the message is not counted by the gate.
    openGate = nullptr;
    const QString closing = gate->summary();
    // Puts the services back; the returned owner is the gate itself.
    std::unique_ptr<PlatformServices> self = setPlatform(std::move(gate->inner));
    if (!closing.isEmpty()) platform().messageBox(closing, PlatformServices::Icon::Warning);
}
