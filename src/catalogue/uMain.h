#pragma once
// The main window: two description runtimes (the main page and the work
// page) on one skinned window that shows the catalogue session, the host
// handler that maps catalogue verbs to operations, and the factory hook that
// makes the parts list and the picture box. The find, fast-go and history
// windows reach it through TCatalogueNavigator only. Its operations are
// spread over units by subject: uMain.cpp (start-up, verbs, factory),
// uMainPages.cpp (group and index pages), uMainPicture.cpp (the exploded-view
// picture), uMainHistory.cpp (history and favourites), uMainFind.cpp and
// uMainFastGo.cpp (the find and fast-go windows), uMainInfo.cpp (the
// information windows), uMainPrint.cpp (printing).

#include "SkinControl/skForm.h"
#include "SkinControl/skListView.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skScrollBox.h"
#include "catalogue/CatalogueModel.h"
#include "catalogue/CatalogueNavigator.h"
#include "catalogue/CatalogueSession.h"
#include "catalogue/NavigationLists.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uFind.h"
#include "catalogue/uHistory.h"
#include "catalogue/uOrder.h"
#include "catalogue/uPaintBox.h"
#include "runtime/skPopMenu.h"
#include "utils/skCommand.h"

#include <QImage>
#include <QPointer>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

class TSkStract;
class TPictureOverlay;
class TPictureView;
class TPartsTools;
class QPainter;
class QTextDocument;

class TfrmMain : public TSkForm, public TCatalogueNavigator {
    Q_OBJECT
public:
    explicit TfrmMain(QWidget* owner = nullptr);
    ~TfrmMain() override;

    // The host handler of both runtimes.
    void HandleCommand(const RHelpAction& action);
    // The control factory hook of both runtimes.
    void MakeHostObject(QWidget* parent, const QString& name, const QStringList& values, const QString& type);

    // True when the catalogue could not be opened: the reason was told and
    // the window is not to be shown.
    bool StartFailed() const { return startFailed; }

    TSkStract* MainRuntime() const { return mainRuntime.get(); }
    TSkStract* WorkRuntime() const { return workRuntime.get(); }
    TCatalogueSession& Session() override { return session; }
    const TCatalogueSession& Session() const override { return session; }
    void ActivateWorkPage() override;
    pugi::xml_node ResultRoot() const { return session.ResultRoot(); }
    pugi::xml_node IndexRoot() const { return session.IndexRoot(); }
    TSkListView* DetailList() const { return detailList; }
    TPaintBox* PictureBox() const { return pictureBox; }
    // Zoom, tips, outlines and dimming of the picture, and the parts' copy,
    // menu and variant filter: the extensions' units (PictureView, PartsTools).
    TPictureView* PictureView() const { return pictureView.get(); }
    TPartsTools* PartsTools() const { return partsTools.get(); }
    // The find, fast-go and history windows are made the first time they
    // are asked for, once the catalogue is loaded: most sessions open one
    // of them or none, and each costs a described window's build.
    TfrmFind* FindWindow();
    TfrmFastGo* FastGoWindow();
    TfrmHistory* HistoryWindow();
    // The group of the key (first child of the catalogue root of that name).
    pugi::xml_node GroupByKey(const QString& key) const { return session.GroupByKey(key); }

    // --- group and index pages (uMainPages.cpp) ---------------------------
    void ShowGroup(pugi::xml_node group, bool record) override;
    void OpenIndexPage(const QString& path);
    void ShowIndexPage(const QString& path);
    void GoGroupSection();
    // Selects the index row of the key (the first row when none has it).
    void SelectIndexRow(const QString& key);
    void FillIndexList(pugi::xml_node element);
    void PartsListSelect();
    void PartsListOpen();
    pugi::xml_node CurrentGroup() const { return session.CurrentGroup(); }
    pugi::xml_node CurrentDetails() const { return session.CurrentDetails(); }
    pugi::xml_node CurrentLink() const { return session.CurrentLink(); }
    bool GroupPageMode() const { return session.GroupPage(); }
    int SelectedPart() const { return session.SelectedPart(); }
    bool PicturePresent() const override { return picturePresent; }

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
    // The pointer left the picture: as a move onto an empty spot of it.
    void PictureMouseLeave();
    void PictureMouseUp(Qt::MouseButton button, int x, int y, const QPoint& globalPos);
    void ScrollBoxCanResize(int newHeight);
    const std::vector<THotRect>& PartRects() const { return session.PartRects(); }
    const std::vector<THotRect>& LinkRects() const { return session.LinkRects(); }
    int HighlightedPart() const { return session.HighlightedPart(); }
    // The picture as loaded and the overlay the picture box shows.
    QImage Picture() const;
    QImage Overlay() const;

    // --- history and favourites (uMainHistory.cpp) ------------------------
    void HistoryRecord(pugi::xml_node group);
    void HistoryGo(int index);
    void UpdateHistoryButtons();
    // Opens the history window; with nothing visited yet, a menu that says
    // so drops where the calling control is.
    void ShowHistoryWindow(const RHelpAction& action = {});
    void ShowFavouritesMenu(const RHelpAction& action);
    void ShowFavouritesDeleteMenu(const RHelpAction& action);
    void FillFavouritesMenu(const QString& verb);
    void AddFavourite();
    void GoFavourite(const QString& key);
    // Removes the group from the favourites once the user confirms
    // DeleteFavouriteQuestion; a group that is none does nothing.
    void DeleteFavourite(const QString& key);
    static QString DeleteFavouriteQuestion(const QString& groupName) {
        return QStringLiteral("Убрать группу «%1» из избранного?").arg(groupName);
    }
    // The favourites as saved: group keys each followed by "*".
    QString SaveFavourites() const;
    void LoadFavourites();
    const TVisitHistory& VisitHistory() const { return session.History(); }
    const TVisitedList& Visited() const { return session.Visited(); }
    const TFavouritesList& Favourites() const { return session.Favourites(); }
    TSkPopMenu* FavouritesMenu() const { return favouritesMenu; }

    // --- information windows (uMainInfo.cpp) ------------------------------
    void ShowGroupInfo();
    void ShowAdditionalInfo();
    // Loads the section chosen in the open additional-information window.
    void ShowAdditionalInfoSection();
    // The additional-information window's runtime while it is open, else null.
    TSkStract* AdditionalInfoRuntime() const { return additionalInfoRuntime; }

    // --- printing (uMainPrint.cpp) ------------------------------------------
    // Fills the print template with the shown group and opens the preview.
    void PrintGroup();
    // The template filled for the shown group; empty without a template.
    // refusal, when given, gets why a template over its bounds was not filled.
    QString GroupPrintText(QString* refusal = nullptr) const;
    // A group's filled page made ready to print: its pictures, the parts
    // table's caption row repeated on every page, the group's name as the
    // title of the pages after the first.
    void PreparePrintDocument(QTextDocument& document, pugi::xml_node group) const;

    // --- find and fast go (uMainFind.cpp, uMainFastGo.cpp) ----------------
    void ShowFindWindow();
    void ShowFastGoWindow();
    // Index elements with a caption, in tree order; the session fills it.
    const std::vector<pugi::xml_node>& IndexNodes() const { return session.IndexNodes(); }

    // --- beyond the catalogue's own verbs (uMainOrder.cpp, uMainPdf.cpp) ----
    // The x_ verbs: order list, where-used, PDF export; false for another verb.
    bool HandleExtensionCommand(const RHelpAction& action, const RCommand& cmd);
    TfrmOrder* OrderWindow() const { return orderWindow; }
    void ShowOrderWindow();
    // The part of a number for the order list: the shown group's part, else
    // the first part in the catalogue with that number; reported when none.
    // refusal, when given, gets the reason instead of a message box.
    std::optional<TOrderItem> OrderItemForNumber(const QString& number, QString* refusal = nullptr);
    void OpenOrderItem(const TOrderItem& item);
    // The find window in where-used mode on the number.
    void ShowWhereUsed(const QString& number);
    // The selected part's number on the group page; empty otherwise.
    QString SelectedPartNumber() const;
    // The shown group's page, or every group of an index section (the
    // section's path, or the one shown or holding the shown group), to one
    // PDF file with a bookmark per group; the file is asked through the seam.
    void ExportGroupPdf();
    void ExportSectionPdf(const QString& path);
    // The groups a section export writes, in the index page's order.
    std::vector<pugi::xml_node> SectionGroups(const QString& path) const;
    // The print template filled for any group (the parts table made as the
    // group page makes it); empty without a template. refusal as above.
    QString PrintTextOfGroup(pugi::xml_node group, QString* refusal = nullptr) const;

private:
    friend class TPictureView;
    friend class TPartsTools;
    void FormCreate();
    void createExtensionWindows();
    // Shows the order list's line count on the buttons that open it.
    void showOrderCount();
    void FormDestroy();
    // Opens the archive; false (after one message) when the catalogue
    // cannot be opened.
    bool openCatalogue();
    // False when the catalogue's parts data did not load.
    bool createSubWindows();
    // A catalogue that takes more than a second to parse (hundreds of
    // megabytes) shows a status window until it is ready.
    void waitForCatalogue();

    // Host objects the main page made before the work runtime existed.
    struct PendingHostObject {
        QPointer<QWidget> made;
        QString name;
        QStringList values;
        QString type;
    };
    std::vector<PendingHostObject> pendingHostObjects;
    // Catalogue commands raised before start-up ended, run once it has.
    std::vector<RHelpAction> deferredCommands;
    bool startUpDone = false;
    bool startFailed = false;
    bool favouritesLoaded = false;

    // Declared before the runtimes, so it outlives every object they made.
    TCatalogueSession session;
    std::unique_ptr<TSkStract> mainRuntime;
    std::unique_ptr<TSkStract> workRuntime;

    TSkStract* additionalInfoRuntime = nullptr;

    // pages
    bool busy = false;
    bool picturePresent = false;

    // picture
    std::unique_ptr<TPictureOverlay> overlay;
    int lastScrollHeight = 0;
    THotRect lastDrawnRect; // left, top, right, bottom that DrawAreaRect drew last

    // pages and picture: helpers
    // A work-page control by name, or null (no error when it is absent).
    QWidget* workControl(const char* name) const;
    void setWorkCaption(const QString& text);
    // Gives the keyboard to the work page's list when that page is shown:
    // after a page is opened the user goes on from there.
    void focusWorkList();
    // Shows the main page with the keyboard on the control that opens the
    // section shown last (its action "zap*" and the section's path).
    void showMainPage();
    QString lastSection;
    // Enables the work page's commands that act on the shown group only
    // (add_favore): a command that cannot act looks disabled.
    void updateGroupCommands();
    // Shows the work page's controls meant for this kind of page (the key
    // show_on_page) and hides those meant for the other.
    void showPageControls(bool groupPage);
    // Where the picture's top row sits inside the scroll box's content.
    int pictureOffsetY() const;
    // Draws the given highlight rectangles in place of the current ones and
    // repaints what changed.
    void showHighlight(const std::vector<THotRect>& rects);
    // HighlightPart that also gives the rectangles drawn; false when the
    // part's area is malformed (reported unless report is off: the hover
    // would report it on every mouse move).
    bool highlightPart(int index, std::vector<THotRect>* drawn, bool report = true);
    // Writes the favourites to the registry as soon as they change.
    void writeFavourites();
    // Keeps how the user leaves the group page shown (selected part, zoom,
    // scroll positions) with its visit-history entry; restorePage brings it
    // back when Back or Forward shows that entry again.
    void rememberPage();
    void restorePage(const TPageState& state);

    QPointer<TSkPopMenu> favouritesMenu;

    QPointer<TSkScrollBox> scroll;
    QPointer<TSkPanel> panelImageCenter;
    QPointer<TSkListView> detailList;
    QPointer<TPaintBox> pictureBox;
    QPointer<TfrmFind> findWindow;
    QPointer<TfrmFastGo> fastGoWindow;
    QPointer<TfrmHistory> historyWindow;
    bool subWindowsAllowed = false; // the catalogue is loaded: the windows above may be made
    std::unique_ptr<TPartsTools> partsTools;
    std::unique_ptr<TPictureView> pictureView;
    QPointer<TfrmOrder> orderWindow;
};
