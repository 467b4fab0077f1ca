#include "catalogue/uFastGo.h"

#include "SkinControl/skEditBox.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/CatalogueNavigator.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/ChoiceOnRelease.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "runtime/skDescribedWindow.h"
#include "runtime/skUseStract.h"
#include "utils/skCommand.h"

#include <QKeyEvent>

TfrmFastGo::TfrmFastGo(QWidget* owner, TCatalogueNavigator& navigator)
    : TSkForm(owner), navigator(navigator) {
    setObjectName("frmFastGo");
    SetCaption("Быстрый переход");
    FormCreate();
}

TfrmFastGo::~TfrmFastGo() {
    runtime.reset();
}

void TfrmFastGo::MakeHostObject(QWidget*, const QString& name, const QStringList&, const QString&) {
    platform().messageBox("Неизвестный контрол:" + name);
}

void TfrmFastGo::FormCreate() {
    BuildDescribedWindow(runtime, this, "struct_fast_go.txt", &TfrmFastGo::HandleCommand,
                         &TfrmFastGo::MakeHostObject);

    edFind = runtime->GetEditBox("ed_find");
    if (edFind) edFind->ActOnEveryKey = true;

    tree = runtime->GetTree("tree");
    if (!tree) return;
    tree->OwnDblClick = false;
    // The double click chooses; it never toggles the node.
    tree->setExpandsOnDoubleClick(false);
    // A double click chooses when the button goes up.
    auto* chooser = new TChoiceOnRelease(tree->viewport(), [this] { FastGoChoose(); });
    connect(tree, &QTreeWidget::itemDoubleClicked, chooser, [chooser] { chooser->Request(); });
    // Keys reach eventFilter through the form's key preview.
    tree->LoadFromXml(navigator.Session().IndexRoot(), nullptr, "ind");
}

void TfrmFastGo::HandleCommand(const RHelpAction& action) {
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const RCommand& cmd = commands[0];
    if (cmd.verb == "go_to")
        FastGoFind();
    else
        platform().messageBox(cmd.verb + "*" + (cmd.arguments.isEmpty() ? QString() : cmd.arguments.first()));
}

bool TfrmFastGo::eventFilter(QObject* watched, QEvent* e) {
    const bool press = e->type() == QEvent::KeyPress;
    if ((press || e->type() == QEvent::KeyRelease) && watched &&
        (watched == tree.data() || watched == edFind.data())) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Enter on a node chooses it, as a double click does; on release,
        // so that the key does not end up in the window shown next.
        const bool enterOnTree =
            watched == tree.data() && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter);
        if (press) {
            keyPressSeen = true;
            if (enterOnTree) {
                enterPressedOnTree = true;
                return true;
            }
        } else if (!ke->isAutoRepeat()) {
            // The release of the hot key that opened this window would
            // search and move the selection.
            if (!keyPressSeen) return true;
            if (enterOnTree && enterPressedOnTree) {
                enterPressedOnTree = false;
                FastGoChoose();
                return true;
            }
            // A key that left the text as searched (Shift, an arrow) is no
            // request for the next match; Enter is.
            const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
            if (watched == edFind.data() && !enter &&
                edFind->text().compare(lastFindText, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return TSkForm::eventFilter(watched, e);
}

void TfrmFastGo::showEvent(QShowEvent* e) {
    keyPressSeen = false;
    enterPressedOnTree = false;
    TSkForm::showEvent(e);
}

void TfrmFastGo::FastGoFind() {
    if (!tree || !edFind) return;
    const QString text = edFind->text();
    const bool typed = text.compare(lastFindText, Qt::CaseInsensitive) != 0;
    lastFindText = text;
    if (QTreeWidgetItem* node = tree->FindNextByText(text, typed)) {
        tree->setCurrentItem(node);
        tree->scrollToItem(node);
    }
}

void TfrmFastGo::FastGoChoose() {
    if (!tree) return;
    const pugi::xml_node element = tree->SelectedData();
    if (!element) return;
    const QString key = XmlAttribute(element, "ind");
    if (key.isEmpty()) return;
    // The group is looked up before the work page is shown, so that a key
    // naming no group leaves the main window as it was.
    const pugi::xml_node group = navigator.Session().GroupByKey(key);
    if (!group) return;
    if (!navigator.PicturePresent()) navigator.ActivateWorkPage();
    chosenGroup = group;
    CloseWithResult(ModalOk);
}
