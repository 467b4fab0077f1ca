#pragma once
// The fast-go window: the whole index as a tree; a double click (or Enter)
// on a node opens its group, and the edit box searches the node captions.

#include "SkinControl/skEditBox.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skTreeView.h"

#include <QPointer>
#include <memory>
#include <pugixml.hpp>

class TCatalogueNavigator;
class TSkStract;
struct RHelpAction;

class TfrmFastGo : public TSkForm {
    Q_OBJECT
public:
    // owner is the window's Qt parent; navigator shows the chosen group.
    TfrmFastGo(QWidget* owner, TCatalogueNavigator& navigator);
    ~TfrmFastGo() override;

    // Selects a node whose caption contains the edit box's text: the next
    // one when the text is the one searched last (Enter, the next button),
    // else the selected node while it still matches (typing narrows).
    void FastGoFind();
    // Chooses the selected node's group and ends the modal loop with OK;
    // a folder or a key that names no group leaves the window open.
    void FastGoChoose();

    TSkStract* Runtime() const { return runtime.get(); }
    TSkTree* Tree() const { return tree; }
    TSkEditBox* FindBox() const { return edFind; }
    // The group of the last choice; read it after an OK.
    pugi::xml_node ChosenGroup() const { return chosenGroup; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void HandleCommand(const RHelpAction& action);
    // The window makes no objects of its own: any the runtime does not know is reported.
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    TCatalogueNavigator& navigator;
    std::unique_ptr<TSkStract> runtime;
    QPointer<TSkEditBox> edFind;
    QPointer<TSkTree> tree;
    pugi::xml_node chosenGroup;
    // The text of the last search; a search for it again moves on.
    QString lastFindText;
    // Whether a key went down in the edit box or the tree since the window
    // was shown: releases before that belong to the hot key that opened it.
    bool keyPressSeen = false;
    // Enter went down on the tree; its release chooses.
    bool enterPressedOnTree = false;
};
