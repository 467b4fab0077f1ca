#pragma once
// The HTML view of described windows. Not built yet: loading pages and
// turning link clicks into actions; the view stays empty.

#include "SkinControl/skControl.h"

#include <QPointer>
#include <QTextBrowser>

class TSkTree;
class TSkLabel;

class TSkHtml : public QTextBrowser, public TSkControl {
    Q_OBJECT
public:
    explicit TSkHtml(QWidget* parent);

    // Visit history, newest at 0. Not built yet: no history is kept, so the
    // history menus of an HTML view stay empty.
    int HistoryIndex() const { return 0; }
    int HistoryCount() const { return 0; }
    QString HistoryDocument(int) const { return {}; }
    QString HistoryTitle(int) const { return {}; }

    // The tree whose node follows the page shown (key link_html of a tree),
    // and the label that shows the page's title (key html_title of a label).
    QPointer<TSkTree> LinkedTree;
    QPointer<TSkLabel> TitleLabel;

    QWidget* skWidget() override { return this; }
};
