#pragma once
// Rules shared by the two tree views: indentation blanks and keys that
// match with ASCII letters folded only in their files, and which item is
// the selected one.

#include <QString>
#include <QTreeWidget>

namespace TreeText {

// A blank that indents a line of a tree file: a space or a tab.
inline bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Equality that folds ASCII letters only; other letters must match exactly.
inline bool EqualsAsciiNoCase(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

// The current item when it is selected, else the first selected item;
// null when none is.
inline QTreeWidgetItem* SelectedItem(const QTreeWidget& tree) {
    QTreeWidgetItem* item = tree.currentItem();
    if (item && item->isSelected()) return item;
    const auto items = tree.selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

} // namespace TreeText
