#pragma once
// The order Tab walks a window in: its controls as the page reads, top to
// bottom and left to right, container by container (the controls of a
// panel stay together), whatever order they were made in. Visible, enabled
// controls that take focus by Tab only; a scroll box takes it and so do the
// controls inside it.

#include <QList>

class QWidget;

// The controls Tab reaches inside root, in reading order.
QList<QWidget*> TabChain(QWidget* root);
// Where Tab (next) or Shift+Tab moves from current (a control of the chain
// or a widget inside one); from anywhere else to the first or the last
// control. Null when the chain is empty.
QWidget* NextInTabChain(QWidget* root, QWidget* current, bool next);
