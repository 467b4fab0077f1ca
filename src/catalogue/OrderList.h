#pragma once
// The order list: parts a clerk collects (number, name, group, quantity,
// note), kept as text in the settings store and written out as CSV for
// spreadsheet programs. Plain data; the order window shows it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

struct TOrderItem {
    QString Number;
    QString Name;
    QString GroupKey; // the group's element name, to open it again
    QString GroupName;
    int Quantity = 1;
    QString Note;
    bool operator==(const TOrderItem&) const = default;
};

class TOrderList {
public:
    // The largest quantity one line takes.
    static constexpr int MaxQuantity = 99999;

    // Adds the item; a line with the same number (dashes, blanks, dots and
    // letter case aside) and group gets the quantity added instead. Returns
    // the line's index; -1 for an item without a number.
    int Add(const TOrderItem& item);
    bool Remove(int index);
    void Clear();
    // Quantities from 1 to MaxQuantity; false (nothing changes) otherwise.
    bool SetQuantity(int index, int quantity);
    bool SetNote(int index, const QString& note);
    const std::vector<TOrderItem>& Items() const { return items; }
    int Count() const { return int(items.size()); }

    // The lines as saved: a JSON array; LoadText takes back what SaveText
    // wrote and skips anything it cannot read (a hand-edited value never
    // stops the program).
    QString SaveText() const;
    void LoadText(const QString& text);
    // UTF-8 with a byte-order mark, fields separated by ";", lines by CR LF;
    // a field holding ";", a quote or a line break is quoted. A field that
    // starts with "=", "+", "-", "@", a tab or a CR and is not a plain number
    // gets a leading apostrophe, so it is never opened as a formula. The
    // first line holds the column captions.
    QByteArray Csv(const QStringList& captions) const;

    // Called after every change (not after LoadText), e.g. to save the list.
    std::function<void()> OnChanged;

private:
    void changed();
    std::vector<TOrderItem> items;
};
