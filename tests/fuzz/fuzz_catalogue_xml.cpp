// The catalogue XML front end on any bytes: encoding detection and
// transcoding, the parse, then the model's walk over whatever was read:
// groups, captions, details, hot areas and a hit test, index sections;
// once transcoded and once with windows-1251 bytes kept as read, which must
// read the same texts.

#include "FuzzSupport.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"

#include <QStringList>
#include <cstdlib>

namespace {

// The texts read, in order.
QStringList walk(const QByteArray& bytes, TCp1251Texts cp1251) {
    QStringList texts;
    pugi::xml_document doc;
    QString note;
    LoadXmlDocument(doc, bytes, &note, cp1251);
    const pugi::xml_node root = doc.document_element();
    int seen = 0;
    for (pugi::xml_node group = root.first_child(); group && seen < 200; group = group.next_sibling(), ++seen) {
        FindGroup(root, XmlName(group));
        texts << GroupCaption(group) << XmlName(group);
        const pugi::xml_node details = group.child("details");
        for (pugi::xml_node detail = details.first_child(); detail; detail = detail.next_sibling())
            texts << DetailText(detail);
        std::vector<THotRect> parts, links;
        int read = 0;
        fuzz::Guarded([&] { BuildHotRects(details, group.child("link"), parts, links, &read); });
        fuzz::Guarded([&] { RectsOfPart(parts, read, details, 0); });
        HitTestRects(parts, links, 10, 10);
        ElementAt(details, 1);
        FindIndexSection(root, XmlName(group) + "\\" + XmlName(group.first_child()));
    }
    return texts;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::Bytes(data, size);
    if (walk(bytes, TCp1251Texts::Transcoded) != walk(bytes, TCp1251Texts::AsRead)) std::abort();
    return 0;
}
