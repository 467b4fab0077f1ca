#include "catalogue/uFind.h"
#include "catalogue/CatalogueXml.h"

#include "SkinControl/skCheckBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skSpeedButton.h"
#include "archive/uIniFiles.h"
#include "catalogue/CatalogueNavigator.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/ChoiceOnRelease.h"
#include "catalogue/HostObjects.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "runtime/skDescribedWindow.h"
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

// Slot of a forgiving mode's index: where-used reads the part-number index.
int forgivingSlotOf(int mode) {
    return mode == FindPartWords ? 1 : mode == FindGroupWords ? 2 : 0;
}

const char* const ForgivingModeNames[] = {"number", "part_words", "group_words", "where_used"};

// Whether a description file's actions name a verb (its text, any case).
bool descriptionUses(const TSkStract& runtime, const QString& verb) {
    const TPakIniFile* ini = runtime.Ini();
    if (!ini) return false;
    for (const QString& section : ini->ReadSections())
        for (const QString& line : ini->ReadSectionValues(section))
            if (line.contains(verb, Qt::CaseInsensitive)) return true;
    return false;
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
    BuildDescribedWindow(runtime, this, "struct_find.txt", &TfrmFind::HandleCommand,
                         &TfrmFind::MakeHostObject);
    progress = runtime->GetProgressBar("progress");
    editBox = runtime->GetEditBox("ed_find");
    if (editBox) {
        editBox->ActOnEveryKey = fastFind;
        editBox->KeyPreview = [this](QKeyEvent* e) { return SearchBoxKey(e->key(), e->modifiers()); };
    }
    forgivingOn = descriptionUses(*runtime, "x_find_mode");
}

void TfrmFind::StartIndexing() {
    if (indexingStarted) return;
    indexingStarted = true;
    startIndexing(navigator.Session().ResultRoot(), navigator.Session().IndexBudget());
}

void TfrmFind::startIndexing(pugi::xml_node resultRoot, size_t budget) {
    // The document never changes, so the flat lists and the indexes are made
    // on first use, while the user works, not at start-up; a search waits for
    // the lists and walks them until its index is ready. The indexes share the catalogue's memory budget: one
    // that would pass what is left is not built, and its mode searches the
    // lists; so is every index when memory runs out, which is told once.
    indexer = std::thread([this, resultRoot, budget] {
        const auto listsDone = [this] {
            {
                const std::lock_guard lock(listsMutex);
                listsReady.store(true, std::memory_order_release);
            }
            listsFilled.notify_all();
        };
        try {
            lists.Fill(resultRoot, &stopIndexing);
        } catch (const std::exception&) {
            lists = TFindLists();
            indexFailed.store(true, std::memory_order_release);
            listsDone();
            return;
        }
        listsDone();
        try {
            size_t left = budget;
            const auto take = [&left](size_t bytes) { left -= std::min(left, bytes); };
            // The lists come out of the same budget.
            take((lists.Details().capacity() + lists.Groups().capacity()) * sizeof(pugi::xml_node));
            // Groups first: their index is the smallest and is ready at once.
            for (const int mode : {FindByGroup, FindByNumber, FindByName}) {
                if (stopIndexing) return;
                TFindIndex& index = indexes[slotOf(mode)];
                if (!index.Build(lists.Entries(mode), mode, &stopIndexing, left)) continue;
                take(index.Bytes());
                ready[slotOf(mode)].store(true, std::memory_order_release);
            }
            if (!forgivingOn) return;
            for (const int mode : {FindNumberInside, FindPartWords, FindGroupWords}) {
                const int slot = forgivingSlotOf(mode);
                if (stopIndexing) return;
                if (!forgiving[slot].Build(lists.Entries(LiteralModeOf(mode)), mode, &stopIndexing, left))
                    continue;
                take(forgiving[slot].Bytes());
                forgivingReady[slot].store(true, std::memory_order_release);
            }
        } catch (const std::exception&) {
            indexFailed.store(true, std::memory_order_release);
        }
    });
}

void TfrmFind::waitForLists() const {
    if (listsReady.load(std::memory_order_acquire)) return;
    // Only the UI thread starts the indexing and waits.
    const_cast<TfrmFind*>(this)->StartIndexing();
    std::unique_lock lock(listsMutex);
    listsFilled.wait(lock, [this] { return listsReady.load(std::memory_order_acquire); });
}

const TFindLists& TfrmFind::Lists() const {
    waitForLists();
    return lists;
}

void TfrmFind::WaitForIndexes() {
    StartIndexing();
    if (indexer.joinable()) indexer.join();
}

bool TfrmFind::IndexReady(int mode) const {
    if (IsForgivingMode(mode)) return ForgivingReady(mode);
    return ready[slotOf(mode)].load(std::memory_order_acquire);
}

bool TfrmFind::ForgivingReady(int mode) const {
    return forgivingReady[forgivingSlotOf(mode)].load(std::memory_order_acquire);
}

const TForgivingIndex* TfrmFind::forgivingIndex(int mode) const {
    return ForgivingReady(mode) ? &forgiving[forgivingSlotOf(mode)] : nullptr;
}

bool TfrmFind::SetForgivingMode(const QString& name, const QString& columnFile, const QString& caption) {
    for (int i = 0; i < 4; ++i) {
        if (name.compare(QLatin1String(ForgivingModeNames[i]), Qt::CaseInsensitive) != 0) continue;
        SetFindMode(FindNumberInside + i, columnFile, caption);
        return true;
    }
    platform().messageBox("Неизвестный режим поиска: " + name);
    return false;
}

void TfrmFind::PrepareWhereUsed(const QString& number) {
    // The description's own where_used item gives the columns and caption.
    bool described = false;
    if (const TPakIniFile* ini = runtime->Ini()) {
        for (const QString& section : ini->ReadSections()) {
            for (const QString& piece : ini->ReadString(section, "action").split(';')) {
                const TSkCommand command(piece);
                if (command.count() == 0 || command[0].verb != "x_find_mode") continue;
                const QString& p = command[0].parameter;
                if (p.section('*', 0, 0).compare("where_used", Qt::CaseInsensitive) != 0) continue;
                described = SetForgivingMode("where_used", p.section('*', 1, 1), p.section('*', 2));
                break;
            }
            if (described) break;
        }
    }
    if (!described) {
        searchMode = FindWhereUsed;
        rows.clear();
        lastQuery.clear();
        if (findList) {
            findList->ClearAll(true);
            findList->SetEmptyText(QString());
            findList->SetColumnsText(DefaultFoundColumns(FindWhereUsed));
            findList->FitLastColumn();
        }
        if (auto* button = runtime->GetSpButton("but_gde")) button->setText("Где применяется");
    }
    if (!editBox) return;
    editBox->setText(number);
    RunFind();
}

std::vector<pugi::xml_node> TfrmFind::WhereUsed(const QString& number, bool inside) {
    waitForLists();
    const auto& details = lists.Details();
    const int mode = inside ? FindNumberInside : FindWhereUsed;
    const TForgivingIndex* index = forgivingIndex(mode);
    const std::vector<uint32_t> found =
        index ? index->Find(number, mode) : LinearForgivingFind(details, mode, number);
    std::vector<pugi::xml_node> parts;
    parts.reserve(found.size());
    for (const uint32_t p : found)
        parts.push_back(details[p]);
    return parts;
}

std::vector<uint32_t> TfrmFind::forgivingSearch(const QString& query, bool narrowing) {
    const auto& entries = lists.Entries(LiteralModeOf(searchMode));
    if (const TForgivingIndex* index = forgivingIndex(searchMode)) return index->Find(query, searchMode);
    // Until the index is ready: a longer query's matches are among the rows.
    if (!narrowing) return LinearForgivingFind(entries, searchMode, query);
    std::vector<uint32_t> kept;
    for (const uint32_t row : rows)
        if (row < entries.size() && ForgivingMatches(searchMode, entries[row], query)) kept.push_back(row);
    return kept;
}

void TfrmFind::HandleCommand(const RHelpAction& action) {
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const RCommand& cmd = commands[0];
    if (cmd.verb == "set_find") {
        // Modes other than number and group search part names; the numbers
        // of the forgiving modes are reached through x_find_mode only.
        const int mode = StrToInt(cmd.parameter.section('*', 0, 0));
        SetFindMode(IsForgivingMode(mode) ? FindByName : mode, cmd.parameter.section('*', 1, 1),
                    cmd.parameter.section('*', 2));
    } else if (cmd.verb == "set_fast_find")
        SetFastFind();
    else if (cmd.verb == "enter_find")
        RunFind();
    else if (cmd.verb == "x_find_mode")
        SetForgivingMode(cmd.parameter.section('*', 0, 0), cmd.parameter.section('*', 1, 1),
                         cmd.parameter.section('*', 2));
    else if (cmd.verb == "x_order_add" || cmd.verb == "x_where_used") {
        // The selected found part goes to the main window's order list or where-used.
        const pugi::xml_node found = findList ? findList->SelectedData() : pugi::xml_node();
        const QString number = cmd.parameter.isEmpty() && found && LiteralModeOf(searchMode) != FindByGroup
                                   ? XmlAttribute(found, "ndet")
                                   : cmd.parameter;
        if (cmd.verb == "x_where_used") {
            if (!number.isEmpty()) PrepareWhereUsed(number);
        } else if (OnHostVerb) {
            OnHostVerb(cmd.verb + "*" + number);
        }
    } else
        platform().messageBox(cmd.verb);
}

void TfrmFind::MakeHostObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type) {
    TSkListView* list = MakeHostListView(parent, name, type);
    if (!list) return;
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
        findList->ClearAll(true);
        findList->SetEmptyText(QString());
        rows.clear();
        findList->LoadCaptionFile(columnFile);
        // Columns of the previous mode would name the new mode's cells wrong.
        if (findList->ColumnCount() == 0) findList->SetColumnsText(DefaultFoundColumns(mode));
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
    if (indexFailed.load(std::memory_order_acquire) && !indexFailureTold) {
        indexFailureTold = true;
        platform().generalError(QStringLiteral("Недостаточно памяти для поиска по всему каталогу: "
                                               "поиск может найти не всё и идёт медленнее"));
    }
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
        if (IsForgivingMode(searchMode)) {
            const bool narrowing = !lastQuery.isEmpty() && query.startsWith(lastQuery) &&
                                   rowsMode == searchMode && findList->VirtualRows();
            if (narrowing) {
                const int selected = findList->SelectedRow();
                if (selected >= 0 && size_t(selected) < rows.size()) kept = rows[size_t(selected)];
            } else {
                findList->ClearAll(false);
            }
            showRows(searchMode, forgivingSearch(query, narrowing));
        } else if (!lastQuery.isEmpty() && query.startsWith(lastQuery) && rowsMode == searchMode &&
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
    const auto entry = [this](int row) { return lists.Entries(LiteralModeOf(rowsMode))[rows[size_t(row)]]; };
    findList->SetVirtualRows(
        int(rows.size()),
        [this, entry](int row, int column) { return FoundCell(rowsMode, entry(row), column); },
        [this, entry](int row) { return FoundCell(rowsMode, entry(row), 0).toLower(); },
        [entry](int row) { return entry(row); });
}

bool TfrmFind::SearchBoxKey(int key, Qt::KeyboardModifiers modifiers) {
    if (!editBox || !findList || editBox->BlockKeys) return false;
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Text changed since the last search: the key's release runs it, as
        // the box's action says.
        if (editBox->text().toLower() != lastQuery || lastQuery.isEmpty() || findList->RowCount() == 0)
            return false;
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
    if (LiteralModeOf(searchMode) != FindByGroup) {
        hide();
        CloseWithResult(ModalOk);
        return;
    }
    navigator.ShowGroup(found, true);
    navigator.ActivateWorkPage();
    CloseWithResult(ModalCancel);
}
