/*
 * Resizes the visible sibling that shares the splitter's alignment and touches its near side. A
 * left press picks that neighbour and records the global mouse coordinate and the neighbour's
 * size. Each move passes the total distance since the press to DragBy, which sizes the neighbour
 * from that recorded start, clamped between MinSize and what the parent can spare. Release ends
 * the drag. The axis, the cursor and the painted state follow from the current alignment, the
 * hover and whether a drag is under way.
 */
#include "SkinControl/skSplitter.h"

#include "SkinControl/skPanelLayout.h"
#include "platform/ControlLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TSkSplitter::TSkSplitter(QWidget* parent) : QFrame(parent) {
    // A new splitter is left-aligned and 3 pixels wide until its keys say
    // otherwise.
    setFrameShape(QFrame::NoFrame);
    ControlLayout::SetBounds(this, QRect(0, 0, 3, 100));
    ControlLayout::SetAlign(this, TAlign::Left);
    setMouseTracking(true);
    updateCursor();
}

void TSkSplitter::ShowOrHide() {
    PanelLayout::ShowOrHide(this, SavedLeft, SavedTop, PositionSaved);
}

bool TSkSplitter::horizontal() const {
    const TAlign a = ControlLayout::Align(this);
    // Any alignment other than Top or Bottom counts as horizontal, so None, Client and Custom
    // splitters also get the sideways cursor, although Neighbour finds nothing for them.
    return a != TAlign::Top && a != TAlign::Bottom;
}

void TSkSplitter::updateCursor() {
    setCursor(horizontal() ? Qt::SplitHCursor : Qt::SplitVCursor);
}

QWidget* TSkSplitter::Neighbour() const {
    QWidget* parent = parentWidget();
    const TAlign align = ControlLayout::Align(this);
    // These alignments have no near side to look at, so there is nothing to resize.
    if (!parent || align == TAlign::None || align == TAlign::Client || align == TAlign::Custom)
        return nullptr;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == this || w->isHidden() || w->isWindow() || ControlLayout::Align(w) != align) continue;
        const QRect r = w->geometry();
        bool touches = false;
        // The edges must meet exactly. For a Left splitter at x 150, a Left sibling at x 0 that is
        // 150 wide touches it, and one 149 wide does not. The first touching sibling in child
        // order is taken.
        switch (align) {
        case TAlign::Left:
            touches = r.x() + r.width() == x();
            break;
        case TAlign::Right:
            touches = r.x() == x() + width();
            break;
        case TAlign::Top:
            touches = r.y() + r.height() == y();
            break;
        case TAlign::Bottom:
            touches = r.y() == y() + height();
            break;
        default:
            break;
        }
        if (touches) return w;
    }
    return nullptr;
}

// The largest size the neighbour may take: the parent's client extent less
// what the other controls aligned on this axis take, less MinSize for the
// area that stays free.
int TSkSplitter::resizeLimit(const QWidget* n) const {
    const QWidget* parent = parentWidget();
    const bool horz = horizontal();
    int taken = 0;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        // The splitter itself is not skipped, so its own width or height counts as taken.
        if (!w || w == n || w->isHidden() || w->isWindow()) continue;
        const TAlign a = ControlLayout::Align(w);
        if (horz && (a == TAlign::Left || a == TAlign::Right)) taken += w->width();
        if (!horz && (a == TAlign::Top || a == TAlign::Bottom)) taken += w->height();
    }
    const QRect client = parent->contentsRect();
    // Client width 800, this splitter 3 wide and another left panel 200 wide: taken is 203, and
    // the limit with the default MinSize is 800 - 203 - 30 = 567. The result can be negative when
    // the parent is crowded.
    return (horz ? client.width() : client.height()) - taken - MinSize;
}

void TSkSplitter::DragBy(int delta) {
    // During a drag the control chosen at the press is kept, even if another sibling now touches.
    // A direct call finds the neighbour afresh.
    QWidget* n = dragged ? dragged.data() : Neighbour();
    if (!n) return;
    const TAlign align = ControlLayout::Align(this);
    const bool horz = horizontal();
    // A drag passes the total distance since the press, so it starts from the size at the press. A
    // direct call moves relative to the current size.
    const int base = dragged ? startSize : (horz ? n->width() : n->height());
    // Left and Top neighbours grow as the mouse moves right or down; Right and Bottom ones shrink.
    const int grow = (align == TAlign::Left || align == TAlign::Top) ? delta : -delta;
    int size = qMin(base + grow, resizeLimit(n));
    // The floor is MinSize, or the starting size when that is already smaller, and the floor wins
    // over the limit. Base 100 with delta -90 on a Left splitter gives 10, which is raised to 30.
    // Base 20 with delta -10 gives 10, which is raised back to 20.
    size = qMax(size, qMin(MinSize, base));
    if (horz)
        ControlLayout::SetWidth(n, size);
    else
        ControlLayout::SetHeight(n, size);
}

bool TSkSplitter::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::Enter:
        hovered = true;
        // The alignment may have changed since the last hover, so the cursor is set again on
        // entry.
        updateCursor();
        update();
        break;
    case QEvent::Leave:
        hovered = false;
        update();
        break;
    default:
        break;
    }
    return QFrame::event(e);
}

void TSkSplitter::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return QFrame::mousePressEvent(e);
    dragged = Neighbour();
    // Without a neighbour no drag starts, and the press is not passed on either.
    if (!dragged) return;
    const QPoint g = e->globalPosition().toPoint();
    // Global coordinates are used because the splitter moves as its neighbour resizes, so a local
    // position would shift under the mouse.
    startPos = horizontal() ? g.x() : g.y();
    startSize = horizontal() ? dragged->width() : dragged->height();
}

void TSkSplitter::mouseMoveEvent(QMouseEvent* e) {
    // Moves without a drag, or once the left button is up, go to the base class.
    if (!dragged || !(e->buttons() & Qt::LeftButton)) return QFrame::mouseMoveEvent(e);
    const QPoint g = e->globalPosition().toPoint();
    DragBy((horizontal() ? g.x() : g.y()) - startPos);
}

void TSkSplitter::mouseReleaseEvent(QMouseEvent* e) {
    // The release of any button ends the drag.
    dragged = nullptr;
    QFrame::mouseReleaseEvent(e);
}

void TSkSplitter::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    QStyleOption opt;
    opt.initFrom(this);
    // The style draws the bar from these flags: its orientation, the hover, and the sunken state
    // during a drag.
    if (horizontal()) opt.state |= QStyle::State_Horizontal;
    if (hovered) opt.state |= QStyle::State_MouseOver;
    if (dragged) opt.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_Splitter, &opt, &p, this);
}
