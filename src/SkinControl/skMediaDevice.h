#pragma once
// What the media player needs of a player device, so tests can drive a
// fake one. The real device plays through Qt Multimedia on GStreamer.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

class TMediaDevice {
public:
    virtual ~TMediaDevice() = default;
    // Opens a file (from disk, else through the archive); false when it is
    // found nowhere. The length may become known only later (LengthChanged).
    virtual bool Open(const QString& file) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek(qint64 ms) = 0;
    virtual qint64 Position() const = 0; // milliseconds
    virtual qint64 Length() const = 0;   // milliseconds; 0 while unknown

    std::function<void(qint64)> LengthChanged;
    // The file has played to its end, or cannot be played on.
    std::function<void()> Ended;
};

// Makes a device that shows its picture in the display widget.
using TMediaDeviceFactory = std::function<std::unique_ptr<TMediaDevice>(QWidget* display)>;

// The message for a file the device cannot play: unreadable says the file
// could not be read as media (damaged, or no GStreamer module for its
// format); detail is the device's own text.
QString PlayErrorText(const QString& file, bool unreadable, const QString& detail);

// The device of Qt Multimedia, its GStreamer back end chosen before the first
// player exists; errors of the device go to the general error report.
std::unique_ptr<TMediaDevice> MakeQtMediaDevice(QWidget* display);
