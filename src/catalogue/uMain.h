#pragma once
// The main window: two description runtimes (the main page and the work
// page) on one skinned window, the catalogue documents, the host handler
// that maps catalogue verbs to operations, and the factory hook that makes
// the parts list and the picture box. Its operations are spread over units
// by subject: uMain.cpp (start-up, verbs, factory), uMainPages.cpp (group and
// index pages), uMainPicture.cpp (the exploded-view picture),
// uMainHistory.cpp (history and favourites), uMainFind.cpp and
// uMainFastGo.cpp (the find and fast-go windows).

#include "SkinControl/skForm.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skScrollBox.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/NavigationLists.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uFind.h"
#include "catalogue/uHistory.h"
#include "catalogue/uPaintBox.h"
#include "utils/skCommand.h"
#include "runtime/skPopMenu.h"

#include <QImage>
#include <QPointer>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class TSkStract;
class TPictureOverlay;
class TXmlLoadJob;
class QPainter;

class TfrmMain : public TSkForm {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // The host handler of both runtimes.
    void HandleCommand(const RHelpAction& action);
    // The control factory hook of both runtimes.
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    TSkStract* MainRuntime() const { return mainRuntime.get(); }
    TSkStract* WorkRuntime() const { return workRuntime.get(); }
    pugi::xml_node ResultRoot() const { return resultRoot; }
    pugi::xml_node IndexRoot() const { return indexRoot; }
    TSkListView* DetailList() const { return detailList; }
    TPaintBox* PictureBox() const { return pictureBox; }
    TfrmFind* FindWindow() const { return findWindow; }
    TfrmFastGo* FastGoWindow() const { return fastGoWindow; }
    TfrmHistory* HistoryWindow() const { return historyWindow; }
    // The group of the key (first child of the catalogue root of that name).
    pugi::xml_node GroupByKey(const QString& key) const { return FindGroup(resultRoot, key); }

    // --- group and index pages (uMainPages.cpp) ---------------------------
    void ShowGroup(pugi::xml_node group, bool record);
    void OpenIndexPage(const QString& path);
    void ShowIndexPage(const QString& path);
    void GoGroupSection();
    void FillIndexList(pugi::xml_node element);
    void PartsListSelect();
    void PartsListOpen();
    pugi::xml_node CurrentGroup() const { return currentGroup; }
    pugi::xml_node CurrentDetails() const { return currentDetails; }
    pugi::xml_node CurrentLink() const { return currentLink; }
    bool GroupPageMode() const { return groupPage; }
    int SelectedPart() const { return selectedPart; }
    // True once a page with a picture (or a group without one) was shown.
    bool PicturePresent() const { return picturePresent; }

    // --- exploded-view picture (uMainPicture.cpp) -------------------------
    void LoadGroupPicture(const QString& file);
    void BuildHotAreas();
    THit HitTest(int x, int y) const;
    void DrawAreaRect(int left, int top, int right, int bottom, bool restore);
    void HighlightPart(int index);
    void HighlightLink(int index);
    void SelectPart(pugi::xml_node detail, bool selectRow);
    void PicturePaint(QPainter& painter);
    void PictureMouseMove(int x, int y);
    void PictureMouseUp(Qt::MouseButton button, int x, int y, const QPoint& globalPos);
    void ScrollBoxCanResize(int newHeight);
    const std::vector<THotRect>& PartRects() const { return partRects; }
    const std::vector<THotRect>& LinkRects() const { return linkRects; }
    int HighlightedPart() const { return highlightedPart; }
    // The picture as loaded and the overlay the picture box shows.
    QImage Picture() const;
    QImage Overlay() const;

    // --- history and favourites (uMainHistory.cpp) ------------------------
    void HistoryRecord(pugi::xml_node group);
    void HistoryGo(int index);
    void UpdateHistoryButtons();
    void ShowHistoryWindow();
    void ShowFavouritesMenu(const RHelpAction& action);
    void ShowFavouritesDeleteMenu(const RHelpAction& action);
    void FillFavouritesMenu(const QString& verb);
    void AddFavourite();
    void GoFavourite(const QString& key);
    void DeleteFavourite(const QString& key);
    // The favourites as saved: group keys each followed by "*".
    QString SaveFavourites() const;
    void LoadFavourites();
    const TVisitHistory& VisitHistory() const { return visitHistory; }
    const TVisitedList& Visited() const { return visited; }
    const TFavouritesList& Favourites() const { return favourites; }
    TSkPopMenu* FavouritesMenu() const { return favouritesMenu; }

    // --- find and fast go (uMainFind.cpp, uMainFastGo.cpp) ----------------
    void ShowFindWindow();
    void ShowFastGoWindow();
    // Index elements with a caption, in tree order; the fast-go window fills it.
    std::vector<pugi::xml_node>& IndexNodes() { return indexNodes; }

private:
    void FormCreate();
    void FormDestroy();
    void loadDocument(pugi::xml_document& doc, pugi::xml_node& root, const QString& file);
    void createSubWindows();

    // Host objects the main page made before the work runtime existed.
    struct PendingHostObject {
        QPointer<QWidget> made;
        QString name;
        QStringList values;
        QString type;
    };
    std::vector<PendingHostObject> pendingHostObjects;

    std::unique_ptr<TSkStract> mainRuntime;
    std::unique_ptr<TSkStract> workRuntime;
    pugi::xml_document resultDoc, indexDoc;
    pugi::xml_node resultRoot, indexRoot;

    // start-up: result.xml parsed on a worker thread (declared after the
    // documents, so it is joined before they go)
    std::unique_ptr<TXmlLoadJob> resultLoad;
    // Joins the parse, sets ResultRoot and reports a parse error; once only.
    void waitForResultDoc();

    // pages
    pugi::xml_node currentGroup, currentDetails, currentLink;
    bool groupPage = true;
    int selectedPart = -1;
    bool busy = false;
    bool picturePresent = false;

    // picture
    std::unique_ptr<TPictureOverlay> overlay;
    std::vector<THotRect> partRects, linkRects;
    int highlightedPart = -1;
    int lastScrollHeight = 0;
    THotRect lastDrawnRect; // left, top, right, bottom that DrawAreaRect drew last

    // pages and picture: helpers
    // A work-page control by name, or null (no error when it is absent).
    QWidget* workControl(const char* name) const;
    void setWorkCaption(const QString& text);
    // Where the picture's top row sits inside the scroll box's content.
    int pictureOffsetY() const;
    // Draws the given highlight rectangles in place of the current ones and
    // repaints what changed.
    void showHighlight(const std::vector<THotRect>& rects);
    // HighlightPart that also gives the rectangles drawn; false when the
    // part's area is malformed (reported).
    bool highlightPart(int index, std::vector<THotRect>* drawn);
    // Writes the favourites to the registry as soon as they change.
    void writeFavourites();

    // history and favourites
    TVisitHistory visitHistory;
    TVisitedList visited;
    TFavouritesList favourites;
    QPointer<TSkPopMenu> favouritesMenu;

    std::vector<pugi::xml_node> indexNodes;

    QPointer<TSkScrollBox> scroll;
    QPointer<TSkPanel> panelImageCenter;
    QPointer<TSkListView> detailList;
    QPointer<TPaintBox> pictureBox;
    QPointer<TfrmFind> findWindow;
    QPointer<TfrmFastGo> fastGoWindow;
    QPointer<TfrmHistory> historyWindow;
};
