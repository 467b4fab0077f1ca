/*
 * Builds the program's single printer on first use: the system's default printer, or an A4 PDF
 * writer when there is none, flagged in builtInPdf, both with portrait pages and 12 mm margins. A
 * job calls PrinterReady first, which asks for a file name when a PDF printer has none. After the
 * job it calls PrinterJobDone, which acts only for the built-in PDF printer: it reports the saved
 * file or why it could not be written, then clears the name.
 */
#include "platform/Printer.h"

#include "platform/Platform.h"
#include "platform/SaveFiles.h"

#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

namespace {
bool builtInPdf = false;
}

QPrinter& ProgramPrinter() {
    static std::unique_ptr<QPrinter> printer;
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setPageSize(QPageSize(QPageSize::A4));
            builtInPdf = true;
        } else {
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    }
    return *printer;
}

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat;
}

bool PrinterReady(QPrinter& printer, QWidget* owner) {
    if (!PrintsToFile(printer) || !printer.outputFileName().isEmpty()) return true;
    const QString file =
        AskSaveFile(QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("печать.pdf"), owner);
    if (file.isEmpty()) return false;
    // A name like "report" becomes "report.pdf", while "A.PDF" keeps its own ending because the
    // check ignores case.
    printer.setOutputFileName(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
    return true;
}

void PrinterJobDone(QPrinter& printer, int printed, QWidget* owner) {
    // A system printer, or any printer other than the program's own, keeps its file name
    // untouched.
    if (!builtInPdf || &printer != &ProgramPrinter()) return;
    const QString file = printer.outputFileName();
    // The name is cleared before any report, so the next job asks again even when nothing was
    // written.
    printer.setOutputFileName(QString());
    if (file.isEmpty()) return;
    if (printed == 1) ReportSaved(file, owner);
    // A file that never opened was not written at all; a cancelled job has one.
    else if (printed == 0 && !QFileInfo::exists(file))
        platform().messageBox(SaveFailedText(file, WriteFailureReason(file)), PlatformServices::Icon::Error,
                              owner);
}
