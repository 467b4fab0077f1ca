/*
 * Shows a TSkFlash's movie in a window of its own, with a track bar and a line of key help.
 * ShowFor reuses the source's existing view or makes one, sized and centred on the screen. open
 * then copies the file, the Loop setting and the current frame from the source and starts playing.
 * The window deletes itself when closed, so the next ShowFor builds a new one. Esc closes it,
 * Space pauses, and other keys go to the base class.
 */
#include "SkinControl/uViewFlash.h"

#include "SkinControl/skFlash.h"
#include "SkinControl/skTrackBar.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

// With the source as parent and the Qt::Window flag, the view is a top-level window that is still
// a direct child of the source, which is how ShowFor finds it again.
TViewFlash::TViewFlash(TSkFlash* source) : QWidget(source, Qt::Window) {
    setObjectName("x_flash_window");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    player = new TSkFlash(this);
    player->setMinimumSize(320, 180);
    bar = new TSkTrackBar(this);
    bar->setOrientation(Qt::Horizontal);
    bar->setFocusPolicy(Qt::StrongFocus);
    keys = new QLabel("Пробел - пауза и продолжение; стрелки, Home и End - к другому кадру; Esc - закрыть",
                      this);
    layout->addWidget(player, 1);
    layout->addWidget(bar);
    layout->addWidget(keys);
    player->LinkTrackBar(bar);
    resize(720, 480);
}

TViewFlash* TViewFlash::ShowFor(TSkFlash* source) {
    // Without a source or a file name there is nothing to play, and the result is null.
    if (!source || source->MediaFileName.isEmpty()) return nullptr;
    auto* view = source->findChild<TViewFlash*>(QString(), Qt::FindDirectChildrenOnly);
    if (!view) {
        view = new TViewFlash(source);
        // Centred on the screen of the window the player is in.
        if (QScreen* screen = source->window()->screen()) {
            const QRect area = screen->availableGeometry();
            // An available area of 1920 × 1080 bounds the view to 1728 × 972, so the 720 × 480
            // default keeps its size.
            view->resize(view->size().boundedTo(area.size() * 9 / 10));
            view->move(area.center() - view->rect().center());
        }
    }
    view->open(source);
    view->show();
    view->raise();
    view->activateWindow();
    // With focus on the track bar, the arrows, Home and End named in the help line move between
    // frames.
    view->bar->setFocus();
    return view;
}

void TViewFlash::open(TSkFlash* source) {
    // The file is loaded only when it differs, so showing the same movie again keeps the one
    // already loaded.
    if (player->MediaFileName != source->MediaFileName) player->Load(source->MediaFileName);
    player->Loop = source->Loop;
    player->GotoFrame(source->CurrentFrame());
    bar->setValue(player->CurrentFrame());
    player->Play();
    setWindowTitle("Ролик - " + QFileInfo(NativePath(source->MediaFileName)).fileName());
}

void TViewFlash::closeEvent(QCloseEvent* e) {
    // Activates the owner's window, so the window the player sits in gets the focus back.
    if (QWidget* owner = parentWidget()) owner->window()->activateWindow();
    QWidget::closeEvent(e);
}

void TViewFlash::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Space:
        player->PauseToggle();
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}
