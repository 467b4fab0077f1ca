#pragma once
// Text rules shared by the tree views' files: indentation blanks and keys
// that match with ASCII letters folded only.

#include <QString>

namespace TreeText {

// A blank that indents a line of a tree file: a space or a tab.
inline bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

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

} // namespace TreeText
