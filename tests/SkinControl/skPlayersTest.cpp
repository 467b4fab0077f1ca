// The movie and media players: loading, the pause toggle, the track-bar
// coupling (press, release, timer ticks) and the actions they produce. The
// media player drives a fake device; no sound or video hardware is needed.

#include "SkinControl/skFlash.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skTrackBar.h"
#include "SkinControl/uMovieFile.h"
#include "SkinControl/uViewFlash.h"
#include "platform/Paths.h"
#include "platform/RegistryStore.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Left press or release on the middle of a bar.
void mouse(QSlider* bar, QEvent::Type type) {
    const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
    // The held buttons are the left one for a press and none for a release, as after a real
    // release.
    QMouseEvent e(type, at, bar->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the bar's handlers have run by the time mouse returns.
    QCoreApplication::sendEvent(bar, &e);
}

struct FlashFixture {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QWidget window;
    // Both widgets belong to window and are deleted with it. window is declared after folder and
    // rec, so it is destroyed before them.
    TSkFlash* flash = new TSkFlash(&window);
    TSkTrackBar* bar = new TSkTrackBar(&window);
    QStringList actions;
    FlashFixture() {
        // The tests read back 40 frames at rate 10 for clip.swf and 12 frames for packed.swf, the
        // compressed one.
        folder.writeBytes("clip.swf", MakeMovie(160, 90, 10, 40, false));
        folder.writeBytes("packed.swf", MakeMovie(160, 90, 20, 12, true));
        // Every dispatched action is recorded, and its geometry fields must all be zero.
        flash->OnDispatch = [this](const RHelpAction& a) {
            actions << a.Action;
            EXPECT_EQ(a.Height, 0);
            EXPECT_EQ(a.X, 0);
            EXPECT_EQ(a.Y, 0);
        };
        bar->resize(200, 24);
    }
};

// A device that records what the player asks of it.
struct FakeDevice : TMediaDevice {
    // Points at the fixture's list, which outlives every device made for it.
    QStringList* log;
    qint64 position = 0, length = 0;
    bool open = false;
    explicit FakeDevice(QStringList* log) : log(log) {}
    bool Open(const QString& file) override {
        *log << "open " + file;
        open = !file.contains("missing");
        return open;
    }
    void Close() override {
        *log << "close";
        open = false;
    }
    bool IsOpen() const override { return open; }
    void Play() override { *log << "play"; }
    void Pause() override { *log << "pause"; }
    void Stop() override { *log << "stop"; }
    void Seek(qint64 ms) override {
        *log << "seek " + QString::number(ms);
        position = ms;
    }
    qint64 Position() const override { return position; }
    qint64 Length() const override { return length; }
};

struct MediaFixture {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QWidget window;
    QStringList log, actions;
    // Points at the last device the factory made; the unique_ptr it returns hands ownership to the
    // media player.
    FakeDevice* device = nullptr;
    TMediaDeviceFactory previous;
    TSkMedia* media;
    TSkTrackBar* bar = new TSkTrackBar(&window);
    MediaFixture() {
        // SetDeviceFactory returns the factory it replaces, which the destructor restores so other
        // tests get the real device again.
        previous = TSkMedia::SetDeviceFactory([this](QWidget* display) {
            log << QString("made on ") + (display ? display->objectName() : "nothing");
            auto d = std::make_unique<FakeDevice>(&log);
            // This length is what the linked bar takes as its maximum after a load.
            d->length = 5000;
            device = d.get();
            return d;
        });
        // The factory logs the display's object name, so the name is set before any device is
        // made.
        window.setObjectName("area");
        media = new TSkMedia(&window);
        media->SetDisplay(&window);
        media->OnDispatch = [this](const RHelpAction& a) { actions << a.Action; };
        bar->resize(200, 24);
    }
    ~MediaFixture() { TSkMedia::SetDeviceFactory(previous); }
};

} // namespace

TEST(FlashPlayer, LoadsPlainAndCompressedMoviesAndRefusesOthers) {
    FlashFixture f;
    // Linking before Load lets the load set the bar's maximum to the frame count.
    f.flash->LinkTrackBar(f.bar);
    f.flash->Load("clip.swf");
    EXPECT_EQ(f.flash->MediaFileName, "clip.swf");
    // Movie holds the name resolved against the application folder, while MediaFileName keeps it
    // as given.
    EXPECT_EQ(f.flash->Movie, AbsoluteFromApp("clip.swf"));
    EXPECT_EQ(f.flash->TotalFrames(), 40);
    EXPECT_DOUBLE_EQ(f.flash->FrameRate(), 10);
    EXPECT_EQ(f.bar->maximum(), 40);
    EXPECT_TRUE(f.flash->TrackTimer()->isActive());
    EXPECT_EQ(f.flash->TrackTimer()->interval(), 600);
    f.flash->Load("packed.swf");
    EXPECT_EQ(f.flash->TotalFrames(), 12);
    EXPECT_TRUE(f.rec->shown().isEmpty());

    // A missing or broken movie is reported and the movie stays as it was.
    f.folder.writeText("broken.swf", "not a movie");
    f.flash->Load("none.swf");
    f.flash->Load("broken.swf");
    // The empty name adds no message, so two messages come from the three calls.
    f.flash->Load("");
    EXPECT_EQ(f.rec->texts("message"),
              (QStringList{"Не найден файл none.swf",
                           "Не удается открыть ролик broken.swf: файл не является роликом"}));
    EXPECT_EQ(f.flash->MediaFileName, "packed.swf");
    EXPECT_EQ(f.flash->TotalFrames(), 12);
}

TEST(FlashPlayer, FramesAdvanceStopAtTheEndOrLoop) {
    FlashFixture f;
    f.flash->Load("packed.swf");
    f.flash->Play();
    EXPECT_TRUE(f.flash->Playing());
    // packed.swf's frames are 0 to 11, so eleven advances reach the last frame; the twelfth stops
    // play there instead of wrapping.
    for (int i = 0; i < 11; ++i)
        f.flash->Advance();
    EXPECT_EQ(f.flash->CurrentFrame(), 11);
    f.flash->Advance();
    EXPECT_FALSE(f.flash->Playing());
    EXPECT_EQ(f.flash->CurrentFrame(), 11);
    f.flash->Loop = true;
    f.flash->Play();
    // With Loop set, advancing past the last frame wraps to 0.
    f.flash->Advance();
    EXPECT_EQ(f.flash->CurrentFrame(), 0);
    // Frames outside the movie are taken as its ends.
    f.flash->GotoFrame(99);
    EXPECT_EQ(f.flash->CurrentFrame(), 11);
    f.flash->GotoFrame(-3);
    EXPECT_EQ(f.flash->CurrentFrame(), 0);
}

TEST(FlashPlayer, PauseTwiceStopsThenResumesAtTheSameFrame) {
    FlashFixture f;
    f.flash->Load("clip.swf");
    f.flash->Play();
    for (int i = 0; i < 5; ++i)
        f.flash->Advance();
    f.flash->PauseToggle();
    EXPECT_FALSE(f.flash->Playing());
    EXPECT_EQ(f.flash->CurrentFrame(), 5);
    f.flash->PauseToggle();
    EXPECT_TRUE(f.flash->Playing());
    f.flash->Advance();
    EXPECT_EQ(f.flash->CurrentFrame(), 5);
}

TEST(FlashPlayer, TrackBarPressStopsReleaseSeeksPlaysAndReports) {
    FlashFixture f;
    f.flash->LinkTrackBar(f.bar);
    f.flash->Load("clip.swf");
    f.flash->Play();
    mouse(f.bar, QEvent::MouseButtonPress);
    EXPECT_FALSE(f.flash->Playing());
    EXPECT_FALSE(f.flash->TrackTimer()->isActive());
    // The bar counts frames from 1, so a value of 10 seeks frame 9 and the action carries 9.
    f.bar->setValue(10);
    mouse(f.bar, QEvent::MouseButtonRelease);
    EXPECT_EQ(f.flash->CurrentFrame(), 9);
    EXPECT_TRUE(f.flash->Playing());
    EXPECT_TRUE(f.flash->TrackTimer()->isActive());
    EXPECT_EQ(f.actions, QStringList{"flash_track*9"});
    // The timer puts the frame on an enabled bar only.
    f.flash->Advance();
    f.flash->TrackTick();
    EXPECT_EQ(f.bar->value(), 10);
    f.bar->setEnabled(false);
    f.flash->Advance();
    f.flash->TrackTick();
    EXPECT_EQ(f.bar->value(), 10);
}

TEST(FlashPlayer, KeyboardMovesOnTheBarSeekWhenTheKeyIsLetGo) {
    FlashFixture f;
    f.flash->LinkTrackBar(f.bar);
    f.flash->Load("clip.swf");
    f.flash->Play();
    f.bar->setValue(20);
    // A key press on the bar stops play as a mouse press does; the seek and its action wait for
    // the key release.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(f.bar, &press);
    EXPECT_FALSE(f.flash->Playing());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(f.bar, &release);
    EXPECT_EQ(f.actions, QStringList{"flash_track*20"});
    EXPECT_TRUE(f.flash->Playing());
}

TEST(FlashPlayer, CommandsOfTheMovieAndTheOutsideViewer) {
    FlashFixture f;
    // The command and its arguments are joined with '*' into one action.
    f.flash->FSCommand("zap", "engine*1");
    EXPECT_EQ(f.actions, QStringList{"zap*engine*1"});

    f.flash->ViewOutside(); // nothing loaded: nothing to open
    EXPECT_TRUE(f.rec->texts("shell").isEmpty());
    f.flash->Load("clip.swf");
    f.flash->GotoFrame(7);
    f.flash->ViewOutside();
    ASSERT_EQ(f.rec->texts("shell").size(), 1);
    // With no viewer configured, the movie is opened by its own name. The shell record's fields
    // are joined with '|'.
    EXPECT_EQ(f.rec->texts("shell")[0], "open|clip.swf||");
    f.rec->clear();
    // With a viewer set in the registry, the viewer runs with the quoted file name and the current
    // frame.
    RegistryStore::WriteString("\\Software\\Ovd\\Harbinet", "ViewFlash", "/opt/viewer");
    f.flash->ViewOutside();
    ASSERT_EQ(f.rec->texts("shell").size(), 1);
    const QString shell = f.rec->texts("shell")[0];
    EXPECT_TRUE(shell.contains("/opt/viewer")) << shell.toStdString();
    EXPECT_EQ(shell, "open|/opt/viewer|\"clip.swf\" \"7\"|");
    // The value is removed so later tests find no viewer.
    RegistryStore::DeleteValue("\\Software\\Ovd\\Harbinet", "ViewFlash");
}

TEST(FlashPlayer, MovieWindowGoesOnFromThePlayersFrame) {
    FlashFixture f;
    EXPECT_EQ(TViewFlash::ShowFor(f.flash), nullptr); // no movie, no window
    f.flash->Loop = true;
    f.flash->Load("packed.swf");
    f.flash->GotoFrame(7);
    // The window's player takes over the file, the current frame, the loop and the playing state.
    TViewFlash* view = TViewFlash::ShowFor(f.flash);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->Player()->MediaFileName, "packed.swf");
    EXPECT_EQ(view->Player()->TotalFrames(), 12);
    EXPECT_EQ(view->Player()->CurrentFrame(), 7);
    EXPECT_TRUE(view->Player()->Playing());
    EXPECT_TRUE(view->Player()->Loop);
    EXPECT_EQ(view->Bar()->maximum(), 12);
    // Space pauses, a second Space resumes; the same window is reused.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(view, &space);
    EXPECT_FALSE(view->Player()->Playing());
    // ShowFor on a window already open returns it and sets it playing again.
    EXPECT_EQ(TViewFlash::ShowFor(f.flash), view);
    EXPECT_TRUE(view->Player()->Playing());
    EXPECT_TRUE(f.rec->texts("message").isEmpty());
    EXPECT_TRUE(f.rec->texts("shell").isEmpty());
}

TEST(MediaPlayer, NoDeviceUntilTheFirstLoad) {
    MediaFixture f;
    f.media->LinkTrackBar(f.bar);
    f.bar->setValue(30);
    // Stop without a file only resets the bar; play and pause do nothing.
    f.media->Stop();
    f.media->Play();
    f.media->Pause();
    EXPECT_EQ(f.bar->value(), 0);
    EXPECT_FALSE(f.media->HasPlayer());
    EXPECT_TRUE(f.log.isEmpty());
    f.media->Load("");
    EXPECT_FALSE(f.media->HasPlayer());

    f.media->Load("data/clip.ogv");
    EXPECT_TRUE(f.media->HasPlayer());
    EXPECT_EQ(f.log,
              (QStringList{"made on area", "close", "open " + AbsoluteFromApp("data/clip.ogv"), "play"}));
    EXPECT_EQ(f.bar->maximum(), 5000);
    EXPECT_TRUE(f.media->TrackTimer()->isActive());
    EXPECT_EQ(f.media->TrackTimer()->interval(), 300);
    // The length known later reaches the bar too.
    f.device->LengthChanged(7000);
    EXPECT_EQ(f.bar->maximum(), 7000);
}

TEST(MediaPlayer, PauseStopPlayAndTheTimer) {
    MediaFixture f;
    f.media->LinkTrackBar(f.bar);
    f.media->Load("clip.ogv");
    f.log.clear();
    f.device->position = 1200;
    // TrackTick copies the device position, in milliseconds, to the bar.
    f.media->TrackTick();
    EXPECT_EQ(f.bar->value(), 1200);
    f.media->Pause();
    EXPECT_FALSE(f.media->TrackTimer()->isActive());
    f.media->Play();
    EXPECT_TRUE(f.media->TrackTimer()->isActive());
    f.media->Stop();
    EXPECT_FALSE(f.media->TrackTimer()->isActive());
    EXPECT_EQ(f.bar->value(), 0);
    // Stop also rewinds with seek 0 and zeroes the bar.
    EXPECT_EQ(f.log, (QStringList{"pause", "play", "stop", "seek 0"}));
}

TEST(MediaPlayer, RewindsToTheStartAtTheEndAndPlaysAgain) {
    {
        MediaFixture f;
        f.media->LinkTrackBar(f.bar);
        f.media->Load("clip.ogv");
        f.log.clear();
        f.device->position = 5000;
        f.media->TrackTick();
        EXPECT_EQ(f.bar->value(), 5000);
        // At the end the player stops, rewinds to 0 and halts the timer; a later Play starts again
        // from the start.
        f.device->Ended();
        EXPECT_FALSE(f.media->TrackTimer()->isActive());
        EXPECT_EQ(f.bar->value(), 0);
        EXPECT_EQ(f.device->position, 0);
        f.media->Play();
        EXPECT_TRUE(f.media->TrackTimer()->isActive());
        EXPECT_EQ(f.log, (QStringList{"stop", "seek 0", "play"}));
    }
    // A sound without a bar rewinds the same way.
    MediaFixture g;
    g.media->Load("tone.wav");
    g.log.clear();
    g.device->position = 800;
    g.device->Ended();
    g.media->Play();
    EXPECT_EQ(g.log, (QStringList{"stop", "seek 0", "play"}));
}

TEST(MediaPlayer, TrackBarPressStopsReleaseSeeksAndBothReport) {
    MediaFixture f;
    f.media->LinkTrackBar(f.bar);
    f.media->Load("clip.ogv");
    f.log.clear();
    // The bar's value at the press, 1500, goes into the down action. The release seeks straight to
    // 2500 milliseconds, with no offset unlike the movie's frames.
    f.bar->setValue(1500);
    mouse(f.bar, QEvent::MouseButtonPress);
    EXPECT_FALSE(f.media->TrackTimer()->isActive());
    f.bar->setValue(2500);
    mouse(f.bar, QEvent::MouseButtonRelease);
    EXPECT_TRUE(f.media->TrackTimer()->isActive());
    EXPECT_EQ(f.log, (QStringList{"stop", "seek 2500", "play"}));
    EXPECT_EQ(f.actions, (QStringList{"media_track_down*1500", "media_track_up*2500"}));
}

TEST(MediaPlayer, AFileFoundNowhereIsReported) {
    MediaFixture f;
    f.media->Load("missing.ogv");
    // The failed Open is reported with the absolute path, and the later Play sends nothing to the
    // device.
    EXPECT_EQ(f.rec->texts("message"), QStringList{"Не найден файл " + AbsoluteFromApp("missing.ogv")});
    f.media->Play();
    EXPECT_EQ(f.log.count("play"), 0);
}

// The real device on files it cannot play: random bytes, and a file of a
// type no installed GStreamer module reads (RealMedia). Each is
// reported once through the seam and the player goes back to the start; none
// hangs or crashes.
TEST(MediaPlayer, FilesTheRealDeviceCannotPlayAreReported) {
    TempAppFolder folder;
    RecordingPlatformGuard rec;
    QByteArray noise;
    // A fixed pattern of bytes, the same on every run.
    for (int i = 0; i < 5000; ++i)
        noise += char((i * 131 + 7) % 251);
    const struct {
        const char* file;
        QByteArray bytes;
    } files[] = {
        {"noise.ogv", noise},
        {"movie.rm", QByteArray(".RMF\0\0\0\x12\0\1\0\0\0\0\0\0\0\x05", 18) + noise},
    };
    QWidget window;
    TSkTrackBar* bar = new TSkTrackBar(&window);
    for (const auto& f : files) {
        SCOPED_TRACE(f.file);
        rec->clear();
        folder.writeBytes(f.file, f.bytes);
        // A new player is built for each file on the same bar and destroyed at the end of its
        // pass.
        TSkMedia media(&window);
        media.SetDisplay(&window);
        media.LinkTrackBar(bar);
        media.Load(f.file);
        // The real device reports failure asynchronously, so the test waits up to 15 s for the
        // first message. It then waits 50 ms more so that a second report, if any, would be
        // counted.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rec->texts("general").isEmpty(); }, 15000));
        QTest::qWait(50);
        const QStringList shown = rec->texts("general");
        ASSERT_EQ(shown.size(), 1) << shown.join("\n").toStdString();
        EXPECT_TRUE(shown[0].startsWith("Не удается воспроизвести файл " + AbsoluteFromApp(f.file) +
                                        ". Файл повреждён или его формат не поддерживается"))
            << shown[0].toStdString();
        EXPECT_FALSE(media.TrackTimer()->isActive());
        EXPECT_EQ(bar->value(), 0);
    }
}
