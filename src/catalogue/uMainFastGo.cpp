// The main window's side of the fast-go window.

#include "SkinControl/skTreeView.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QCoreApplication>

// Opens the fast-go window with the shown group's node selected; on OK the chosen group is shown
// on the work page and recorded in the history.
void TfrmMain::ShowFastGoWindow() {
    TfrmFastGo* fastGo = FastGoWindow();
    if (!fastGo) return;
    TSkTree* tree = fastGo->Tree();
    if (session.CurrentGroup() && tree) {
        if (QTreeWidgetItem* node = tree->FindByKey(XmlName(session.CurrentGroup()))) {
            // Scrolling to the node expands its parents.
            tree->setCurrentItem(node);
            tree->scrollToItem(node);
        }
    }
    if (fastGo->ShowModal() != TSkForm::ModalOk) return;
    // When no picture is shown yet, the work page is activated and pending events are processed,
    // so the page is on screen before ShowGroup fills it.
    if (!picturePresent) {
        workRuntime->ActivatePage();
        QCoreApplication::processEvents();
    }
    ShowGroup(fastGo->ChosenGroup(), true);
    workRuntime->ActivatePage();
}
