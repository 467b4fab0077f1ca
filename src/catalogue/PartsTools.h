#pragma once
// What the parts of the shown group offer beyond the table, each switched on
// by a key or verb of its own: copying a part's number or its whole row, a
// part's context menu (on a row and on a callout) that also puts the part
// on the order list when that verb exists, and the variant filter (a combo
// box whose action is x_variant lists the group's variants; choosing one
// hides the rows of other variants and dims their callouts, and the choice
// holds from group to group).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

class TfrmMain;
class TSkListView;

class TPartsTools : public QObject {
    Q_OBJECT
public:
    // The caption of the combo box item that shows every variant.
    static const QString AllVariants;
    // The verb of the order list that the menu calls with the part number.
    static const QString OrderVerb;

    explicit TPartsTools(TfrmMain& main);

    // The list view key x_part_menu: a right click on a row opens its menu.
    void SetListMenu(TSkListView* list, bool on);
    // The menu of detail index part at a screen point.
    void ShowPartMenu(int part, const QPoint& globalPos);

    // Copies to the clipboard; false when there is no such part.
    bool CopyNumber(int part);
    bool CopyRow(int part);
    // The part's number; its row as text (cells joined by tabs).
    QString NumberOf(int part) const;
    QString RowText(int part) const;
    // The part of the selected row; -1 when none (or on the index page).
    int SelectedPart() const;

    // The variants of a group's details (the attribute variant, each once,
    // in the order met; blank ones left out).
    static QStringList VariantsOf(pugi::xml_node details);
    // Whether a detail of the variant shows under the filter (empty: all);
    // details without a variant fit every one.
    static bool Fits(const QString& detailVariant, const QString& filter);
    // The filter as chosen; empty: every variant.
    QString Variant() const { return variant; }
    void SetVariant(const QString& value);

    // The work page shows a group (its rows are filled) or an index page.
    void GroupShown();
    void IndexShown();

    // The verbs: x_copy_number, x_copy_row, x_variant. False for other verbs.
    bool HandleVerb(const QString& verb, const QString& param);

private:
    void fillVariantCombo();
    void applyVariant();

    TfrmMain& main;
    QString variant;
    bool filling = false;
};
