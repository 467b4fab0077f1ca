/*
 * Builds a window title bar from a row of buttons and a caption label, and reports what the user
 * does through signals: a left press asks for a drag, plus the double click, the button clicks and
 * a position for the system menu. Moving, sizing and closing the window are left to whoever
 * listens. Each button is the style's tool-button panel with its own glyph painted on top. The
 * "active" property feeds style-sheet selectors. The full caption is kept apart from the elided
 * text the label shows, which is recomputed on resize, font change and style change.
 */
#include "SkinControl/skTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionToolButton>

namespace {
constexpr int ButtonWidth = 46;
// The system button is narrower; every button takes the bar's default height.
constexpr int SystemButtonWidth = 36;
} // namespace

TSkTitleButton::TSkTitleButton(Glyph glyph, const QString& objectName, QWidget* parent)
    : QToolButton(parent), shape(glyph) {
    setObjectName(objectName);
    setAutoRaise(true);
    // Clicking a title button does not take the focus from the window's controls.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(glyph == Glyph::System ? SystemButtonWidth : ButtonWidth, TSkTitleBar::DefaultHeight);
}

void TSkTitleButton::SetGlyph(Glyph g) {
    // The same glyph needs no repaint.
    if (shape == g) return;
    shape = g;
    update();
}

void TSkTitleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    // Text and icon are cleared so the style draws only the button panel with its hover and
    // pressed looks; the glyph is painted on top below.
    opt.text.clear();
    opt.icon = QIcon();
    style()->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);

    // A disabled button draws its glyph in the palette's disabled colour.
    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole());
    const QPoint c = rect().center();
    p.setPen(QPen(ink, 1));
    p.setBrush(Qt::NoBrush);
    switch (shape) {
    case Glyph::System: {
        const QIcon icon = window()->windowIcon();
        if (!icon.isNull()) {
            icon.paint(&p, QRect(c.x() - 8, c.y() - 8, 16, 16));
            break;
        }
        for (int dy : {-4, 0, 4})
            p.drawLine(c.x() - 6, c.y() + dy, c.x() + 6, c.y() + dy);
        break;
    }
    case Glyph::Help: {
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(14);
        p.setFont(f);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Minimize:
        p.drawLine(c.x() - 5, c.y(), c.x() + 5, c.y());
        break;
    case Glyph::Maximize:
        p.drawRect(c.x() - 5, c.y() - 5, 10, 10);
        break;
    case Glyph::Restore:
        // The front square is 8 pixels wide and set down and to the left. The two lines are the
        // top and right edges of a square 2 pixels up and to the right, behind it.
        p.drawRect(c.x() - 5, c.y() - 3, 8, 8);
        p.drawLine(c.x() - 3, c.y() - 5, c.x() + 5, c.y() - 5);
        p.drawLine(c.x() + 5, c.y() - 5, c.x() + 5, c.y() + 3);
        break;
    case Glyph::Close:
        // The two crossing strokes are antialiased with a slightly heavier pen, each spanning 10
        // pixels on both axes.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ink, 1.2));
        p.drawLine(QPointF(c.x() - 4.5, c.y() - 4.5), QPointF(c.x() + 5.5, c.y() + 5.5));
        p.drawLine(QPointF(c.x() + 5.5, c.y() - 4.5), QPointF(c.x() - 4.5, c.y() + 5.5));
        break;
    }
}

TSkTitleBar::TSkTitleBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("skTitleBar"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(DefaultHeight);
    // The bar starts active, so a first SetActive(true) changes nothing.
    setProperty("active", true);

    systemButton = new TSkTitleButton(TSkTitleButton::Glyph::System, QStringLiteral("skSystemButton"), this);
    captionLabel = new QLabel(this);
    captionLabel->setObjectName(QStringLiteral("skCaption"));
    // The ignored width lets the row give the caption whatever room is left, however long its
    // text.
    captionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    captionLabel->setTextFormat(Qt::PlainText);
    // Presses on the caption fall through to the bar, so the caption area drags and double-clicks
    // like the rest of the bar.
    captionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    helpButton = new TSkTitleButton(TSkTitleButton::Glyph::Help, QStringLiteral("skHelpButton"), this);
    minButton = new TSkTitleButton(TSkTitleButton::Glyph::Minimize, QStringLiteral("skMinButton"), this);
    maxButton = new TSkTitleButton(TSkTitleButton::Glyph::Maximize, QStringLiteral("skMaxButton"), this);
    closeButton = new TSkTitleButton(TSkTitleButton::Glyph::Close, QStringLiteral("skCloseButton"), this);
    helpButton->setToolTip(tr("Справка"));
    minButton->setToolTip(tr("Свернуть"));
    maxButton->setToolTip(tr("Развернуть"));
    closeButton->setToolTip(tr("Закрыть"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(systemButton);
    row->addWidget(captionLabel, 1);
    row->addWidget(helpButton);
    row->addWidget(minButton);
    row->addWidget(maxButton);
    row->addWidget(closeButton);

    connect(systemButton, &QToolButton::clicked, this, [this] {
        // The menu position is the button's bottom-left corner in screen coordinates.
        emit systemMenuRequested(systemButton->mapToGlobal(QPoint(0, systemButton->height())));
    });
    connect(helpButton, &QToolButton::clicked, this, &TSkTitleBar::helpClicked);
    connect(minButton, &QToolButton::clicked, this, &TSkTitleBar::minimizeClicked);
    connect(maxButton, &QToolButton::clicked, this, &TSkTitleBar::maximizeClicked);
    connect(closeButton, &QToolButton::clicked, this, &TSkTitleBar::closeClicked);
    // A new bar shows minimize and maximize but no help button.
    SetButtons(false, true, true);
}

void TSkTitleBar::SetCaption(const QString& text) {
    caption = text;
    updateCaptionText();
}

void TSkTitleBar::SetButtons(bool help, bool minimize, bool maximize) {
    helpButton->setVisible(help);
    minButton->setVisible(minimize);
    maxButton->setVisible(maximize);
}

bool TSkTitleBar::HasHelp() const {
    // isHidden is used rather than isVisible, so the answer holds before the bar itself is shown.
    return !helpButton->isHidden();
}
bool TSkTitleBar::HasMinimize() const {
    return !minButton->isHidden();
}
bool TSkTitleBar::HasMaximize() const {
    return !maxButton->isHidden();
}

void TSkTitleBar::SetMaximized(bool maximized) {
    maxButton->SetGlyph(maximized ? TSkTitleButton::Glyph::Restore : TSkTitleButton::Glyph::Maximize);
    // The tooltip follows the glyph.
    maxButton->setToolTip(maximized ? tr("Восстановить") : tr("Развернуть"));
}

void TSkTitleBar::SetActive(bool active) {
    // An unchanged state skips the repolish.
    if (property("active").toBool() == active) return;
    setProperty("active", active);
    // Dynamic-property selectors are evaluated at polish time only.
    for (QWidget* w : std::initializer_list<QWidget*>{this, captionLabel}) {
        style()->unpolish(w);
        style()->polish(w);
    }
    update();
}

void TSkTitleBar::paintEvent(QPaintEvent*) {
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // Paints the style-sheet background, which the styled-background attribute set in the
    // constructor enables for this plain widget.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void TSkTitleBar::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A new width changes how much of the caption fits.
    updateCaptionText();
}

void TSkTitleBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) updateCaptionText();
}

void TSkTitleBar::updateCaptionText() {
    // The label may be narrower than the caption; elide rather than let the
    // label's width hint hold the window wide.
    // No title bar shows a thousand characters: a longer caption is cut
    // first, so that measuring it does not cost seconds on every resize.
    constexpr qsizetype Longest = 1000;
    // A 5000-character caption becomes its first 1000 characters followed by an ellipsis.
    const QString text = caption.size() > Longest ? caption.left(Longest) + QChar(0x2026) : caption;
    // Keeps 4 pixels of slack, and the room is never negative while the label has no width yet.
    const int room = qMax(0, captionLabel->width() - 4);
    captionLabel->setText(captionLabel->fontMetrics().elidedText(text, Qt::ElideRight, room));
    // When the label shows less than the caption, the tooltip carries the possibly cut text.
    // Otherwise the tooltip is cleared.
    setToolTip(captionLabel->text() != caption ? text : QString());
}

void TSkTitleBar::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        e->accept();
        // The press is accepted so it does not also reach the parent. The listener gets the screen
        // position to start the move from.
        emit dragRequested(e->globalPosition().toPoint());
        return;
    }
    QWidget::mousePressEvent(e);
}

void TSkTitleBar::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        e->accept();
        emit doubleClicked();
        return;
    }
    QWidget::mouseDoubleClickEvent(e);
}
