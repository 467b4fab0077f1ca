/*
 * A label that shows one picture file, optionally fitted to its parent, and offers actions on that
 * file: save as JPEG, set as wallpaper, print through an HTML preview. SetFile loads the picture
 * once into source, and showFitted, called again from SetFit and resizeEvent, scales from that
 * copy through FitSize. SuspendFit and ResumeFit form a pair that turns fitting off and then
 * restores the earlier setting. A left click raises the control's action, and a right click shows
 * PopupMenu when one is set.
 */
#include "SkinControl/skImage.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "archive/gPackUtils.h"
#include "platform/ControlLayout.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SaveFiles.h"
#include "utils/uUtils.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>

TSkImage::TSkImage(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TSkImage::SetFile(const QString& name) {
    // An empty or unchanged name does nothing. The name is stored before loading, so a picture
    // that fails to load leaves the previous one shown.
    if (name.isEmpty() || name == fileName) return;
    fileName = name;
    const QImage picture = LoadPicture(name);
    if (picture.isNull()) return;
    source = picture;
    showFitted();
    // A parent that fills its own parent lays its children out again.
    if (QWidget* parent = parentWidget(); parent && ControlLayout::Align(parent) == TAlign::Client) {
        if (QWidget* grand = parent->parentWidget()) ControlLayout::Realign(grand);
    }
}

// The picture is scaled to the parent's width, with that scale clamped to MinScale and MaxScale
// where they are nonzero, then shrunk to the parent's height with its ratio kept. A 200x100
// picture in a 400x150 parent scales by 2 to 400x200, and the height limit then gives 300x150.
QSize TSkImage::FitSize(QSize picture, QSize parent) const {
    if (!fit || parent.width() <= 0 || parent.height() <= 0 || picture.isEmpty()) return picture;
    double s = double(parent.width()) / picture.width();
    if (MinScale != 0 && s < MinScale) s = MinScale;
    if (MaxScale != 0 && s > MaxScale) s = MaxScale;
    double tw = picture.width() * s, th = picture.height() * s;
    if (parent.height() < th) {
        tw *= parent.height() / th;
        th = parent.height();
    }
    if (tw <= 0 || th <= 0) return picture;
    return QSize(int(std::ceil(tw)), int(std::ceil(th)));
}

// Fitting always starts from the file's picture, so repeated resizing does
// not degrade it. Only a fitted picture gives the control its size; without
// fitting the control keeps its described geometry and shows the picture at
// its top left, or centred.
void TSkImage::showFitted() {
    if (source.isNull()) return;
    const QSize parent = parentWidget() ? parentWidget()->size() : QSize();
    const QSize target = FitSize(source.size(), parent);
    const QImage shown = target == source.size()
                             ? source
                             : source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setPixmap(QPixmap::fromImage(shown));
    // Without fitting, FitSize returns the picture's own size, so no resize happens.
    const bool fitted = fit && parent.width() > 0 && parent.height() > 0;
    if (fitted && size() != target) resize(target);
}

void TSkImage::SetFit(bool on) {
    fit = on;
    if (on) showFitted();
}

void TSkImage::SetCenter(bool on) {
    center = on;
    setAlignment(on ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
}

void TSkImage::SuspendFit() {
    savedFit = fit;
    SetFit(false);
    suspended = true;
}

// Does nothing unless SuspendFit came first.
void TSkImage::ResumeFit() {
    if (!suspended) return;
    SetFit(savedFit);
    suspended = false;
}

void TSkImage::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A click: the left button released over the control.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) raiseAction(this);
}

void TSkImage::contextMenuEvent(QContextMenuEvent* event) {
    if (PopupMenu)
        PopupMenu->popup(event->globalPos());
    else
        QLabel::contextMenuEvent(event);
}

void TSkImage::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    // The control centres itself in its parent on every resize, fitted or not.
    if (QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
    if (!fit || source.isNull() || !isVisible()) return;
    const QSize parent = parentWidget() ? parentWidget()->size() : QSize();
    // Rescaling only when the shown size differs stops the resize made by showFitted from scaling
    // the picture again.
    if (pixmap().size() != FitSize(source.size(), parent)) showFitted();
}

void TSkImage::SaveAsJpeg() {
    if (fileName.isEmpty()) return;
    const QString name =
        AskSaveFile("*.jpg;;*.*", QFileInfo(NativePath(fileName)).completeBaseName() + ".jpg", this);
    if (name.isEmpty()) return;
    // A chosen name with no suffix gets ".jpg".
    const QString target = QFileInfo(name).suffix().isEmpty() ? name + ".jpg" : name;
    // The file is read again, so the JPEG is saved at full size, not as fitted, at quality 90.
    const QByteArray jpeg = BitmapToJpeg(LoadPicture(fileName), 90);
    if (jpeg.isEmpty()) return;
    SaveBytes(target, jpeg, this);
}

void TSkImage::MakeWallpaper() {
    if (fileName.isEmpty()) return;
    const QImage picture = LoadPicture(fileName);
    if (picture.isNull()) return;
    const QString path = WindowsFolder() + "wallp.bmp";
    if (picture.save(path, "BMP")) SetWallpaper(path, false);
}

void TSkImage::PrintPicture(const std::function<void(QWidget*, TSkHtml*)>& preview) {
    if (fileName.isEmpty() || !preview) return;
    // The hidden view exists only while preview runs and is deleted when it returns.
    auto* view = new TSkHtml(parentWidget());
    view->hide();
    ShowPicturePage(*view, AppFolder(), fileName);
    preview(window(), view);
    delete view;
}
