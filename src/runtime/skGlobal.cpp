/*
 * Shows modal helper windows (a described message window or a plain message box, an enlarged
 * picture, a print preview) and prints HTML views. Each window is created over the main window,
 * shown modally and deleted as soon as it closes. Printing lays the document out into pages once,
 * asks for the page range, prints the chosen pages and reports the outcome to PrinterJobDone.
 */
#include "runtime/skGlobal.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skPageRecorder.h"
#include "SkinControl/uFORM.h"
#include "archive/gPack.h"
#include "platform/Platform.h"
#include "platform/Printer.h"
#include "runtime/PreviewForm.h"
#include "runtime/skUseStract.h"
#include "runtime/uViewPic.h"
#include "utils/uUtils.h"

#include <QApplication>
#include <QPrinter>

namespace {
const QString MessageDescription = QStringLiteral("struct_message.txt");

// Prefers the top-level widget named frmMain and falls back to the active window, which may be
// null.
QWidget* mainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmMain") return w;
    return QApplication::activeWindow();
}
} // namespace

void ShowMessageWindow(const QString& message, const QFont* font) {
    // Without the description in the archive, the message goes to the platform message box and the
    // font is ignored.
    if (!FileExistsInArchive(MessageDescription)) {
        Q_UNUSED(font);
        platform().messageBox(message);
        return;
    }
    auto* form = new TfrmFORM(mainWindow());
    {
        // The inner block ends the runtime built over the form before the form itself is deleted.
        TSkStract runtime(form, MessageDescription);
        runtime.Build();
        runtime.ActivatePage();
        if (TSkLabel* label = runtime.GetLabel("label_messge")) label->SetCaption(message);
        form->ShowModal();
    }
    delete form;
}

void ShowPicture(const QString& baseFolder, const QString& pictureName) {
    auto* form = new TfrmViewPic(mainWindow());
    form->ShowFile(baseFolder, pictureName);
    form->ShowModal();
    delete form;
}

void HtmlPageBegin(QStringList& lines, const QString& bodyAttributes) {
    lines.insert(0, "<body " + bodyAttributes + ">");
    lines.insert(0, "<head></head>");
    lines.insert(0, "<html>");
}

void HtmlPageEnd(QStringList& lines) {
    lines << "</body>"
          << "</html>";
}

void PreviewHtml(QWidget* owner, TSkHtml* view) {
    if (NoPrinter("Принтер не найден.")) return;
    if (view) PreviewDocument(owner, view->document());
}

void PreviewDocument(QWidget* owner, QTextDocument* document) {
    if (!document) return;
    bool cancelled = false;
    // The constructor sets cancelled, and the form is deleted whether or not it was shown.
    auto* form = new TfrmPreviewForm(owner, document, cancelled);
    if (!cancelled) form->ShowModal();
    delete form;
}

void PrintHtml(TSkHtml* view) {
    if (!view) return;
    QPrinter& printer = ProgramPrinter();
    int printed = -1; // not started
    try {
        TPageRecorder recorder(printer);
        recorder.SetSource(view->document());
        BusyCursor(true);
        recorder.Layout();
        BusyCursor(false);
        PlatformServices::PrintRange range;
        range.maxPage = range.toPage = std::max(1, recorder.PageCount());
        if (!platform().askPrint(printer, range, view->window())) return;
        // Example: with three pages and no page range, to is 9999, and the loop below stops at
        // min(9999, 3), so pages 1 to 3 are printed.
        const int from = range.fromPage, to = range.pageRange ? range.toPage : 9999;
        QList<int> pages;
        for (int n = from; n <= std::min(to, recorder.PageCount()); ++n)
            pages << n;
        // printed stays -1 when the printer is not ready or an exception is thrown; otherwise it
        // is 1 or 0, from the result of Print.
        if (PrinterReady(printer, view->window())) printed = recorder.Print(printer, pages) ? 1 : 0;
    } catch (...) {
    }
    PrinterJobDone(printer, printed, view->window());
    BusyCursor(false);
}
