#pragma once
// Files the user saves (exports, copies of pictures): the save dialog opens
// in the folder last saved to, else in the user's documents folder (never in
// the program's folder, which is read-only once installed); a finished save
// says where the file went and offers to open it; a failed one says why, in
// the user's words.

#include <QByteArray>
#include <QString>

class QFileDevice;
class QWidget;

// The folder a save dialog starts in (native, no trailing "/"): the one
// last saved to while it is still a writable folder, else the documents
// folder (made when missing), else the home folder.
QString SaveFolder();
// Keeps the folder of a saved file for the next save dialog (settings store).
void RememberSaveFolder(const QString& file);
// The save dialog through the platform seam, starting at SaveFolder() with
// the suggested file name; empty when cancelled. The folder chosen is kept.
QString AskSaveFile(const QString& filter, const QString& suggestedName, QWidget* owner = nullptr);

// Why the file cannot be written: the folder is missing or read-only, the
// file is protected, the disk is full. device, when given, is the file that
// failed.
QString WriteFailureReason(const QString& file, const QFileDevice* device = nullptr);
// The message of a failed save.
QString SaveFailedText(const QString& file, const QString& reason);
// Writes bytes to file, then reports where it went (ReportSaved), or why
// it failed (SaveFailedText in a message box); true when written.
bool SaveBytes(const QString& file, const QByteArray& bytes, QWidget* owner = nullptr);
// After a save: the message naming the file, offering to open it or to show
// its folder, and what the user chose done through the seam.
void ReportSaved(const QString& file, QWidget* owner = nullptr);
