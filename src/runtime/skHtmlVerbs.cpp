// The verbs that drive HTML views and grids.

#include "runtime/skVerbs.h"

#include "SkinControl/skForm.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"
#include "platform/Errors.h"
#include "runtime/skGlobal.h"
#include "runtime/skUseStract.h"

namespace {

// A history move of a visible view; the tree follows the page now shown.
void stepHistory(VerbContext& c, int step) {
    // A missing or hidden view is ignored, and so is a target index outside 0..HistoryCount()-1:
    // at index 0, a step of -1 gives -1 and nothing moves.
    TSkHtml* h = c.rt.GetHtml(c.a1);
    if (!h || !h->isVisible()) return;
    const int index = h->HistoryIndex() + step;
    if (index < 0 || index >= h->HistoryCount()) return;
    h->SetHistoryIndex(index);
    // The tree is synced to the page that is now current, after the index has moved.
    h->SyncTree(h->CurrentDocument());
}

} // namespace

void RegisterHtmlVerbs(QHash<QString, Verb>& verbs) {
    // Adds the HTML and grid verbs to the given table. Each verb looks up its view or grid by the
    // first argument, and a missing object makes it do nothing.
    verbs.insert(QHash<QString, Verb>{
        {"html_back", [](VerbContext& c) { stepHistory(c, +1); }},
        {"html_forward", [](VerbContext& c) { stepHistory(c, -1); }},
        {"html_copy",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1); h && h->isVisible()) h->copy();
         }},
        {"html_sel_all",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1); h && h->isVisible()) {
                 h->setFocus();
                 h->selectAll();
             }
         }},
        {"html_load",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1)) {
                 // A page that cannot be loaded leaves the tree on the page
                 // still shown.
                 if (h->PageExists(c.a2)) h->SyncTree(c.a2);
                 // The page is loaded whether or not it exists; only the tree sync depends on the
                 // check.
                 h->LoadPage(c.a2);
             }
         }},
        {"html_print",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1)) PrintHtml(h);
         }},
        {"html_preview",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1)) PreviewHtml(c.rt.Window(), h);
         }},
        {"html_go_top",
         [](VerbContext& c) {
             if (auto* h = c.rt.GetHtml(c.a1)) h->PositionTo(0);
         }},
        {"html_go_history",
         [](VerbContext& c) {
             // The second argument is taken as the history index with no range check here, unlike
             // the back and forward steps.
             if (auto* h = c.rt.GetHtml(c.a1)) h->SetHistoryIndex(StrToInt(c.a2));
         }},
        {"grid_print",
         [](VerbContext& c) {
             if (auto* g = c.rt.GetGrid(c.a1)) g->PrintAsHtml();
         }},
    });
}
