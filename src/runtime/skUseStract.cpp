/*
 * Implements the runtime's lifetime and its hooks into the window. The constructor joins the
 * registry, saved values, builder and dispatcher, all of which report through ShowError. Build
 * runs the description file and then the start action, the favourites, the saved position and the
 * list hint. The destructor saves state and tears everything down. Each window hook holds a copy
 * of the shared self cell rather than this, and the destructor empties that cell, so hooks the
 * window keeps afterwards do nothing. The typed Get lookups forward to the registry.
 */
#include "runtime/skUseStract.h"

#include "SkinControl/skButton.h"
#include "SkinControl/skCheckBox.h"
#include "SkinControl/skComboBox.h"
#include "SkinControl/skEditBox.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skImage.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "SkinControl/skProgressBar.h"
#include "SkinControl/skScrollBox.h"
#include "SkinControl/skSkin.h"
#include "SkinControl/skSpeedButton.h"
#include "SkinControl/skSplitter.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"
#include "platform/Application.h"
#include "platform/ControlLayout.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "runtime/skListHint.h"
#include "runtime/skPopMenu.h"
#include "utils/uUtils.h"

// Members are initialised in declaration order, and objects comes before saved, builder and
// dispatcher, which take it by reference. Errors from the registry and the saved values are routed
// through ShowError, so turning messages off silences them too.
TSkStract::TSkStract(TSkForm* window, const QString& descriptionFile)
    : window(window), descriptionFile(descriptionFile), objects([this](const QString& m) { ShowError(m); }),
      saved(window, objects, [this](const QString& m) { ShowError(m); }), builder(*this, objects),
      dispatcher(*this, objects) {
    window->SetFramePainting(false);
    window->MaximizeHook = maximizeHook();
    skin = std::make_unique<TSkSkin>(window);
    window->CommandCallback = commandHook();
    window->DescriptionFile = descriptionFile;
}

// The position is saved while the objects still exist. The window is hidden before the objects are
// destroyed, favourites are saved last, and frame painting is turned back on for the window that
// stays behind.
TSkStract::~TSkStract() {
    builder.CloseIni();
    if (savePos) GuardedCall([this] { SavePosition(); });
    window->SetFramePainting(false);
    window->hide();
    objects.DestroyAll();
    CloseSplash();
    GuardedCall([this] { SaveFavorites(true); });
    window->SetFramePainting(true);
    // A window outlives its runtimes: hooks that still lead here do nothing
    // from now on.
    *self = nullptr;
}

std::function<void()> TSkStract::maximizeHook() {
    // The lambda holds its own copy of the shared cell, so the cell outlives this runtime and the
    // null check stays valid.
    return [s = self] {
        if (*s) (*s)->FormMaximized();
    };
}

DispatchCallback TSkStract::commandHook() {
    return [s = self](const RHelpAction& a) {
        if (*s) (*s)->Dispatch(a);
    };
}

void TSkStract::installResizeHooks() {
    // The new width and height are ignored; AfterResize reads the objects directly.
    window->SizeChangeHook = [s = self](int, int) {
        if (*s) (*s)->AfterResize();
    };
    window->BeforeResizeHook = [s = self] {
        if (*s) (*s)->BeforeResize();
    };
}

void TSkStract::ShowError(const QString& message) {
    // The message starts with the description file's path on its own line, followed by the message
    // text.
    if (messagesEnabled) platform().errorBox(descriptionFile + "\r\n" + message, window);
}

void TSkStract::Build() {
    // The start action is the one this description's form section gives:
    // a second page built on the same window must not run the first page's
    // again.
    window->StartAction.clear();
    // If the build fails, none of the later steps run: no start action, no favourites, no resize
    // hooks, and frame painting stays off.
    if (!builder.Build(descriptionFile)) return;
    // StartAction is filled from the form section while builder.Build reads the file.
    RunAction(window->StartAction);
    ReadFavorite();
    builder.FinishSplash();
    if (savePos) ReadPosition();
    window->SetFramePainting(true);
    ShowListHint();
    installResizeHooks();
}

// Each runtime built on the same window installs its own hooks, so activating a page points the
// window's maximize, resize and command hooks back at this runtime and re-lays out its panels.
void TSkStract::ActivatePage() {
    if (TSkNotebook* nb = window->Notebook()) nb->SetActivePage(PageIndex());
    window->MaximizeHook = maximizeHook();
    installResizeHooks();
    window->CommandCallback = commandHook();
    AfterResize();
    SwapMaxButtons(window->IsMaximized());
}

bool TSkStract::IsPageActive() const {
    TSkNotebook* nb = window->Notebook();
    return nb && nb->ActivePage() == PageIndex();
}

void TSkStract::FormMaximized() {
    // Swapping is only done when both button lists are set, and never while the window is
    // minimized.
    if (window->MaxButtons.isEmpty() || window->NormalButtons.isEmpty()) return;
    if (window->IsMinimized()) return;
    SwapMaxButtons(!window->IsMaximized());
}

// Buttons named there that do not exist are passed over without a message.
void TSkStract::SwapMaxButtons(bool maximized) {
    // Names are split on ';' with empty parts skipped; for example, "max1;;max2" makes max1 and
    // max2 visible or hidden together.
    auto apply = [this](const QString& names, bool visible) {
        for (const QString& n : names.split(';', Qt::SkipEmptyParts))
            if (auto* b = Find<TSkSpeedButton>(n)) ControlLayout::SetVisible(b, visible);
    };
    apply(window->MaxButtons, maximized);
    apply(window->NormalButtons, !maximized);
}

void TSkStract::BeforeResize() {
    // Percent sizes are captured before the resize so that AfterResize can apply them again to the
    // new size.
    for (QObject* o : Objects(TObjectList::ParentPanel))
        static_cast<TParentPanel*>(o)->CapturePercentSize();
}

void TSkStract::AfterResize() {
    for (QObject* o : Objects(TObjectList::Panel))
        static_cast<TSkPanel*>(o)->Recenter();
    for (QObject* o : Objects(TObjectList::ParentPanel)) {
        auto* p = static_cast<TParentPanel*>(o);
        p->Recenter();
        p->ApplyPercentSize();
    }
}

// The value has the form file*object; for example, "blue.skn*main" loads blue.skn and applies the
// skin object main. The style sheet is set only when AddSkin succeeds and FindSkin then finds the
// path, and the object part is optional.
void TSkStract::SetSkin(const QString& value) {
    QString rest = value;
    skinFile = SplitHead(rest, "*");
    const QString path = AbsoluteFromApp(skinFile);
    if (skin->AddSkin(path)) {
        if (const TSkinLink* link = skin->FindSkin(path)) window->SetSkinStyleSheet(link->styleSheet);
    }
    const QString object = SplitHead(rest, "*");
    if (!object.isEmpty()) window->SetSkinObject(object);
}

// Each generated lookup forwards to objects.Get<Class>, which is one of the lookups that report a
// miss.
#define TYPED_LOOKUP(Func, Class)                                                                            \
    Class* TSkStract::Func(const QString& name) {                                                            \
        return objects.Get<Class>(name);                                                                     \
    }
TYPED_LOOKUP(GetScrollBox, TSkScrollBox)
TYPED_LOOKUP(GetMedia, TSkMedia)
TYPED_LOOKUP(GetHtml, TSkHtml)
TYPED_LOOKUP(GetPopMenu, TSkPopMenu)
TYPED_LOOKUP(GetFlash, TSkFlash)
TYPED_LOOKUP(GetTrackBar, TSkTrackBar)
TYPED_LOOKUP(GetImage, TSkImage)
TYPED_LOOKUP(GetTree, TSkTree)
TYPED_LOOKUP(GetTreeEx, TSkTreeEx)
TYPED_LOOKUP(GetButton, TSkButton)
TYPED_LOOKUP(GetSpButton, TSkSpeedButton)
TYPED_LOOKUP(GetSplit, TSkSplitter)
TYPED_LOOKUP(GetEditBox, TSkEditBox)
TYPED_LOOKUP(GetLabel, TSkLabel)
TYPED_LOOKUP(GetPanel, TSkPanel)
TYPED_LOOKUP(GetProgressBar, TSkProgressBar)
TYPED_LOOKUP(GetParentPanel, TParentPanel)
TYPED_LOOKUP(GetGrid, TSkGrid)
TYPED_LOOKUP(GetCheckBox, TSkCheckBox)
TYPED_LOOKUP(GetComboBox, TSkComboBox)
#undef TYPED_LOOKUP
