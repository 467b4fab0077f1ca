#pragma once
// The program's one printer: the system's default printer where there is
// one, else a built-in PDF printer that writes a file the user names.

#include <QString>

class QPrinter;
class QWidget;

QPrinter& ProgramPrinter();
// True when the printer writes a PDF file instead of going to a device.
bool PrintsToFile(const QPrinter& printer);
// Makes the printer ready for a job: a PDF printer without a file name asks
// for one; false when the user cancels.
bool PrinterReady(QPrinter& printer, QWidget* owner = nullptr);
// After a job (printed: 1 done, 0 failed or cancelled, -1 not started): the
// built-in PDF printer says where the file went, or why it could not be
// written, and forgets the file, so the next job asks again instead of
// overwriting it.
void PrinterJobDone(QPrinter& printer, int printed = -1, QWidget* owner = nullptr);
