// TSkStract: applying a section's keys to the object made from it.

#include "runtime/skUseStract.h"

#include "SkinControl/skControl.h"
#include "SkinControl/skForm.h"
#include "SkinControl/skPanel.h"
#include "SkinControl/skParPanel.h"
#include "SkinControl/skSkin.h"
#include "archive/uIniFiles.h"
#include "platform/ControlLayout.h"
#include "platform/Cursors.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "runtime/skProperty.h"
#include "utils/uUtils.h"


#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace {

// A cursor name known to CursorNumberFromName is used first; any other text is read as a cursor
// number.
QCursor cursorFromText(const QString& text) {
    if (const auto n = CursorNumberFromName(text)) return CursorFromNumber(*n);
    return CursorFromNumber(StrToInt(text));
}

// The window's own geometry for the form's common keys.
void setFormBound(TSkForm* w, const QString& key, int v) {
    // One bound changes per call while the other three keep the window's current geometry;
    // UpdateFrameLayout follows each change.
    QRect r = w->geometry();
    if (key == "top") r.moveTop(v);
    else if (key == "left") r.moveLeft(v);
    else if (key == "width") r.setWidth(v);
    else if (key == "height") r.setHeight(v);
    w->setGeometry(r);
    w->UpdateFrameLayout();
}

} // namespace

void TSkStract::SetProperty(QObject* object, const QString& section, bool commonOnly, const QString& rawType) {
    // StepProgress runs for every call, even for a section with no keys.
    StepProgress();
    const QString type = rawType.toLower();
    // Each key once, with its first value (a second visible_ex would toggle
    // the panel back).
    const QStringList keys = ini->ReadKeys(section);
    if (keys.isEmpty()) return;
    QWidget* widget = qobject_cast<QWidget*>(object);
    const bool isForm = object == window;
    // Anchors are saved because SetCommonProperties clears them for every control; they come back
    // at the end if no key set new ones.
    const TAnchors anchorsBefore = (widget && !isForm) ? ControlLayout::Anchors(widget) : 0;

    // Common keys (bounds, enabled, cursor, visible, align) go first, for every widget, even with
    // commonOnly.
    if (widget) SetCommonProperties(widget, keys, section);

    if (!commonOnly) {
        const TPropertyTable* table = PropertyTable(type);
        if (!table) {
            // An unknown type is reported, but the common keys above have already been applied.
            platform().messageBox("SetProperty. Объект " + section + " имеет неизвестный тип " + type);
        } else {
            TPropertyContext ctx{*this, object, section, type};
            for (const QString& rawKey : keys) {
                const QString key = rawKey.toLower();
                auto it = table->constFind(key);
                // Keys the type's table lacks, such as the common ones handled above, are skipped
                // silently.
                if (it == table->constEnd()) continue;
                // The value is read again under the lower-cased key.
                it.value()(ctx, ini->ReadString(section, key));
            }
        }
    }
    if (widget && !isForm && anchorsBefore != 0 && ControlLayout::Anchors(widget) == 0)
        ControlLayout::SetAnchors(widget, anchorsBefore);
}

void TSkStract::SetCommonProperties(QWidget* object, const QStringList& keys, const QString& section) {
    const bool isForm = object == window;
    // Anchors start cleared so that only an anchor key in this section sets them; SetProperty
    // restores the old ones otherwise.
    if (!isForm) ControlLayout::SetAnchors(object, 0);
    auto* panel = dynamic_cast<TSkPanel*>(object);
    auto* parentPanel = dynamic_cast<TParentPanel*>(object);
    // Keys are applied from the last one to the first.
    for (int i = keys.size() - 1; i >= 0; --i) {
        const QString key = keys[i].toLower();
        const QString value = ini->ReadString(section, key);
        if (key == "top" || key == "left" || key == "width" || key == "height") {
            if (isForm) {
                // The window's bounds go to its own geometry, not through ControlLayout.
                setFormBound(window, key, StrToInt(value));
            } else if ((key == "width" || key == "height") && (panel || parentPanel)) {
                // Panels take their width and height as text, handed over unparsed.
                if (panel) key == "width" ? panel->SetWidthText(value) : panel->SetHeightText(value);
                else key == "width" ? parentPanel->SetWidthText(value) : parentPanel->SetHeightText(value);
            } else {
                const int v = StrToInt(value);
                if (key == "top") ControlLayout::SetTop(object, v);
                else if (key == "left") ControlLayout::SetLeft(object, v);
                else if (key == "width") ControlLayout::SetWidth(object, v);
                else ControlLayout::SetHeight(object, v);
            }
        } else if (key == "enabled") {
            object->setEnabled(TextToBool(value, true));
        } else if (key == "cursor") {
            object->setCursor(cursorFromText(value));
        } else if (key == "visible") {
            const bool visible = TextToBool(value, true);
            // The window itself is shown by its owner once it is built.
            if (isForm) {
                if (!visible) object->hide();
            } else {
                ControlLayout::SetVisible(object, visible);
            }
        } else if (key == "align") {
            // The window ignores align.
            if (!isForm) ControlLayout::SetAlign(object, AlignFromText(value));
        }
    }
}

void TSkStract::ShowSplash(const QString& value) {
    // Each call resets the step to 1 unless the value gives another.
    progressStep = 1;
    QString rest = value;
    const QString picture = SplitHead(rest, "*");
    // The picture is loaded only once; later calls reuse it.
    if (splashPicture.isNull()) {
        // The splash picture is read from disk, not through the archive.
        const QString file = QFileInfo(picture).suffix().toLower() == "jpg" ? FindOnDisk(picture)
                                                                             : FindOnDisk(AppFolder() + picture);
        QImage image;
        // On failure the error is reported and the empty image still becomes the picture, giving a
        // 1×1 splash.
        if (file.isEmpty() || !image.load(file)) {
            platform().generalError("Не удалось открыть файл заставки " + picture);
        }
        splashPicture = QPixmap::fromImage(image);
    }
    // The splash window and its label are made on the first call only; later calls keep the first
    // picture's size.
    if (!splash) {
        splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        splash->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* label = new QLabel(splash);
        label->setPixmap(splashPicture);
        label->setGeometry(0, 0, splashPicture.width(), splashPicture.height());
        splash->resize(splashPicture.size().isEmpty() ? QSize(1, 1) : splashPicture.size());
    }
    if (!rest.isEmpty()) {
        if (!progress) {
            progress = new QProgressBar(splash);
            progress->setTextVisible(false);
            progress->setRange(0, 100);
            progress->setValue(0);
            progress->show();
        }
        QRect bar = progress->geometry();
        // Fields start from the current step and bar geometry; parsing stops at the first missing
        // or non-integer field, so "logo.bmp*5*10" sets step 5 and left 10 and keeps top, width
        // and height.
        int fields[5] = {progressStep, bar.left(), bar.top(), bar.width(), bar.height()};
        for (int& f : fields) {
            const QString text = SplitHead(rest, "*");
            bool ok = false;
            const int v = text.toInt(&ok);
            if (!ok) break;
            f = v;
        }
        progressStep = fields[0];
        progress->setGeometry(fields[1], fields[2], fields[3], fields[4]);
    }
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centred on the whole primary screen, not on its available area.
        splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    }
    splash->show();
    // Events are processed so the splash paints before the build goes on.
    QApplication::processEvents();
}

void TSkStract::SetSkin(const QString& value) {
    QString rest = value;
    // The value is "skin file*skin object"; the file is resolved against the application folder.
    skinFile = SplitHead(rest, "*");
    const QString path = AbsoluteFromApp(skinFile);
    // The window takes the skin's style sheet only when the holder loads the file now.
    if (skin->AddSkin(path)) {
        if (const TSkinLink* link = skin->FindSkin(path)) window->SetSkinStyleSheet(link->styleSheet);
    }
    const QString object = SplitHead(rest, "*");
    if (!object.isEmpty()) window->SetSkinObject(object);
}
