// The small text formats: tree files, caption files of the lists, and the
// saved favourites value.

#include "FuzzSupport.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/NavigationLists.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QByteArray bytes = fuzz::Bytes(data, size);
    const QString text = QString::fromUtf8(bytes);
    // The controls are made once and reused by every input; they are never deleted.
    static TSkTree* tree = new TSkTree(nullptr);
    static TSkListView* list = new TSkListView(nullptr);
    fuzz::Guarded([&] { tree->LoadFromLines(text.split('\n')); });
    {
        QFile file(fuzz::Folder() + "caption.txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(bytes);
    }
    fuzz::Guarded([&] { list->LoadCaptionFile("caption.txt"); });
    static pugi::xml_document catalogue;
    // The catalogue is parsed once; its groups g1, g2 and a.b are the names the favourites text is
    // checked against.
    static const bool loaded = LoadXmlDocument(catalogue, "<root><g1/><g2/><a.b/></root>");
    (void)loaded;
    TFavouritesList favourites;
    // The input is loaded as a saved favourites value against that catalogue and written out
    // again.
    favourites.LoadText(text, catalogue.child("root"));
    favourites.SaveText();
    return 0;
}
