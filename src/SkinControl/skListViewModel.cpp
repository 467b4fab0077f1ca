/*
 * Holds the list view's rows and keeps the view informed of them. Outside a bulk update each
 * change sends its own insert, remove or layout signals; inside one, changes are silent and the
 * outermost EndUpdate sorts (when sorting is on) and resets the model once. Rows are either stored
 * (cells, value, check mark and an optional record owned by items) or virtual (made on demand by
 * caller functions and shown to the view in growing batches through FetchRows and fetchMore).
 * Every change that moves stored rows ends with renumberRecords, so each record's Item stays equal
 * to its row. Adding a row or ClearAll leaves virtual mode first.
 */
#include "SkinControl/skListViewModel.h"

#include <QCollator>
#include <algorithm>
#include <numeric>

namespace {
// Captions sort the same whatever the process locale:
// letter case only breaks ties, Latin before Cyrillic, digits by character.
int compareCaptions(const QString& a, const QString& b) {
    // The collator is fixed to US English and built on the first call, so the same captions sort
    // the same in every process locale.
    static const QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    return collator.compare(a, b);
}
} // namespace

void TListViewModel::BeginUpdate() {
    // The counter nests: only the first BeginUpdate starts a reset, so nested pairs still cost one
    // reset. Every BeginUpdate needs its EndUpdate.
    if (updates++ == 0) beginResetModel();
}

void TListViewModel::EndUpdate() {
    // An EndUpdate without a BeginUpdate is ignored, so the counter never goes below zero.
    if (updates == 0) return;
    if (--updates > 0) return;
    // Rows added during the update were appended unsorted; sorting them here, inside the reset,
    // needs no layout signals.
    if (sortByCaption) sortRows(0, Qt::AscendingOrder);
    endResetModel();
}

void TListViewModel::SetColumns(const QStringList& captions) {
    BeginUpdate();
    columns = captions;
    EndUpdate();
}

int TListViewModel::insertRow(Row row) {
    // Stored and virtual rows cannot mix, so adding a stored row drops virtual mode first.
    leaveVirtualRows();
    int at = static_cast<int>(rows.size());
    // upper_bound puts the new row after every row with an equal caption, matching the stable bulk
    // sort. For example, with captions "Ab" and "Cd", a new "Bc" goes in at 1.
    if (sortByCaption && !Updating()) {
        const QString caption = row.cells.value(0);
        const auto place =
            std::upper_bound(rows.begin(), rows.end(), caption, [](const QString& c, const Row& r) {
                return compareCaptions(c, r.cells.value(0)) < 0;
            });
        at = static_cast<int>(place - rows.begin());
    }
    if (!Updating()) beginInsertRows({}, at, at);
    rows.insert(rows.begin() + at, std::move(row));
    // Every row from at onward has moved down by one, so their records need new numbers.
    renumberRecords(static_cast<size_t>(at));
    if (!Updating()) endInsertRows();
    return at;
}

int TListViewModel::AddRow(const QStringList& cells, const QVariant& value, bool checked) {
    return insertRow({cells, value, nullptr, checked});
}

int TListViewModel::AddRecordRow(const QStringList& cells, const QString& key, pugi::xml_node data) {
    // The record is owned by items. Its Item stays -1 until renumberRecords, inside insertRow,
    // sets it to the row.
    items.push_back(std::make_unique<TListItemData>(TListItemData{key, data, -1}));
    return insertRow({cells, {}, items.back().get()});
}

void TListViewModel::ReserveRows(int count) {
    if (count > 0) rows.reserve(static_cast<size_t>(count));
}

void TListViewModel::DeleteRow(int row) {
    // stored is false for every row in virtual mode, so deleting does nothing there.
    if (!stored(row)) return;
    if (!Updating()) beginRemoveRows({}, row, row);
    const auto at = rows.begin() + row;
    // The record is found by pointer and freed before the row is erased. The rows after it then
    // move up and are renumbered.
    if (const TListItemData* record = at->record)
        std::erase_if(items, [record](const auto& item) { return item.get() == record; });
    rows.erase(at);
    renumberRecords(static_cast<size_t>(row));
    if (!Updating()) endRemoveRows();
}

void TListViewModel::ClearAll(bool withColumns) {
    BeginUpdate();
    leaveVirtualRows();
    rows.clear();
    // Gives back the memory of a large list instead of keeping its capacity.
    rows.shrink_to_fit();
    items.clear();
    if (withColumns) columns.clear();
    EndUpdate();
}

QString TListViewModel::Cell(int row, int column) const {
    if (VirtualRows())
        return row >= 0 && row < virtualCount && column >= 0 ? virtualCell(row, column) : QString();
    if (!stored(row)) return {};
    return rows[static_cast<size_t>(row)].cells.value(column);
}

QStringList TListViewModel::Cells(int row) const {
    if (VirtualRows()) {
        QStringList cells;
        if (row >= 0 && row < virtualCount)
            for (int column = 0; column < std::max<qsizetype>(columns.size(), 1); ++column)
                cells.push_back(virtualCell(row, column));
        return cells;
    }
    if (!stored(row)) return {};
    return rows[static_cast<size_t>(row)].cells;
}

const TListItemData* TListViewModel::Record(int row) const {
    if (!stored(row)) return nullptr;
    return rows[static_cast<size_t>(row)].record;
}

QVariant TListViewModel::Value(int row) const {
    if (!stored(row)) return {};
    return rows[static_cast<size_t>(row)].value;
}

bool TListViewModel::Checked(int row) const {
    return stored(row) && rows[static_cast<size_t>(row)].checked;
}

void TListViewModel::SetSortByCaption(bool on) {
    if (sortByCaption == on) return;
    sortByCaption = on;
    // Switching off keeps the present order.
    if (on) sort(0, Qt::AscendingOrder);
}

void TListViewModel::SetVirtualRows(int count, CellFunction cell, KeyFunction key, DataFunction data) {
    BeginUpdate();
    rows.clear();
    rows.shrink_to_fit();
    items.clear();
    // A negative count gives zero rows, but the model is still in virtual mode. Null functions are
    // replaced by ones returning empty values, so later calls need no null check.
    virtualCount = std::max(0, count);
    // For example, 10000 rows start with 4096 shown, and 100 rows with all 100.
    shownCount = std::min(virtualCount, FirstBatch);
    virtualCell = cell ? std::move(cell) : [](int, int) { return QString(); };
    virtualKey = key ? std::move(key) : [](int) { return QString(); };
    virtualData = data ? std::move(data) : [](int) { return pugi::xml_node(); };
    EndUpdate();
}

void TListViewModel::FetchRows(int row) {
    if (!VirtualRows() || row < shownCount) return;
    // Growing by half again at least, so walking to the end costs a few
    // layouts, not one per row.
    const int wanted = std::min(virtualCount, std::max({row + 1 + FirstBatch, shownCount + shownCount / 2}));
    // Inside a bulk update, the outermost reset tells the view instead.
    const bool signal = !Updating();
    if (signal) beginInsertRows({}, shownCount, wanted - 1);
    shownCount = wanted;
    if (signal) endInsertRows();
}

bool TListViewModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && VirtualRows() && shownCount < virtualCount;
}

void TListViewModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent)) FetchRows(shownCount);
}

QString TListViewModel::VirtualKey(int row) const {
    return VirtualRows() && row >= 0 && row < virtualCount ? virtualKey(row) : QString();
}

pugi::xml_node TListViewModel::VirtualData(int row) const {
    return VirtualRows() && row >= 0 && row < virtualCount ? virtualData(row) : pugi::xml_node();
}

// The whole row count changes, so the view gets a reset rather than removals.
void TListViewModel::leaveVirtualRows() {
    if (!VirtualRows()) return;
    const bool signal = !Updating();
    if (signal) beginResetModel();
    virtualCount = -1;
    shownCount = 0;
    virtualCell = nullptr;
    virtualKey = nullptr;
    virtualData = nullptr;
    if (signal) endResetModel();
}

void TListViewModel::renumberRecords(size_t from) {
    for (size_t i = from; i < rows.size(); ++i)
        if (rows[i].record) rows[i].record->Item = static_cast<int>(i);
}

void TListViewModel::sortRows(int column, Qt::SortOrder order) {
    std::stable_sort(rows.begin(), rows.end(), [column, order](const Row& a, const Row& b) {
        const int c = compareCaptions(a.cells.value(column), b.cells.value(column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    renumberRecords(0);
}

void TListViewModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || rows.size() < 2 || VirtualRows()) return;
    // The pending reset will cover the change, so no persistent index mapping is needed.
    if (Updating()) {
        sortRows(column, order);
        return;
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Remember where each row came from, so selections follow their rows.
    std::vector<int> origin(rows.size());
    std::iota(origin.begin(), origin.end(), 0);
    std::stable_sort(origin.begin(), origin.end(), [&](int a, int b) {
        const int c =
            compareCaptions(rows[size_t(a)].cells.value(column), rows[size_t(b)].cells.value(column));
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // target maps each old row to its new row. For example, captions "c","a","b" give origin
    // [1,2,0], and target[0]=2 moves an index on "c" to row 2.
    std::vector<int> target(rows.size());
    for (size_t i = 0; i < origin.size(); ++i) {
        target[size_t(origin[i])] = int(i);
        sorted.push_back(std::move(rows[size_t(origin[i])]));
    }
    rows = std::move(sorted);
    renumberRecords(0);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(index.row() < int(target.size())
                            ? this->index(target[size_t(index.row())], index.column())
                            : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TListViewModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // In virtual mode only the rows shown so far are reported; canFetchMore tells the view that
    // more remain.
    return VirtualRows() ? shownCount : static_cast<int>(rows.size());
}

int TListViewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant TListViewModel::data(const QModelIndex& index, int role) const {
    // The edit role returns the cell text too, so an editor opens with the current text.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return Cell(index.row(), index.column());
}

QVariant TListViewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    return columns.value(section);
}

Qt::ItemFlags TListViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    // A cell is editable only when a check is set, the row is stored (virtual rows never are) and
    // its column is listed.
    if (OnEditCell && stored(index.row()) && EditableColumns.contains(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TListViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The flags check also ensures OnEditCell is set before it is called below.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    QString text = value.toString();
    // The check receives the text by reference and may change it; the cell stores the changed
    // text.
    if (!OnEditCell(index.row(), index.column(), text)) return false;
    // The check may have changed the rows (a refill): write only a cell that is still there.
    if (!stored(index.row())) return true;
    QStringList& cells = rows[size_t(index.row())].cells;
    // A row with fewer cells than the edited column is padded with empty cells first.
    while (cells.size() <= index.column())
        cells << QString();
    cells[index.column()] = text;
    emit dataChanged(index, index);
    return true;
}
