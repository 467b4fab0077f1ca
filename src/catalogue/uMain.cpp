/*
 * Builds the main window at start-up and routes every catalogue command. FormCreate opens the
 * archive, starts the parts data parse on a worker, loads the index, and builds the main and work
 * runtimes with this window as their host handler and factory. Only after it waits for the parse
 * are the sub-windows allowed and the favourites loaded. Commands raised before startUpDone go
 * into deferredCommands and are replayed at the end of FormCreate; after a failed start every
 * command is dropped. MakeHostObject makes the parts list and the picture box and wires their
 * events back to this window's page and picture operations.
 */
#include "catalogue/uMain.h"

#include "SkinControl/skListView.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skStatusWindow.h"
#include "archive/gPack.h"
#include "catalogue/CatalogueCheck.h"
#include "catalogue/HostObjects.h"
#include "catalogue/PartsTools.h"
#include "catalogue/PictureOverlay.h"
#include "catalogue/PictureView.h"
#include "catalogue/uFastGo.h"
#include "catalogue/uFind.h"
#include "catalogue/uHistory.h"
#include "catalogue/uPaintBox.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QThread>

TfrmMain::TfrmMain(QWidget* owner) : TSkForm(owner) {
    setObjectName("frmMain");
    SetCaption("Автозапчасти");
    setGeometry(198, 114, 696, 480);
    FormCreate();
}

TfrmMain::~TfrmMain() {
    FormDestroy();
}

namespace {

const QString ResultFile = QStringLiteral("data\\result.xml");

} // namespace

void TfrmMain::FormCreate() {
    busy = false;
    overlay = std::make_unique<TPictureOverlay>();
    partsTools = std::make_unique<TPartsTools>(*this);
    // The relative file names used below are written against the application folder, which this
    // makes the working directory.
    QDir::setCurrent(AppFolder());
    // A failed open has already set startFailed and shown its message; the runtimes stay unbuilt
    // and HandleCommand ignores everything from now on.
    if (!openCatalogue()) return;
    // The catalogue is parsed on a worker thread while the index and both
    // runtimes load; ResultRoot stays empty until the session waits for
    // it, before anything reads it (the forms' start actions reach the
    // catalogue only once start-up has ended).
    session.StartResultLoad(ResultFile);
    session.LoadIndex("data\\tree_ind.xml");

    // One handler and one factory serve both runtimes, so a control on either page reaches the
    // same HandleCommand and MakeHostObject.
    auto host = [this](const RHelpAction& a) { HandleCommand(a); };
    auto factory = [this](QWidget* parent, const QString& name, const QStringList& values,
                          const QString& type) { MakeHostObject(parent, name, values, type); };
    mainRuntime = std::make_unique<TSkStract>(this, "struct_main.txt");
    mainRuntime->OnHostCommand = host;
    mainRuntime->OnMakeHostObject = factory;
    // Building may call MakeHostObject and raise start actions; those actions land in
    // deferredCommands because startUpDone is still false.
    GuardedCall([this] { mainRuntime->Build(); });

    workRuntime = std::make_unique<TSkStract>(this, "struct_work.txt");
    workRuntime->OnHostCommand = host;
    workRuntime->OnMakeHostObject = factory;
    GuardedCall([this] { workRuntime->Build(); });
    // Main-page objects made while workRuntime was null were queued by MakeHostObject and get the
    // work page's keys now. The QPointer test skips any object destroyed meanwhile.
    for (const PendingHostObject& p : pendingHostObjects)
        if (p.made)
            GuardedCall(
                [this, &p] { ApplyHostObjectKeys(workRuntime.get(), p.made, p.name, p.values, p.type); });
    pendingHostObjects.clear();

    favouritesMenu = new TSkPopMenu(this);

    scroll = workRuntime->GetScrollBox("scroll");
    if (scroll) {
        scroll->SetColor(QColor(255, 255, 255));
        // When the description has no "scroll" box, no resize hook is set, and FormDestroy has
        // nothing to unhook.
        scroll->OnCanResize = [this](int newHeight) { ScrollBoxCanResize(newHeight); };
    }
    panelImageCenter = workRuntime->GetPanel("panel_image_center");

    mainRuntime->ActivatePage();
    // On failure startUpDone stays false and startFailed is set, so the queued deferredCommands
    // never run.
    if (!createSubWindows()) return;
    // FormDestroy writes the favourites back only when this is true, so a start that never read
    // them leaves the saved list as it was.
    favouritesLoaded = GuardedCall([this] { LoadFavourites(); });
    startUpDone = true;
    // Catalogue commands raised while the runtimes were being built (the
    // forms' start actions) run now that everything they reach exists.
    const std::vector<RHelpAction> deferred = std::move(deferredCommands);
    // A moved-from vector is valid but its contents are unspecified; clear makes it certainly
    // empty.
    deferredCommands.clear();
    for (const RHelpAction& action : deferred)
        GuardedCall([this, &action] { HandleCommand(action); });
}

// Only a non-empty problem text stops start-up. A BadSignature status that CatalogueOpenProblem
// accepts goes on with a warning.
bool TfrmMain::openCatalogue() {
    const TOpenStatus status = ProgramArchive().Open(QStringLiteral("interface.dat"));
    const QString problem = CatalogueOpenProblem(ProgramArchive(), status, AppFolder() + "interface.dat");
    if (!problem.isEmpty()) {
        startFailed = true;
        platform().messageBox(problem, PlatformServices::Icon::Error);
        return false;
    }
    // Not an archive, but every file the catalogue needs is on disk: it is
    // read from there.
    if (status == TOpenStatus::BadSignature)
        platform().messageBox(QStringLiteral("Неверная сигнатура архива"));
    return true;
}

bool TfrmMain::createSubWindows() {
    // waitForCatalogue only decides whether to show progress; WaitForResult is what guarantees the
    // parse has ended before ResultRoot is read.
    waitForCatalogue();
    session.WaitForResult();
    if (!session.ResultRoot()) {
        // The parts data did not load (its fault was just told): there is
        // no catalogue to show.
        startFailed = true;
        platform().messageBox(QStringLiteral("Каталог не открывается: файл %1 не прочитан, в нём нет данных "
                                             "каталога.\n\nПрограмма будет закрыта.")
                                  .arg(ResultFile),
                              PlatformServices::Icon::Error);
        return false;
    }
    // FindWindow, FastGoWindow and HistoryWindow make their window only while this is true. Before
    // this point they return null; once a window exists, they return it.
    subWindowsAllowed = true;
    createExtensionWindows();
    return true;
}

TfrmFind* TfrmMain::FindWindow() {
    // The QPointer turns null when the window is destroyed, so a later call makes a new one if
    // sub-windows are still allowed.
    if (!findWindow && subWindowsAllowed) {
        findWindow = new TfrmFind(this, *this);
        // The find window's verbs are wrapped as an action and go through the same handler as the
        // runtimes' commands.
        findWindow->OnHostVerb = [this](const QString& action) { HandleCommand({action}); };
    }
    return findWindow;
}

TfrmFastGo* TfrmMain::FastGoWindow() {
    if (!fastGoWindow && subWindowsAllowed) fastGoWindow = new TfrmFastGo(this, *this);
    return fastGoWindow;
}

TfrmHistory* TfrmMain::HistoryWindow() {
    if (!historyWindow && subWindowsAllowed) historyWindow = new TfrmHistory(this, *this);
    return historyWindow;
}

// Polls in 5 ms steps for up to a second without showing anything. A parse that ends at 300 ms
// returns after about 60 polls with no window; only a parse still pending after a second gets the
// status window.
void TfrmMain::waitForCatalogue() {
    QElapsedTimer waited;
    waited.start();
    while (session.ResultPending() && waited.elapsed() < 1000)
        QThread::msleep(5);
    if (!session.ResultPending()) return;
    TStatusWindow status(this, QStringLiteral("Загрузка каталога"), font());
    status.WaitUntil(QStringLiteral("Загрузка каталога, подождите..."),
                     [this] { return !session.ResultPending(); });
}

void TfrmMain::FormDestroy() {
    // Favourites never read (start-up ended early) are not written over.
    GuardedCall([this] {
        if (mainRuntime && favouritesLoaded) mainRuntime->WriteReg("favore", SaveFavourites());
    });
    // Cleared first, so no sub-window can be made while teardown runs.
    subWindowsAllowed = false;
    // The callback captures this window, so it is removed before the members it uses are released.
    if (scroll) scroll->OnCanResize = nullptr;
    pictureView.reset();
    mainRuntime.reset();
    workRuntime.reset();
    // A null QPointer (the window was never made or is already gone) makes each delete do nothing.
    delete findWindow;
    delete fastGoWindow;
    delete orderWindow;
    session.ClearLists();
    CloseArchive();
}

void TfrmMain::ActivateWorkPage() {
    if (workRuntime) workRuntime->ActivatePage();
}

void TfrmMain::HandleCommand(const RHelpAction& action) {
    // After a failed start every command is dropped; during start-up commands are queued for
    // FormCreate to replay.
    if (startFailed) return;
    if (!startUpDone) {
        deferredCommands.push_back(action);
        return;
    }
    // Every verb may read ResultRoot, which is empty until the worker's parse has been waited for.
    session.WaitForResult();
    const TSkCommand commands(action.Action);
    // Only the action's first command is used, and its first argument (if any) is param; an action
    // with no commands does nothing.
    if (commands.count() == 0) return;
    const RCommand& cmd = commands[0];
    const QString param = cmd.arguments.isEmpty() ? QString() : cmd.arguments.first();
    const QString& verb = cmd.verb;

    if (verb == "show_find")
        ShowFindWindow();
    else if (verb == "show_fast_go")
        ShowFastGoWindow();
    else if (verb == "zap")
        OpenIndexPage(param);
    else if (verb == "go_main")
        showMainPage();
    else if (verb == "show_favore")
        ShowFavouritesMenu(action);
    else if (verb == "show_favore_del")
        ShowFavouritesDeleteMenu(action);
    else if (verb == "add_favore")
        AddFavourite();
    else if (verb == "favore_go")
        GoFavourite(param);
    else if (verb == "favore_del")
        DeleteFavourite(param);
    else if (verb == "show_hitory")
        ShowHistoryWindow(action);
    else if (verb == "hitory_next")
        HistoryGo(session.History().Position() + 1);
    else if (verb == "hitory_prev")
        HistoryGo(session.History().Position() - 1);
    else if (verb == "go_group")
        GoGroupSection();
    else if (verb == "show_info_zap")
        ShowGroupInfo();
    else if (verb == "show_dop_inf")
        ShowAdditionalInfo();
    else if (verb == "show_html_dop_info")
        ShowAdditionalInfoSection();
    else if (verb == "print")
        PrintGroup();
    else if (pictureView && pictureView->HandleVerb(verb)) {
    } else if (partsTools && partsTools->HandleVerb(verb, param)) {
    } else if (HandleExtensionCommand(action, cmd)) {
    } else
        platform().messageBox(verb + "*" + param);
}

void TfrmMain::MakeHostObject(QWidget* parent, const QString& name, const QStringList& values,
                              const QString& type) {
    QWidget* made = nullptr;
    if (type == "list_view") {
        auto* list = new TSkListView(parent);
        list->setObjectName(name);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->show();
        made = list;
        // The list made last becomes detailList, so a second list_view would replace the link to
        // the first.
        detailList = list;
        list->OnSelect = [this] { PartsListSelect(); };
        list->OnClick = [this] { PartsListSelect(); };
        list->OnOpen = [this] { PartsListOpen(); };
        // A missing x_part_menu key counts as off, as do the other x_ flags below.
        partsTools->SetListMenu(list, TextToBool(SectionValue(values, "x_part_menu"), false));
    } else if (type == "paint_box") {
        auto* box = new TPaintBox(parent);
        box->setObjectName(name);
        box->show();
        made = box;
        pictureBox = box;
        box->OnPaint = [this](QPainter& painter) { PicturePaint(painter); };
        // Zoomed, a point of the box stands for the picture pixel under it.
        pictureView = std::make_unique<TPictureView>(*this, box);
        pictureView->SetZoomGestures(TextToBool(SectionValue(values, "x_zoom"), false));
        pictureView->SetPartTips(TextToBool(SectionValue(values, "x_part_tips"), false));
        pictureView->SetPartMenu(TextToBool(SectionValue(values, "x_part_menu"), false));
        pictureView->SetZoomLabel(SectionValue(values, "x_zoom_label"));
        box->OnMouseMove = [this](QMouseEvent* e) {
            // The handlers receive picture coordinates, so hit testing is independent of the zoom.
            const QPoint p = pictureView->PicturePoint(e->position());
            PictureMouseMove(p.x(), p.y());
        };
        box->OnMouseUp = [this](QMouseEvent* e) {
            const QPoint p = pictureView->PicturePoint(e->position());
            PictureMouseUp(e->button(), p.x(), p.y(), e->globalPosition().toPoint());
        };
        box->OnMouseLeave = [this] { PictureMouseLeave(); };
    } else {
        // An unknown type makes nothing, so no keys are applied and nothing is queued.
        platform().messageBox("Неизвестный контрол:" + name);
        return;
    }
    // The common keys come from the work page's description, whichever
    // runtime asked; objects the main page makes before the work runtime
    // exists get them once it is built.
    ApplyHostObjectKeys(workRuntime.get(), made, name, values, type);
    // Without a work runtime the object is queued with its values, so FormCreate can apply the
    // keys again once that runtime is built.
    if (!workRuntime) pendingHostObjects.push_back({made, name, values, type});
}
