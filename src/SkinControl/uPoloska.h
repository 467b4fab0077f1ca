#pragma once
// One bar of a bar diagram: a filled rectangle as long as its value relative
// to the maximum, the caption on the left and the number on the right, over
// a thin separator line. Painted with plain fills and text, by itself when
// shown or by its diagram, which paints the bars in view (see TskDiagram).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

// A font with its colour, as the font keys give them.
struct TDiagramFont {
    QFont font{QStringLiteral("Verdana")};
    QColor color{Qt::white};
};

class TPoloska : public QWidget {
    Q_OBJECT
public:
    explicit TPoloska(QWidget* parent);

    void SetValue(double x) { value = x; }
    double Value() const { return value; }
    // Computes the three rectangles for a size; run on every resize.
    void Layout(int width, int height);
    // Layout with the current size, then repaint (through the parent while
    // the bar is not shown on its own).
    void Refresh();
    // Paints the bar with its top left corner at the painter's origin.
    void Paint(QPainter& p) const;

    double Scale = 0;     // pixels per unit, set by Layout
    double Maximum = 100; // the value that fills the bar's width
    QString Caption = QStringLiteral("TPoloska");
    QColor Background{0x80, 0x80, 0x80}; // the control's own colour
    QColor BarColor{0xFF, 0, 0};
    QColor SeparatorColor{0xC0, 0xC0, 0xC0};
    int SeparatorHeight = 2;
    int Margin = 2;
    // The diagram's fonts (shared, so a key changes every bar); the default
    // font until a diagram hands its fonts over.
    const TDiagramFont* CaptionFont = &DefaultFont();
    const TDiagramFont* NumberFont = &DefaultFont();

    // The rectangles as left, top, right and bottom edges; right and bottom
    // are the first pixels outside, and a rectangle whose right edge is not
    // past its left one fills nothing.
    struct Edges {
        int left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Edges&) const = default;
    };
    Edges TextRect, BarRect, SeparatorRect;

    // The number as the bar shows it: the shortest form with at most 15
    // significant digits and the locale's decimal separator.
    static QString FormatNumber(double value);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // Verdana in white, made once: a bar never changes the font it points
    // to, and a diagram of a thousand bars should not build two thousand.
    static const TDiagramFont& DefaultFont();

    double value = 0;
};
