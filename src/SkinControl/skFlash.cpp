/*
 * Loads a movie file from the archive and reads its header for the frame count and frame rate.
 * While playing, frameTimer steps a frame counter, and paintEvent shows that frame as a ball
 * crossing the stage with a progress strip. A second 600 ms timer copies the frame to a linked
 * track bar. Pressing the bar stops both timers; releasing it seeks, resumes playback and
 * dispatches "flash_track*frame". FSCommand and trackRelease send their action strings through
 * Dispatch, and ViewOutside opens the movie in an outside viewer.
 */
#include "SkinControl/skFlash.h"

#include "SkinControl/uHTMLEx.h"
#include "SkinControl/uMovieFile.h"
#include "archive/gPack.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "utils/uUtils.h"

#include <QFileInfo>
#include <QPainter>

TSkFlash::TSkFlash(QWidget* parent) : QWidget(parent) {
    setContextMenuPolicy(Qt::NoContextMenu);
    timer.setInterval(600);
    connect(&timer, &QTimer::timeout, this, &TSkFlash::TrackTick);
    connect(&frameTimer, &QTimer::timeout, this, &TSkFlash::Advance);
}

void TSkFlash::Load(const QString& file) {
    if (file.isEmpty()) return;
    if (!FileExistsInArchive(file)) {
        platform().messageBox("Не найден файл " + file);
        return;
    }
    // The header is read before any state changes, so a missing or unreadable file leaves the
    // current movie untouched.
    const TMovieHeader header = ReadMovieHeader(LoadFile(file));
    if (!header.ok) {
        platform().messageBox("Не удается открыть ролик " + file + ": " + header.error);
        return;
    }
    StopPlay();
    MediaFileName = file;
    Movie = AbsoluteFromApp(file);
    totalFrames = header.frameCount;
    // A rate of 0 (or past any screen's) plays as fast as a timer sensibly can.
    frameRate = header.frameRate > 0 ? qBound(1.0, header.frameRate, 100.0) : 100.0;
    // The interval comes from the bounded rate: 25 frames per second gives 40 ms, and a rate of 0
    // gives 10 ms.
    frameTimer.setInterval(int(1000 / frameRate));
    frame = 0;
    // The bar's maximum is the frame count, while frame runs from 0 to totalFrames - 1. Track
    // syncing starts only when a bar is linked.
    if (QSlider* bar = TrackBar()) {
        bar->setMaximum(totalFrames);
        timer.start();
    }
    update();
}

void TSkFlash::Play() {
    // A movie with no frames never starts playing.
    if (totalFrames == 0) return;
    playing = true;
    frameTimer.start();
}

void TSkFlash::StopPlay() {
    playing = false;
    frameTimer.stop();
    update();
}

void TSkFlash::GotoFrame(int n) {
    // The frame is clamped to the movie: with 10 frames, 15 becomes 9 and -1 becomes 0.
    frame = totalFrames > 0 ? qBound(0, n, totalFrames - 1) : 0;
    update();
}

void TSkFlash::Advance() {
    if (!playing) return;
    if (frame + 1 < totalFrames) {
        ++frame;
    } else if (Loop) {
        frame = 0;
    } else {
        StopPlay();
    }
    update();
}

void TSkFlash::PauseToggle() {
    if (playing) {
        StopPlay();
    } else {
        // Resuming steps back one frame (clamped at 0), so Advance's first tick shows the paused
        // frame again.
        GotoFrame(frame - 1);
        Play();
    }
}

void TSkFlash::ViewOutside() {
    if (OwnDriveKind() == TDriveKind::CdRom || MediaFileName.isEmpty()) return;
    // A configured viewer gets the file and the current frame as two quoted arguments; otherwise
    // the file opens with the shell's default handler.
    if (const auto viewer = RegistryStore::ReadString(THtmlEx::EditorKey(), "ViewFlash"))
        platform().shellOpen(*viewer, "\"" + MediaFileName + "\" \"" + QString::number(frame) + "\"", "open",
                             {});
    else
        platform().shellOpen(MediaFileName, {}, "open", {});
}

void TSkFlash::LinkTrackBar(QSlider* bar) {
    link.Link(
        bar, [this] { trackPress(); }, [this] { trackRelease(); });
}

void TSkFlash::FSCommand(const QString& command, const QString& arguments) {
    sendAction(command + "*" + arguments);
}

void TSkFlash::TrackTick() {
    QSlider* bar = TrackBar();
    // A disabled bar is left where it is.
    if (bar && bar->isEnabled()) bar->setValue(frame);
}

void TSkFlash::trackPress() {
    // Both timers stop so that neither the sync tick nor playback moves the bar while the user
    // drags it.
    timer.stop();
    StopPlay();
}

void TSkFlash::trackRelease() {
    // Slider value 1 to totalFrames maps to frame 0 to totalFrames - 1; the action carries the
    // clamped frame.
    GotoFrame(TrackBar()->value() - 1);
    timer.start();
    Play();
    sendAction("flash_track*" + QString::number(frame));
}

void TSkFlash::sendAction(const QString& action) {
    Dispatch(action);
}

void TSkFlash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x1F, 0x3A, 0x5C));
    if (MediaFileName.isEmpty()) return;
    p.setRenderHint(QPainter::Antialiasing);
    // A ball that crosses the stage once per movie shows the frames moving.
    const double t = totalFrames > 1 ? double(frame) / (totalFrames - 1) : 0;
    // The ball's radius is an eighth of the shorter side, at least 4, and its centre moves from r
    // to width - r.
    const int r = qMax(4, qMin(width(), height()) / 8);
    const QPointF centre(r + t * (width() - 2 * r), height() / 2.0);
    p.setBrush(QColor(0xF2, 0xA5, 0x3A));
    p.setPen(Qt::NoPen);
    p.drawEllipse(centre, r, r);
    p.fillRect(QRect(0, height() - 4, int(width() * t), 4), QColor(0xF2, 0xA5, 0x3A));
    p.setPen(Qt::white);
    const QRect text = rect().adjusted(6, 4, -6, -8);
    p.drawText(text, Qt::AlignTop | Qt::AlignLeft, QFileInfo(NativePath(MediaFileName)).fileName());
    p.drawText(text, Qt::AlignBottom | Qt::AlignRight,
               QString("кадр %1 из %2").arg(frame + 1).arg(totalFrames) +
                   (playing ? QString() : QStringLiteral(" · пауза")));
}
