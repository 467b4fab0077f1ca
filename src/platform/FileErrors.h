#pragma once
// File errors in the user's words (Russian, whatever the system's language):
// the system's own texts ("Permission denied") are English here.

#include <QString>

class QFileDevice;

// The system error code (errno) as a reason; empty for 0 or a code without
// a wording of its own.
QString SystemErrorText(int code);

// Why the file path could not be written: the error code when it names the
// reason, else what the file and its folder show (a missing folder, a
// folder in the file's place, no write permission, a read-only or full
// disk), else a general write error.
QString FileWriteError(const QString& path, int code = 0);

// The same for a file that failed: its system error code when it kept one.
QString FileWriteError(const QFileDevice& file, int code = 0);
