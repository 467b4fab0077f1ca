#pragma once
// Checks the catalogue data as the catalogue windows read it: the group file
// (data\result.xml) and the index (data\tree_ind.xml): groups without
// details, malformed areas, areas outside their picture, parts that share a
// callout rectangle with another position number, links and index keys
// naming no group, duplicate group keys, missing pictures and pages, and an
// encoding declaration the bytes do not follow.

#include "LintFinding.h"

#include <vector>

class TArchive;

void LintCatalogueData(const TArchive& files, TFindings& out);

// The encoding check alone: the bytes of one XML file.
void LintXmlEncoding(const QString& file, const QByteArray& bytes, TFindings& out);

struct THotRect;
// Reads the common form of an area value fast; false leaves the value to the
// catalogue's own parser (ParseAreaRects), whose result it equals otherwise.
bool FastAreaRects(const char* area, std::vector<THotRect>& out);
