#include "catalogue/uFastGo.h"

#include "SkinControl/skEditBox.h"
#include "SkinControl/skTreeView.h"
#include "catalogue/uMain.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "runtime/skCommand.h"
#include "runtime/skUseStract.h"

#include <QKeyEvent>

namespace {
constexpr int ModalOk = 1;
}

TfrmFastGo::TfrmFastGo(TfrmMain* main) : TSkForm(main), main(main) {
    setObjectName("frmFastGo");
    SetCaption("Быстрый переход");
    FormCreate();
}

TfrmFastGo::~TfrmFastGo() { runtime.reset(); }

void TfrmFastGo::FormCreate() {
    runtime = std::make_unique<TSkStract>(this, "struct_fast_go.txt");
    runtime->OnHostCommand = [this](const RHelpAction& a) { HandleCommand(a); };
    runtime->OnMakeHostObject = [](QWidget*, const QString& name, const QStringList&, const QString&) {
        platform().messageBox("Неизвестный контрол:" + name);
    };
    GuardedCall([this] { runtime->Build(); });
    runtime->ActivatePage();

    edFind = runtime->GetEditBox("ed_find");
    if (edFind) edFind->ActOnEveryKey = true;

    tree = runtime->GetTree("tree");
    main->IndexNodes().clear();
    if (!tree) return;
    tree->OwnDblClick = false;
    // The double click chooses; it never toggles the node.
    tree->setExpandsOnDoubleClick(false);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { FastGoChoose(); });
    tree->installEventFilter(this);
    tree->LoadFromXml(main->IndexRoot(), &main->IndexNodes(), "ind");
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
    // Enter on a node chooses it, as a double click does.
    if (watched == tree && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FastGoChoose();
            return true;
        }
    }
    return TSkForm::eventFilter(watched, e);
}

void TfrmFastGo::FastGoFind() {
    if (!tree || !edFind) return;
    if (QTreeWidgetItem* node = tree->FindNextByText(edFind->text())) {
        tree->setCurrentItem(node);
        tree->scrollToItem(node);
    }
}

void TfrmFastGo::FastGoChoose() {
    if (!tree) return;
    const pugi::xml_node element = tree->SelectedData();
    if (!element) return;
    const QString key = QString::fromUtf8(element.attribute("ind").value());
    if (key.isEmpty()) return;
    // The group is looked up before the work page is shown, so that a key
    // naming no group leaves the main window as it was.
    const pugi::xml_node group = main->GroupByKey(key);
    if (!group) return;
    if (!main->PicturePresent() && main->WorkRuntime()) main->WorkRuntime()->ActivatePage();
    chosenGroup = group;
    CloseWithResult(ModalOk);
}
