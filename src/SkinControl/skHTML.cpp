#include "SkinControl/skHTML.h"

#include "SkinControl/skLabel.h"
#include "SkinControl/skTreeView.h"
#include "archive/gPack.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "utils/uUtils.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

QString lowerExtension(const QString& name) {
    const QString native = NativePath(name);
    const QString file = native.mid(native.lastIndexOf('/') + 1);
    const qsizetype dot = file.lastIndexOf('.');
    return dot < 0 ? QString() : file.mid(dot).toLower();
}

// Page links whose commands are running (nested: a command may click a
// button whose action runs more commands).
int pageLinkDepth = 0;

struct PageLinkScope {
    PageLinkScope() { ++pageLinkDepth; }
    ~PageLinkScope() { --pageLinkDepth; }
    PageLinkScope(const PageLinkScope&) = delete;
    PageLinkScope& operator=(const PageLinkScope&) = delete;
};

} // namespace

TSkHtml::TSkHtml(QWidget* parent) : THtmlEx(parent) {
    setMouseTracking(true);
    connect(this, &QTextBrowser::highlighted, this, [this] { UpdateScrollBars(); });
}

void TSkHtml::sendAction(const QString& action) {
    if (ActionCallback)
        ActionCallback(action);
    else
        Dispatch(action);
}

QString TSkHtml::linkAction(const QString& text) const {
    return ActionText.isEmpty() ? text : ActionText + "*" + text;
}

bool TSkHtml::LinkClick(const QString& s) {
    const QString target = HeadOf(s, "#");
    const QString ext = lowerExtension(target);
    if (s.startsWith('$')) {
        const PageLinkScope scope;
        sendAction(linkAction(s.mid(1)));
        return false;
    }
    if (IsWebLink(s)) {
        // A web page or a mail address is never a file of the catalogue.
        ShellOpen(s, QString(), "open");
        return true;
    }
    if (ext == ".swf") {
        sendAction("swf*" + ResolveRelative(s, CurrentFolder()));
        return false;
    }
    static const QStringList pictures = {".jpg", ".gif", ".bmp", ".png"};
    if (!pictures.contains(ext)) {
        if (ext == ".htm" || ext == ".html") {
            // A page that cannot be loaded leaves the tree on the page
            // still shown.
            if (PageExists(target)) SyncTree(target);
        } else if (!target.isEmpty()) {
            // Only documents of the catalogue are handed to the desktop: a
            // page must never start a program nor pass on other files of the
            // machine. Shell failures are not reported.
            const QString file = FindOnDisk(target);
            if (file.isEmpty()) return false;
            const QString absolute = QFileInfo(file).absoluteFilePath();
            if (!IsInsideCatalogue(absolute)) {
                platform().messageBox(OutsideCatalogueMessage(QFileInfo(absolute).canonicalFilePath()),
                                      PlatformServices::Icon::Warning, this);
            } else if (IsSafeDocument(file)) {
                ShellOpen(absolute, QString(), "open");
            }
        }
        return false;
    }
    if (PictureWindowMode) {
        if (OnShowPicture) OnShowPicture(CurrentFolder(), s);
    } else {
        sendAction(linkAction(s));
    }
    return true;
}

bool TSkHtml::IsSafeDocument(const QString& file) {
    const QFileInfo info(file);
    if (!info.isFile() || info.isExecutable()) return false;
    static const QStringList programs = {"desktop",  "sh",  "bash", "zsh", "csh", "ksh", "py",  "pl",
                                         "rb",       "exe", "com",  "bat", "cmd", "jar", "run", "bin",
                                         "appimage", "deb", "rpm",  "msi", "vbs", "js",  "ps1", "lnk"};
    if (programs.contains(info.suffix().toLower())) return false;
    // A script without an extension still starts with "#!".
    QFile f(file);
    if (f.open(QIODevice::ReadOnly) && f.read(2) == "#!") return false;
    return true;
}

bool TSkHtml::IsWebLink(const QString& link) {
    for (const char* scheme : {"http://", "https://", "mailto:"})
        if (link.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return true;
    return false;
}

bool TSkHtml::InPageLink() {
    return pageLinkDepth > 0;
}

bool TSkHtml::PageExists(const QString& name) const {
    const QString n = HeadOf(name, "#");
    if (n.isEmpty()) return true; // an anchor of the page shown
    return FileExistsInArchive(ResolveRelative(n, CurrentFolder())) ||
           FileExistsInArchive(ResolveRelative(n, AppFolder()));
}

bool TSkHtml::IsInsideCatalogue(const QString& file) {
    const QString real = QFileInfo(NativePath(file)).canonicalFilePath();
    const QString folder = QFileInfo(AppFolder()).canonicalFilePath();
    if (real.isEmpty() || folder.isEmpty()) return false;
    return real.startsWith(AddSlash(folder));
}

QString TSkHtml::OutsideCatalogueMessage(const QString& file) {
    return "Ссылка ведёт к файлу вне каталога, он не открыт:\n" + file;
}

void TSkHtml::SyncTree(const QString& name) {
    if (auto* link = dynamic_cast<THtmlCheckTreeLink*>(LinkedCheckTree.data())) {
        const QString key = RelativeToApp(AbsoluteFromApp(name));
        if (key.compare(link->LinkSelectedKey(), Qt::CaseInsensitive) != 0) link->LinkSelectKey(key);
        return;
    }
    if (!LinkedTree) return;
    QString full = AbsoluteFromApp(name);
    if (!FileExistsInArchive(full)) full = ResolveRelative(name, CurrentFolder());
    const QString key = RelativeToApp(full);
    if (key.compare(LinkedTree->SelectedKey(), Qt::CaseInsensitive) == 0) return;
    // Keys are written with "\" in tree files.
    QTreeWidgetItem* item = LinkedTree->FindByKey(key);
    if (!item) item = LinkedTree->FindByKey(QString(key).replace('/', '\\'));
    if (item) {
        LinkedTree->setCurrentItem(item);
        LinkedTree->scrollToItem(item);
    } else {
        LinkedTree->clearSelection();
    }
}

QString TSkHtml::ShowImage(const QString& base, const QString& picture) {
    const QString native = NativePath(base);
    const QString resolved = ResolveRelative(picture, native.left(native.lastIndexOf('/') + 1));
    LoadText("<img src=\"" + resolved + "\">");
    return resolved;
}

void TSkHtml::SetDragScroll(bool on) {
    dragMode = on;
    setTextInteractionFlags(on ? Qt::LinksAccessibleByMouse : Qt::TextBrowserInteraction);
}

void TSkHtml::ShowTitle() {
    if (TitleLabel) TitleLabel->SetCaption(HistoryTitle(HistoryIndex()));
    UpdateScrollBars();
}

void TSkHtml::mousePressEvent(QMouseEvent* e) {
    pressAnchor = e->button() == Qt::LeftButton ? anchorAt(e->position().toPoint()) : QString();
    pressPos = e->position().toPoint();
    if (dragMode && e->button() == Qt::LeftButton) {
        dragStart = e->position().toPoint();
        dragging = true;
    }
    THtmlEx::mousePressEvent(e);
}

void TSkHtml::mouseMoveEvent(QMouseEvent* e) {
    if (dragging) {
        const QPoint p = e->position().toPoint();
        // The start point stays: the page keeps scrolling, faster the
        // further the mouse is from where it was pressed.
        SetHorzPosition(HorzPosition() + (dragStart.x() - p.x()) / 10);
        SetVertPosition(VertPosition() + (dragStart.y() - p.y()) / 10);
        return;
    }
    THtmlEx::mouseMoveEvent(e);
}

void TSkHtml::mouseReleaseEvent(QMouseEvent* e) {
    dragging = false;
    THtmlEx::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // The link text as written: Qt's own link signal passes a URL, which
    // mangles "\", drive letters and spaces.
    const QString link = anchorAt(e->position().toPoint());
    // A click, not the end of a selection made by dragging.
    const bool moved =
        (e->position().toPoint() - pressPos).manhattanLength() >= QApplication::startDragDistance();
    if (link.isEmpty() || link != pressAnchor || moved) return;
    pressAnchor.clear();
    if (LinkClick(link)) return;
    const QString target = HeadOf(link, "#");
    const QString ext = lowerExtension(target);
    if (target.isEmpty()) {
        LoadPage(link); // an anchor of this page
    } else if (ext == ".htm" || ext == ".html") {
        FollowPage(link, true);
    }
}

void TSkHtml::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_E && e->modifiers() == Qt::AltModifier) {
        EditSource();
        return;
    }
    THtmlEx::keyPressEvent(e);
    UpdateScrollBars();
}

void TSkHtml::keyReleaseEvent(QKeyEvent* e) {
    THtmlEx::keyReleaseEvent(e);
    UpdateScrollBars();
}
