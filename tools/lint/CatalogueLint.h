#pragma once
// The catalogue linter: every description file of a catalogue (the
// struct_*.txt files and those that form_show opens) and its data files,
// read as the program would read them, from the archive and the disk.

#include "LintFinding.h"

// path: a catalogue folder (with or without interface.dat) or an archive.
// Returns false, with error set, when there is no catalogue to check.
bool LintCatalogue(const QString& path, TFindings& out, QString* error);

// datpack's "lint" command: prints each finding as FILE:LINE: message;
// returns 0 when clean, 1 with findings, 2 when it could not run.
int LintCommand(const QStringList& args);
