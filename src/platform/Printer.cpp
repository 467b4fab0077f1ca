#include "platform/Printer.h"

#include "platform/Platform.h"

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
    const QString file = platform().askSaveFile(QStringLiteral("PDF (*.pdf)"), QStringLiteral("print.pdf"), owner);
    if (file.isEmpty()) return false;
    printer.setOutputFileName(file.endsWith(".pdf", Qt::CaseInsensitive) ? file : file + ".pdf");
    return true;
}

void PrinterJobDone(QPrinter& printer) {
    if (builtInPdf && &printer == &ProgramPrinter()) printer.setOutputFileName(QString());
}
