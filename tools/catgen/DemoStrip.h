#pragma once
// The demo's picture strip: a small picture of every group of the first
// section, the strip file naming each group's exploded view, and the
// strip's arrow pictures.

#include "DemoInfoPages.h"

namespace catgen {

// Writes data/img/strip_<key>.jpg per group of the first section,
// data/img/strip_*.png (arrows) and data/controls/strip.txt. The groups'
// exploded views must already be in data/img.
bool WriteDemoStrip(const QString& dataFolder, const std::vector<TInfoGroup>& groups);

} // namespace catgen
