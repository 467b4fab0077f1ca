#pragma once
// The bar diagram: a column of labelled horizontal bars, one per line
// "name=value" of a text file, each as long as its value relative to the
// largest one. The bars stack from the top in file order; the diagram paints
// those in view.
//
// TskDiagram (like TskHtmlGrid) keeps the established spelling with a
// lower-case k, beside the TSk names of the other controls.

#include "SkinControl/skControl.h"
#include "SkinControl/uPoloska.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class TskDiagram : public QWidget, public TSkControl {
    Q_OBJECT
public:
    explicit TskDiagram(QWidget* parent);
    ~TskDiagram() override;

    // Reads the file's lines from disk (a relative name from the current
    // folder) and loads them. A file that cannot be read goes to the general
    // error report and leaves the bars as they were; returns false then.
    bool LoadValueFile(const QString& file);
    // Loads the diagram's data file through the archive, falling back to
    // disk (the `ext_load` key); reported and returning false the same way.
    bool LoadPackedValueFile(const QString& file);
    // Rebuilds every bar from "name=value" lines.
    void LoadValueLines(const QStringList& lines);
    void AddBar(const QString& caption, double value);
    // Raises the maximum to x and hands it to every bar; a smaller x changes
    // nothing.
    void SetMax(double x);
    void SetBarHeight(int h);
    // The diagram's height becomes the number of bars times the bar height.
    void FitHeight();
    // Frees every bar (last first) and sets the maximum to 0.
    void Clear();

    double Maximum() const { return maximum; }
    int BarHeight() const { return barHeight; }
    const QList<TPoloska*>& Bars() const { return bars; }

    // A value text read with the locale's decimal separator; 0 when it is not
    // a number.
    static double ValueOf(const QString& text);

    TDiagramFont CaptionFont, NumberFont; // shared with every bar
    QColor BarBackground{0x80, 0x80, 0x80};
    QColor BarColor{0xFF, 0, 0};
    QColor SeparatorColor{0xC0, 0xC0, 0xC0};
    int SeparatorHeight = 2;
    int Margin = 2;

    QWidget* skWidget() override { return this; }

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    // Moves and sizes one bar, laying it out when its size changed.
    void placeBar(TPoloska* bar, const QRect& r);
    // Places the bars one under another across the full width.
    void stackBars();

    int barHeight = 20;
    double maximum = 0;
    QList<TPoloska*> bars;
};
