#pragma once
// Checks one description file for what the runtime would only find while
// building or running the window: unknown types and keys, values that do not
// parse, objects that are never built, links to objects built later, verbs
// that no window knows, hot keys that do not parse and files that exist
// nowhere.

#include "LintFinding.h"

#include <QStringList>

class TArchive;

// name: the file's name in the catalogue; text: its decoded text; files: the
// catalogue's files (name lookups). Description files that form_show names
// are added to opened (lower case) for the caller to check next.
void LintDescription(const QString& name, const QString& text, const TArchive& files, TFindings& out,
                     QStringList* opened = nullptr);
