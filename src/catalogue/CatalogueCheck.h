#pragma once
// Whether a catalogue can be opened at all, decided before any window is
// built: the main window needs its two description files and the parts data.
// A catalogue that lacks one of them (an archive that is not one, damaged or
// cut short, with nothing on disk to stand in, or an archive without the
// files) gets one message that names the file and the fault, instead of a
// message for every file that each window then fails to read.

#include "archive/gPack.h"

#include <QString>
#include <QStringList>

// The files without which the main window cannot show a catalogue.
QStringList RequiredCatalogueFiles();

// Why the catalogue in archive (opened from archiveFile with status) cannot
// be opened, in the user's words; empty when it can. archiveFile is the
// archive's full name as the user would look for it.
QString CatalogueOpenProblem(const TArchive& archive, TOpenStatus status, const QString& archiveFile);
