#pragma once
// The history window: the groups visited in this run, with type-ahead by
// name; opening a row shows that group in the main window.

#include "SkinControl/skForm.h"

#include <QPointer>
#include <memory>

class TCatalogueNavigator;
class TSkStract;
class TSkListView;
class TSkEditBox;
struct RHelpAction;

class TfrmHistory : public TSkForm {
    Q_OBJECT
public:
    // owner is the window's Qt parent; navigator gives the visited groups
    // and shows a chosen one.
    TfrmHistory(QWidget* owner, TCatalogueNavigator& navigator);
    ~TfrmHistory() override;

    // Refills the list with the session's visited groups, in order.
    void FillHistoryList();
    // Selects the first row whose name begins with the edit box's text.
    void HistoryFindText();
    // Shows the selected row's group (recorded) and closes the window.
    void HistoryOpenSelected();
    // The host handler and the control factory hook of the window's runtime.
    void HandleCommand(const RHelpAction& action);
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    TSkStract* Runtime() const { return runtime.get(); }
    TSkListView* HistoryList() const { return historyList; }
    TSkEditBox* FastFind() const { return fastFind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TCatalogueNavigator& navigator;
    std::unique_ptr<TSkStract> runtime;
    QPointer<TSkListView> historyList;
    QPointer<TSkEditBox> fastFind;
    // The edit box as the event filter sees it: compared without a downcast,
    // since events still arrive while the box is being destroyed.
    const QObject* fastFindObject = nullptr;
};
