// The verbs that drive checkable trees.

#include "runtime/skVerbs.h"

#include "SkinControl/skTreeViewEx.h"
#include "runtime/skUseStract.h"

// Adds the checkable-tree verbs to the shared table; a verb registered earlier under the same name
// is replaced. Each verb names its tree in a1, and when no such tree exists (a miss the lookup
// reports) it does nothing.
void RegisterTreeExVerbs(QHash<QString, Verb>& verbs) {
    verbs.insert(QHash<QString, Verb>{
        {"treeex_add_favorite",
         [](VerbContext& c) {
             // A null tree gives a null item, so the favourite check below never dereferences t.
             auto* t = c.rt.GetTreeEx(c.a1);
             QTreeWidgetItem* item = t ? t->SelectedItem() : nullptr;
             // The favourite line is caption=key; for example, caption "Intro" with key "k12"
             // gives "Intro=k12". Nothing is added when no item is selected or its key is empty.
             if (item && !t->SelectedKey().isEmpty())
                 c.rt.AddFavorite(item->text(0) + "=" + t->SelectedKey());
         }},
        {"treeex_go",
         [](VerbContext& c) {
             // a2 holds the key of the item to go to.
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->GoToKey(c.a2);
         }},
        {"treeex_check_all",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->CheckAll();
         }},
        {"treeex_un_check_all",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->UncheckAll();
         }},
        {"treeex_show_or_hide",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->ShowOrHide();
         }},
        {"treeex_next",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->SelectNextItem();
         }},
        {"treeex_prev",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTreeEx(c.a1)) t->SelectPrevItem();
         }},
    });
}
