// The main window's side of the fast-go window.

#include "SkinControl/skTreeView.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>

void TfrmMain::ShowFastGoWindow() {
    if (!fastGoWindow) return;
    TSkTree* tree = fastGoWindow->Tree();
    if (session.CurrentGroup() && tree) {
        if (QTreeWidgetItem* node = tree->FindByKey(XmlName(session.CurrentGroup()))) {
            // Scrolling to the node expands its parents.
            tree->setCurrentItem(node);
            tree->scrollToItem(node);
        }
    }
    if (fastGoWindow->ShowModal() != TSkForm::ModalOk) return;
    if (!picturePresent) {
        workRuntime->ActivatePage();
        QCoreApplication::processEvents();
    }
    ShowGroup(fastGoWindow->ChosenGroup(), true);
    workRuntime->ActivatePage();
}
