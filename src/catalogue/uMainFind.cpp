// The main window's side of the find window: a chosen part opens its group
// with the part selected.

#include "SkinControl/skListView.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>

void TfrmMain::ShowFindWindow() {
    TfrmFind* find = FindWindow();
    if (!find) return;
    find->StartIndexing();
    if (find->ShowModal() != TSkForm::ModalOk) return;
    TSkListView* list = find->FindList();
    const pugi::xml_node detail = list ? list->SelectedData() : pugi::xml_node();
    if (!detail) return;
    const pugi::xml_node group = detail.parent().parent();
    // Only a part has a group two levels up (a found group ends the window
    // without OK, but a description's own OK button may end it in any mode).
    if (!group || group.parent() != session.ResultRoot()) return;
    if (!PicturePresent()) {
        workRuntime->ActivatePage();
        QCoreApplication::processEvents();
    }
    ShowGroup(group, true);
    SelectPart(detail, true);
    workRuntime->ActivatePage();
}
