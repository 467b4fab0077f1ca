/*
 * The order window as its description builds it: the constructor builds the described window,
 * hooks the number box's keys, loads the saved list and then sets order.OnChanged to save, which
 * writes the list to the settings store and calls OnOrderChanged. MakeHostObject makes the list
 * view, whose quantity and note edits go straight into order. HandleCommand takes the
 * description's commands to add, remove, clear, export and print. After each such change
 * FillOrderList rebuilds the view's rows from order and restores a selection. CSV and print use
 * columnCaptions, padded to the five default fields.
 */
#include "catalogue/uOrder.h"

#include "SkinControl/skEditBox.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skListView.h"
#include "SkinControl/uGridHtml.h"
#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "catalogue/ChoiceOnRelease.h"
#include "catalogue/HostObjects.h"
#include "catalogue/PrintTemplate.h"
#include "platform/Application.h"
#include "platform/Platform.h"
#include "platform/SaveFiles.h"
#include "runtime/skDescribedWindow.h"
#include "runtime/skGlobal.h"
#include "runtime/skUseStract.h"
#include "utils/skCommand.h"
#include "utils/uUtils.h"

#include <QDate>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <cerrno>

namespace {

// Indices of the cells FillOrderList adds per row, in the same order as DefaultCaptions.
enum Column { ColNumber, ColName, ColGroup, ColQuantity, ColNote };

// Used when the archive has no caption file, and to pad columnCaptions up to five captions.
const QStringList DefaultCaptions = {"Номер детали", "Наименование", "Группа", "Количество", "Примечание"};

} // namespace

TfrmOrder::TfrmOrder(QWidget* owner) : TSkForm(owner) {
    setObjectName("frmOrder");
    SetCaption("Заказ");
    BuildDescribedWindow(runtime, this, DescriptionFile(), &TfrmOrder::HandleCommand,
                         &TfrmOrder::MakeHostObject);
    numberBox = runtime->GetEditBox("ed_order_number");
    // From the number box the arrows go down into the list and F2 edits its
    // line: the list is reached without the mouse or a walk through buttons.
    if (numberBox)
        numberBox->KeyPreview = [this](QKeyEvent* e) {
            const int key = e->key();
            // The keypad modifier is ignored, so the keypad's arrows count as plain keys.
            const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            // Modified keys, other keys or an empty list go on to the box itself (false).
            if (!plain || !orderList || orderList->RowCount() == 0 ||
                (key != Qt::Key_Down && key != Qt::Key_Up && key != Qt::Key_F2))
                return false;
            orderList->setFocus();
            // With no row selected, Up starts at the last line and Down or F2 at the first: with 3
            // lines, Up selects row 2.
            if (orderList->SelectedRow() < 0)
                orderList->SelectRow(key == Qt::Key_Up ? orderList->RowCount() - 1 : 0);
            if (key == Qt::Key_F2) orderList->EditCurrentCell();
            // true: the key is consumed and does not reach the box.
            return true;
        };
    // The list as saved in an earlier run; a value that cannot be read is an
    // empty list, never a stop.
    if (!runtime->RegPath().isEmpty()) order.LoadText(runtime->ReadReg(SavedValue()));
    // Set after LoadText, so the loading itself runs without this hook.
    order.OnChanged = [this] { save(); };
    FillOrderList();
}

TfrmOrder::~TfrmOrder() {
    // Cleared first, so no change during destruction reaches save or OnOrderChanged.
    order.OnChanged = nullptr;
    runtime.reset();
}

void TfrmOrder::save() {
    // Writes only with a settings path; OnOrderChanged is called either way.
    if (runtime && !runtime->RegPath().isEmpty()) runtime->WriteReg(SavedValue(), order.SaveText());
    if (OnOrderChanged) OnOrderChanged();
}

void TfrmOrder::MakeHostObject(QWidget* parent, const QString& name, const QStringList& values,
                               const QString& type) {
    TSkListView* list = MakeHostListView(parent, name, type);
    // Nothing is built when MakeHostListView gives no list.
    if (!list) return;
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::SelectedClicked);
    // The columns from the interface's caption file where it has one.
    if (FileExistsInArchive(CaptionFile()))
        list->LoadCaptionFile(CaptionFile());
    else
        list->SetColumns(DefaultCaptions);
    list->show();
    orderList = list;
    // Quantity and note are edited from the keyboard too: arrows move
    // between cells, F2 edits, Enter takes the text.
    list->SetCellKeys(true);
    TListViewModel* model = list->Model();
    model->EditableColumns = {ColQuantity, ColNote};
    // Returns whether the edit is taken and rewrites text to what is stored. A note is stored
    // trimmed. A quantity must parse as an integer and be accepted by SetQuantity: " 007 " is
    // stored and shown as "7", "12a" is refused.
    model->OnEditCell = [this](int row, int column, QString& text) {
        if (column == ColNote) return order.SetNote(row, text.trimmed()) && (text = text.trimmed(), true);
        bool ok = false;
        const int quantity = text.trimmed().toInt(&ok);
        if (!ok || !order.SetQuantity(row, quantity)) return false;
        text = QString::number(quantity);
        return true;
    };
    // A double click opens the line's group when the button goes up (Enter
    // at once), unless it started editing a quantity or a note.
    auto* chooser = new TChoiceOnRelease(list->viewport(), [this, list] {
        // An editor in the cell is a visible child of the viewport.
        const auto children = list->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Opens only when no direct child of the viewport is visible, that is, when no cell editor
        // is open.
        if (std::none_of(children.begin(), children.end(), [](QWidget* w) { return w->isVisible(); }))
            OpenSelected();
    });
    // The open request is handed to the chooser, which runs the choice later rather than at once.
    list->OnOpen = [chooser] { chooser->Request(); };
    ApplyHostObjectKeys(runtime.get(), list, name, values, type);
}

bool TfrmOrder::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Only line edits inside this window are considered.
        if (editor && editor->window() == this) {
            const bool inList = orderList && orderList->isAncestorOf(editor);
            // Returning false skips TSkForm's filter and delivers the key to the editor. Delete is
            // passed on in any line edit of this window, Escape only in an editor inside the order
            // list.
            if (key == Qt::Key_Delete || (inList && key == Qt::Key_Escape)) return false;
        }
    }
    return TSkForm::eventFilter(watched, e);
}

QStringList TfrmOrder::columnCaptions() const {
    QStringList captions;
    if (orderList)
        for (int c = 0; c < orderList->ColumnCount(); ++c)
            captions << orderList->Model()->headerData(c, Qt::Horizontal).toString();
    // A description with fewer columns still exports and prints every field.
    for (qsizetype c = captions.size(); c < DefaultCaptions.size(); ++c)
        captions << DefaultCaptions[c];
    // With 3 list columns the result is their 3 captions plus the last two default captions, so
    // captions[c] exists for each of the five fields.
    return captions;
}

void TfrmOrder::HandleCommand(const RHelpAction& action) {
    const TSkCommand commands(action.Action);
    // An empty action does nothing; only the first command is used.
    if (commands.count() == 0) return;
    const RCommand& cmd = commands[0];
    if (cmd.verb == "x_order_add")
        AddNumber(cmd.parameter);
    else if (cmd.verb == "x_order_remove")
        RemoveSelected();
    else if (cmd.verb == "x_order_clear")
        ClearOrder();
    else if (cmd.verb == "x_order_csv")
        ExportCsv();
    else if (cmd.verb == "x_order_print")
        PrintOrder(cmd.parameter);
    else
        platform().messageBox(cmd.verb);
}

bool TfrmOrder::AddNumber(const QString& number) {
    // An empty parameter means the number typed in numberBox. Only then does the refusal go to the
    // label; otherwise MakeItem gets null and reports the refusal itself.
    const bool typed = number.trimmed().isEmpty();
    const QString wanted = typed && numberBox ? numberBox->text().trimmed() : number.trimmed();
    if (wanted.isEmpty() || !MakeItem) return false;
    TSkLabel* message = runtime->Find<TSkLabel>("lbl_order_message");
    QString refusal;
    const std::optional<TOrderItem> item = MakeItem(wanted, typed && message ? &refusal : nullptr);
    // Set every time, so a successful add clears an earlier refusal.
    if (message) message->SetCaption(refusal);
    if (!item) return false;
    const int row = order.Add(*item);
    FillOrderList(row);
    // The box is cleared only after the typed number was made into an item.
    if (typed && numberBox) numberBox->clear();
    return row >= 0;
}

void TfrmOrder::RemoveSelected() {
    const int row = orderList ? orderList->SelectedRow() : -1;
    // When Remove refuses the row (-1 when none is selected), nothing changes.
    if (!order.Remove(row)) return;
    // The selection keeps its index or moves to the new last line: removing row 4 of 5 selects row
    // 3. Removing the only line gives -1, which selects nothing.
    FillOrderList(std::min(row, order.Count() - 1));
}

void TfrmOrder::ClearOrder() {
    // Clearing cannot be undone and the list may be a whole morning's work.
    if (order.Count() == 0 || !platform().askYesNo(ClearQuestion(), this)) return;
    order.Clear();
    FillOrderList();
}

void TfrmOrder::FillOrderList(int select) {
    if (!orderList) return;
    // By default the current selection is kept, clamped to the last line; it is -1 when nothing is
    // selected or the list is empty.
    if (select < 0) select = std::min(orderList->SelectedRow(), order.Count() - 1);
    {
        TListUpdateScope update(orderList);
        orderList->ClearAll(false);
        for (const TOrderItem& item : order.Items())
            orderList->AddRow(
                {item.Number, item.Name, item.GroupName, QString::number(item.Quantity), item.Note});
    }
    // The empty text shows only on an empty list.
    orderList->SetEmptyText(order.Count() == 0 ? QStringLiteral("Список заказа пуст") : QString());
    if (select >= 0) orderList->SelectRow(select);
}

void TfrmOrder::ExportCsv() {
    if (order.Count() == 0) {
        platform().messageBox("Список заказа пуст.", PlatformServices::Icon::Information, this);
        return;
    }
    QString file = AskSaveFile("Таблица CSV (*.csv)", "заказ.csv", this);
    if (file.isEmpty()) return;
    // "заказ" becomes "заказ.csv", while "x.CSV" is kept as it is.
    if (!file.endsWith(".csv", Qt::CaseInsensitive)) file += ".csv";
    SaveBytes(file, order.Csv(columnCaptions()), this);
}

QString TfrmOrder::OrderPrintText(const QString& templateFile, QString* refusal) const {
    TFilledTemplate filled = ReadPrintTemplate(templateFile);
    // With an unreadable or empty template, the text and refusal stay as ReadPrintTemplate gave
    // them.
    if (filled.Ok() && !filled.Text.isEmpty()) {
        const TTemplateBounds bounds;
        const auto table = [this] {
            const QStringList captions = columnCaptions();
            TGridHtml grid;
            grid.HeightTable = 1;
            // One header row plus one row per line, always five columns; columnCaptions gives at
            // least five captions, so captions[c] is valid.
            grid.SetSize(order.Count() + 1, int(DefaultCaptions.size()));
            for (int c = 0; c < DefaultCaptions.size(); ++c)
                grid.SetCell(0, c, captions[c].toHtmlEscaped());
            for (int r = 0; r < order.Count(); ++r) {
                const TOrderItem& item = order.Items()[size_t(r)];
                const QStringList cells{item.Number, item.Name, item.GroupName,
                                        QString::number(item.Quantity), item.Note};
                for (int c = 0; c < cells.size(); ++c)
                    grid.SetCell(r + 1, c, cells[c].toHtmlEscaped());
            }
            return grid.GetHtmlText();
        };
        // Quantities 2 and 3 give "5".
        const auto total = [this] {
            int sum = 0;
            for (const TOrderItem& item : order.Items())
                sum += item.Quantity;
            return QString::number(sum);
        };
        // Each placeholder carries a label, its bound and a function that FillTemplate calls for
        // the value.
        filled = FillTemplate(filled.Text, templateFile,
                              {{QStringLiteral("%table%"), "таблица заказа", bounds.Tables, table},
                               {QStringLiteral("%date%"), "дата", bounds.Names,
                                [] { return QDate::currentDate().toString("dd.MM.yyyy"); }},
                               {QStringLiteral("%lines%"), "число строк", bounds.Names,
                                [this] { return QString::number(order.Count()); }},
                               {QStringLiteral("%total%"), "сумма количеств", bounds.Names, total}},
                              bounds);
    }
    if (refusal) *refusal = filled.Refusal;
    return filled.Text;
}

void TfrmOrder::PrintOrder(const QString& templateFile) {
    if (order.Count() == 0) {
        platform().messageBox("Список заказа пуст.", PlatformServices::Icon::Information, this);
        return;
    }
    QString refusal;
    const QString text = OrderPrintText(
        templateFile.isEmpty() ? QStringLiteral("data\\hablon_order.htm") : templateFile, &refusal);
    if (!refusal.isEmpty()) {
        platform().messageBox(refusal, PlatformServices::Icon::Warning, this);
        return;
    }
    // With no text there is no preview and no message.
    if (text.isEmpty()) return;
    // The hidden view only holds the document for the preview and is deleted once PreviewHtml
    // returns.
    auto* view = new TSkHtml(this);
    view->hide();
    view->document()->setDefaultFont(QFont("Verdana", 8));
    view->SetBoundedHtml(text);
    PreviewHtml(this, view);
    delete view;
}

void TfrmOrder::OpenSelected() {
    const int row = orderList ? orderList->SelectedRow() : -1;
    if (row < 0 || row >= order.Count() || !OpenItem) return;
    // Copied, then the window closes before OpenItem runs with the copy.
    const TOrderItem item = order.Items()[size_t(row)];
    CloseWithResult(ModalOk);
    OpenItem(item);
}
