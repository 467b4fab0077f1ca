#include "SkinControl/skTabOrder.h"

#include <QScrollArea>
#include <QWidget>
#include <algorithm>

namespace {

bool takesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Siblings in reading order: rows from the top, each row from the left. A
// sibling joins the row of the topmost one not yet placed while its middle
// lies above that one's bottom edge, so a bar of controls whose tops differ
// by a few pixels reads as one row, and a tall list beside a picture too.
QList<QWidget*> readingOrder(QList<QWidget*> items) {
    std::stable_sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    QList<QWidget*> out;
    for (qsizetype start = 0; start < items.size();) {
        const int bottom = items[start]->geometry().bottom();
        qsizetype end = start + 1;
        while (end < items.size() && items[end]->geometry().center().y() <= bottom)
            ++end;
        QList<QWidget*> row = items.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(), [](const QWidget* a, const QWidget* b) {
            return a->x() != b->x() ? a->x() < b->x() : a->y() < b->y();
        });
        out += row;
        start = end;
    }
    return out;
}

void collect(QWidget* parent, QList<QWidget*>& out) {
    QList<QWidget*> children;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(parent) && w->isEnabled()) children << w;
    }
    for (QWidget* w : readingOrder(children)) {
        if (!takesTab(w)) {
            collect(w, out);
            continue;
        }
        out << w;
        // A control is one stop (its inner parts, an editor of a spin box or
        // a list, are its own); a scroll box holds controls of its own.
        if (qobject_cast<QScrollArea*>(w)) collect(w, out);
    }
}

} // namespace

QList<QWidget*> TabChain(QWidget* root) {
    QList<QWidget*> out;
    if (root) collect(root, out);
    return out;
}

QWidget* NextInTabChain(QWidget* root, QWidget* current, bool next) {
    const QList<QWidget*> chain = TabChain(root);
    if (chain.isEmpty()) return nullptr;
    // The innermost stop holding current: a scroll box comes before its controls.
    qsizetype at = -1;
    for (qsizetype i = 0; i < chain.size(); ++i)
        if (current && (chain[i] == current || chain[i]->isAncestorOf(current))) at = i;
    if (at < 0) return next ? chain.first() : chain.last();
    const qsizetype n = chain.size();
    return chain[(at + (next ? 1 : n - 1)) % n];
}
