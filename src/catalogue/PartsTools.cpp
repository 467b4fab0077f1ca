/*
 * Handles part actions on the main window's group page. The parts list gets a context menu for
 * copying a part's number or its row and, when the order verb exists, for dispatching that verb to
 * the work runtime. Verbs cover the two copies and the variant choice. The chosen variant persists
 * from group to group: GroupShown refills the combo and hides list rows and dims picture parts of
 * other variants. While the combo is refilled, filling is set so that its own verb does not set
 * the variant again.
 */
#include "catalogue/PartsTools.h"
#include "catalogue/CatalogueXml.h"

#include "SkinControl/skComboBox.h"
#include "SkinControl/skListView.h"
#include "catalogue/CatalogueVerbs.h"
#include "catalogue/PictureView.h"
#include "catalogue/uMain.h"
#include "runtime/skUseStract.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

const QString TPartsTools::AllVariants = QStringLiteral("Все");
const QString TPartsTools::OrderVerb = QStringLiteral("x_order_add");

TPartsTools::TPartsTools(TfrmMain& main) : main(main) {}

void TPartsTools::SetListMenu(TSkListView* list, bool on) {
    if (!list) return;
    list->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    // Any earlier connection from this list is removed first, so turning the menu on twice does
    // not open two menus per click.
    disconnect(list, &QWidget::customContextMenuRequested, this, nullptr);
    if (!on) return;
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        if (!main.session.GroupPage()) return;
        const QModelIndex index = list->indexAt(pos);
        if (!index.isValid()) return;
        // The menu acts on the row it was opened on, which becomes the
        // selected one, as a left click would make it.
        list->SelectRow(index.row(), true);
        // The part passed on is the row's stored value rather than the row number, and the menu
        // opens at the click's screen position.
        ShowPartMenu(list->ValueOf(index.row()).toInt(), list->viewport()->mapToGlobal(pos));
    });
}

void TPartsTools::ShowPartMenu(int part, const QPoint& globalPos) {
    // No menu for a part with neither a number nor row text, as happens off the group page or past
    // the list's last row.
    if (NumberOf(part).isEmpty() && RowText(part).isEmpty()) return;
    QMenu menu(&main);
    QAction* number = menu.addAction(QStringLiteral("Копировать номер детали"));
    number->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    QAction* row = menu.addAction(QStringLiteral("Копировать строку"));
    row->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QAction* order = nullptr;
    // The order list is a verb of its own; without it the item is not offered.
    if (IsCatalogueVerb(OrderVerb)) {
        menu.addSeparator();
        order = menu.addAction(QStringLiteral("Добавить в заказ"));
    }
    QAction* chosen = menu.exec(globalPos);
    if (chosen == number)
        CopyNumber(part);
    else if (chosen == row)
        CopyRow(part);
    else if (chosen && chosen == order && main.workRuntime) {
        RHelpAction action;
        action.Action = OrderVerb + "*" + NumberOf(part);
        main.workRuntime->Dispatch(action);
    }
}

QString TPartsTools::NumberOf(int part) const {
    if (!main.session.GroupPage()) return {};
    const pugi::xml_node detail = ElementAt(main.CurrentDetails(), part);
    return detail ? XmlAttribute(detail, "ndet") : QString();
}

QString TPartsTools::RowText(int part) const {
    TSkListView* list = main.detailList;
    // The part index is used as the list row, and every column's cell of that row is joined with
    // tabs.
    if (!main.session.GroupPage() || !list || part < 0 || part >= list->RowCount()) return {};
    QStringList cells;
    for (int c = 0; c < list->ColumnCount(); ++c)
        cells << list->Cell(part, c);
    return cells.join('\t');
}

int TPartsTools::SelectedPart() const {
    TSkListView* list = main.detailList;
    if (!main.session.GroupPage() || !list || list->SelectedRow() < 0) return -1;
    return list->ValueOf(list->SelectedRow()).toInt();
}

bool TPartsTools::CopyNumber(int part) {
    const QString text = NumberOf(part);
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

bool TPartsTools::CopyRow(int part) {
    const QString text = RowText(part);
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

QStringList TPartsTools::VariantsOf(pugi::xml_node details) {
    QStringList out;
    for (pugi::xml_node d : details.children()) {
        if (d.type() != pugi::node_element) continue;
        const QString v = XmlAttribute(d, "variant").trimmed();
        // Variants are trimmed and each is kept once, case aside, in first-seen order: "A", "a ",
        // "B" gives "A", "B".
        if (!v.isEmpty() && !out.contains(v, Qt::CaseInsensitive)) out << v;
    }
    return out;
}

bool TPartsTools::Fits(const QString& detailVariant, const QString& filter) {
    const QString v = detailVariant.trimmed();
    // A part without a variant fits every filter, and an empty filter fits every part.
    return filter.isEmpty() || v.isEmpty() || v.compare(filter, Qt::CaseInsensitive) == 0;
}

void TPartsTools::SetVariant(const QString& value) {
    variant = value.trimmed();
    applyVariant();
    fillVariantCombo();
}

void TPartsTools::GroupShown() {
    fillVariantCombo();
    applyVariant();
}

void TPartsTools::IndexShown() {
    fillVariantCombo();
}

void TPartsTools::fillVariantCombo() {
    TSkComboBox* combo = main.workRuntime ? main.workRuntime->FindComboByAction("x_variant") : nullptr;
    if (!combo) return;
    const bool group = main.session.GroupPage() && main.CurrentDetails();
    QStringList variants = group ? VariantsOf(main.CurrentDetails()) : QStringList();
    // The choice holds from group to group: shown also where this group has
    // none of it (then only the rows common to every variant are listed).
    if (group && !variant.isEmpty() && !variants.contains(variant, Qt::CaseInsensitive)) variants << variant;
    // filling stays true while the combo is rebuilt, so an x_variant verb raised meanwhile is
    // ignored in HandleVerb.
    filling = true;
    QStringList lines{AllVariants + ";"};
    for (const QString& v : variants)
        lines << v + ";" + v;
    combo->clear();
    combo->LoadFromLines(lines);
    // Entry 0 is the "all" line with nothing after ";"; a matching variant selects i + 1, and with
    // no match the combo stays on entry 0.
    int current = 0;
    for (int i = 0; i < variants.size(); ++i)
        if (variants[i].compare(variant, Qt::CaseInsensitive) == 0) current = i + 1;
    combo->setCurrentIndex(current);
    // The combo is disabled off a group page, or when the group has no variants and none is
    // chosen.
    combo->setEnabled(group && !variants.isEmpty());
    filling = false;
}

void TPartsTools::applyVariant() {
    TSkListView* list = main.detailList;
    if (!main.session.GroupPage() || !main.CurrentDetails()) return;
    std::vector<bool> dim;
    int i = 0;
    // i counts element children only, so row i stands for the i-th part; parts beyond the list's
    // rows are only dimmed.
    for (pugi::xml_node d : main.CurrentDetails().children()) {
        if (d.type() != pugi::node_element) continue;
        const bool fits = Fits(XmlAttribute(d, "variant"), variant);
        dim.push_back(!fits);
        if (list && i < list->RowCount()) list->setRowHidden(i, QModelIndex(), !fits);
        ++i;
    }
    // A selected part of another variant is let go with its row.
    if (list && list->SelectedRow() >= 0 && list->isRowHidden(list->SelectedRow(), QModelIndex())) {
        list->SelectRow(-1);
        main.session.SetSelectedPart(-1);
        main.PictureMouseLeave();
    }
    // The dim flags, one per part in the same order, go to the picture even when there is no list.
    if (main.pictureView) main.pictureView->SetDimmed(std::move(dim));
}

bool TPartsTools::HandleVerb(const QString& verb, const QString& param) {
    if (verb == "x_copy_number")
        CopyNumber(SelectedPart());
    else if (verb == "x_copy_row")
        CopyRow(SelectedPart());
    else if (verb == "x_variant") {
        // A variant verb that comes while the combo is being refilled is consumed but changes
        // nothing.
        if (!filling) SetVariant(param);
    } else
        return false;
    return true;
}
