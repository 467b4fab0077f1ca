/*
 * Builds the picture strip: LoadFromFile reads raw lines, PrepareItems turns each into a cell, and
 * RenderLines writes the cells as one HTML table row that Render hands to the TStripView filling
 * the control. Clicks on links, the linked buttons and the arrow keys all reach StripAction, which
 * moves the selection through SelectIndex or SelectName, re-renders and sends an action text.
 * CurrentName and CurrentIndex are the selection state every path reads and writes. SetLines
 * empties the cells, so PrepareItems has to run before anything can render.
 */
#include "SkinControl/skListImg.h"

#include "SkinControl/skHTML.h"
#include "archive/gPackUtils.h"
#include "platform/Cursors.h"
#include "platform/Paths.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The strip's view: links and arrow keys go to the strip; over a link the
// cursor is the zoom-in one and the hint is the cell's.
class TStripView : public TSkHtml {
public:
    TStripView(TListImg* strip) : TSkHtml(strip), strip(strip) {}

protected:
    void mouseMoveEvent(QMouseEvent* e) override {
        TSkHtml::mouseMoveEvent(e);
        // After the view's own handling, which sets its hand cursor on links.
        const QString link = anchorAt(e->position().toPoint());
        // Set on every move, so leaving a link gives back the plain cursor at once; the numbered
        // cursors are registered by the strip's constructor before the view gets any events.
        viewport()->setCursor(CursorFromNumber(link.isEmpty() ? 1003 : crZoomIn));
        // The prev and next links match no cell name, so HintOf returns nothing for them and their
        // tip stays empty.
        viewport()->setToolTip(link.isEmpty() ? QString() : strip->HintOf(link));
    }
    void keyPressEvent(QKeyEvent* e) override {
        const int delta = e->key() == Qt::Key_Right ? 1 : e->key() == Qt::Key_Left ? -1 : 0;
        if (delta == 0) {
            TSkHtml::keyPressEvent(e);
            return;
        }
        // SelectIndex ignores an index out of range, so at either end the selection stays and the
        // action is raised again with the same name; for example, Left at index 0 repeats the
        // first cell's action.
        strip->SelectIndex(strip->CurrentIndex + delta);
        strip->StripAction(strip->CurrentName);
        // StripAction disables the view while the action runs; focus is taken back here so further
        // arrow keys reach the view.
        if (isVisible()) setFocus();
    }

private:
    TListImg* strip;
};

// The selected cell is a 52 by 52 table framed red with no link, so clicking it does nothing.
const QString SelectedCellHead =
    QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                   "bordercolor=\"#FF0000\"><tr><td>");
// Two blanks before bordercolor: the strip's HTML is an output format.
const QString CellHead =
    QStringLiteral("<table width=\"52\" height=\"52\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\"  "
                   "bordercolor=\"#FFFFFF\"><tr><td>");
// Closes the table that either cell head opens.
const QString CellTail = QStringLiteral("</td></tr></table>");

} // namespace

// The view scrolls horizontally only, has no document margin, and takes links by mouse only; each
// link it reports goes to StripAction.
TListImg::TListImg(QWidget* parent) : QWidget(parent), view(new TStripView(this)) {
    RegisterCursors();
    view->PictureWindowMode = false;
    view->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    view->SetHorzAllowed(true);
    view->SetVertAllowed(false);
    view->SetDocumentMargin(0);
    view->ActionCallback = [this](const QString& link) { StripAction(link); };
    // Set here and again on every resize, so the view always covers the whole control.
    view->setGeometry(rect());
}

void TListImg::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    view->setGeometry(rect());
}

void TListImg::LoadFromFile(const QString& name) {
    SetLines(LoadTextList(name));
    PrepareItems();
    // A strip whose file is missing shows nothing rather than stale cells.
    if (cells.empty()) view->clear();
    // Render returns at once for an empty strip, which is why the view is cleared first.
    Render();
}

void TListImg::SetLines(const QStringList& lines) {
    rawLines = lines;
    // The old cells go at once, so StripItems, Count and rendering see nothing until PrepareItems
    // runs.
    cells.clear();
}

void TListImg::PrepareItems() {
    // No raw lines leaves the cells as SetLines emptied them.
    if (rawLines.isEmpty()) return;
    cells.clear();
    cells.reserve(rawLines.size());
    for (const QString& line : rawLines) {
        // picture "=" name ";" hint; a line without a name makes no cell:
        // it could never be selected and would stand for every empty name.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        // For example, "a.jpg=Home;Start page" gives picture "a.jpg", name "Home" and hint "Start
        // page"; the hint keeps any later semicolons, and name and picture both pass through
        // ResolveRelative against AppFolder and are lower-cased.
        const QString rest = line.mid(eq + 1);
        const qsizetype semi = rest.indexOf(';');
        const QString name = semi < 0 ? rest : rest.left(semi);
        if (name.isEmpty()) continue;
        cells.push_back({ResolveRelative(name, AppFolder()).toLower(),
                         ResolveRelative(line.left(eq), AppFolder()).toLower(),
                         semi < 0 ? QString() : rest.mid(semi + 1)});
    }
}

// One entry per cell in file order, name first, which is the reverse of the file's "picture=name"
// order.
QStringList TListImg::StripItems() const {
    QStringList out;
    for (const Cell& c : cells)
        out << c.name + "=" + c.picture;
    return out;
}

QStringList TListImg::StripHints() const {
    QStringList out;
    for (const Cell& c : cells)
        out << c.name + "=" + c.hint;
    return out;
}

// Compares without case and returns the first match, unlike IndexOfName, which matches exactly and
// returns the last.
QString TListImg::HintOf(const QString& name) const {
    for (const Cell& c : cells)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c.hint;
    return {};
}

QStringList TListImg::RenderLines() const {
    if (cells.empty()) return {};
    const int last = Count() - 1;
    QStringList lines;
    lines.reserve(Count() * 3 + 10);
    lines << "<html>"
          << "<head></head>"
          << "<body Link=FFFFFF leftMargin=" + QString::number(LeftMargin) +
                 " topMargin=" + QString::number(TopMargin) + " rigthMargin=" + QString::number(RightMargin) +
                 ">";
    if (Center) lines << "<center>";
    lines << "<table border=\"0\"><tr>";
    if (!PrevPicture.isEmpty()) {
        // The prev link is replaced by its off picture only at the first cell and only when an off
        // picture is set; without one the link stays live even at index 0.
        if (CurrentIndex != 0 || PrevPictureOff.isEmpty())
            lines << "<td><a href=\"$prev\"><img src=\"" + PrevPicture + "\" Active></a></td>";
        else
            lines << "<td><img src=\"" + PrevPictureOff + "\"></td>";
    }
    for (const Cell& c : cells) {
        lines << "<td>";
        // The selected cell is found by exact name, so a CurrentName that no cell carries leaves
        // every cell a link.
        if (c.name == CurrentName)
            lines << SelectedCellHead + "<img src=\"" + c.picture + "\">" + CellTail;
        else
            lines << CellHead + "<a href=\"" + c.name + "\"><img src=\"" + c.picture + "\"></a>" + CellTail;
        lines << "</td>";
    }
    if (!NextPicture.isEmpty()) {
        // The next link works the same way, turning into its off picture only at the last index.
        if (CurrentIndex == last && !NextPictureOff.isEmpty())
            lines << "<td><img src=\"" + NextPictureOff + "\"></td>";
        else
            lines << "<td><a href=\"$next\"><img src=\"" + NextPicture + "\" Active></a></td>";
    }
    lines << "</tr></table>";
    if (Center) lines << "</center>";
    lines << "</body>"
          << "</html>";
    return lines;
}

void TListImg::Render() {
    if (cells.empty()) return;
    // The lines are joined with CR LF into one page.
    view->LoadText(RenderLines().join("\r\n"));
}

int TListImg::IndexOfName(const QString& name) const {
    // Searched from the end, so among cells with the same name the last one wins.
    for (int i = Count() - 1; i >= 0; --i)
        if (cells[i].name == name) return i;
    return -1;
}

void TListImg::SelectIndex(int i) {
    if (i < 0 || i >= Count()) return;
    CurrentIndex = i;
    // SelectName finds the index again by name, so with names a, b, a, SelectIndex(0) ends with
    // CurrentIndex 2.
    SelectName(cells[i].name);
}

void TListImg::SelectName(const QString& name) {
    const int i = IndexOfName(name);
    if (i < 0) return;
    CurrentName = name;
    CurrentIndex = i;
    // Render reloads the whole page; the horizontal position is read before it and set afterwards,
    // so the strip stays where it was scrolled.
    const int position = view->HorzPosition();
    Render();
    UpdateNavButtons();
    view->SetHorzPosition(position);
}

void TListImg::UpdateNavButtons() {
    // Each button is enabled only while a step in its direction exists.
    if (prevButton) prevButton->setEnabled(CurrentIndex != 0);
    if (nextButton) nextButton->setEnabled(CurrentIndex < Count() - 1);
}

void TListImg::sendAction(const QString& action) {
    if (ActionCallback) ActionCallback(action);
    // Without an action of its own the strip only moves its selection: the
    // bare cell name is no command, and the dispatcher would report it.
    else if (!ActionText.isEmpty())
        Dispatch(action);
}

void TListImg::StripAction(const QString& link) {
    QString text = link;
    // The next and prev links step first, then act on the name that is now selected.
    if (text == QLatin1String("next")) {
        SelectIndex(CurrentIndex + 1);
        text = CurrentName;
    } else if (text == QLatin1String("prev")) {
        SelectIndex(CurrentIndex - 1);
        text = CurrentName;
    }
    view->setEnabled(false);
    // A name no cell carries changes no selection, yet the action below is still sent with that
    // text.
    SelectName(text);
    // For example, action text "show" and link "b" give "show*b"; without an action text the bare
    // name is sent.
    const QString action = ActionText.isEmpty() ? text : ActionText + "*" + text;
    // The view comes back even when the action fails.
    struct Enable {
        // A QPointer, so a view destroyed while the action runs is skipped by the destructor
        // instead of being touched.
        QPointer<TSkHtml> view;
        ~Enable() {
            if (!view) return;
            view->setEnabled(true);
            if (view->isVisible()) view->setFocus();
        }
    } enable{view};
    sendAction(action);
}

namespace {
// A button's click now steps the strip.
void takeOverButton(QPushButton* button, TListImg* strip, int delta) {
    if (!button) return;
    QPointer<TListImg> self(strip);
    // The strip is held by QPointer, so a click arriving after the strip is gone does nothing; the
    // object argument is unused.
    const auto step = [self, delta](QObject*) {
        if (!self) return;
        self->SelectIndex(self->CurrentIndex + delta);
        self->StripAction(self->CurrentName);
    };
    // A skin control has its OnAction replaced; any other button gets a clicked connection with
    // the strip as context, which Qt drops together with the strip.
    if (TSkControl* control = AsSkControl(button))
        control->OnAction = step;
    else
        QObject::connect(button, &QPushButton::clicked, strip, [step] { step(nullptr); });
}
} // namespace

void TListImg::SetNextButton(QPushButton* button) {
    nextButton = button;
    takeOverButton(button, this, 1);
}

void TListImg::SetPrevButton(QPushButton* button) {
    prevButton = button;
    takeOverButton(button, this, -1);
}

void TListImg::SetScroll(bool on) {
    scroll = on;
    view->SetHorzAllowed(on);
}

void TListImg::SetBackground(const QColor& color) {
    // An invalid colour leaves the current background; a valid one sets the view's Base role.
    if (!color.isValid()) return;
    QPalette pal = view->palette();
    pal.setColor(QPalette::Base, color);
    view->setPalette(pal);
}
