/*
 * A window that shows one picture at full size inside the HTML view of a described window loaded
 * from the archive. ShowFile works out the picture's path, shows it, takes a caption from a ".cap"
 * file next to it, and then either fits the window to the picture or maximises it, on top and
 * without a caption, when the picture does not fit the work area. Commands from the description
 * come back to HandleCommand, which runs save_as or wallpaper on the resolved path. An event
 * filter on the view's viewport turns mouse drags into scrolling. When the description file is
 * missing, html stays null and ShowFile only records the folder and the file name.
 */
#include "runtime/uViewPic.h"

#include "SkinControl/skHTML.h"
#include "SkinControl/skPictureDoc.h"
#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SaveFiles.h"
#include "runtime/skDescribedWindow.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <cmath>

namespace {
const QString Description = QStringLiteral("struct_viewpic.txt");

// The name with its extension (after the last dot of the last part) replaced.
QString changeExtension(const QString& name, const QString& extension) {
    // A dot at or before the last separator belongs to a folder name. For example, "pics.v2/cat"
    // has its dot at 4 and its separator at 7, so the result is "pics.v2/cat.cap". In "a/cat.jpg"
    // the dot comes after the separator, so the result is "a/cat.cap".
    int dot = name.lastIndexOf('.');
    const int sep = std::max(name.lastIndexOf('\\'), name.lastIndexOf('/'));
    if (dot <= sep) dot = int(name.size());
    return name.left(dot) + extension;
}
} // namespace

TfrmViewPic::TfrmViewPic(QWidget* owner) : TSkForm(owner) {
    setObjectName("frmViewPic");
    SetCaption("Увеличенное изображение");
    resize(234, 156);
    // Without its description the window stays an empty plain form: runtime and html are both left
    // null.
    if (!FileExistsInArchive(Description)) return;
    BuildDescribedWindow(runtime, this, Description, &TfrmViewPic::HandleCommand);
    html = runtime->GetHtml("html");
    if (html) {
        // Drag scrolling: the page follows the mouse; no text selection.
        html->setTextInteractionFlags(Qt::NoTextInteraction);
        // The filter goes on the viewport, because the view's mouse events arrive there.
        html->viewport()->installEventFilter(this);
        html->viewport()->setCursor(Qt::OpenHandCursor);
    }
}

TfrmViewPic::~TfrmViewPic() {
    // The view's own destruction sends events through this filter; by then
    // it is no longer an HTML view.
    if (html) html->viewport()->removeEventFilter(this);
    // With html cleared, the first test in eventFilter fails for any event delivered while
    // runtime.reset() destroys the runtime.
    html = nullptr;
    runtime.reset();
}

void TfrmViewPic::ShowFile(const QString& base, const QString& file) {
    baseFolder = base.isEmpty() ? AppFolder() : base;
    fileName = file;
    if (!html) return;
    // SaveAs and MakeWallpaper both work on resolved, and each does nothing while it is empty.
    resolved = ShowPicturePage(*html, baseFolder, fileName);

    const QString captionFile = changeExtension(resolved, ".cap");
    if (FileExistsInArchive(captionFile)) {
        const QStringList lines = LoadTextList(captionFile);
        // Only the first line becomes the caption; an empty ".cap" file keeps the current caption.
        if (!lines.isEmpty()) SetCaption(lines.first());
    }

    QTextDocument* doc = html->document();
    // The scroll range: the picture and the page's margins (the view lays
    // a hidden page out only when it is shown).
    const QImage picture = doc->resource(QTextDocument::ImageResource, QUrl(resolved)).value<QImage>();
    // The document margin applies on both sides and is rounded up. For example, a 800x600 picture
    // with a margin of 4 needs 808x608 of content.
    const int margin = int(std::ceil(2 * doc->documentMargin()));
    const int contentW = picture.width() + margin, contentH = picture.height() + margin;
    // The window's frame around the viewport, plus 1, is added to the content size. For example, a
    // window 234 wide whose viewport is 214 wide adds 21, so 808 becomes 829.
    const QSize needed(contentW + (width() - html->viewport()->width() + 1),
                       contentH + (height() - html->viewport()->height() + 1));
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // If no screen is known, a fixed rectangle stands in for the work area.
    const QRect work = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    if (work.width() >= needed.width() && work.height() >= needed.height()) {
        neededSize = needed;
        setWindowState(Qt::WindowNoState);
        // Capping the maximum size at the needed size stops the window from growing larger than
        // the picture.
        setMaximumSize(needed);
        resize(needed);
        CenterOnScreen();
    } else {
        // The empty size is what NeededSize reports, so callers can tell that the window was
        // maximised instead of fitted.
        neededSize = QSize();
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
        SetHideCaption(true);
        // The whole work area also where no window manager applies the
        // maximized state.
        setGeometry(work);
        setWindowState(Qt::WindowMaximized);
    }
}

void TfrmViewPic::HandleCommand(const RHelpAction& action) {
    // Only the first command's verb is acted on; any commands after it are ignored. An unknown
    // verb is shown in a message box.
    const TSkCommand commands(action.Action);
    if (commands.count() == 0) return;
    const QString verb = commands[0].verb;
    if (verb == "save_as")
        SaveAs();
    else if (verb == "wallpaper")
        MakeWallpaper();
    else
        platform().messageBox(verb);
}

void TfrmViewPic::SaveAs() {
    if (resolved.isEmpty()) return;
    const QFileInfo info(NativePath(resolved));
    const QString extension = info.suffix();
    // For example, "cat.jpg" gives the filter "*.jpg;;*.*", while a file with no extension offers
    // only "*.*".
    const QString filter = extension.isEmpty() ? QStringLiteral("*.*") : "*." + extension + ";;*.*";
    QString target = AskSaveFile(filter, info.fileName(), this);
    if (target.isEmpty()) return;
    // A name typed without an extension gets the picture's extension, so "copy" becomes
    // "copy.jpg".
    if (QFileInfo(target).suffix().isEmpty() && !extension.isEmpty()) target += "." + extension;
    QByteArray bytes;
    // The bytes come straight from the program archive and are written out unchanged, with no
    // re-encoding. Only a NotFound result stops the save.
    if (ProgramArchive().Load(bytes, resolved) == TLookup::NotFound) {
        ShowFileNotFound(resolved);
        return;
    }
    SaveBytes(target, bytes, this);
}

void TfrmViewPic::MakeWallpaper() {
    if (resolved.isEmpty()) return;
    QImage picture = ReadPictureQuietly(resolved);
    if (picture.isNull()) picture = LoadPicture(resolved); // reports the failure
    if (picture.isNull()) return;
    const QString path = WindowsFolder() + "Sailboat.bmp";
    // The picture is written as BMP to a fixed name, replacing any earlier file of that name. The
    // wallpaper is set, untiled, only if that save succeeds.
    if (picture.save(path, "BMP")) SetWallpaper(path, false);
}

bool TfrmViewPic::eventFilter(QObject* watched, QEvent* event) {
    if (html && watched == html->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging = true;
            dragStart = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The press, with any mouse button, is consumed, so the view never starts a selection
            // or follows a link.
            return true;
        case QEvent::MouseButtonRelease:
            dragging = false;
            return true;
        case QEvent::MouseMove:
            if (dragging) {
                const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
                // The start stays put: the further the mouse, the faster the page moves.
                html->horizontalScrollBar()->setValue(html->horizontalScrollBar()->value() +
                                                      (dragStart.x() - p.x()) / 10);
                html->verticalScrollBar()->setValue(html->verticalScrollBar()->value() +
                                                    (dragStart.y() - p.y()) / 10);
                return true;
            }
            break;
        default:
            break;
        }
    }
    // Every event other than these three on the viewport takes the base class's path.
    return TSkForm::eventFilter(watched, event);
}
