// The catalogue XML front end on any bytes: encoding detection and
// transcoding, the parse, then the model's walk over whatever was read:
// groups, captions, details, hot areas and a hit test, index sections;
// once transcoded and once with windows-1251 bytes kept as read, which must
// read the same texts.

#include "FuzzSupport.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueXml.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The texts read, in order; parsed tells whether the document was whole.
QStringList walk(const QByteArray& bytes, TCp1251Texts cp1251, bool& parsed) {
    QStringList texts;
    pugi::xml_document doc;
    QString note;
    parsed = LoadXmlDocument(doc, bytes, &note, cp1251).status == pugi::status_ok;
    const pugi::xml_node root = doc.document_element();
    int seen = 0;
    for (pugi::xml_node group = root.first_child(); group && seen < 200;
         group = group.next_sibling(), ++seen) {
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
    bool wholeTranscoded = false, wholeAsRead = false;
    const QStringList transcoded = walk(bytes, TCp1251Texts::Transcoded, wholeTranscoded);
    const QStringList asRead = walk(bytes, TCp1251Texts::AsRead, wholeAsRead);
    // A broken document is refused by the program; what the parser leaves
    // of its last text (a cut-off character) need not agree.
    if (!wholeTranscoded || !wholeAsRead || transcoded == asRead) return 0;
    // Tell which text differs before stopping the run.
    for (qsizetype i = 0; i < std::max(transcoded.size(), asRead.size()); ++i) {
        const QString a = transcoded.value(i), b = asRead.value(i);
        if (a != b) {
            std::fprintf(stderr, "text %lld differs:\n  transcoded: %s\n  as read:    %s\n",
                         static_cast<long long>(i), a.toUtf8().constData(), b.toUtf8().constData());
            break;
        }
    }
    std::abort();
    return 0;
}
