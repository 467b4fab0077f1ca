// The picture strip file (and the checkable tree file, a close cousin): read
// from disk as the program reads it, prepared, rendered, and stepped through
// by links, buttons and names.

#include "FuzzSupport.h"
#include "SkinControl/skListImg.h"
#include "SkinControl/skTreeViewEx.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    const QByteArray bytes = fuzz::Bytes(data, size);
    {
        QFile file(fuzz::Folder() + "strip.txt");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(bytes);
    }
    static TListImg* strip = [] {
        auto* s = new TListImg(nullptr);
        s->resize(300, 70);
        s->PrevPicture = "p.gif";
        s->PrevPictureOff = "p0.gif";
        s->NextPicture = "n.gif";
        s->ActionCallback = [](const QString&) {};
        return s;
    }();
    static TSkTreeEx* tree = new TSkTreeEx(nullptr);
    fuzz::Guarded([&] {
        strip->LoadFromFile("strip.txt");
        strip->StripAction("next");
        strip->StripAction("prev");
        const QStringList items = strip->StripItems();
        if (!items.isEmpty()) strip->StripAction(items.last().section('=', 0, 0));
        strip->SelectIndex(strip->Count() / 2);
        (void)strip->RenderLines();
    });
    fuzz::Guarded([&] {
        tree->LoadFromFile("strip.txt");
        tree->CheckAll();
        if (tree->topLevelItemCount() > 0) tree->setCurrentItem(tree->topLevelItem(0));
        tree->SelectNextItem();
        tree->ToggleSelectedCheck();
    });
    return 0;
}
