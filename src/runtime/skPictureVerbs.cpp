// The verbs that drive picture controls.

#include "runtime/skVerbs.h"

#include "SkinControl/skForm.h"
#include "SkinControl/skImage.h"
#include "platform/Paths.h"
#include "runtime/skGlobal.h"
#include "runtime/skUseStract.h"

void RegisterPictureVerbs(QHash<QString, Verb>& verbs) {
    verbs.insert(QHash<QString, Verb>{
        {"img_load",
         [](VerbContext& c) {
             if (auto* i = c.rt.GetImage(c.a1)) i->SetFile(c.a2);
         }},
        {"img_save_as",
         [](VerbContext& c) {
             if (auto* i = c.rt.GetImage(c.a1)) i->SaveAsJpeg();
         }},
        {"img_wallpaper",
         [](VerbContext& c) {
             if (auto* i = c.rt.GetImage(c.a1)) i->MakeWallpaper();
         }},
        {"img_print",
         [](VerbContext& c) {
             if (auto* i = c.rt.GetImage(c.a1)) i->PrintPicture(PreviewHtml);
         }},
        // Beyond the base verbs: the picture viewer on a file (a picture
        // strip's action hands it the selected cell's name).
        {"ext_view_picture",
         [](VerbContext& c) {
             if (!c.a1.isEmpty()) ShowPicture(AppFolder(), c.a1);
         }},
    });
}
