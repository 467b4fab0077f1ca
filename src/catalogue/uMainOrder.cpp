// The main window's side of the order list and where-used: parts added by
// number (the shown group's first, else the first group that lists it),
// lines opened as their group with the part selected, where-used shown in
// the find window. Verbs with the x_ prefix reach these through
// HandleExtensionCommand.

#include "SkinControl/skControl.h"
#include "SkinControl/skListView.h"
#include "archive/gPack.h"
#include "catalogue/CatalogueXml.h"
#include "catalogue/ForgivingFind.h"
#include "catalogue/uFind.h"
#include "catalogue/uMain.h"
#include "catalogue/uOrder.h"
#include "platform/Platform.h"
#include "runtime/skUseStract.h"

#include <QAbstractButton>

#include <QCoreApplication>
#include <algorithm>

namespace {

// The detail of the number among the element children of details; empty when none.
pugi::xml_node detailOfNumber(pugi::xml_node details, const QString& key) {
    // Both sides go through NumberKey, so any spelling of the number that yields the same key
    // matches. The first matching element child in document order wins. A null details node has no
    // children, so the result is then empty.
    for (pugi::xml_node d : details.children())
        if (d.type() == pugi::node_element && NumberKey(XmlAttribute(d, "ndet")) == key) return d;
    return {};
}

} // namespace

void TfrmMain::createExtensionWindows() {
    // The order list is there only where the interface describes its window.
    if (!FileExistsInArchive(TfrmOrder::DescriptionFile())) return;
    // The window is made once, with this as its parent. Its callbacks lead back here: MakeItem
    // turns a typed number into a line, OpenItem goes to a line's group, and OnOrderChanged
    // refreshes the button captions.
    orderWindow = new TfrmOrder(this);
    orderWindow->MakeItem = [this](const QString& number, QString* refusal) {
        return OrderItemForNumber(number, refusal);
    };
    orderWindow->OpenItem = [this](const TOrderItem& item) { OpenOrderItem(item); };
    orderWindow->OnOrderChanged = [this] { showOrderCount(); };
    // Run once at creation, so the buttons already show the count if the order starts with lines.
    showOrderCount();
}

void TfrmMain::showOrderCount() {
    if (!orderWindow) return;
    const int lines = orderWindow->Order().Count();
    // Both the main page and the work page are scanned, since a show-order button may sit on
    // either. A missing runtime is skipped.
    for (TSkStract* rt : {mainRuntime.get(), workRuntime.get()}) {
        if (!rt) continue;
        for (QObject* o : rt->AllObjects()) {
            auto* control = dynamic_cast<TSkControl*>(o);
            auto* button = qobject_cast<QAbstractButton*>(o);
            if (!control || !button) continue;
            const TSkCommand commands(control->ActionText);
            // Only a control's first command counts.
            if (commands.count() == 0 || commands[0].verb != "x_order_show") continue;
            // The described caption, with the number of lines while there are any.
            if (!button->property("xCaption").isValid()) button->setProperty("xCaption", button->text());
            const QString caption = button->property("xCaption").toString();
            button->setText(lines > 0 ? QString("%1 (%2)").arg(caption).arg(lines) : caption);
        }
    }
}

// Verbs it does not own return false, so the caller can go on dispatching them. Every x_order_
// verb is taken, even with no order window, and then a message names the missing description file.
bool TfrmMain::HandleExtensionCommand(const RHelpAction& action, const RCommand& cmd) {
    const QString& verb = cmd.verb;
    if (verb == "x_where_used") {
        // An empty parameter means the part selected on the group page.
        ShowWhereUsed(cmd.parameter.isEmpty() ? SelectedPartNumber() : cmd.parameter);
    } else if (verb == "x_pdf_group") {
        ExportGroupPdf();
    } else if (verb == "x_pdf_section") {
        ExportSectionPdf(cmd.parameter);
    } else if (verb.startsWith("x_order_")) {
        if (!orderWindow) {
            platform().messageBox("Окно заказа не описано (" + TfrmOrder::DescriptionFile() + ").");
        } else if (verb == "x_order_show") {
            ShowOrderWindow();
        } else if (verb == "x_order_add") {
            const QString number = cmd.parameter.isEmpty() ? SelectedPartNumber() : cmd.parameter;
            // On the index page, or with no row selected, the number is empty and nothing is
            // added.
            if (!number.isEmpty()) orderWindow->AddNumber(number);
        } else {
            // The other x_order_ verbs go to the order window's own handler, with the whole
            // action.
            orderWindow->HandleCommand(action);
        }
    } else {
        return false;
    }
    return true;
}

QString TfrmMain::SelectedPartNumber() const {
    // Empty on the index page or when no row is selected.
    if (!GroupPageMode() || SelectedPart() < 0) return {};
    return XmlAttribute(ElementAt(CurrentDetails(), SelectedPart()), "ndet");
}

std::optional<TOrderItem> TfrmMain::OrderItemForNumber(const QString& number, QString* refusal) {
    const QString key = NumberKey(number);
    // The shown group is searched first, and only on the group page.
    pugi::xml_node detail = GroupPageMode() ? detailOfNumber(CurrentDetails(), key) : pugi::xml_node();
    QString why = "Деталь с номером «" + number + "» в каталоге не найдена.";
    // The find window is used only when the key is non-empty and the shown group lacks the part.
    // FindWindow may still return null, which leaves the not-found text.
    TfrmFind* find = key.isEmpty() || detail ? nullptr : FindWindow();
    if (find) {
        std::vector<pugi::xml_node> used = find->WhereUsed(number);
        if (used.empty()) {
            // A piece of one number only (its tail, typically) names that number.
            used = find->WhereUsed(number, true);
            // If the piece matches details whose keys differ, it is ambiguous and gives the "type
            // it fuller" refusal. One number found in several groups is accepted, and its first
            // hit is taken.
            const auto other = std::find_if(used.begin(), used.end(), [&](pugi::xml_node d) {
                return NumberKey(XmlAttribute(d, "ndet")) != NumberKey(XmlAttribute(used.front(), "ndet"));
            });
            if (other != used.end()) {
                why = "Номер «" + number + "» есть в нескольких номерах деталей; наберите его полнее.";
                used.clear();
            }
        }
        if (!used.empty()) detail = used.front();
    }
    if (!detail) {
        // With a refusal pointer, the caller shows the text itself. Without one, a message opens
        // over the order window.
        if (refusal)
            *refusal = why;
        else
            platform().messageBox(why, PlatformServices::Icon::Information, orderWindow);
        return std::nullopt;
    }
    // A detail sits under details, and details sits under the group, so the group is two parents
    // up. Its key is stored in the line.
    const pugi::xml_node group = detail.parent().parent();
    TOrderItem item;
    item.Number = XmlAttribute(detail, "ndet");
    item.Name = DetailText(detail);
    item.GroupKey = XmlName(group);
    item.GroupName = XmlAttribute(group, "name");
    return item;
}

void TfrmMain::OpenOrderItem(const TOrderItem& item) {
    pugi::xml_node group = GroupByKey(item.GroupKey);
    // A group gone from the catalogue is null here, so its details are null and the lookup finds
    // nothing.
    pugi::xml_node detail = detailOfNumber(group.child("details"), NumberKey(item.Number));
    // The fallback search runs only when the stored group no longer holds the number. If it finds
    // nothing, group stays the stored one, and the page opens with no part selected.
    if (TfrmFind* find = detail ? nullptr : FindWindow()) {
        // The catalogue changed since the line was added: the number's first group.
        const std::vector<pugi::xml_node> used = find->WhereUsed(item.Number);
        if (!used.empty()) detail = used.front();
        group = detail ? detail.parent().parent() : group;
    }
    if (!group) return;
    // With no picture up, the work page is activated and pending events run before the group is
    // built. ActivatePage also runs after the group is built, in both cases.
    if (!PicturePresent()) {
        workRuntime->ActivatePage();
        QCoreApplication::processEvents();
    }
    ShowGroup(group, true);
    if (detail) SelectPart(detail, true);
    workRuntime->ActivatePage();
}

void TfrmMain::ShowOrderWindow() {
    if (!orderWindow) return;
    // Refilled before each showing, so lines added since the last one appear.
    orderWindow->FillOrderList();
    orderWindow->ShowModal();
}

void TfrmMain::ShowWhereUsed(const QString& number) {
    TfrmFind* find = FindWindow();
    if (!find) return;
    // The number is trimmed. A blank number opens the find window without preparing a where-used
    // search.
    if (!number.trimmed().isEmpty()) find->PrepareWhereUsed(number.trimmed());
    ShowFindWindow();
}
