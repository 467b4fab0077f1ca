/*
 * Draws one diagram bar. Layout turns the widget size, Margin, SeparatorHeight, Maximum and the
 * value into Scale and the three edge rectangles. Paint fills the background, the bar and the
 * separator, then draws the caption on the left and the number on the right of the text rectangle.
 * resizeEvent and Refresh rerun Layout, and paintEvent hands over to Paint, so a diagram can paint
 * the bar with its own painter.
 */
#include "SkinControl/uPoloska.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

QRect toRect(const TPoloska::Edges& e) {
    return QRect(e.left, e.top, e.right - e.left, e.bottom - e.top);
}

} // namespace

TPoloska::TPoloska(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(150, 20);
}

const TDiagramFont& TPoloska::DefaultFont() {
    static const TDiagramFont font;
    return font;
}

void TPoloska::Layout(int width, int height) {
    const int m = Margin, s = SeparatorHeight;
    // Width 150, margin 2 and Maximum 100 give 1.46 pixels per unit; a Maximum of 0 gives 0, so
    // the bar stays empty.
    Scale = Maximum != 0 ? (width - 2 * m) / Maximum : 0;
    // Halves round to even (the default rounding mode).
    const double right = std::nearbyint(Scale * value);
    // With Scale 1.46, a value of 50 puts the right edge at 73; an infinite result gives 0, and
    // the clamp keeps the conversion to int in range.
    const int barRight = std::isfinite(right) ? int(qBound(-1e9, right, 1e9)) : 0;
    BarRect = {m, m, barRight, height - m - s};
    TextRect = {m + 5, m, width - 2 * m, height - m - s};
    SeparatorRect = {0, height - s, width, height};
}

void TPoloska::Refresh() {
    Layout(width(), height());
    // A hidden bar is painted by its parent, so the parent repaints the area the bar covers.
    if (isVisible())
        update();
    else if (parentWidget())
        parentWidget()->update(geometry());
}

QString TPoloska::FormatNumber(double v) {
    QString text = QString::number(v, 'g', 15);
    const QString point = QLocale().decimalPoint();
    if (point != ".") text.replace('.', point);
    return text;
}

void TPoloska::resizeEvent(QResizeEvent*) {
    Layout(width(), height());
}

void TPoloska::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(p);
}

void TPoloska::Paint(QPainter& p) const {
    p.fillRect(QRect(QPoint(0, 0), size()), Background);
    // A zero value, or a bar whose right edge is not past its left one, fills nothing.
    if (value != 0 && BarRect.right > BarRect.left && BarRect.bottom > BarRect.top)
        p.fillRect(toRect(BarRect), BarColor);
    p.fillRect(toRect(SeparatorRect), SeparatorColor);
    const QRect text = toRect(TextRect);
    const int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    p.setFont(CaptionFont->font);
    p.setPen(CaptionFont->color);
    p.drawText(text, flags | Qt::AlignLeft, Caption);
    p.setFont(NumberFont->font);
    p.setPen(NumberFont->color);
    p.drawText(text, flags | Qt::AlignRight, FormatNumber(value));
}
