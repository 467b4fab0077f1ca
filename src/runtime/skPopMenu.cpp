/*
 * A popup menu keeps its items vector in step with its QMenu actions. Indexes divide the items
 * into a head of FixedCount items, a middle part for favourites and values, and a tail of
 * LastCount items. The Remove methods search only the middle part, except RemoveItemByAction,
 * which searches all items. BuildMenu fills a menu from one description section and, for a history
 * menu, refills it each time it opens. A disabled placeholder line appears only while an empty
 * menu is showing.
 */
#include "runtime/skPopMenu.h"

#include "SkinControl/skForm.h"
#include "archive/uIniFiles.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "runtime/skUseStract.h"
#include "utils/skHotKey.h"
#include "utils/uUtils.h"

#include <algorithm>

TSkPopMenu::TSkPopMenu(QWidget* window) : QMenu(window) {
    // The placeholder is owned by the menu and is never put into items, so it never counts toward
    // ItemCount.
    emptyLine = new QAction(EmptyText(), this);
    emptyLine->setEnabled(false);
    // Whoever fills the menu when it opens (a history menu) may run before
    // or after this: an item added later takes the line away again.
    connect(this, &QMenu::aboutToShow, this, [this] {
        if (items.empty()) addAction(emptyLine);
    });
    // Removing the line on hide means the next showing decides again whether the menu is empty.
    connect(this, &QMenu::aboutToHide, this, [this] { removeAction(emptyLine); });
}

TSkItem* TSkPopMenu::ItemAt(int i) const {
    // An index out of range gives null rather than failing. BuildMenu relies on this when the
    // check key names no item.
    if (i < 0 || i >= ItemCount()) return nullptr;
    return items[static_cast<size_t>(i)];
}

TSkItem* TSkPopMenu::FindItemByAction(const QString& action) const {
    for (const auto& item : items)
        if (item && item->ActionText.compare(action, Qt::CaseInsensitive) == 0) return item;
    return nullptr;
}

int TSkPopMenu::removeFirst(int from, int to, bool (*match)(const TSkItem*, const QString&),
                            const QString& text) {
    // The range is clamped to 0 through ItemCount. For example, with FixedCount 2, LastCount 1 and
    // 5 items, only indexes 2 and 3 are searched.
    for (int i = std::max(from, 0); i < std::min(to, ItemCount()); ++i) {
        if (match(items[static_cast<size_t>(i)], text)) {
            RemoveItemAt(i);
            // Only the first match is removed. The return value is its former index, or -1 when
            // nothing matched.
            return i;
        }
    }
    return -1;
}

namespace {
bool actionIs(const TSkItem* item, const QString& action) {
    return item->ActionText.compare(action, Qt::CaseInsensitive) == 0;
}
bool valueIs(const TSkItem* item, const QString& value) {
    return item->Value.compare(value, Qt::CaseInsensitive) == 0;
}
} // namespace

int TSkPopMenu::RemoveItemByAction(const QString& action) {
    return removeFirst(0, ItemCount(), actionIs, action);
}

int TSkPopMenu::RemoveFavoriteByAction(const QString& action) {
    return removeFirst(FixedCount, ItemCount() - LastCount, actionIs, action);
}

int TSkPopMenu::RemoveItemByValue(const QString& value) {
    return removeFirst(FixedCount, ItemCount() - LastCount, valueIs, value);
}

void TSkPopMenu::RemoveItemAt(int i) {
    if (i < 0 || i >= ItemCount()) return;
    TSkItem* item = items[static_cast<size_t>(i)];
    items.erase(items.begin() + i);
    removeAction(item);
    // The action leaves the menu before the item is deleted. The item also leaves items, so ItemAt
    // and the Remove methods no longer see it.
    delete item;
}

void TSkPopMenu::ClearItems() {
    // Removing from the end keeps every remaining index valid on each step.
    while (ItemCount() > 0)
        RemoveItemAt(ItemCount() - 1);
}

TSkItem* TSkPopMenu::makeItem(const QString& caption, const QString& shortcut, const QString& action) {
    // Adding an item takes the placeholder away at once, even while the menu is open.
    removeAction(emptyLine);
    auto* item = new TSkItem(this);
    item->setText(Ellipsize(caption, CaptionLength));
    // A shortcut text that gives 0 leaves the item without a shortcut.
    if (const int key = ShortCutFromText(shortcut)) item->setShortcut(QKeySequence(key));
    item->ActionText = action;
    // The item itself is handed to OnItemClick. Nothing happens while no handler is set.
    connect(item, &QAction::triggered, this, [this, item] {
        if (OnItemClick) OnItemClick(item);
    });
    return item;
}

TSkItem* TSkPopMenu::InsertItem(int i, const QString& caption, const QString& shortcut,
                                const QString& action) {
    // An empty menu, or an index at or past the end, appends. Note that AppendItem takes the
    // action before the shortcut.
    if (items.empty() || i >= ItemCount()) return AppendItem(caption, action, shortcut);
    TSkItem* item = makeItem(caption, shortcut, action);
    // A negative index inserts at the front. The action goes before the item now at that place, so
    // the QMenu order matches items.
    insertAction(items[static_cast<size_t>(std::max(i, 0))], item);
    items.insert(items.begin() + std::max(i, 0), item);
    return item;
}

TSkItem* TSkPopMenu::AppendItem(const QString& caption, const QString& action, const QString& shortcut) {
    TSkItem* item = makeItem(caption, shortcut, action);
    addAction(item);
    items.push_back(item);
    return item;
}

namespace {

// The captions drive the loop. A missing action falls back to GlobalAction, and a missing key
// stays empty. For example, captions "Open;Save" with actions "open" gives Save the GlobalAction.
// Each key is also registered as a window hot key in the form key*action.
int addItems(TSkStract& runtime, TSkPopMenu* menu, const QString& captions, const QString& actions,
             const QString& keys) {
    QString c = captions, a = actions, k = keys;
    int added = 0;
    while (!c.isEmpty()) {
        const QString caption = SplitHead(c, ";");
        QString action = SplitHead(a, ";");
        const QString key = SplitHead(k, ";");
        if (action.isEmpty()) action = menu->GlobalAction;
        menu->AppendItem(caption, action, key);
        if (!key.isEmpty()) runtime.Window()->AddHotKey(key + "*" + action);
        ++added;
    }
    return added;
}

} // namespace

void BuildMenu(TSkStract& runtime, TSkPopMenu* menu, const QString& section) {
    const TPakIniFile* ini = runtime.Ini();
    const QStringList keys = ini->ReadKeys(section);
    // A section with no keys leaves the menu empty and shows no message.
    if (keys.isEmpty()) return;
    auto has = [&](const char* key) { return ini->ValueExists(section, key); };
    // The section needs either glob_action, or both caption and action.
    if (!has("glob_action") && !(has("caption") && has("action"))) {
        platform().messageBox("Для меню " + section +
                              " надо указать все параметры:\r\nCaption, Action и можно Key");
        return;
    }
    // Each key once, with its first value: a repeated "favorite" must not
    // list the menu twice.
    for (const QString& rawKey : keys) {
        // Keys are lowered first, so the matches below ignore case.
        const QString key = rawKey.toLower();
        const QString v = ini->ReadString(section, key);
        // GlobalAction is set here, before addItems runs, so the fallback for empty actions can
        // use it.
        if (key == "glob_action")
            menu->GlobalAction = v;
        else if (key == "check")
            menu->CheckedIndex = StrToInt(v);
        else if (key == "menu_system")
            runtime.Window()->SetSystemMenu(TextToBool(v, false) ? menu : nullptr);
        else if (key == "length")
            menu->CaptionLength = StrToInt(v);
        else if (key == "favorite") {
            if (TextToBool(v, false)) runtime.AddFavoriteMenu(section);
        } else if (key == "history_back") {
            // The three history keys share one HistoryTarget, so the last one read sets it. Their
            // flags add up.
            menu->HistoryTarget = v;
            menu->HistoryBack = true;
        } else if (key == "history_prev") {
            menu->HistoryTarget = v;
            menu->HistoryPrev = true;
        } else if (key == "history_full") {
            menu->HistoryTarget = v;
            menu->HistoryFull = true;
        }
    }
    // FixedCount and LastCount become the number of captions in each block. These counts bound the
    // middle part that the Remove methods search.
    menu->FixedCount = addItems(runtime, menu, ini->ReadString(section, "caption"),
                                ini->ReadString(section, "action"), ini->ReadString(section, "key"));
    menu->LastCount = addItems(runtime, menu, ini->ReadString(section, "last_caption"),
                               ini->ReadString(section, "last_action"), ini->ReadString(section, "last_key"));
    // The check is applied after both blocks exist. Its zero-based index counts over all items, so
    // it can point into the tail.
    if (TSkItem* item = menu->ItemAt(menu->CheckedIndex)) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    // A history menu shows the history as it is at every showing, however
    // it is opened (menu_show, a speed button's arrow, the title bar).
    if (menu->IsHistoryMenu())
        QObject::connect(menu, &QMenu::aboutToShow, menu,
                         [&runtime, menu] { runtime.FillHistoryMenu(menu); });
}
