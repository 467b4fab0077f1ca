// Area and link values: parsed into hot rectangles and hit-tested.

#include "FuzzSupport.h"
#include "catalogue/CatalogueModel.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes choose a point; the rest is the area text.
    if (size < 4) return 0;
    const int x = static_cast<int8_t>(data[0]) * 40 + data[1];
    const int y = static_cast<int8_t>(data[2]) * 40 + data[3];
    const std::string area(reinterpret_cast<const char*>(data + 4), size - 4);
    std::vector<THotRect> parts, links;
    fuzz::Guarded([&] { ParseAreaRects(area.c_str(), 0, parts); });
    fuzz::Guarded([&] { links.push_back(ParseLinkRect(area.c_str(), 1)); });
    HitTestRects(parts, links, x, y);
    return 0;
}
