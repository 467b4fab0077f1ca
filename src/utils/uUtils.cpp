/*
 * Shared helpers for reading the program's "*"- and "//"-separated texts: splitting and consuming
 * fields, searching lists, and turning texts into booleans, colours, fonts and alignments. The
 * file also works out what kind of drive a path lies on, and wraps the platform layer for shell
 * opening, wallpaper, printers, file dialogs and the busy cursor. Most splitting helpers take the
 * text by reference and remove what they return, so callers loop until the text is empty. Colours
 * use the byte order that ColorFromText reads and ColorToWin writes: red in the low byte, blue in
 * the third.
 */
#include "utils/uUtils.h"

#include "platform/Errors.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProgressBar>
#include <QStorageInfo>

#include <cctype>

// For example, "a*b*c" returns "a" and leaves "b*c". With no separator, or an empty one, the whole
// text is returned and the text is left empty. For "a*", the result is "a" and the text becomes
// empty, so a trailing empty field is never seen.
QString SplitHead(QString& text, const QString& separator) {
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    if (at < 0) {
        QString head = text;
        text.clear();
        return head;
    }
    QString head = text.left(at);
    text.remove(0, at + separator.size());
    return head;
}

QString HeadOf(const QString& text, const QString& separator) {
    const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator);
    return at < 0 ? text : text.left(at);
}

// A count larger than the text returns the whole text; a negative count returns an empty string
// and leaves the text unchanged.
QString TakeChars(int count, QString& text) {
    if (text.size() < count) {
        QString all = text;
        text.clear();
        return all;
    }
    const qsizetype n = qMax(count, 0);
    QString head = text.left(n);
    text.remove(0, n);
    return head;
}

// Fields are counted from 1: FieldOf("a*b*c", 2) gives "b". An n of 0 or less, or an n past the
// last field, gives an empty string.
QString FieldOf(const QString& text, int n) {
    QString rest = text;
    QString field;
    for (int i = 0; i < n; ++i)
        field = SplitHead(rest, QStringLiteral("*"));
    return field;
}

// The returned tail keeps its separator: "dir/file.txt" split at '.' returns ".txt" and leaves
// "dir/file". Without a separator, the whole text is returned and the text is left empty.
QString SplitTail(QString& text, QChar separator) {
    const qsizetype at = text.lastIndexOf(separator);
    if (at < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString tail = text.mid(at);
    text.truncate(at);
    return tail;
}

// A text of exactly n characters is cut too. For example, "hello big world" with n = 10 keeps
// "hello big", cuts back to its last space and returns "hello...". If the kept part has no space,
// it is returned without dots.
QString Ellipsize(const QString& text, int n) {
    if (n <= 0 || text.size() < n) return text;
    QString cut = text.left(n - 1);
    const qsizetype space = cut.lastIndexOf(' ');
    if (space < 0) return cut;
    return cut.left(space) + QStringLiteral("...");
}

// Matching ignores case. The progress bar is set to i+1 for every line checked, including the line
// that matches. A negative start is treated as 0.
int FindInList(const QStringList& list, const QString& text, int start, QProgressBar* progress, bool prefix) {
    const QString needle = text.toLower();
    for (qsizetype i = qMax(start, 0); i < list.size(); ++i) {
        const QString line = list[i].toLower();
        const bool match = prefix ? line.startsWith(needle) : line.contains(needle);
        if (progress) progress->setValue(int(i + 1));
        if (match) return int(i);
    }
    return -1;
}

// Every case-sensitive occurrence of "insert" is replaced by the value. Otherwise, when append is
// set, the value is added as one more argument: "html_load*h" becomes "html_load*h*p.htm", and no
// second "*" is added if the action already ends in "*". An empty action always gives an empty
// result.
QString InsertValue(const QString& action, const QString& value, bool append) {
    if (action.isEmpty()) return {};
    static const QString word = QStringLiteral("insert");
    if (action.contains(word)) {
        QString out = action;
        return out.replace(word, value);
    }
    if (!append) return action;
    return action + (action.endsWith('*') ? QString() : QStringLiteral("*")) + value;
}

// Only "true", "1", "false" and "0", in any case and with surrounding spaces, are recognised;
// anything else gives def.
bool TextToBool(const QString& text, bool def) {
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
    if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
    return def;
}

QString BoolToText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QColor ColorFromText(const QString& text) {
    // An empty key value names no colour: the caller keeps its own.
    if (text.trimmed().isEmpty()) return {};
    QString t = text;
    if (t.startsWith('#')) {
        QString r = t.mid(1);
        // "#RRGGBB" is reordered into the "$" form. For example, "#102030" becomes "$302010",
        // which reads back as red 0x10, green 0x20 and blue 0x30. With fewer than six digits the
        // text is kept as written; digits beyond six are dropped.
        if (r.size() >= 6) r = r.mid(4, 2) + r.mid(2, 2) + r.left(2);
        t = '$' + r;
    }
    // Bare digits are given the same "$" prefix, so "FF" is read exactly like "$FF".
    if (!t.startsWith('$')) t = '$' + t;
    // Only plain hexadecimal digits make a colour ("$-1" or "$x10" do not).
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i].unicode() > 0x7f || !std::isxdigit(t[i].toLatin1()))
            throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(text));
    const quint32 win = quint32(StrToInt(t));
    // Only the three colour bytes are taken; a high byte (written by some
    // authors for system colours) is ignored.
    return QColor(int(win & 0xFF), int((win >> 8) & 0xFF), int((win >> 16) & 0xFF));
}

// This is the inverse of the "$" form: QColor(0x10, 0x20, 0x30) gives 0x302010.
unsigned ColorToWin(const QColor& color) {
    return unsigned(color.red()) | (unsigned(color.green()) << 8) | (unsigned(color.blue()) << 16);
}

QFont& FontFromText(QFont& font, QColor& color, const QString& text) {
    // The fields are name, size, colour and style. For example, "Arial*12*$0000FF*bi" gives
    // 12-point bold italic Arial in red, with underline and strike-out off. Each empty field keeps
    // the current value.
    QString t = text;
    const QString name = SplitHead(t, QStringLiteral("*"));
    const QString sizeText = SplitHead(t, QStringLiteral("*"));
    const QString colorText = SplitHead(t, QStringLiteral("*"));
    const QString style = t.toLower();
    // Every field is read before anything changes, so a bad field leaves
    // the font and colour as they were.
    const int size = sizeText.isEmpty() ? 0 : StrToInt(sizeText);
    const QColor newColor = colorText.isEmpty() ? QColor() : ColorFromText(colorText);

    if (!name.isEmpty()) font.setFamily(name);
    // A negative size gave the character height in pixels; 0 keeps the size.
    if (size > 0)
        font.setPointSize(size);
    else if (size < 0)
        font.setPixelSize(-size);
    if (newColor.isValid()) color = newColor;
    if (!style.isEmpty()) {
        // Any style text sets every flag from its letters, so "b" alone also clears italic and
        // underline.
        font.setItalic(style.contains('i'));
        font.setBold(style.contains('b'));
        font.setUnderline(style.contains('u'));
        font.setStrikeOut(false);
    }
    return font;
}

// The comparison ignores case, and any unknown name gives None.
TAlign AlignFromText(const QString& text) {
    static const struct {
        const char* name;
        TAlign align;
    } names[] = {{"none", TAlign::None},    {"top", TAlign::Top},     {"bottom", TAlign::Bottom},
                 {"left", TAlign::Left},    {"right", TAlign::Right}, {"client", TAlign::Client},
                 {"custom", TAlign::Custom}};
    for (const auto& n : names)
        if (text.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) return n.align;
    return TAlign::None;
}

TAlignment AlignmentFromText(const QString& text) {
    if (text.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) return TAlignment::Left;
    if (text.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return TAlignment::Right;
    // Anything other than "left" or "right", including empty text, is centred.
    return TAlignment::Center;
}

Qt::Alignment ToQtAlignment(TAlignment a) {
    switch (a) {
    case TAlignment::Left:
        return Qt::AlignLeft;
    case TAlignment::Right:
        return Qt::AlignRight;
    case TAlignment::Center:
        break;
    }
    return Qt::AlignHCenter;
}

namespace {
// Whether the block device under a mount is marked removable by the kernel
// (USB sticks, card readers); a partition asks its whole disk.
bool isRemovableDevice(const QByteArray& device) {
    if (!device.startsWith("/dev/")) return false;
    // The device path is resolved first, so a link such as one under /dev/disk/by-uuid leads to
    // the kernel's own name (for example sdb1), which is then looked up under /sys/class/block.
    const QString name = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath().section('/', -1);
    if (name.isEmpty()) return false;
    QString sysPath = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    // The first try reads the node's own "removable" file, and the second reads its parent's; with
    // no readable flag the device is not counted as removable.
    for (int up = 0; up < 2 && !sysPath.isEmpty(); ++up) {
        QFile flag(sysPath + QStringLiteral("/removable"));
        if (flag.open(QIODevice::ReadOnly)) return flag.readAll().trimmed() == "1";
        sysPath = QFileInfo(sysPath).path();
    }
    return false;
}
} // namespace

TDriveKind DriveKind(const QString& path) {
    // Folders that cannot be classified (missing, no mount) count as fixed.
    const QStorageInfo info(NativePath(path));
    if (!info.isValid()) return TDriveKind::Fixed;
    const QByteArray type = info.fileSystemType().toLower();
    // UDF or ISO 9660 counts as a CD only when mounted read-only; a writable UDF mount falls
    // through to the later tests.
    if ((type == "iso9660" || type == "udf") && info.isReadOnly()) return TDriveKind::CdRom;
    if (type == "tmpfs" || type == "ramfs") return TDriveKind::RamDisk;
    static const QByteArrayList network = {"nfs", "nfs4",       "cifs", "smb3", "smbfs",
                                           "9p",  "fuse.sshfs", "afs",  "ncpfs"};
    // The type must equal one of these names exactly; FUSE types other than sshfs are not counted
    // as network drives.
    if (network.contains(type)) return TDriveKind::Network;
    if (isRemovableDevice(info.device())) return TDriveKind::Removable;
    return TDriveKind::Fixed;
}

TDriveKind OwnDriveKind() {
    return DriveKind(AppFolder());
}

void ShellOpen(const QString& file, const QString& parameters, const QString& verb) {
    platform().shellOpen(file, parameters, verb, QString());
}

void SetWallpaper(const QString& bitmapFile, bool tile) {
    static const QString key = QStringLiteral("Control Panel\\Desktop");
    // The desktop keys are written before the platform applies the wallpaper, with TileWallpaper
    // stored as "1" or "0".
    RegistryStore::WriteString(key, QStringLiteral("Wallpaper"), bitmapFile);
    RegistryStore::WriteString(key, QStringLiteral("TileWallpaper"), BoolToText(tile));
    platform().setWallpaper(bitmapFile, tile);
}

QString DefaultPrinter() {
    return platform().defaultPrinter();
}

bool NoPrinter(const QString& message) {
    // This returns true when there is no default printer, and shows the message only in that case
    // and only when a message is given.
    if (!DefaultPrinter().isEmpty()) return false;
    if (!message.isEmpty()) platform().messageBox(message);
    return true;
}

QByteArray BitmapToJpeg(const QImage& image, int quality) {
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality is clamped to 1..100; a null image or a failed save gives an empty array.
    if (!image.save(&buffer, "JPG", qBound(1, quality, 100))) return {};
    return bytes;
}

void BusyCursor(bool on) {
    // One busy state, not a stack: like the screen cursor it stands for,
    // two "on" and one "off" give the default cursor back.
    static bool busy = false;
    // Without a GUI application the call does nothing and the busy state is left unchanged.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (on) {
        if (!busy) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
        return;
    }
    // Queued events are processed while the wait cursor is still shown, and only then is it
    // removed.
    QCoreApplication::processEvents();
    if (busy) QGuiApplication::restoreOverrideCursor();
    busy = false;
}

QString AskOpenFile(const QString& filter) {
    return platform().askOpenFile(filter);
}

QString CommandArg(const QStringList& arguments, int index) {
    if (index < 0 || index >= arguments.size()) return {};
    const QString& arg = arguments[index];
    // An argument written as "open_file(.txt)", in any case, is replaced by the file the user
    // picks with the filter "*.txt"; "open_file" without parentheses asks with "*". Every other
    // argument is returned as written, and an index out of range gives an empty string.
    if (HeadOf(arg, QStringLiteral("(")).toLower() != QLatin1String("open_file")) return arg;
    const qsizetype open = arg.indexOf('(');
    const QString ext = open < 0 ? QString() : HeadOf(arg.mid(open + 1), QStringLiteral(")")).toLower();
    return AskOpenFile('*' + ext);
}
