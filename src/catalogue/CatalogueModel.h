#pragma once
// The catalogue as the windows read it: groups by key, captions and part
// names, hot rectangles parsed from area values and hit-tested, and index
// sections. Plain functions over the loaded pugixml documents.

#include "catalogue/CatalogueXml.h"

#include <QString>
#include <functional>
#include <pugixml.hpp>
#include <vector>

// One hot rectangle of the picture: a part's (Index = detail index) or a
// link's (Index = the link child's position).
struct THotRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Index = 0;
    bool operator==(const THotRect&) const = default;
};

// What a point on the picture hits: Index -1 when nothing.
struct THit {
    int Index = -1;
    bool IsPart = false;
    bool operator==(const THit&) const = default;
};

// The first child of the catalogue root named key; empty when none or when
// the key is empty.
pugi::xml_node FindGroup(pugi::xml_node resultRoot, const QString& key);
// The group's caption: name, " (", ind, ")".
QString GroupCaption(pugi::xml_node group);
// The index-th element child of parent (details and link children are
// numbered so); empty when there is none.
pugi::xml_node ElementAt(pugi::xml_node parent, int index);
// A detail's name: the texts of its child nodes joined by single spaces.
QString DetailText(pugi::xml_node detail);

// The rectangles of an area value ("l;t;r;b*l;t;r;b"), each with index.
// Empty pieces are skipped; text after a fourth ";" is ignored. Too few
// numbers or a number that is not a decimal integer raise EConvertError.
void ParseAreaRects(const char* area, int index, std::vector<THotRect>& out);
// Exactly one rectangle "l;t;r;b" (a link child's area); EConvertError as above.
THotRect ParseLinkRect(const char* area, int index);
// Part rectangles of every child of details, link rectangles of every child
// of link with a non-empty area. Either element may be empty. partsRead,
// when given, counts the details whose areas were read in full, also when a
// malformed area stops the build.
void BuildHotRects(pugi::xml_node details, pugi::xml_node link, std::vector<THotRect>& parts,
                   std::vector<THotRect>& links, int* partsRead = nullptr);
// The rectangles of detail index: those the page build read when it read
// the detail's area in full (index below partsRead), else its own area read
// now, so a malformed area, also one whose first rectangles were good, throws
// the conversion error again.
std::vector<THotRect> RectsOfPart(const std::vector<THotRect>& built, int partsRead, pugi::xml_node details,
                                  int index);
// Last-to-first scan with strict bounds; parts before links.
THit HitTestRects(const std::vector<THotRect>& parts, const std::vector<THotRect>& links, int x, int y);
// The same, passing over the part rectangles whose index skipPart names.
THit HitTestRects(const std::vector<THotRect>& parts, const std::vector<THotRect>& links, int x, int y,
                  const std::function<bool(int)>& skipPart);

// Whose area each detail shows, by detail index: its own when its area is
// not empty; else that of the first detail with the same position number
// (npos, spaces aside, not empty) whose area is not empty, for a part's
// variants stand in rows of one position and only the first carries the
// callout; else -1 (no area).
std::vector<int> AreaOwners(pugi::xml_node details);

// The section a "\"-separated path names: every component is looked up
// directly under the index root, the last one found counts; empty when the
// last component names nothing.
pugi::xml_node FindIndexSection(pugi::xml_node indexRoot, const QString& path);
// The top-level section holding the group key: the last index node whose
// ind equals key, climbed up to the child of the index root; empty if none.
pugi::xml_node SectionOfGroup(const std::vector<pugi::xml_node>& indexNodes, pugi::xml_node indexRoot,
                              const QString& key);
