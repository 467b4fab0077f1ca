#pragma once
// The picture strip: a row of small pictures, one cell per line of a strip
// file, drawn as generated HTML in an HTML view that fills the control. One
// cell is selected (framed red, no link); the others are white-framed links
// to their names. Clicks, the previous/next links, two linked buttons and
// the arrow keys move the selection; every move raises the strip's action
// with the selected name.

#include "SkinControl/skControl.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <vector>

class TSkHtml;

class TListImg : public QWidget, public TSkControl {
    Q_OBJECT
public:
    // Receives the action text the strip builds.
    using StripCallback = std::function<void(const QString& action)>;

    explicit TListImg(QWidget* parent);

    // Reads the strip file (archive first, then disk), prepares its lines
    // and renders. A file found nowhere leaves the strip empty.
    void LoadFromFile(const QString& name);
    // Sets the raw lines "picture=name;hint" (as the file holds them).
    void SetLines(const QStringList& lines);
    // Splits every raw line into name, picture and hint; picture and name
    // made absolute against the program's folder and lower-cased.
    void PrepareItems();
    // The strip's HTML lines (empty while the strip has no cells), and
    // showing them in the view.
    QStringList RenderLines() const;
    void Render();

    void SelectIndex(int i);
    void SelectName(const QString& name);
    // The last cell whose name equals name exactly; -1 when none.
    int IndexOfName(const QString& name) const;
    void UpdateNavButtons();
    // A link the view hands over: a cell's name, "next" or "prev".
    void StripAction(const QString& text);

    // "name=picture" and "name=hint" per cell, after PrepareItems.
    QStringList StripItems() const;
    QStringList StripHints() const;
    int Count() const { return int(cells.size()); }
    QString HintOf(const QString& name) const;

    void SetNextButton(QPushButton* button);
    void SetPrevButton(QPushButton* button);
    QPushButton* NextButton() const { return nextButton; }
    QPushButton* PrevButton() const { return prevButton; }
    void SetScroll(bool on);
    bool Scroll() const { return scroll; }
    void SetBackground(const QColor& color);

    TSkHtml* View() const { return view; }

    QString CurrentName;
    int CurrentIndex = 0;
    bool Center = false;
    QString NextPicture, NextPictureOff, PrevPicture, PrevPictureOff;
    int LeftMargin = 0, TopMargin = 1, RightMargin = 0;
    // When unset, the action goes to the window's dispatcher (OnDispatch),
    // and only when the strip has an action text.
    StripCallback ActionCallback;

    QWidget* skWidget() override { return this; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Cell {
        QString name;
        QString picture;
        QString hint;
    };
    void sendAction(const QString& action);

    TSkHtml* view;
    QStringList rawLines;
    std::vector<Cell> cells;
    QPointer<QPushButton> nextButton;
    QPointer<QPushButton> prevButton;
    bool scroll = false;
};
