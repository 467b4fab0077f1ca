#pragma once
// Values a described window keeps under its registry key between runs: its
// position and the favourites shown in its favourites menus; and the filling
// of history menus from the views they follow.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TSkForm;
class TSkObjectRegistry;
class TSkPopMenu;

class TSkSavedValues {
public:
    using Reporter = std::function<void(const QString& message)>;
    TSkSavedValues(TSkForm* window, TSkObjectRegistry& objects, Reporter report);
    ~TSkSavedValues();
    TSkSavedValues(const TSkSavedValues&) = delete;
    TSkSavedValues& operator=(const TSkSavedValues&) = delete;

    void WriteReg(const QString& name, const QString& value);
    QString ReadReg(const QString& name);
    void SavePosition();
    void ReadPosition();

    void AddFavorite(const QString& line);
    void DeleteFavorite(const QString& value);
    void ReadFavorite();
    // free: the list is dropped after saving (the window is closing).
    void SaveFavorites(bool free);
    // Refills a history menu from the HTML view or tree it follows; false
    // when the menu is no history menu.
    bool FillHistoryMenu(TSkPopMenu* menu);
    QStringList Favorites() const { return favorites ? *favorites : QStringList(); }
    QString FavoriteMenus() const { return favoriteMenus; }
    void AddFavoriteMenu(const QString& name);

    QString RegPath() const { return regPath; }
    void SetRegPath(const QString& path) { regPath = path; }

private:
    TSkForm* window;
    TSkObjectRegistry& objects;
    Reporter report;
    QString regPath;
    std::unique_ptr<QStringList> favorites;
    QString favoriteMenus;
};
