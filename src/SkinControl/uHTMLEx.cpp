#include "SkinControl/uHTMLEx.h"

#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/RegistryStore.h"
#include "utils/uUtils.h"

#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace {

// The folder part of a resolved name, with its trailing "/".
QString folderOf(const QString& name) {
    const QString native = NativePath(name);
    const qsizetype cut = native.lastIndexOf('/');
    return cut < 0 ? QString() : native.left(cut + 1);
}

QString bareName(const QString& name) {
    const QString native = NativePath(name);
    return native.mid(native.lastIndexOf('/') + 1);
}

// A name as the document wrote it: Qt hands it over as a URL.
QString rawName(const QUrl& url) {
    return QUrl::fromPercentEncoding(url.toEncoded());
}

QString splitAnchor(QString& name) {
    const qsizetype hash = name.indexOf('#');
    if (hash < 0) return {};
    const QString anchor = name.mid(hash + 1);
    name.truncate(hash);
    return anchor;
}

} // namespace

THtmlEx::THtmlEx(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    setPalette(pal);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { UpdateScrollBars(); });
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] { UpdateScrollBars(); });
}

void THtmlEx::UpdateScrollBars() {
    // A bar shows when its direction is allowed and the content is larger
    // than the view in that direction (the bar's range is then not empty).
    const auto policy = [](bool allowed) { return allowed ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff; };
    if (horizontalScrollBarPolicy() != policy(horzAllowed)) setHorizontalScrollBarPolicy(policy(horzAllowed));
    if (verticalScrollBarPolicy() != policy(vertAllowed)) setVerticalScrollBarPolicy(policy(vertAllowed));
}

void THtmlEx::SetHorzAllowed(bool on) {
    horzAllowed = on;
    UpdateScrollBars();
}

void THtmlEx::SetVertAllowed(bool on) {
    vertAllowed = on;
    UpdateScrollBars();
}

int THtmlEx::HorzPosition() const {
    return horizontalScrollBar()->value();
}

void THtmlEx::SetHorzPosition(int x) {
    horizontalScrollBar()->setValue(x);
    UpdateScrollBars();
}

int THtmlEx::VertPosition() const {
    return verticalScrollBar()->value();
}

void THtmlEx::SetVertPosition(int y) {
    verticalScrollBar()->setValue(y);
    UpdateScrollBars();
}

void THtmlEx::PositionTo(int p) {
    SetVertPosition(p);
}

void THtmlEx::SetBoundedHtml(const QString& html) {
    showBounded(BoundPageMarkup(html).html);
}

void THtmlEx::showBounded(QString&& html) {
    pictures.Reset();
    setHtml(html);
    // Markup the engine reads into deeper or larger tables than the bounds
    // counted is shown as its text: laying it out would take minutes.
    const bool within = TablesWithinBounds(*document(), html.size());
    html = QString();
    if (!within) setPlainText(document()->toPlainText());
}

void THtmlEx::LoadText(const QString& text) {
    // Markup the program makes itself (tables of a grid or an image strip,
    // a picture, a centred fragment): no page bounds, a strip may well be a
    // row of hundreds of pictures.
    currentDocument.clear();
    pictures.Reset();
    setHtml(text);
    document()->setDocumentMargin(documentMargin);
    UpdateScrollBars();
}

void THtmlEx::LoadLines(const QStringList& lines) {
    LoadText(lines.join("\r\n"));
}

void THtmlEx::ShowCentered(const QString& fragment, const QString& align) {
    // Qt ignores a table height of 100%, so the fragment is centred
    // vertically by a top margin of our own once it is laid out.
    const QString a = align.isEmpty() ? QStringLiteral("center") : align;
    LoadLines({"<table width=\"100%\" height=\"100%\" border=\"0\"><tr><td><div align=\"" + a + "\">",
               fragment, "</div></td></tr></table>"});
    QTextDocument* doc = document();
    doc->setTextWidth(viewport()->width());
    const int free = viewport()->height() - int(doc->size().height());
    if (free > 1) {
        QTextFrameFormat f = doc->rootFrame()->frameFormat();
        f.setTopMargin(f.topMargin() + free / 2);
        doc->rootFrame()->setFrameFormat(f);
    }
}

void THtmlEx::LoadPage(const QString& name) {
    // A name that is empty exists nowhere; "#x" alone is an anchor of the
    // page shown.
    if (name.isEmpty()) throw EInOutError("Не найден файл: ");
    QString n = name;
    const QString anchor = splitAnchor(n);
    if (n.isEmpty()) {
        if (!anchor.isEmpty()) scrollToAnchor(anchor);
        return;
    }
    FollowPage(name, true);
}

void THtmlEx::FollowPage(const QString& link, bool recordIt) {
    QString n = link;
    const QString anchor = splitAnchor(n);
    // Against the current document first, then against the program folder.
    QString resolved = ResolveRelative(n, CurrentFolder());
    if (!FileExistsInArchive(resolved)) resolved = ResolveRelative(n, AppFolder());
    if (!FileExistsInArchive(resolved)) throw EInOutError("Не найден файл: " + n);
    showDocument(resolved, anchor);
    if (recordIt) record(anchor.isEmpty() ? resolved : resolved + "#" + anchor);
}

void THtmlEx::showDocument(const QString& resolved, const QString& anchor) {
    QByteArray bytes = LoadFile(resolved);
    const bool cut = CutPageBytes(bytes);
    currentDocument = NativePath(resolved);
    QString decoded = decodePage(bytes);
    bytes = QByteArray(); // only one copy of the page is held while it is laid out
    // Sheets go in before the page is bounded: what is bounded is what the
    // layout engine is given.
    QString inlined = inlineStyleSheets(decoded);
    decoded = QString();
    TPageMarkup page = BoundPageMarkup(inlined);
    inlined = QString();
    showBounded(std::move(page.html));
    document()->setDocumentMargin(documentMargin);
    if (page.tooDeep)
        appendNote("Страница вложена глубже " + QString::number(MaxPageNesting) +
                   " уровней, показано только её начало.");
    else if (cut)
        appendNote("Страница больше " + QString::number(MaxPageBytes / (1024 * 1024)) +
                   " МБ, показано только её начало.");
    if (!anchor.isEmpty())
        scrollToAnchor(anchor);
    else
        SetVertPosition(0);
    UpdateScrollBars();
}

void THtmlEx::appendNote(const QString& note) {
    // A block of its own, with default formats, after everything: a page
    // cut inside a <pre>, a list or a table does not pass its look on.
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    c.insertHtml("<hr>");
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(note, bold);
}

void THtmlEx::record(const QString& documentWithAnchor) {
    // A page opened from an older entry drops the newer ones, as a browser does.
    if (historyIndex > 0) history.erase(history.begin(), history.begin() + historyIndex);
    QString title = documentTitle();
    if (title.isEmpty()) title = bareName(HeadOf(documentWithAnchor, "#"));
    history.insert(history.begin(), Entry{documentWithAnchor, title});
    if (int(history.size()) > HistoryLimit) history.resize(HistoryLimit);
    historyIndex = 0;
    HistoryChanged();
}

QString THtmlEx::HistoryDocument(int n) const {
    return n >= 0 && n < int(history.size()) ? history[n].document : QString();
}

QString THtmlEx::HistoryTitle(int n) const {
    return n >= 0 && n < int(history.size()) ? history[n].title : QString();
}

void THtmlEx::SetHistoryIndex(int n) {
    if (n < 0 || n >= int(history.size())) return;
    QString doc = history[n].document;
    const QString anchor = splitAnchor(doc);
    if (!FileExistsInArchive(doc)) throw EInOutError("Не найден файл: " + doc);
    showDocument(doc, anchor);
    historyIndex = n;
    HistoryChanged();
}

QString THtmlEx::CurrentFolder() const {
    return folderOf(currentDocument);
}

void THtmlEx::EditSource() {
    if (OwnDriveKind() == TDriveKind::CdRom || currentDocument.isEmpty()) return;
    const QString file =
        FindOnDisk(currentDocument).isEmpty() ? currentDocument : FindOnDisk(currentDocument);
    if (const auto editor = RegistryStore::ReadString(EditorKey(), "EditHtml"))
        platform().shellOpen(*editor, file, "open", QString());
    else
        platform().shellOpen(file, QString(), "edit", QString());
}

QString THtmlEx::decodePage(const QByteArray& bytes) const {
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    // A charset named in the page's head; windows-1251 when none is.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(bytes.left(2048)));
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return DecodeText(bytes);
}

QString THtmlEx::inlineStyleSheets(const QString& html) const {
    // Qt requests linked sheets only with type="text/css"; every linked
    // sheet is read here and put into the page.
    static const QRegularExpression link(QStringLiteral("<link\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rel(QStringLiteral("\\brel\\s*=\\s*[\"']?stylesheet"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(
        QStringLiteral("\\bhref\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    if (!html.contains(QLatin1String("<link"), Qt::CaseInsensitive)) return html;
    QSet<QString> inlinedSheets;
    QString out;
    qsizetype from = 0;
    auto it = link.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString tag = m.captured(0);
        if (!rel.match(tag).hasMatch()) continue;
        const QRegularExpressionMatch h = href.match(tag);
        if (!h.hasMatch()) continue;
        QString name = h.captured(1) + h.captured(2) + h.captured(3);
        QString resolved = ResolveRelative(name, CurrentFolder());
        if (!FileExistsInArchive(resolved)) resolved = AppFolder() + bareName(name);
        out += html.mid(from, m.capturedStart() - from);
        // A missing sheet is left out without a word; a sheet linked again
        // is in the page already.
        if (!inlinedSheets.contains(resolved) && FileExistsInArchive(resolved)) {
            inlinedSheets.insert(resolved);
            out += "<style>" + DecodeText(LoadFile(resolved)) + "</style>";
        }
        from = m.capturedEnd();
    }
    out += html.mid(from);
    return out;
}

QVariant THtmlEx::loadResource(int type, const QUrl& url) {
    const QString name = rawName(url);
    if (name.isEmpty()) return {};
    QString resolved = ResolveRelative(name, CurrentFolder());
    if (type == QTextDocument::ImageResource) {
        if (QFileInfo(name).suffix().compare("gif", Qt::CaseInsensitive) == 0 &&
            !FileExistsInArchive(resolved))
            resolved = AppFolder() + bareName(name);
        // A missing picture shows as the broken-picture mark. Handed over as
        // a picture, it is kept with the document: each layout pass (a
        // table inside tables is laid out many times over) does not look
        // for the file again.
        if (!FileExistsInArchive(resolved)) return TPagePictures::BrokenPicture();
        // Decoded at the size the page shows it, within the page's budget;
        // a picture that does not decode or is over budget shows as broken.
        return pictures.Read(*document(), url, LoadFile(resolved), devicePixelRatioF());
    }
    if (type == QTextDocument::StyleSheetResource) {
        if (!FileExistsInArchive(resolved)) resolved = AppFolder() + bareName(name);
        return FileExistsInArchive(resolved) ? QVariant(DecodeText(LoadFile(resolved))) : QVariant();
    }
    return {};
}

void THtmlEx::resizeEvent(QResizeEvent* e) {
    QTextBrowser::resizeEvent(e);
    UpdateScrollBars();
}
