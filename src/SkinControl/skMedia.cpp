/*
 * Drives a media device behind a window control: the device is made through a replaceable factory
 * on the first Load, then opened and played. Its length and end-of-file callbacks feed the linked
 * track bar and Stop. While playing, a 300 ms timer copies the play position onto the bar.
 * Pressing the bar stops the timer and the device, releasing it seeks and resumes, and both send
 * an action through OnDispatch.
 */
#include "SkinControl/skMedia.h"

#include "platform/Paths.h"
#include "platform/Platform.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

TMediaDeviceFactory& deviceFactory() {
    // A function-local static, so the factory exists before any TSkMedia and SetDeviceFactory can
    // swap it at any time; the default makes the Qt device.
    static TMediaDeviceFactory factory = MakeQtMediaDevice;
    return factory;
}

// The bar spans the length in milliseconds; a click beside the handle moves
// a tenth of it and an arrow key a hundredth (steps of 10 ms and 1 ms would
// barely move).
void setRange(QSlider* bar, qint64 ms) {
    // Clamped into int because QSlider works in int; e.g. 45 000 ms gives a page step of 4 500 and
    // a single step of 450, while a length under 100 ms keeps steps of 1.
    const int length = int(std::clamp<qint64>(ms, 0, INT_MAX));
    bar->setMaximum(length);
    bar->setPageStep(qMax(1, length / 10));
    bar->setSingleStep(qMax(1, length / 100));
}

} // namespace

TSkMedia::TSkMedia(QWidget* window) : QObject(window) {
    timer.setInterval(300);
    connect(&timer, &QTimer::timeout, this, &TSkMedia::TrackTick);
}

TSkMedia::~TSkMedia() = default;

TMediaDeviceFactory TSkMedia::SetDeviceFactory(TMediaDeviceFactory factory) {
    return std::exchange(deviceFactory(), std::move(factory));
}

void TSkMedia::SetDisplay(QWidget* area) {
    display = area;
}

void TSkMedia::Load(const QString& file) {
    if (file.isEmpty()) return;
    MediaFileName = file;
    if (!device) {
        device = deviceFactory()(display);
        device->LengthChanged = [this](qint64 ms) {
            if (QSlider* bar = TrackBar()) setRange(bar, ms);
        };
        // The player rewinds at the end: stopped at the start, so Play
        // plays the file again.
        device->Ended = [this] { Stop(); };
    }
    // Closing first drops the previous file, and any buffer it played from, before the next file
    // is opened on the same device.
    device->Close();
    const QString name = AbsoluteFromApp(file);
    if (!device->Open(name)) {
        platform().messageBox("Не найден файл " + name);
        return;
    }
    if (QSlider* bar = TrackBar()) {
        setRange(bar, device->Length());
        timer.start();
    }
    device->Play();
}

void TSkMedia::Pause() {
    if (device) device->Pause();
    timer.stop();
}

void TSkMedia::Stop() {
    timer.stop();
    if (device && device->IsOpen()) {
        device->Stop();
        device->Seek(0);
    }
    if (QSlider* bar = TrackBar()) bar->setValue(0);
}

void TSkMedia::Play() {
    if (!device || !device->IsOpen()) return;
    timer.start();
    device->Play();
}

void TSkMedia::LinkTrackBar(QSlider* bar) {
    link.Link(
        bar, [this] { trackPress(); }, [this] { trackRelease(); });
}

void TSkMedia::TrackTick() {
    if (device && TrackBar()) TrackBar()->setValue(int(qMin<qint64>(device->Position(), INT_MAX)));
}

void TSkMedia::trackPress() {
    timer.stop();
    if (device) device->Stop();
    sendAction("media_track_down*" + QString::number(TrackBar()->value()));
}

void TSkMedia::trackRelease() {
    const int position = TrackBar()->value();
    if (device && device->IsOpen()) {
        device->Seek(position);
        timer.start();
        device->Play();
    }
    sendAction("media_track_up*" + QString::number(position));
}

void TSkMedia::sendAction(const QString& action) {
    if (OnDispatch) OnDispatch(RHelpAction{action, 0, 0, 0, this});
}
