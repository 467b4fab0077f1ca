#pragma once
// The HTML view of described windows: links that run commands, open
// pictures enlarged or open documents with the desktop's program; a tree that
// follows the page shown; a label with the page's title; scrolling by
// dragging; one picture or a centred fragment as a whole page.

#include "SkinControl/skControl.h"
#include "SkinControl/uHTMLEx.h"

#include <QPointer>
#include <functional>

class TSkTree;
class TSkLabel;

// What the view needs of a linked checkable tree; the checkable tree fills it.
class THtmlCheckTreeLink {
public:
    virtual ~THtmlCheckTreeLink() = default;
    // The key of the selected item; empty when none is selected.
    virtual QString LinkSelectedKey() const = 0;
    // Selects the item with the key (compared without regard to case) and
    // scrolls it into view; nothing when there is none.
    virtual void LinkSelectKey(const QString& key) = 0;
};

class TSkHtml : public THtmlEx, public TSkControl {
    Q_OBJECT
public:
    // Opens a picture enlarged: base folder, picture name.
    using PictureCallback = std::function<void(const QString& baseFolder, const QString& picture)>;
    // Sends an action string to the window's dispatcher.
    using ActionStringCallback = std::function<void(const QString& action)>;

    explicit TSkHtml(QWidget* parent);

    // Receives the action strings links produce; by default they go to the
    // runtime's dispatcher (OnDispatch).
    ActionStringCallback ActionCallback;
    // Set by the runtime; the picture is opened enlarged through it.
    PictureCallback OnShowPicture;
    // On: picture links open the enlarged picture; off: they are sent as actions.
    bool PictureWindowMode = true;
    int MinWidth = 0, MinHeight = 0; // stored only

    // The tree whose node follows the page shown, the checkable tree that
    // does, and the label that shows the page's title.
    QPointer<TSkTree> LinkedTree;
    QPointer<QObject> LinkedCheckTree;
    QPointer<TSkLabel> TitleLabel;

    // Selects the linked tree's item for a document name.
    void SyncTree(const QString& name);
    // One picture as the whole page; returns its resolved name.
    QString ShowImage(const QString& base, const QString& picture);
    // On: dragging scrolls the page and text cannot be selected.
    void SetDragScroll(bool on);
    bool DragScroll() const { return dragMode; }
    // A click on a link; true when handled (the view does not follow it).
    bool LinkClick(const QString& link);
    // The title label takes the title of the history entry shown.
    void ShowTitle();
    // A link's target is a file the desktop may open: a document, never a
    // program, script or desktop entry.
    static bool IsSafeDocument(const QString& file);
    // A link to the web or to a mail address (http, https, mailto): the
    // user's browser or mail program opens it.
    static bool IsWebLink(const QString& link);
    // True while the commands of a page's link run (also what they run in
    // turn): whatever would start a program asks the user first.
    static bool InPageLink();
    // Whether a page name exists as the view would load it: against the
    // current document's folder, then against the program folder.
    bool PageExists(const QString& name) const;
    // Whether an existing file lies inside the catalogue's folder (AppFolder),
    // links and ".." followed to where they really lead.
    static bool IsInsideCatalogue(const QString& file);
    // The message a link to a file outside the catalogue gets.
    static QString OutsideCatalogueMessage(const QString& file);

    QWidget* skWidget() override { return this; }

protected:
    void HistoryChanged() override { ShowTitle(); }
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    void sendAction(const QString& action);
    QString linkAction(const QString& text) const;

    QPoint dragStart;
    QPoint pressPos;
    bool dragging = false;
    bool dragMode = false;
    QString pressAnchor; // the link under the press; a click needs the same on release
};
