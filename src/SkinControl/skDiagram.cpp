#include "SkinControl/skDiagram.h"

#include "archive/gPack.h"
#include "archive/gPackUtils.h"
#include "platform/ControlLayout.h"
#include "platform/Paths.h"
#include "platform/Platform.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

TskDiagram::TskDiagram(QWidget* parent) : QWidget(parent) {
    resize(300, 200);
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

TskDiagram::~TskDiagram() {
    Clear();
}

bool TskDiagram::LoadValueFile(const QString& file) {
    const QString found = FindOnDisk(file);
    QFile f(found);
    if (found.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        platform().generalError("Не удается открыть файл \"" + file + "\"");
        return false;
    }
    LoadValueLines(DecodeLines(f.readAll()));
    return true;
}

bool TskDiagram::LoadPackedValueFile(const QString& file) {
    if (!FileExistsInArchive(file)) {
        platform().generalError("Не удается открыть файл \"" + file + "\"");
        return false;
    }
    LoadValueLines(LoadTextList(file));
    return true;
}

namespace {

// A value of up to fifteen digits with at most one decimal point (already
// '.') between digits, read exactly as QString::toDouble reads it: the digits make an exact
// integer and a power of ten up to 10^15 is exact, so one division rounds
// correctly. False when the text has any other form.
bool plainDecimal(QStringView t, double& value) {
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && (t[0] == u'-' || t[0] == u'+') ? t[i++] == u'-' : false;
    int64_t digits = 0;
    int count = 0, fraction = -1;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15) return false;
            digits = digits * 10 + (c - u'0');
            if (fraction >= 0) ++fraction;
        } else if (c == u'.' && fraction < 0 && count > 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || fraction == 0) return false;
    static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    value = double(digits) / powers[std::max(fraction, 0)];
    if (negative) value = -value;
    return true;
}

double valueWith(QStringView text, const QString& point) {
    QStringView t = text.trimmed();
    // Only the locale's separator makes a fraction: with a comma, "12.5" is
    // not a number.
    if (point != u"." && t.contains(u'.')) return 0;
    QString replaced;
    if (point != u"." && t.contains(point)) {
        replaced = t.toString();
        replaced.replace(point, QStringLiteral("."));
        t = replaced;
    }
    double v = 0;
    if (plainDecimal(t, v)) return v;
    // A comma left is a group separator, which the conversion refuses.
    if (t.contains(u',')) return 0;
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace

double TskDiagram::ValueOf(const QString& text) {
    return valueWith(text, QLocale().decimalPoint());
}

void TskDiagram::LoadValueLines(const QStringList& lines) {
    const bool wasHidden = isHidden();
    hide();
    Clear();
    // A repeated name takes the value of its first line.
    QList<QPair<QString, double>> rows;
    rows.reserve(lines.size());
    QHash<QString, double> firstValue;
    double largest = 0;
    const QString point = QLocale().decimalPoint();
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf('=');
        const QString name = eq < 0 ? line : line.left(eq);
        auto it = firstValue.constFind(name);
        if (it == firstValue.constEnd())
            it = firstValue.insert(name, eq < 0 ? 0 : valueWith(QStringView(line).sliced(eq + 1), point));
        rows.append({name, *it});
        largest = std::max(largest, *it);
    }
    SetMax(largest);
    for (const auto& [name, value] : rows)
        AddBar(name, value);
    FitHeight();
    if (parentWidget()) parentWidget()->update();
    if (!wasHidden) show();
}

void TskDiagram::AddBar(const QString& caption, double value) {
    SetMax(value);
    auto* bar = new TPoloska(this);
    bar->Background = BarBackground;
    bar->Maximum = maximum;
    bar->SetValue(value);
    bar->Caption = caption;
    bar->BarColor = BarColor;
    bar->SeparatorColor = SeparatorColor;
    bar->CaptionFont = &CaptionFont;
    bar->NumberFont = &NumberFont;
    bar->SeparatorHeight = SeparatorHeight;
    bar->Margin = Margin;
    const int top = bars.isEmpty() ? 0 : bars.last()->geometry().bottom() + 1;
    bar->setGeometry(0, top, width(), 20);
    // The diagram paints its bars itself, so they stay out of the show and
    // paint passes of Qt: a thousand shown child widgets cost more to show
    // than to make, while only the few in view are ever painted.
    bar->hide();
    bars.append(bar);
    bar->Refresh();
}

void TskDiagram::SetMax(double x) {
    if (!(x >= maximum)) return;
    // Every bar holds the maximum already: an equal one changes none.
    const bool raised = x > maximum;
    maximum = x;
    if (!raised) return;
    for (TPoloska* bar : bars)
        bar->Maximum = x;
}

void TskDiagram::SetBarHeight(int h) {
    barHeight = h;
    for (TPoloska* bar : bars)
        placeBar(bar, QRect(bar->pos(), QSize(bar->width(), h)));
    stackBars();
}

void TskDiagram::FitHeight() {
    ControlLayout::SetHeight(this, int(bars.size()) * barHeight);
}

void TskDiagram::Clear() {
    while (!bars.isEmpty())
        delete bars.takeLast();
    maximum = 0;
}

void TskDiagram::placeBar(TPoloska* bar, const QRect& r) {
    const QSize old = bar->size();
    bar->setGeometry(r);
    // A bar lays itself out on every resize; hidden, it gets no resize event.
    if (bar->size() != old) bar->Layout(r.width(), r.height());
}

void TskDiagram::stackBars() {
    int top = 0;
    for (TPoloska* bar : bars) {
        placeBar(bar, QRect(0, top, width(), bar->height()));
        top += bar->height();
    }
    update();
}

void TskDiagram::resizeEvent(QResizeEvent*) {
    stackBars();
}

void TskDiagram::paintEvent(QPaintEvent* e) {
    const QRect area = e->rect();
    // The bars are stacked from the top: skip to the first one in the area.
    auto it = std::partition_point(bars.cbegin(), bars.cend(), [&](const TPoloska* bar) {
        return bar->geometry().bottom() < area.top();
    });
    QPainter p(this);
    for (; it != bars.cend() && (*it)->y() <= area.bottom(); ++it) {
        if (!(*it)->isHidden()) continue; // painted by Qt
        p.save();
        p.translate((*it)->pos());
        p.setClipRect(QRect(QPoint(0, 0), (*it)->size()));
        (*it)->Paint(p);
        p.restore();
    }
}
