// The main window's side of the find window: a chosen part opens its group
// with the part selected.

#include "SkinControl/skListView.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>

void TfrmMain::ShowFindWindow() {
    if (!findWindow || findWindow->ShowModal() != TSkForm::ModalOk) return;
    TSkListView* list = findWindow->FindList();
    const pugi::xml_node detail = list ? list->SelectedData() : pugi::xml_node();
    if (!detail) return;
    const pugi::xml_node group = detail.parent().parent();
    if (!PicturePresent()) {
        workRuntime->ActivatePage();
        QCoreApplication::processEvents();
    }
    ShowGroup(group, true);
    SelectPart(detail, true);
    workRuntime->ActivatePage();
}
