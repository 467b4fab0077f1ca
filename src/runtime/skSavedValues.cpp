/*
 * Keeps a window's position and favourites under the registry key set by SetRegPath, reporting
 * through the given reporter when no key is set. Favourites live twice: as "caption=value" lines
 * in a list of at most 20, newest first, and as items in each menu named in favoriteMenus,
 * inserted right after that menu's fixed items. AddFavorite and DeleteFavorite keep the two in
 * step, ReadFavorite rebuilds both from the stored values favorite_0 onward, and SaveFavorites
 * writes the list back. FillHistoryMenu instead rebuilds a history menu from the navigation
 * history of the HTML view or tree named by its HistoryTarget.
 */
#include "runtime/skSavedValues.h"

#include "SkinControl/skForm.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skTreeView.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/RegistryStore.h"
#include "runtime/skObjectRegistry.h"
#include "runtime/skPopMenu.h"
#include "utils/uUtils.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString NoRegPath = QStringLiteral("WriteReg. Укажите путь в реестре (reg_dat для form)");
constexpr int MaxFavorites = 20;
} // namespace

TSkSavedValues::TSkSavedValues(TSkForm* window, TSkObjectRegistry& objects, Reporter report)
    : window(window), objects(objects), report(std::move(report)) {}

TSkSavedValues::~TSkSavedValues() = default;

void TSkSavedValues::AddFavoriteMenu(const QString& name) {
    // Names are joined with ";" so AddFavorite and DeleteFavorite can split them again; adding "a"
    // then "b" gives "a;b".
    favoriteMenus += (favoriteMenus.isEmpty() ? "" : ";") + name;
}

void TSkSavedValues::WriteReg(const QString& name, const QString& value) {
    if (regPath.isEmpty()) {
        report(NoRegPath);
        return;
    }
    RegistryStore::WriteString(regPath, name, value);
}

QString TSkSavedValues::ReadReg(const QString& name) {
    if (regPath.isEmpty()) {
        report(NoRegPath);
        return {};
    }
    return RegistryStore::ReadString(regPath, name).value_or(QString());
}

void TSkSavedValues::SavePosition() {
    // A maximized window stores its normal rectangle, with the flag as the fifth field.
    const QRect r = window->IsMaximized() ? window->normalGeometry() : window->geometry();
    const QString text =
        QStringList{QString::number(r.top()), QString::number(r.left()), QString::number(r.width()),
                    QString::number(r.height()), window->IsMaximized() ? "1" : "0"}
            .join(';');
    WriteReg("pos_" + window->objectName(), text);
}

void TSkSavedValues::ReadPosition() {
    QString text = ReadReg("pos_" + window->objectName());
    // SplitHead takes each field off the front of text, in the order SavePosition wrote them: top,
    // left, width, height, maximized.
    const QString top = SplitHead(text, ";"), left = SplitHead(text, ";"), width = SplitHead(text, ";"),
                  height = SplitHead(text, ";"), maximized = SplitHead(text, ";");
    // A missing or short value leaves the geometry as it is, and the maximized flag is not applied
    // either.
    if (top.isEmpty() || left.isEmpty() || width.isEmpty() || height.isEmpty()) return;
    // Clamped first: a hand-edited 2147483647 must not overflow the rectangle.
    const QRect saved(ClampCoordinate(StrToInt(left)), ClampCoordinate(StrToInt(top)),
                      ClampCoordinate(StrToInt(width)), ClampCoordinate(StrToInt(height)));
    // The window reopens where the user left it, as long as that place is
    // still on a screen and the size is usable.
    bool onScreen = false;
    // Only the top 30 pixels of the saved rectangle must meet some screen's available area: a
    // saved (100, 50, 800×600) is tested as (100, 50, 800×30).
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(saved.adjusted(0, 0, 0, -saved.height() + 30)))
            onScreen = true;
    if (onScreen && saved.width() >= 100 && saved.height() >= 60) window->setGeometry(saved);
    // Maximizing is applied even when the saved rectangle was rejected.
    if (maximized == "1") window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

namespace {
// The value of a favourite line "caption=value" (empty without "=").
QString favoriteValue(const QString& line) {
    QString rest = line;
    SplitHead(rest, "=");
    return rest;
}
} // namespace

// A case-insensitive duplicate of an existing line changes nothing; with no favourites menu named,
// the call only reports.
void TSkSavedValues::AddFavorite(const QString& line) {
    if (favoriteMenus.isEmpty()) {
        report("AddFavorite. Укажите меню которое хранит избранное (favorite)");
        return;
    }
    if (!favorites) favorites = std::make_unique<QStringList>();
    for (const QString& existing : *favorites)
        if (existing.compare(line, Qt::CaseInsensitive) == 0) return;
    favorites->prepend(line);

    QString rest = line;
    const QString caption = SplitHead(rest, "=");
    const QString value = rest;
    // The list and every favourites menu hold the same favourites in the same
    // order: line j (the new one at 0) is the item at fixed count + j - 1.
    bool olderLineDropped = false;
    QString names = favoriteMenus;
    while (!names.isEmpty()) {
        const QString name = SplitHead(names, ";");
        TSkPopMenu* menu = objects.Get<TSkPopMenu>(name);
        // Names that name no menu are skipped; a menu without glob_action stops the loop, so menus
        // named after it get no item.
        if (!menu) continue;
        if (menu->GlobalAction.isEmpty()) {
            report(name + ".AddFavorite. Пропишите в меню glob_action для работы избранного");
            break;
        }
        // With glob_action "nil" the value itself is the item's action; otherwise the value is put
        // into the glob_action template.
        const QString action =
            menu->GlobalAction == "nil" ? value : InsertValue(menu->GlobalAction, value, true);
        // An older favourite with the same action leaves the menu, and its
        // line the list (once, however many menus held it).
        const int removed = menu->RemoveFavoriteByAction(action);
        if (removed >= 0 && !olderLineDropped) {
            const int line = removed - menu->FixedCount + 1;
            if (line > 0 && line < favorites->size()) favorites->removeAt(line);
            olderLineDropped = true;
        }
        TSkItem* item = menu->InsertItem(menu->FixedCount, caption, QString(), action);
        item->Value = value;
        // Past 20 favourites the last favourite item, just before the last items, leaves the menu.
        if (menu->ItemCount() > menu->FixedCount + menu->LastCount + MaxFavorites)
            menu->RemoveItemAt(menu->ItemCount() - menu->LastCount - 1);
    }
    // Trimmed after the older line went, so a re-added favourite never
    // costs the oldest one as well.
    while (favorites->size() > MaxFavorites)
        favorites->removeLast();
}

void TSkSavedValues::DeleteFavorite(const QString& value) {
    if (!favorites) return;
    // The line whose value is the one given: a line that merely contains it
    // ("tree*17" holds "tree*1") is another favourite.
    qsizetype at = -1;
    // Only the first line with that value leaves the list, while each favourites menu is asked to
    // remove its item with that value.
    for (qsizetype i = 0; i < favorites->size() && at < 0; ++i)
        if (favoriteValue(favorites->at(i)).compare(value, Qt::CaseInsensitive) == 0) at = i;
    if (at < 0) return;
    favorites->removeAt(at);
    QString names = favoriteMenus;
    while (!names.isEmpty()) {
        const QString name = SplitHead(names, ";");
        if (TSkPopMenu* menu = objects.Get<TSkPopMenu>(name)) menu->RemoveItemByValue(value);
    }
}

void TSkSavedValues::ReadFavorite() {
    if (favoriteMenus.isEmpty()) return;
    if (regPath.isEmpty()) {
        report("ReadFavorite. Укажите путь в реестре (reg_dat для form)");
        return;
    }
    RegistryStore::CreateKey(regPath);
    // favorite_20 down to favorite_0 are read oldest first; since AddFavorite prepends, favorite_0
    // ends at the front, the order SaveFavorites wrote. Empty or missing values are skipped.
    for (int n = MaxFavorites; n >= 0; --n) {
        const QString v =
            RegistryStore::ReadString(regPath, "favorite_" + QString::number(n)).value_or(QString());
        if (!v.isEmpty()) AddFavorite(v);
    }
}

void TSkSavedValues::SaveFavorites(bool free) {
    if (!favorites) return;
    // Line i is written as favorite_i, so the newest favourite is favorite_0.
    for (int i = 0; i < favorites->size(); ++i)
        WriteReg("favorite_" + QString::number(i), favorites->at(i));
    if (!regPath.isEmpty()) {
        RegistryStore::CreateKey(regPath);
        const int count = static_cast<int>(favorites->size());
        // Stale values above the new count are deleted only when favorite_<count> exists; saving 4
        // lines after 6 deletes favorite_4 up to favorite_19.
        if (count < MaxFavorites && RegistryStore::ValueExists(regPath, "favorite_" + QString::number(count)))
            for (int k = count; k < MaxFavorites; ++k)
                RegistryStore::DeleteValue(regPath, "favorite_" + QString::number(k));
    }
    if (free) favorites.reset();
}

bool TSkSavedValues::FillHistoryMenu(TSkPopMenu* menu) {
    if (!menu || !menu->IsHistoryMenu()) return false;
    menu->ClearItems();
    // From now on the menu holds history items only.
    menu->FixedCount = 0;
    menu->LastCount = 0;
    TSkHtml* html = objects.Find<TSkHtml>(menu->HistoryTarget);
    // An HTML view with the target name wins; a tree is looked up only when there is none, and
    // with neither the menu stays empty yet true is still returned.
    TSkTree* tree = html ? nullptr : objects.Find<TSkTree>(menu->HistoryTarget);

    const QString& target = menu->HistoryTarget;
    auto append = [menu](const QString& caption, const QString& action) {
        return menu->AppendItem(caption, action, QString());
    };
    if (html) {
        // Positions count from 0 = newest; the page shown is at HistoryIndex.
        const int shown = html->HistoryIndex();
        auto addRange = [&](int from, int to) {
            // Each item's action is html_go_history*target*n, then "//" and the page's document
            // put into the menu's glob_action.
            for (int n = from; n <= to; ++n)
                append(html->HistoryTitle(n),
                       "html_go_history*" + target + "*" + QString::number(n) + "//" +
                           InsertValue(menu->GlobalAction, html->HistoryDocument(n), true));
        };
        // Back lists the pages older than the shown one, Prev the newer ones: with page 2 of 5
        // shown, Back gives 3 and 4, Prev gives 0 and 1.
        if (menu->HistoryBack) addRange(shown + 1, html->HistoryCount() - 1);
        if (menu->HistoryPrev) addRange(0, shown - 1);
    } else if (tree) {
        const QStringList captions = tree->HistoryCaptions;
        const int pos = tree->HistoryPos;
        QTreeWidgetItem* selected = tree->SelectedNode();
        auto addRange = [&](int from, int to, bool markSelected) {
            // The range is clamped to the captions, so pos + 1 beyond the end or pos - 1 below
            // zero yields no items.
            for (int n = std::max(from, 0); n <= to && n < captions.size(); ++n) {
                QTreeWidgetItem* node = tree->HistoryNode(n);
                if (!node) continue; // a node that no longer exists
                TSkItem* item = append(captions[n], "tree_go_history*" + target + "*" + QString::number(n));
                if (markSelected && node == selected) {
                    item->setCheckable(true);
                    item->setChecked(true);
                }
            }
        };
        const int last = static_cast<int>(captions.size()) - 1;
        if (menu->HistoryBack) addRange(pos + 1, last, false);
        if (menu->HistoryPrev) addRange(0, pos - 1, false);
        // Only the full list checks the item of the node now selected.
        if (menu->HistoryFull) addRange(0, last, true);
    }
    return true;
}
