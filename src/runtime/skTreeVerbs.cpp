// The verbs that drive navigation trees.

#include "runtime/skVerbs.h"

#include "SkinControl/skTreeView.h"
#include "platform/Errors.h"
#include "runtime/skUseStract.h"

namespace {

// The favourite's value: the tree's action and the node's place in the tree.
QString favoriteValue(TSkTree* t, QTreeWidgetItem* node) {
    // For example, action "open" and a node at absolute index 7 give "open*7".
    return t->ActionText + "*" + QString::number(t->AbsoluteIndex(node));
}

} // namespace

// Adds the navigation-tree verbs to the shared table, replacing any verb of the same name. Each
// verb names its tree in a1 and does nothing when no such tree exists.
void RegisterTreeVerbs(QHash<QString, Verb>& verbs) {
    verbs.insert(QHash<QString, Verb>{
        {"tree_go_history",
         [](VerbContext& c) {
             // a2 is parsed as the history position to go to.
             if (auto* t = c.rt.GetTree(c.a1)) t->GoHistory(StrToInt(c.a2));
         }},
        {"tree_back",
         [](VerbContext& c) {
             // Back raises the history position by one and forward lowers it by one.
             if (auto* t = c.rt.GetTree(c.a1)) t->GoHistory(t->HistoryPos + 1);
         }},
        {"tree_forward",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->GoHistory(t->HistoryPos - 1);
         }},
        {"tree_del_favorite",
         [](VerbContext& c) {
             auto* t = c.rt.GetTree(c.a1);
             // Only the value part is passed, matching the text after '=' in the line that
             // tree_add_favorite stores.
             if (QTreeWidgetItem* node = t ? t->SelectedNode() : nullptr)
                 c.rt.DeleteFavorite(favoriteValue(t, node));
         }},
        {"tree_add_favorite",
         [](VerbContext& c) {
             auto* t = c.rt.GetTree(c.a1);
             // The line is caption=value, so a node captioned "Intro" gives "Intro=open*7" for the
             // example above.
             if (QTreeWidgetItem* node = t ? t->SelectedNode() : nullptr)
                 c.rt.AddFavorite(node->text(0) + "=" + favoriteValue(t, node));
         }},
        {"tree_go",
         [](VerbContext& c) {
             auto* t = c.rt.GetTree(c.a1);
             if (!t) return;
             // Focus is given even when the key is not found.
             t->setFocus();
             // When a2 matches a node, that node becomes current and is scrolled into view;
             // otherwise the old selection is cleared so nothing stale stays selected.
             if (QTreeWidgetItem* node = t->FindByKey(c.a2)) {
                 t->setCurrentItem(node);
                 t->scrollToItem(node);
             } else {
                 t->clearSelection();
             }
         }},
        {"tree_show_or_hide",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->ShowOrHide();
         }},
        {"tree_next",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->SelectNextVisible();
         }},
        {"tree_prev",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->SelectPrevVisible();
         }},
        {"tree_expand",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->ExpandAll();
         }},
        {"tree_collapse",
         [](VerbContext& c) {
             if (auto* t = c.rt.GetTree(c.a1)) t->CollapseAll();
         }},
    });
}
