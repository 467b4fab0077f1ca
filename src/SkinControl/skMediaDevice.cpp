#include "SkinControl/skMediaDevice.h"

#include "archive/gPack.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QEvent>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

namespace {

// The video surface covers its display widget and follows its size.
class VideoFitter : public QObject {
public:
    VideoFitter(QWidget* display, QVideoWidget* video) : QObject(video), display(display), video(video) {
        display->installEventFilter(this);
        video->setGeometry(display->rect());
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == display && e->type() == QEvent::Resize && video) video->setGeometry(display->rect());
        return false;
    }

private:
    QPointer<QWidget> display;
    QPointer<QVideoWidget> video;
};

class QtMediaDevice : public TMediaDevice {
public:
    explicit QtMediaDevice(QWidget* display) {
        // The ffmpeg back end crashes here: the player always uses GStreamer.
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
        player = std::make_unique<QMediaPlayer>();
        // Without a sound device (no sound server) an audio output stops the
        // whole file from playing: the picture then plays without sound.
        if (!QMediaDevices::audioOutputs().isEmpty()) {
            audio = new QAudioOutput(player.get());
            player->setAudioOutput(audio);
        }
        if (display) {
            video = new QVideoWidget(display);
            new VideoFitter(display, video);
            video->hide();
            player->setVideoOutput(video);
            // A display destroyed before the player takes its surface along.
            QObject::connect(video, &QObject::destroyed, player.get(),
                             [p = player.get()] { p->setVideoOutput(static_cast<QObject*>(nullptr)); });
            // A sound shows nothing over the display; a video shows itself.
            QObject::connect(player.get(), &QMediaPlayer::hasVideoChanged, video,
                             [v = video](bool on) { v->setVisible(on); });
        }
        QObject::connect(player.get(), &QMediaPlayer::durationChanged, player.get(), [this](qint64 ms) {
            if (LengthChanged) LengthChanged(ms);
        });
        // Queued: the player finishes its own end-of-file work before it is
        // told to stop and rewind.
        QObject::connect(
            player.get(), &QMediaPlayer::mediaStatusChanged, player.get(),
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia && Ended) Ended();
            },
            Qt::QueuedConnection);
        // A file that cannot be played is reported once, and the player
        // goes back to the start as at the end of a file.
        QObject::connect(
            player.get(), &QMediaPlayer::errorOccurred, player.get(),
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error == QMediaPlayer::NoError || reported) return;
                reported = true;
                // A sound with nowhere to go fails with a stream error that
                // says nothing to the user: name the cause instead.
                const bool noSound = !audio && player->hasAudio() && !player->hasVideo();
                const bool unreadable =
                    error == QMediaPlayer::ResourceError || error == QMediaPlayer::FormatError;
                platform().generalError(noSound ? "Не удается воспроизвести файл " + fileName +
                                                      ". Нет устройства вывода звука."
                                                : PlayErrorText(fileName, unreadable, text));
                if (Ended) Ended();
            },
            Qt::QueuedConnection);
    }
    ~QtMediaDevice() override {
        player.reset();
        delete video;
    }

    bool Open(const QString& file) override {
        fileName = file;
        reported = false;
        const QString onDisk = FindOnDisk(file);
        if (!onDisk.isEmpty() && QFileInfo(onDisk).isFile()) {
            player->setSource(QUrl::fromLocalFile(onDisk));
        } else if (FileExistsInArchive(file)) {
            // A file packed in the archive plays from memory.
            buffer = std::make_unique<QBuffer>();
            buffer->setData(LoadFile(file));
            buffer->open(QIODevice::ReadOnly);
            player->setSourceDevice(buffer.get(),
                                    QUrl::fromLocalFile(QFileInfo(NativePath(file)).fileName()));
        } else {
            return false;
        }
        open = true;
        return true;
    }
    void Close() override {
        player->stop();
        player->setSource(QUrl());
        buffer.reset();
        open = false;
    }
    bool IsOpen() const override { return open; }
    void Play() override { player->play(); }
    void Pause() override { player->pause(); }
    void Stop() override { player->stop(); }
    void Seek(qint64 ms) override { player->setPosition(ms); }
    qint64 Position() const override { return player->position(); }
    qint64 Length() const override { return player->duration(); }

private:
    std::unique_ptr<QMediaPlayer> player;
    QAudioOutput* audio = nullptr;
    QPointer<QVideoWidget> video;
    std::unique_ptr<QBuffer> buffer;
    QString fileName;
    bool open = false;
    bool reported = false;
};

} // namespace

QString PlayErrorText(const QString& file, bool unreadable, const QString& detail) {
    QString text = "Не удается воспроизвести файл " + file + ". ";
    if (unreadable)
        text += "Файл повреждён или его формат не поддерживается (нет подходящего модуля GStreamer). ";
    return text + detail;
}

std::unique_ptr<TMediaDevice> MakeQtMediaDevice(QWidget* display) {
    return std::make_unique<QtMediaDevice>(display);
}
