/*
 * Runs action strings. Dispatch splits an action into commands, looks up each verb in a table
 * built once from the verbs here and from the tree, extended tree, HTML and picture groups, and
 * runs the verb with the command's first two arguments. A verb missing from the table goes to the
 * host's handler when there is one, and this ends the dispatch. ControlAction, ControlKey and
 * TreeItemSelected turn control events into actions, while the finders and the picture pause and
 * resume go through the registry's objects. A static depth counter, shared by every dispatcher,
 * limits how deep actions may nest.
 */
#include "runtime/skDispatch.h"

#include "runtime/skObjectRegistry.h"
#include "runtime/skUseStract.h"
#include "runtime/skVerbs.h"

#include "SkinControl/skButton.h"
#include "SkinControl/skCheckBox.h"
#include "SkinControl/skComboBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "SkinControl/skPic.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skSplitter.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"
#include "SkinControl/uFORM.h"
#include "SkinControl/uViewFlash.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "runtime/skPopMenu.h"
#include "utils/uUtils.h"

#include <QFileInfo>
#include <QScrollBar>

namespace {

// What the user is asked before a page's link starts a program.
QString runQuestion(const QString& program, const QString& parameters) {
    // The parameters line is added only when there are parameters.
    QString text = "Ссылка на странице запускает программу:\n" + program;
    if (!parameters.isEmpty()) text += "\nПараметры: " + parameters;
    return text + "\n\nЗапустить её?";
}

void setVisible(QObject* o, bool visible) {
    // Objects that are not widgets are ignored.
    if (auto* w = qobject_cast<QWidget*>(o)) ControlLayout::SetVisible(w, visible);
}

QHash<QString, Verb> makeVerbTable() {
    QHash<QString, Verb> verbs = {
        {"click_but",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetButton(c.a1)) c.rt.ControlAction(b);
         }},
        {"click_spbut",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetSpButton(c.a1)) c.rt.ControlAction(b);
         }},
        {"spbutton_down",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetSpButton(c.a1)) {
                 b->SetDown(TextToBool(c.a2, true));
                 // Latched is set from the button's checked state after SetDown, so the latch
                 // follows whatever state SetDown left.
                 b->Latched = b->isChecked();
             }
         }},
        {"form_close",
         [](VerbContext& c) {
             // Pictures are suspended before the window closes. An empty first argument closes the
             // window and exits the program with code 0, and stop ends the loop so no later
             // command runs. Otherwise the argument is the result code given to CloseWithResult.
             c.rt.SuspendPictures();
             if (c.a1.isEmpty()) {
                 c.rt.Window()->close();
                 platform().exitProgram(0);
                 c.stop = true;
             } else {
                 c.rt.Window()->CloseWithResult(StrToInt(c.a1));
             }
         }},
        {"form_mini", [](VerbContext& c) { c.rt.Window()->ToggleMinimize(); }},
        {"form_maxi",
         [](VerbContext& c) {
             // The maximize toggle runs between suspend and resume, so pictures keep their size
             // while the state changes; a repaint follows.
             c.rt.SuspendPictures();
             c.rt.Window()->ToggleMaximize();
             c.rt.ResumePictures();
             c.rt.Window()->update();
         }},
        {"form_show",
         [](VerbContext& c) {
             if (c.a1.isEmpty()) return;
             // Builds the named description on a second modal form with its own runtime. The
             // runtime is scoped so that it is destroyed before the form it was built on is
             // deleted.
             auto* form = new TfrmFORM(c.rt.Window());
             {
                 TSkStract runtime(form, c.a1);
                 runtime.Build();
                 runtime.ActivatePage();
                 form->ShowModal();
             }
             delete form;
         }},
        {"menu_del_favore", [](VerbContext& c) { c.rt.DeleteFavorite(c.cmd.parameter); }},
        {"menu_show",
         [](VerbContext& c) {
             TSkPopMenu* menu = c.rt.GetPopMenu(c.a1);
             if (!menu) return;
             c.rt.FillHistoryMenu(menu);
             int height = c.action.Height, x = c.action.X, y = c.action.Y;
             // The position comes from a control only when the action carries none (all zero) and
             // the second argument names a button or speed button. For example, a button whose
             // global top-left is (100,40) and whose height is 24 gives x=100, y=40, height=24. If
             // no such control is found, a message is shown and the zeros stay.
             if (height == 0 && x == 0 && y == 0 && !c.a2.isEmpty()) {
                 QWidget* anchor = c.rt.Find<TSkButton>(c.a2);
                 if (!anchor) anchor = c.rt.Find<TSkSpeedButton>(c.a2);
                 if (anchor) {
                     height = anchor->height();
                     const QPoint p = anchor->mapToGlobal(QPoint(0, 0));
                     x = p.x();
                     y = p.y();
                 } else {
                     platform().messageBox("menu_show. Не найден контрол " + c.a2);
                 }
             }
             // A menu raised by a hot key drops at the pointer or under the
             // title, not at the screen's corner.
             menu->popup(c.rt.Window()->PopupPoint(x, y, height));
         }},
        {"media_load",
         [](VerbContext& c) {
             if (auto* m = c.rt.GetMedia(c.a1)) m->Load(c.a2);
         }},
        {"media_pause",
         [](VerbContext& c) {
             if (auto* m = c.rt.GetMedia(c.a1)) m->Pause();
         }},
        {"media_stop",
         [](VerbContext& c) {
             if (auto* m = c.rt.GetMedia(c.a1)) m->Stop();
         }},
        {"media_play",
         [](VerbContext& c) {
             if (auto* m = c.rt.GetMedia(c.a1)) m->Play();
         }},
        {"flash_view",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) f->ViewOutside();
         }},
        {"x_flash_window",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) TViewFlash::ShowFor(f);
         }},
        {"flash_load",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) {
                 // A loaded movie starts playing at once.
                 f->Load(c.a2);
                 f->Play();
             }
         }},
        {"flash_pause",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) f->PauseToggle();
         }},
        {"flash_play",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) f->Play();
         }},
        {"flash_stop",
         [](VerbContext& c) {
             if (auto* f = c.rt.GetFlash(c.a1)) {
                 f->StopPlay();
                 // Stopping also rewinds to frame 0, so the next play starts from the beginning.
                 f->GotoFrame(0);
             }
         }},
        {"run",
         [](VerbContext& c) {
             // The program path is resolved against the application's folder, and the program runs
             // with its own folder as the working folder.
             const QString program = AbsoluteFromApp(c.a1);
             const QFileInfo info(NativePath(program));
             // A page may not start programs by itself: the user says yes
             // first, knowing what would run.
             if (TSkHtml::InPageLink() &&
                 !platform().askYesNo(runQuestion(NativePath(program), c.a2), c.rt.Window()))
                 return;
             platform().shellOpen(NativePath(program), c.a2, "open", info.path());
         }},
        {"label",
         [](VerbContext& c) {
             if (auto* l = c.rt.GetLabel(c.a1)) l->SetCaption(c.a2);
         }},
        {"combo_load",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetComboBox(c.a1)) {
                 b->LoadItems(c.a2);
                 // Setting -1 and then 0 makes the index change even when 0 was already current,
                 // so Qt reports a change after every reload.
                 b->setCurrentIndex(-1);
                 b->setCurrentIndex(0);
             }
         }},
        {"visible",
         [](VerbContext& c) {
             if (QObject* o = c.rt.GetControl(c.a1)) setVisible(o, TextToBool(c.a2, true));
         }},
        {"enabled",
         [](VerbContext& c) {
             // Only widgets can be enabled; the value falls back to true.
             if (auto* w = qobject_cast<QWidget*>(c.rt.GetControl(c.a1)))
                 w->setEnabled(TextToBool(c.a2, true));
         }},
        {"split_show_or_hide",
         [](VerbContext& c) {
             if (auto* s = c.rt.GetSplit(c.a1)) s->ShowOrHide();
         }},
        {"panel_show_or_hide",
         [](VerbContext& c) {
             if (auto* p = c.rt.GetPanel(c.a1)) p->ShowOrHide();
         }},
        {"parpanel_show_or_hide",
         [](VerbContext& c) {
             if (auto* p = c.rt.GetParentPanel(c.a1)) p->ShowOrHide();
         }},
        {"spbutton_show_or_hide",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetSpButton(c.a1)) b->ShowOrHide();
         }},
        {"button_show_or_hide",
         [](VerbContext& c) {
             if (auto* b = c.rt.GetButton(c.a1)) b->ShowOrHide();
         }},
        {"img_visible",
         [](VerbContext& c) {
             if (auto* i = c.rt.GetImage(c.a1)) setVisible(i, TextToBool(c.a2, true));
         }},
        {"sbutton_down",
         [](VerbContext& c) {
             // Unlike spbutton_down, which sets a state, this toggles the latch.
             if (auto* b = c.rt.GetSpButton(c.a1)) b->ToggleLatch();
         }},
        {"help_id", [](VerbContext& c) { c.rt.SetHelpId(c.a1); }},
        {"help",
         [](VerbContext& c) {
             const QString file = NativePath(AbsoluteFromApp(c.a1));
             // The help file goes to the desktop's handler: a page's link
             // may hand it files of the catalogue only.
             if (TSkHtml::InPageLink()) {
                 // Only a file that is found on disk and lies outside the catalogue is refused; a
                 // path that is not found goes on to showHelp.
                 const QString found = FindOnDisk(file);
                 if (!found.isEmpty() && !TSkHtml::IsInsideCatalogue(found)) {
                     platform().messageBox(
                         TSkHtml::OutsideCatalogueMessage(QFileInfo(found).canonicalFilePath()),
                         PlatformServices::Icon::Warning, c.rt.Window());
                     return;
                 }
             }
             // A second argument names the topic; without one, the id stored by help_id is used.
             platform().showHelp(file, c.a2.isEmpty() ? c.rt.HelpId() : c.a2);
         }},
        {"test", [](VerbContext& c) { platform().messageBox(c.a1 + "*" + c.a2); }},
        {"nil", [](VerbContext&) {}},
    };
    RegisterTreeVerbs(verbs);
    RegisterTreeExVerbs(verbs);
    RegisterHtmlVerbs(verbs);
    RegisterPictureVerbs(verbs);
    return verbs;
}

const QHash<QString, Verb>& verbTable() {
    // A function-local static, so the table is built on the first call and then shared by every
    // dispatcher.
    static const QHash<QString, Verb> verbs = makeVerbTable();
    return verbs;
}

} // namespace

QStringList BuiltInVerbs() {
    // Sorted here because a QHash gives its keys in no fixed order.
    QStringList verbs = verbTable().keys();
    verbs.sort();
    return verbs;
}

void TSkDispatcher::Dispatch(const RHelpAction& a) {
    // Actions may nest (click_but, form_show, a host that runs actions); an
    // action that ends up running itself must not exhaust the stack.
    static int depth = 0;
    constexpr int MaxDepth = 64;
    if (depth >= MaxDepth) {
        // Unwinds the whole chain at once; the general error report shows it.
        throw std::runtime_error(
            (rt.DescriptionFile() + "\r\nDispatch. Команды вызывают друг друга без конца: " + a.Action)
                .toStdString());
    }
    // The guard lowers the counter even when a verb throws, so the count is right again once the
    // exception has unwound the chain.
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& d) : d(d) { ++d; }
        ~DepthGuard() { --d; }
    } guard(depth);
    const TSkCommand commands(a.Action);
    for (int i = 0; i < commands.count(); ++i) {
        const RCommand& cmd = commands[i];
        const QString a1 = CommandArg(cmd.arguments, 0);
        const QString a2 = CommandArg(cmd.arguments, 1);
        const auto& verbs = verbTable();
        auto it = verbs.constFind(cmd.verb);
        if (it == verbs.constEnd()) {
            // With no host handler, an unknown verb is skipped and the later commands still run.
            if (!rt.OnHostCommand) continue;
            RHelpAction host;
            // The host gets this command's text, with the rest of the action after "//" when there
            // is any, and the original position. Dispatch then returns, so no later command runs
            // here.
            host.Action = commands.CommandText(i);
            if (!cmd.rest.isEmpty()) host.Action += "//" + cmd.rest;
            host.Height = a.Height;
            host.X = a.X;
            host.Y = a.Y;
            rt.OnHostCommand(host);
            return;
        }
        VerbContext ctx{rt, cmd, a1, a2, a};
        it.value()(ctx);
        // stop is set by verbs that end the program, such as form_close without a result.
        if (ctx.stop) return;
    }
}

void TSkDispatcher::RunAction(const QString& text) {
    RHelpAction a;
    a.Action = text;
    Dispatch(a);
}

void TSkDispatcher::ControlAction(QObject* control) {
    RHelpAction a;
    a.Sender = control;
    TSkControl* c = AsSkControl(control);
    // Objects that are not skinned controls dispatch nothing, and ActionValue can stop the
    // dispatch. When the control gives a value, InsertValue puts it into ActionText, with append
    // choosing how. When position is asked for, it is the control's global top-left and height.
    if (!c) return;
    const TActionValue v = c->ActionValue();
    if (!v.dispatch) return;
    a.Action = v.hasValue ? InsertValue(c->ActionText, v.value, v.append) : c->ActionText;
    if (v.position) {
        if (auto* w = qobject_cast<QWidget*>(control)) {
            a.Height = w->height();
            const QPoint p = w->mapToGlobal(QPoint(0, 0));
            a.X = p.x();
            a.Y = p.y();
        }
    }
    // A check box updates its enable_control targets before its action runs; a name the registry
    // does not know is reported.
    if (auto* box = dynamic_cast<TSkCheckBox*>(control)) {
        for (const QString& name : box->EnableControls) {
            if (auto* w = qobject_cast<QWidget*>(objects.GetControl(name)))
                w->setEnabled(box->isChecked());
            else
                rt.ShowError("Проверте параметр enable_control для чекьокса " + box->objectName());
        }
    }
    Dispatch(a);
}

void TSkDispatcher::ControlKey(QObject* control, int key) {
    RHelpAction a;
    // Key 32 on an extended-tree item that has a check box flips that check. An edit box acts on
    // every key when ActOnEveryKey is set, else only on key 13. In every other case the action
    // dispatched is empty.
    if (auto* tree = dynamic_cast<TSkTreeEx*>(control)) {
        QTreeWidgetItem* item = tree->SelectedItem();
        if (key == 32 && TSkTreeEx::HasCheckBox(item))
            tree->SetSelectedChecked(item->checkState(0) != Qt::Checked);
    } else if (auto* edit = dynamic_cast<TSkEditBox*>(control)) {
        if (edit->ActOnEveryKey || key == 13) a.Action = edit->ActionText;
    }
    Dispatch(a);
}

void TSkDispatcher::TreeItemSelected(QObject* control, bool selected) {
    // Only selection runs the action; deselection does nothing.
    if (selected) ControlAction(control);
}

TSkSpeedButton* TSkDispatcher::FindSpeedButtonByAction(const QString& verb, const QString& rest) {
    for (QObject* o : objects.Objects(TObjectList::SpButton)) {
        auto* b = static_cast<TSkSpeedButton*>(o);
        QString text = b->ActionText;
        // Compares the action's text before the first "*" with the verb, ignoring case. When rest
        // is given, the remaining text must also match it; the first button that matches is
        // returned.
        const QString head = SplitHead(text, "*");
        if (head.compare(verb, Qt::CaseInsensitive) != 0) continue;
        if (rest.isEmpty() || text.compare(rest, Qt::CaseInsensitive) == 0) return b;
    }
    return nullptr;
}

TSkComboBox* TSkDispatcher::FindComboByAction(const QString& verb) {
    for (QObject* o : objects.Objects(TObjectList::ComboBox)) {
        auto* b = static_cast<TSkComboBox*>(o);
        // Only the head is compared, and the first combo box in the registry's order that matches
        // wins.
        if (HeadOf(b->ActionText, "*").compare(verb, Qt::CaseInsensitive) == 0) return b;
    }
    return nullptr;
}

void TSkDispatcher::SuspendPictures() {
    for (QObject* o : objects.AllObjects()) {
        // Only images and pics are suspended; all other objects are skipped.
        if (auto* image = dynamic_cast<TSkImage*>(o))
            image->SuspendFit();
        else if (auto* pic = dynamic_cast<TSkPic*>(o))
            pic->SuspendFit();
    }
}

void TSkDispatcher::ResumePictures() {
    for (QObject* o : objects.AllObjects()) {
        if (auto* image = dynamic_cast<TSkImage*>(o))
            image->ResumeFit();
        else if (auto* pic = dynamic_cast<TSkPic*>(o))
            pic->ResumeFit();
    }
}
