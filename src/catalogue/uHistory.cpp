/*
 * Shows the groups visited in the session as a list and opens the one the user picks. The
 * constructor builds the window from struct_history.txt, and MakeHostObject makes its list view.
 * FillHistoryList refills the rows from the session's visited entries, each row carrying its group
 * node. The fast-find box selects rows by prefix through the find_text verb, while eventFilter
 * lets the arrow, page and Enter keys in that box move or open the list's selection. Opening a row
 * shows its group on the work page and ends the modal loop with OK.
 */
#include "catalogue/uHistory.h"

#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "catalogue/CatalogueNavigator.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/ChoiceOnRelease.h"
#include "catalogue/HostObjects.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Platform.h"
#include "runtime/skDescribedWindow.h"
#include "runtime/skUseStract.h"
#include "utils/skCommand.h"
#include "utils/uUtils.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// Keys that step the list's selection; eventFilter takes them from the edit box unless Shift, Ctrl
// or Alt is held.
bool isListMoveKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

TfrmHistory::TfrmHistory(QWidget* owner, TCatalogueNavigator& navigator)
    : TSkForm(owner), navigator(navigator) {
    setObjectName("frmHistory");
    SetCaption("История");
    BuildDescribedWindow(runtime, this, "struct_history.txt", &TfrmHistory::HandleCommand,
                         &TfrmHistory::MakeHostObject);
    fastFind = runtime->GetEditBox("ed_fast_find");
    if (fastFind) {
        // The box's action runs on each key, so every letter typed re-runs the prefix search.
        fastFind->ActOnEveryKey = true;
        // eventFilter compares watched with fastFindObject, so the box is kept there as well.
        fastFindObject = fastFind;
    }
}

TfrmHistory::~TfrmHistory() {
    runtime.reset();
}

void TfrmHistory::MakeHostObject(QWidget* parent, const QString& name, const QStringList& values,
                                 const QString& type) {
    TSkListView* list = MakeHostListView(parent, name, type);
    if (!list) return;
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected row stays marked while the edit box has the focus.
    QPalette pal = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    list->setPalette(pal);
    list->LoadCaptionFile("data\\caption_history.txt");
    list->show();
    historyList = list;
    // A double click opens when the button goes up (Enter at once).
    auto* chooser = new TChoiceOnRelease(list->viewport(), [this] { HistoryOpenSelected(); });
    list->OnOpen = [chooser] { chooser->Request(); };
    ApplyHostObjectKeys(runtime.get(), list, name, values, type);
}

void TfrmHistory::HandleCommand(const RHelpAction& action) {
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const QString& verb = commands[0].verb;
    if (verb == "find_text")
        HistoryFindText();
    else
        platform().messageBox(verb);
}

void TfrmHistory::FillHistoryList() {
    if (!historyList) return;
    TListUpdateScope update(historyList);
    historyList->ClearAll(false);
    // Rows follow the order of Visited().Entries(); each row's data is its group node, which
    // HistoryOpenSelected hands to the navigator.
    for (const pugi::xml_node& group : navigator.Session().Visited().Entries())
        historyList->AddItem(XmlAttribute(group, "name"), QString(), group);
}

void TfrmHistory::HistoryFindText() {
    if (!historyList || !fastFind) return;
    // Searches from row 0, so the first row whose text begins with the box's text wins; a negative
    // result leaves the selection as it was.
    const int row = historyList->FindByPrefix(fastFind->text(), 0);
    if (row >= 0) historyList->SelectRow(row);
}

void TfrmHistory::HistoryOpenSelected() {
    // With nothing selected, no group is shown and the window stays open.
    if (!historyList || historyList->SelectedRow() < 0) return;
    navigator.ShowGroup(historyList->SelectedData(), true);
    // Opened from the main page (a hot key), the group would otherwise be
    // shown on the hidden work page.
    navigator.ActivateWorkPage();
    CloseWithResult(ModalOk);
}

bool TfrmHistory::eventFilter(QObject* watched, QEvent* event) {
    // Up and down in the edit box move the list's selection; their release
    // must not re-run the type-ahead, which would move it back.
    if (watched == fastFindObject &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !fastFind.isNull() &&
        historyList) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isListMoveKey(key->key()) &&
            !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
            if (event->type() == QEvent::KeyPress) {
                const int rows = historyList->RowCount();
                // For example, a 300-pixel viewport with 20-pixel rows gives a page of 15; both
                // max(1, …) keep the divisor and the page at least 1.
                const int page =
                    std::max(1, historyList->viewport()->height() / std::max(1, historyList->RowHeight()));
                const int step = key->key() == Qt::Key_Up       ? -1
                                 : key->key() == Qt::Key_Down   ? 1
                                 : key->key() == Qt::Key_PageUp ? -page
                                                                : page;
                const int current = historyList->SelectedRow();
                // With no selection, any move key goes to the first row; otherwise the step is
                // clamped, so 3 rows, row 1 and PageDown give row 2.
                const int row = current < 0 ? 0 : std::clamp(current + step, 0, rows - 1);
                if (rows > 0) historyList->SelectRow(row);
            }
            // Both press and release are consumed, so the edit box never receives these keys.
            return true;
        }
        // Enter in the edit box opens the row the type-ahead found.
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            historyList->SelectedRow() >= 0) {
            HistoryOpenSelected();
            return true;
        }
    }
    return TSkForm::eventFilter(watched, event);
}
