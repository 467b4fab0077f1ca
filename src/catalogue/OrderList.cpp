/*
 * Keeps the order lines in a vector, and an added part merges into a line with the same number key
 * and group. OnChanged is called after each edit that alters the lines. SaveText and LoadText
 * carry the lines as a compact JSON array. Csv writes them separated by ";", with every field
 * guarded against being read as a formula and quoted where needed.
 */
#include "catalogue/OrderList.h"

#include "catalogue/ForgivingFind.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A plain number a spreadsheet reads as a number: digits, one sign in front,
// one decimal point or comma.
bool plainNumber(const QString& text) {
    // Static, so the pattern is compiled once. "-12,5" and "+3" match, while "1e5", "12." and
    // "--1" do not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    return number.match(text).hasMatch();
}

// Spreadsheet programs open a cell that starts with "=", "+", "-", "@", a tab
// or a carriage return as a formula; a leading apostrophe keeps it text.
QString guardFormula(const QString& text) {
    // A plain number keeps its sign: "-5" is written as it is, while "-x" becomes "'-x".
    if (text.isEmpty() || plainNumber(text)) return text;
    const QChar first = text.front();
    const bool formula =
        first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
    return formula ? '\'' + text : text;
}

QByteArray csvField(const QString& text) {
    QString field = guardFormula(text);
    // Quoting comes after the apostrophe, so "=a;b" is written as "'=a;b" inside quotes, and
    // quotes inside the field are doubled.
    if (field.contains(';') || field.contains('"') || field.contains('\n') || field.contains('\r')) {
        field.replace("\"", "\"\"");
        field = '"' + field + '"';
    }
    return field.toUtf8();
}

} // namespace

int TOrderList::Add(const TOrderItem& item) {
    const QString key = NumberKey(item.Number);
    if (key.isEmpty()) return -1;
    for (size_t i = 0; i < items.size(); ++i) {
        // Matching goes by the number key, so "12-34.5" and "12 345" land on one line, but only
        // within the same group key.
        if (NumberKey(items[i].Number) != key || items[i].GroupKey != item.GroupKey) continue;
        // An added quantity below 1 counts as 1, and the sum stops at MaxQuantity: 99990 plus 20
        // gives 99999.
        items[i].Quantity = std::min(MaxQuantity, items[i].Quantity + std::max(1, item.Quantity));
        changed();
        return int(i);
    }
    TOrderItem added = item;
    added.Quantity = std::clamp(item.Quantity, 1, MaxQuantity);
    items.push_back(added);
    changed();
    return int(items.size()) - 1;
}

bool TOrderList::Remove(int index) {
    if (index < 0 || index >= Count()) return false;
    items.erase(items.begin() + index);
    changed();
    return true;
}

void TOrderList::Clear() {
    if (items.empty()) return;
    items.clear();
    changed();
}

bool TOrderList::SetQuantity(int index, int quantity) {
    if (index < 0 || index >= Count() || quantity < 1 || quantity > MaxQuantity) return false;
    // An equal quantity counts as success without calling changed, so OnChanged fires only for
    // real edits.
    if (items[size_t(index)].Quantity == quantity) return true;
    items[size_t(index)].Quantity = quantity;
    changed();
    return true;
}

bool TOrderList::SetNote(int index, const QString& note) {
    if (index < 0 || index >= Count()) return false;
    if (items[size_t(index)].Note == note) return true;
    items[size_t(index)].Note = note;
    changed();
    return true;
}

QString TOrderList::SaveText() const {
    QJsonArray lines;
    for (const TOrderItem& item : items)
        lines.append(QJsonObject{{"number", item.Number},
                                 {"name", item.Name},
                                 {"group", item.GroupKey},
                                 {"group_name", item.GroupName},
                                 {"quantity", item.Quantity},
                                 {"note", item.Note}});
    return QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact));
}

void TOrderList::LoadText(const QString& text) {
    items.clear();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    for (const QJsonValue& value : doc.array()) {
        const QJsonObject line = value.toObject();
        TOrderItem item;
        item.Number = line.value("number").toString();
        item.Name = line.value("name").toString();
        item.GroupKey = line.value("group").toString();
        item.GroupName = line.value("group_name").toString();
        // A missing or non-integer quantity reads as 1, and other values are clamped: 0 becomes 1
        // and 200000 becomes 99999.
        item.Quantity = std::clamp(line.value("quantity").toInt(1), 1, MaxQuantity);
        item.Note = line.value("note").toString();
        // Lines whose number folds to nothing are dropped, just as Add refuses them.
        if (!NumberKey(item.Number).isEmpty()) items.push_back(item);
    }
}

QByteArray TOrderList::Csv(const QStringList& captions) const {
    // The byte-order mark comes first, then the captions line, then one line per item in list
    // order.
    QByteArray out("\xEF\xBB\xBF");
    const auto line = [&out](const QStringList& fields) {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (i) out += ';';
            out += csvField(fields[i]);
        }
        out += "\r\n";
    };
    line(captions);
    for (const TOrderItem& item : items)
        line({item.Number, item.Name, item.GroupName, QString::number(item.Quantity), item.Note});
    return out;
}

void TOrderList::changed() {
    if (OnChanged) OnChanged();
}
