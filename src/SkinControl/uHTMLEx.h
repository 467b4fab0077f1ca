#pragma once
// The HTML view's frame: a text browser that reads documents, pictures and
// style sheets through the archive, resolves every name itself (Qt's URL
// handling mangles "\", drive letters and spaces), keeps its own history of
// at most 20 documents (newest at 0) and shows its scroll bars only where the
// content needs them and the view allows them.

#include "SkinControl/skHtmlBounds.h"

#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <stdexcept>

// A document that is neither in the archive nor on disk.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
    QString message() const { return text; }

private:
    QString text;
};

class THtmlEx : public QTextBrowser {
    Q_OBJECT
public:
    static constexpr int HistoryLimit = 20;
    // The page's margin, as a browser's default body margin.
    static constexpr int DocumentMargin = 10;

    explicit THtmlEx(QWidget* parent);

    // Shows or hides each bar by what the content needs and what is allowed.
    void UpdateScrollBars();
    void SetHorzAllowed(bool on);
    void SetVertAllowed(bool on);
    bool HorzAllowed() const { return horzAllowed; }
    bool VertAllowed() const { return vertAllowed; }
    int HorzPosition() const;
    void SetHorzPosition(int x);
    int VertPosition() const;
    void SetVertPosition(int y);
    // Scrolls to the position p (0 is the top).
    void PositionTo(int p);

    // The page's margin from now on (DocumentMargin at creation).
    void SetDocumentMargin(int margin) { documentMargin = margin; }
    // An HTML text; its relative names resolve against AppFolder.
    void LoadText(const QString& text);
    // An HTML text within the page bounds (deep or sparse tables flattened,
    // long lists split; the text alone when the engine still reads tables
    // beyond them), as print templates are shown.
    void SetBoundedHtml(const QString& html);
    // The lines as one HTML document.
    void LoadLines(const QStringList& lines);
    // A document file (a "#" part is the anchor to scroll to); raises
    // EInOutError "Не найден файл: " + name when it exists nowhere. The
    // document becomes the newest history entry.
    void LoadPage(const QString& name);
    // An HTML fragment centred in the view ("center" when align is empty).
    void ShowCentered(const QString& fragment, const QString& align);
    // Opens the document shown in the outside editor (never from a CD-ROM).
    void EditSource();

    // The document shown: its name as resolved (absolute, "/"-separated);
    // empty for texts and lines.
    QString CurrentDocument() const { return currentDocument; }
    // The folder names in the current document resolve against.
    QString CurrentFolder() const;

    // History: positions count from 0 = newest; the index is the one shown.
    int HistoryIndex() const { return historyIndex; }
    int HistoryCount() const { return int(history.size()); }
    QString HistoryDocument(int n) const;
    QString HistoryTitle(int n) const;
    // Shows the history entry n; an index outside the history does nothing.
    void SetHistoryIndex(int n);

    // Where the editor value lives in the settings store.
    static QString EditorKey() { return QStringLiteral("\\Software\\Ovd\\Harbinet"); }

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void resizeEvent(QResizeEvent* e) override;
    // Runs after the history changed (the title label follows it).
    virtual void HistoryChanged() {}
    // Loads a document that the view follows (a link, a history move):
    // the name as the link gives it, resolved against the current document.
    void FollowPage(const QString& link, bool record);

private:
    struct Entry {
        QString document; // resolved name, with its "#" anchor
        QString title;
    };
    void showDocument(const QString& resolved, const QString& anchor);
    // Shows html, already bounded, or its text when the engine reads it into
    // tables beyond the bounds.
    void showBounded(QString&& html);
    void record(const QString& documentWithAnchor);
    QString decodePage(const QByteArray& bytes) const;
    QString inlineStyleSheets(const QString& html) const;
    // A note under the page, in a block of its own.
    void appendNote(const QString& note);

    QString currentDocument;
    std::vector<Entry> history;
    int historyIndex = 0;
    bool horzAllowed = true;
    bool vertAllowed = true;
    int documentMargin = DocumentMargin;
    TPagePictures pictures;
};
