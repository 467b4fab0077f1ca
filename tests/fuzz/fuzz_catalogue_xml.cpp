// The catalogue XML front end on any bytes: encoding detection and
// transcoding, the parse, then the model's walk over whatever was read:
// groups, captions, details, hot areas and a hit test, index sections.

#include "FuzzSupport.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document doc;
    QString note;
    LoadXmlDocument(doc, fuzz::Bytes(data, size), &note);
    const pugi::xml_node root = doc.document_element();
    int seen = 0;
    for (pugi::xml_node group = root.first_child(); group && seen < 200; group = group.next_sibling(), ++seen) {
        FindGroup(root, XmlText(group.name()));
        GroupCaption(group);
        const pugi::xml_node details = group.child("details");
        for (pugi::xml_node detail = details.first_child(); detail; detail = detail.next_sibling()) DetailText(detail);
        std::vector<THotRect> parts, links;
        int read = 0;
        fuzz::Guarded([&] { BuildHotRects(details, group.child("link"), parts, links, &read); });
        fuzz::Guarded([&] { RectsOfPart(parts, read, details, 0); });
        HitTestRects(parts, links, 10, 10);
        ElementAt(details, 1);
        FindIndexSection(root, XmlText(group.name()) + "\\" + XmlText(group.first_child().name()));
    }
    return 0;
}
