#pragma once
// The checkable tree: items read from an indented "caption;key" file; keyed
// items carry a record and, when check boxes were on at load, a check box.
// Selecting or clicking a keyed item runs the tree's action with the key put
// in. Only one top-level branch is open at a time. An HTML view may follow
// it (the tree selects the item keyed by the page shown).

#include "SkinControl/skControl.h"
#include "SkinControl/skHTML.h"

#include <QColor>
#include <QTreeWidget>

#include <memory>
#include <vector>

// One keyed item's record: its key, kept exactly as the file wrote it.
struct TTreeExRecord {
    QString Key;
    QTreeWidgetItem* Item = nullptr;
};

class TSkTreeEx : public QTreeWidget, public TSkControl, public THtmlCheckTreeLink {
    Q_OBJECT
public:
    // Item data role holding an item's key.
    static constexpr int KeyRole = Qt::UserRole;

    explicit TSkTreeEx(QWidget* parent);
    ~TSkTreeEx() override;

    // The records of all keyed items, in load order.
    std::vector<std::unique_ptr<TTreeExRecord>> ItemRecords;
    // Items loaded from now on get check boxes when keyed (key `check`);
    // a new tree shows none.
    bool CheckBoxes = false;
    // A selected item with children opens; next/previous moves switch it off
    // for the move.
    bool AutoExpand = true;

    // Removes every item and record, then reads the file (archive first,
    // then disk); a file found nowhere leaves the tree empty.
    void LoadFromFile(const QString& name);
    void LoadFromLines(const QStringList& lines);
    void ClearItems();
    // Adds an item under parent (top level when null); a keyed item gets a
    // record and, while check boxes are on, an unchecked check box.
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& caption, const QString& key);

    // The first keyed item whose key equals key, ASCII letters without case.
    QTreeWidgetItem* FindItemByKey(const QString& key) const;
    QTreeWidgetItem* SelectedItem() const;
    // The selected item's key; empty when nothing is selected or it has none.
    QString SelectedKey() const;
    QString SelectedItemKey() const { return SelectedKey(); }
    static bool HasCheckBox(const QTreeWidgetItem* item);

    // The next (previous) visible item, without opening it.
    void SelectNextItem();
    void SelectPrevItem();
    void CheckAll();
    void UncheckAll();
    // Flips (sets) the selected item's check; nothing without a check box.
    void ToggleSelectedCheck();
    void SetSelectedChecked(bool on);
    void ShowOrHide();
    // Focuses the tree and selects the item with the key (treeex_go).
    void GoToKey(const QString& key);

    // Colours; an invalid colour keeps the tree's own.
    void SetBackgroundColor(const QColor& color);
    void SetTextColor(const QColor& color);
    // The selected item's colours while the tree has the focus.
    void SetSelectBackgroundColor(const QColor& color);
    void SetSelectTextColor(const QColor& color);
    // The text colour of the item under the mouse.
    void SetTrackColor(const QColor& color);
    QColor TrackColor() const { return trackColor; }
    void SetScrollColor(const QColor& color);
    void SetBorder(bool on);

    // The HTML view's link.
    QString LinkSelectedKey() const override { return SelectedKey(); }
    void LinkSelectKey(const QString& key) override;

    TActionValue ActionValue() const override;
    QWidget* skWidget() override { return this; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void selectionChanged_();
    void itemExpanded_(QTreeWidgetItem* item);
    void setChecks(Qt::CheckState state);
    void moveSelection(bool forward);
    // Opens the item's ancestors and scrolls it into view.
    void reveal(QTreeWidgetItem* item);

    QColor trackColor;
    bool accordionBusy = false;
    bool selectionChangedByPress = false;
    bool pressing = false;
};
