#pragma once
// The order list window (struct_order.txt): the parts a clerk collected,
// with quantities and notes edited in place, added by number, removed,
// cleared, exported as CSV and printed through the preview with a template
// of its own. The list is kept in the settings store and written at every
// change. Built once, when the catalogue's interface has the description.

#include "SkinControl/skForm.h"
#include "catalogue/OrderList.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class TSkStract;
class TSkListView;
class TSkEditBox;
struct RHelpAction;

class TfrmOrder : public TSkForm {
    Q_OBJECT
public:
    // The description file; the window exists only where the archive has it.
    static QString DescriptionFile() { return QStringLiteral("struct_order.txt"); }
    // The settings value the list is kept in, under the form's reg_dat.
    static QString CaptionFile() { return QStringLiteral("data\\caption_order.txt"); }
    static QString SavedValue() { return QStringLiteral("order"); }

    explicit TfrmOrder(QWidget* owner);
    ~TfrmOrder() override;

    // x_order_add, x_order_remove, x_order_clear, x_order_csv, x_order_print.
    void HandleCommand(const RHelpAction& action);
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    // Adds the part of the number (found by MakeItem, which reports a number
    // it does not know); with no number, the one typed in the window, whose
    // refusal shows in the window's label lbl_order_message when it has one
    // (a message box there would come back with the Enter key's release).
    bool AddNumber(const QString& number);
    void RemoveSelected();
    // Empties a list that has lines once the user confirms ClearQuestion.
    void ClearOrder();
    static QString ClearQuestion() { return QStringLiteral("Удалить все строки из списка заказа?"); }
    // Asks for a file name through the platform seam and writes the CSV.
    void ExportCsv();
    // The order filled into the template and shown in the print preview.
    void PrintOrder(const QString& templateFile);
    // The template filled: %table%, %date%, %lines%, %total%; empty without
    // a template. A template over the print templates' bounds is not filled:
    // refusal says why.
    QString OrderPrintText(const QString& templateFile, QString* refusal = nullptr) const;
    // Opens the selected line's group (OpenItem) and closes the window.
    void OpenSelected();
    // Shows the list's lines again, keeping the selected line where possible.
    void FillOrderList(int select = -1);

    TOrderList& Order() { return order; }
    TSkStract* Runtime() const { return runtime.get(); }
    TSkListView* OrderListView() const { return orderList; }
    TSkEditBox* NumberBox() const { return numberBox; }

    // The part of a number: its name and group from the catalogue; nothing
    // (and a message) when the catalogue has no such number.
    // With refusal given, the reason goes there instead of a message box.
    std::function<std::optional<TOrderItem>(const QString& number, QString* refusal)> MakeItem;
    std::function<void(const TOrderItem& item)> OpenItem;
    // After every change of the list, once it is saved.
    std::function<void()> OnOrderChanged;

protected:
    // Delete and Escape in a text being edited belong to it: the window's
    // Del (remove a line) and Escape (close) wait until no text is edited.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QStringList columnCaptions() const;
    void save();

    std::unique_ptr<TSkStract> runtime;
    QPointer<TSkListView> orderList;
    QPointer<TSkEditBox> numberBox;
    TOrderList order;
};
