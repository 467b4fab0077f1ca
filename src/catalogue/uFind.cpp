#include "catalogue/uFind.h"

#include "SkinControl/skCheckBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skSpeedButton.h"
#include "catalogue/HostObjects.h"
#include "catalogue/CatalogueNavigator.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/ChoiceOnRelease.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace {

// Slot of a mode's index: part number, group name, part name (any other
// mode searches part names, as the full search does).
int slotOf(int mode) {
    return mode == FindByNumber ? 0 : mode == FindByGroup ? 1 : 2;
}

} // namespace

TfrmFind::TfrmFind(QWidget* owner, TCatalogueNavigator& navigator) : TSkForm(owner), navigator(navigator) {
    setObjectName("frmFind");
    SetCaption("Поиск");
    FormCreate();
}

TfrmFind::~TfrmFind() {
    stopIndexing = true;
    if (indexer.joinable()) indexer.join();
    runtime.reset();
}

void TfrmFind::FormCreate() {
    fastFind = true;
    runtime = std::make_unique<TSkStract>(this, "struct_find.txt");
    runtime->OnHostCommand = [this](const RHelpAction& a) { HandleCommand(a); };
    runtime->OnMakeHostObject = [this](QWidget* parent, const QString& name, const QStringList& values,
                                       const QString& type) { MakeHostObject(parent, name, values, type); };
    GuardedCall([this] { runtime->Build(); });
    runtime->ActivatePage();
    progress = runtime->GetProgressBar("progress");
    editBox = runtime->GetEditBox("ed_find");
    if (editBox) {
        editBox->ActOnEveryKey = fastFind;
        editBox->KeyPreview = [this](QKeyEvent* e) { return SearchBoxKey(e->key(), e->modifiers()); };
    }
    startIndexing(navigator.Session().ResultRoot());
}

void TfrmFind::startIndexing(pugi::xml_node resultRoot) {
    // The document never changes, so the flat lists and the indexes are made
    // while the user works; a search waits for the lists and walks them until
    // its index is ready.
    indexer = std::thread([this, resultRoot] {
        lists.Fill(resultRoot, &stopIndexing);
        {
            const std::lock_guard lock(listsMutex);
            listsReady.store(true, std::memory_order_release);
        }
        listsFilled.notify_all();
        // Groups first: their index is the smallest and is ready at once.
        for (const int mode : {FindByGroup, FindByNumber, FindByName}) {
            if (stopIndexing || !indexes[slotOf(mode)].Build(lists.Entries(mode), mode, &stopIndexing)) return;
            ready[slotOf(mode)].store(true, std::memory_order_release);
        }
    });
}

void TfrmFind::waitForLists() const {
    if (listsReady.load(std::memory_order_acquire)) return;
    std::unique_lock lock(listsMutex);
    listsFilled.wait(lock, [this] { return listsReady.load(std::memory_order_acquire); });
}

const TFindLists& TfrmFind::Lists() const {
    waitForLists();
    return lists;
}

void TfrmFind::WaitForIndexes() {
    if (indexer.joinable()) indexer.join();
}

bool TfrmFind::IndexReady(int mode) const {
    return ready[slotOf(mode)].load(std::memory_order_acquire);
}

void TfrmFind::HandleCommand(const RHelpAction& action) {
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const RCommand& cmd = commands[0];
    if (cmd.verb == "set_find")
        SetFindMode(StrToInt(cmd.parameter.section('*', 0, 0)), cmd.parameter.section('*', 1, 1),
                    cmd.parameter.section('*', 2));
    else if (cmd.verb == "set_fast_find")
        SetFastFind();
    else if (cmd.verb == "enter_find")
        RunFind();
    else
        platform().messageBox(cmd.verb);
}

void TfrmFind::MakeHostObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type) {
    if (type != "list_view") {
        platform().messageBox("Неизвестный контрол:" + name);
        return;
    }
    auto* list = new TSkListView(parent);
    list->setObjectName(name);
    list->show();
    findList = list;
    // A double click chooses when the button goes up (Enter at once).
    auto* chooser = new TChoiceOnRelease(list->viewport(), [this] { ChooseFound(); });
    list->OnOpen = [chooser] { chooser->Request(); };
    ApplyHostObjectKeys(runtime.get(), list, name, values, type);
}

void TfrmFind::SetFindMode(int mode, const QString& columnFile, const QString& caption) {
    searchMode = mode;
    if (findList) {
        // The rows go even when the column file cannot be read: rows of the
        // previous mode must not be chosen as entries of the new one.
        findList->ClearAll(false);
        findList->SetEmptyText(QString());
        rows.clear();
        findList->LoadCaptionFile(columnFile);
        findList->FitLastColumn();
    }
    if (auto* button = runtime->GetSpButton("but_gde")) button->setText(caption);
    lastQuery.clear();
}

void TfrmFind::SetFastFind() {
    auto* check = runtime->GetCheckBox("ch_fast_find");
    fastFind = check && check->isChecked();
    if (editBox) editBox->ActOnEveryKey = fastFind;
    if (auto* button = runtime->GetSpButton("but_find")) button->setEnabled(!fastFind);
}

void TfrmFind::RunFind() {
    if (!editBox || !findList || editBox->BlockKeys) return;
    const QString query = editBox->text().toLower();
    if (query == lastQuery) return;
    waitForLists();
    if (query.isEmpty()) {
        lastQuery.clear();
        rows.clear();
        findList->ClearAll(false);
        findList->SetEmptyText(QString());
        return;
    }
    editBox->BlockKeys = true;
    // Narrowing deletes rows and nothing else: a selected row that still
    // matches stays selected.
    std::optional<uint32_t> kept;
    {
        TListUpdateScope update(findList);
        findList->setEnabled(false);
        if (!lastQuery.isEmpty() && query.startsWith(lastQuery) && rowsMode == searchMode &&
            findList->VirtualRows()) {
            const int selected = findList->SelectedRow();
            if (selected >= 0 && size_t(selected) < rows.size()) kept = rows[size_t(selected)];
            // The rows of a longer query are exactly its matches among all
            // entries, which the index finds faster than a pass over the rows.
            const auto& entries = lists.Entries(rowsMode);
            showRows(rowsMode, IndexReady(rowsMode) ? indexes[slotOf(rowsMode)].Find(entries, query)
                                                    : NarrowFind(rows, entries, rowsMode, query));
        } else {
            findList->ClearAll(false);
            showRows(searchMode, fullSearch(query));
        }
        findList->setEnabled(true);
    }
    if (kept) {
        // Rows are positions in list order.
        const auto it = std::lower_bound(rows.begin(), rows.end(), *kept);
        if (it != rows.end() && *it == *kept) findList->SelectRow(int(it - rows.begin()));
    }
    // A search that found nothing says so, quietly, in the list itself.
    findList->SetEmptyText(rows.empty() ? NothingFoundText() : QString());
    editBox->BlockKeys = false;
    editBox->setFocus();
    lastQuery = query;
}

std::vector<uint32_t> TfrmFind::fullSearch(const QString& query) {
    const std::vector<pugi::xml_node>& entries = lists.Entries(searchMode);
    if (progress) progress->setMaximum(int(entries.size()) + 1);
    std::vector<uint32_t> found;
    if (IndexReady(searchMode)) {
        found = indexes[slotOf(searchMode)].Find(entries, query);
    } else {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (FindValueStartsWith(searchMode, entries[i], query)) found.push_back(uint32_t(i));
            if (!progress) continue;
            if (searchMode == FindByGroup)
                progress->setValue(int(i) + 1);
            else if (i > 200 && (i - 1) % 200 == 0)
                progress->setValue(int(i) - 1);
        }
    }
    if (progress) progress->setValue(0);
    return found;
}

void TfrmFind::showRows(int mode, std::vector<uint32_t> positions) {
    rows = std::move(positions);
    rowsMode = mode;
    const auto entry = [this](int row) { return lists.Entries(rowsMode)[rows[size_t(row)]]; };
    findList->SetVirtualRows(
        int(rows.size()),
        [this, entry](int row, int column) {
            if (column == 0) return FindValue(rowsMode, entry(row));
            return column == 1 ? FindSecondCell(rowsMode, entry(row)) : QString();
        },
        [this, entry](int row) { return FoldedFindValue(rowsMode, entry(row)); },
        [entry](int row) { return entry(row); });
}

bool TfrmFind::SearchBoxKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!editBox || !findList || editBox->BlockKeys) return false;
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Text changed since the last search: the key's release runs it, as
        // the box's action says.
        if (editBox->text().toLower() != lastQuery || lastQuery.isEmpty() || findList->RowCount() == 0) return false;
        if (findList->SelectedRow() < 0) findList->SelectRow(0);
        ChooseFound();
        return true;
    }
    return findList->StepSelection(key);
}

void TfrmFind::ChooseFound() {
    if (!findList) return;
    waitForLists();
    const pugi::xml_node found = findList->SelectedData();
    if (!found) return;
    if (searchMode != FindByGroup) {
        hide();
        CloseWithResult(ModalOk);
        return;
    }
    navigator.ShowGroup(found, true);
    navigator.ActivateWorkPage();
    CloseWithResult(ModalCancel);
}
