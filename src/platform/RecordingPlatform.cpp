/*
 * Implements the test double. Each service call appends an event of a fixed kind, with its
 * arguments joined into one text, and returns the preset answer from the public fields. texts and
 * shown filter the event list afterwards. The guard installs a fresh double for its lifetime and
 * then restores the previous services.
 */
#include "platform/RecordingPlatform.h"

#include <QPrinter>

QStringList RecordingPlatform::texts(const QString& kind) const {
    QStringList out;
    for (const Event& e : events)
        if (e.kind == kind) out << e.text;
    return out;
}

// Keeps only the three kinds that show a text to the user; dialogs that ask for input are left
// out.
QStringList RecordingPlatform::shown() const {
    QStringList out;
    for (const Event& e : events)
        if (e.kind == "message" || e.kind == "error" || e.kind == "general") out << e.text;
    return out;
}

void RecordingPlatform::messageBox(const QString& text, Icon, QWidget*) {
    events.push_back({"message", text});
}
void RecordingPlatform::errorBox(const QString& text, QWidget*) {
    events.push_back({"error", text});
}
void RecordingPlatform::generalError(const QString& text) {
    events.push_back({"general", text});
}

QString RecordingPlatform::askOpenFile(const QString& filter, QWidget*) {
    events.push_back({"open", filter});
    return openAnswer;
}

QString RecordingPlatform::askSaveFile(const QString& filter, const QString& suggested, QWidget*) {
    events.push_back({"save", filter + "|" + suggested});
    return saveAnswer;
}

QString RecordingPlatform::defaultPrinter() {
    return printerName;
}

bool RecordingPlatform::shellOpen(const QString& file, const QString& parameters, const QString& verb,
                                  const QString& workingFolder) {
    // Joins the fields with "|" in the order verb, file, parameters, folder, for example
    // "open|a.txt||/tmp".
    events.push_back({"shell", verb + "|" + file + "|" + parameters + "|" + workingFolder});
    return shellResult;
}

void RecordingPlatform::showHelp(const QString& helpFile, const QString& keyword) {
    events.push_back({"help", helpFile + "#" + keyword});
}

void RecordingPlatform::setWallpaper(const QString& pictureFile, bool tile) {
    events.push_back({"wallpaper", pictureFile + (tile ? "|tile" : "")});
}

void RecordingPlatform::restartProgram() {
    events.push_back({"restart", {}});
}
void RecordingPlatform::exitProgram(int code) {
    events.push_back({"exit", QString::number(code)});
}

bool RecordingPlatform::askPrint(QPrinter& printer, PrintRange& range, QWidget*) {
    // Records the proposed range before any answer, for example "1-1 of 1-9999" for a default
    // PrintRange.
    events.push_back({"print", QString("%1-%2 of %3-%4")
                                   .arg(range.fromPage)
                                   .arg(range.toPage)
                                   .arg(range.minPage)
                                   .arg(range.maxPage)});
    if (!printAnswer) return false;
    // Only a non-empty printFile switches the printer to PDF output under that name; otherwise the
    // printer is left as it was.
    if (!printFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
    }
    // As with the Qt dialog, fromPage and toPage change only when a range was chosen.
    range.pageRange = printChoice.pageRange;
    if (printChoice.pageRange) {
        range.fromPage = printChoice.fromPage;
        range.toPage = printChoice.toPage;
    }
    return true;
}

int RecordingPlatform::askPageNumber(const QString& caption, int value, int maximum, QWidget*) {
    events.push_back({"page", QString("%1|%2|%3").arg(caption).arg(value).arg(maximum)});
    return pageAnswer;
}

bool RecordingPlatform::askYesNo(const QString& text, QWidget*) {
    events.push_back({"question", text});
    // Each preset answer is used once; with none left the answer is No, as a service without
    // dialogs would give.
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

PlatformServices::SavedAction RecordingPlatform::askAfterSave(const QString& text, QWidget*) {
    events.push_back({"saved", text});
    return savedAnswer;
}

// The raw pointer is taken before ownership moves into setPlatform; it stays valid while the
// double is installed, which lasts until the guard's destructor.
RecordingPlatformGuard::RecordingPlatformGuard() {
    auto owned = std::make_unique<RecordingPlatform>();
    rec = owned.get();
    previous = setPlatform(std::move(owned));
}

// Putting the previous services back destroys the double, since setPlatform returns it and the
// result is dropped.
RecordingPlatformGuard::~RecordingPlatformGuard() {
    setPlatform(std::move(previous));
}
