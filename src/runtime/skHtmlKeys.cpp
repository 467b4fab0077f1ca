// Key tables of the HTML view, the HTML table and the grid.

#include "runtime/skProperty.h"

#include "SkinControl/skForm.h"
#include "SkinControl/skGrid.h"
#include "SkinControl/skHTML.h"
#include "SkinControl/skHtmlGrid.h"
#include "SkinControl/skLabel.h"
#include "SkinControl/skTreeView.h"
#include "SkinControl/skTreeViewEx.h"
#include "archive/gPackUtils.h"
#include "platform/Errors.h"
#include "platform/Platform.h"
#include "runtime/skPopMenu.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

#include <QTextDocument>

namespace {

using namespace SharedKeys;

// The same cast as in the other key tables: a control of another type gives nullptr, and these
// handlers use the result directly.
template <typename T> T* as(TPropertyContext& c) {
    return qobject_cast<T*>(c.object);
}

// The document's default font can only be replaced as a whole, so a copy is changed and then
// written back.
void setDefaultFontName(TSkHtml* view, const QString& v) {
    QFont f = view->document()->defaultFont();
    f.setFamily(v);
    view->document()->setDefaultFont(f);
}

void setDefaultFontSize(TSkHtml* view, const QString& v) {
    QFont f = view->document()->defaultFont();
    // Sizes below 1 become 1, so "0" or "-5" give a 1-point font.
    f.setPointSize(qMax(1, StrToInt(v)));
    view->document()->setDefaultFont(f);
}

// "name*size*colour*style" applied to one of the grid's fonts and its colour.
void setGridFont(TSkGrid* grid, QFont& font, QColor& color, const QString& v) {
    // FontFromText writes straight into the grid's font and colour fields, which are passed by
    // reference; the viewport repaint makes the change visible.
    FontFromText(font, color, v);
    grid->viewport()->update();
}

// One instantiation is made per colour member, so each key binds a plain function. Setting any of
// these colours also switches the grid to its own drawing.
template <QColor TSkGrid::*Field> void setGridColor(TPropertyContext& c, const QString& v) {
    TSkGrid* g = as<TSkGrid>(c);
    g->*Field = ColorFromText(v);
    g->SetOwnDraw(true);
}

} // namespace

namespace KeyTables {

TPropertyTable Html() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action);
    t["move_cursor"] = [](TPropertyContext& c, const QString& v) {
        as<TSkHtml>(c)->SetDragScroll(TextToBool(v, false));
    };
    // A missing page is reported as any failed load is, and the window's
    // build goes on.
    t["load"] = [](TPropertyContext& c, const QString& v) {
        try {
            as<TSkHtml>(c)->LoadPage(v);
        } catch (const EInOutError& e) {
            // Only EInOutError is caught and reported; any other exception from LoadPage leaves
            // this handler.
            platform().generalError(e.message());
        }
    };
    t["menu"] = [](TPropertyContext& c, const QString& v) {
        TSkHtml* view = as<TSkHtml>(c);
        TSkPopMenu* menu = c.runtime.GetPopMenu(v);
        // An unknown menu name leaves the view's context-menu policy and connections as they were.
        if (!menu) return;
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // The menu is the connection's context object, so Qt drops the connection when the menu is
        // destroyed. The click point is mapped from viewport coordinates to screen coordinates for
        // popup.
        QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                         [view, menu](const QPoint& p) { menu->popup(view->viewport()->mapToGlobal(p)); });
    };
    t["color"] = [](TPropertyContext& c, const QString& v) {
        const QColor color = ColorFromText(v);
        // An invalid colour is ignored, and the palette is kept.
        if (!color.isValid()) return;
        QPalette pal = as<TSkHtml>(c)->palette();
        pal.setColor(QPalette::Base, color);
        as<TSkHtml>(c)->setPalette(pal);
    };
    t["link_tree_ex"] = [](TPropertyContext& c, const QString& v) {
        // The tree, tree_ex and label links follow one rule: a name the runtime cannot resolve
        // keeps the earlier link.
        if (TSkTreeEx* tree = c.runtime.GetTreeEx(v)) as<TSkHtml>(c)->LinkedCheckTree = tree;
    };
    t["link_tree"] = [](TPropertyContext& c, const QString& v) {
        if (TSkTree* tree = c.runtime.GetTree(v)) as<TSkHtml>(c)->LinkedTree = tree;
    };
    t["label_title"] = [](TPropertyContext& c, const QString& v) {
        if (TSkLabel* label = c.runtime.GetLabel(v)) as<TSkHtml>(c)->TitleLabel = label;
    };
    t["font_name"] = [](TPropertyContext& c, const QString& v) { setDefaultFontName(as<TSkHtml>(c), v); };
    t["font_size"] = [](TPropertyContext& c, const QString& v) { setDefaultFontSize(as<TSkHtml>(c), v); };
    t["min_width"] = [](TPropertyContext& c, const QString& v) { as<TSkHtml>(c)->MinWidth = StrToInt(v); };
    t["min_height"] = [](TPropertyContext& c, const QString& v) { as<TSkHtml>(c)->MinHeight = StrToInt(v); };
    // The drag handler acts only while the window's own flag is on.
    t["move"] = [](TPropertyContext& c, const QString& v) {
        // A false value does nothing. The handler goes on the viewport, the widget of the scroll
        // area that receives the page's mouse presses.
        if (TextToBool(v, false)) c.runtime.Window()->InstallDragHandler(as<TSkHtml>(c)->viewport());
    };
    return t;
}

TPropertyTable HtmlGrid() {
    TPropertyTable t = SharedKeys::Table(Anchor);
    // Returns a reference to the grid's generator, so the handlers below edit it in place. The
    // lambda captures nothing and is copied into each handler.
    const auto gen = [](TPropertyContext& c) -> TGridHtml& { return as<TskHtmlGrid>(c)->Generator; };
    t["width_table"] = [gen](TPropertyContext& c, const QString& v) { gen(c).WidthTable = StrToInt(v); };
    t["height_table"] = [gen](TPropertyContext& c, const QString& v) { gen(c).HeightTable = StrToInt(v); };
    t["center"] = [](TPropertyContext& c, const QString& v) {
        // Center is set on the control itself, unlike the table settings, which are kept in the
        // generator.
        as<TskHtmlGrid>(c)->Center = TextToBool(v, false);
    };
    t["load"] = [](TPropertyContext& c, const QString& v) { as<TskHtmlGrid>(c)->LoadTable(v); };
    // As written, "line" sets the row count and "row" sets the column count.
    t["line"] = [gen](TPropertyContext& c, const QString& v) { gen(c).SetRowCount(StrToInt(v)); };
    t["row"] = [gen](TPropertyContext& c, const QString& v) { gen(c).SetColCount(StrToInt(v)); };
    // The three colour keys store their text as given, without parsing it as a colour.
    t["color_bordur"] = [gen](TPropertyContext& c, const QString& v) { gen(c).BorderColor = v; };
    t["color_even"] = [gen](TPropertyContext& c, const QString& v) { gen(c).EvenColor = v; };
    t["color_noteven"] = [gen](TPropertyContext& c, const QString& v) { gen(c).OddColor = v; };
    t["color_line"] = [gen](TPropertyContext& c, const QString& v) {
        gen(c).ColorByLine = TextToBool(v, true);
    };
    t["size_bordur"] = [gen](TPropertyContext& c, const QString& v) { gen(c).CellSpacing = StrToInt(v); };
    t["font_name"] = [](TPropertyContext& c, const QString& v) { setDefaultFontName(as<TSkHtml>(c), v); };
    t["font_size"] = [](TPropertyContext& c, const QString& v) { setDefaultFontSize(as<TSkHtml>(c), v); };
    t["width_one_row"] = [gen](TPropertyContext& c, const QString& v) { gen(c).FirstColWidth = StrToInt(v); };
    t["width_row"] = [gen](TPropertyContext& c, const QString& v) { gen(c).ColWidth = StrToInt(v); };
    return t;
}

TPropertyTable Grid() {
    TPropertyTable t = SharedKeys::Table(Anchor | Action | Skin);
    t["font_fix"] = [](TPropertyContext& c, const QString& v) {
        TSkGrid* g = as<TSkGrid>(c);
        setGridFont(g, g->FixedFont, g->FixedFontColor, v);
    };
    t["font_cell"] = [](TPropertyContext& c, const QString& v) {
        TSkGrid* g = as<TSkGrid>(c);
        setGridFont(g, g->CellFont, g->CellFontColor, v);
    };
    t["color_noteven"] = setGridColor<&TSkGrid::OddColor>;
    t["color_even"] = setGridColor<&TSkGrid::EvenColor>;
    t["color_fix"] = setGridColor<&TSkGrid::FixedColor>;
    t["draw_line"] = [](TPropertyContext& c, const QString& v) {
        as<TSkGrid>(c)->ZebraByRows = TextToBool(v, false);
        // Repaints at once, so the new row striping shows without waiting for another update.
        as<TSkGrid>(c)->viewport()->update();
    };
    t["width_fix"] = [](TPropertyContext& c, const QString& v) {
        as<TSkGrid>(c)->SetFixedColWidth(StrToInt(v));
    };
    t["print_column"] = [](TPropertyContext& c, const QString& v) {
        as<TSkGrid>(c)->PrintColumns = StrToInt(v);
    };
    t["width_cell"] = [](TPropertyContext& c, const QString& v) {
        as<TSkGrid>(c)->SetCellWidth(StrToInt(v));
    };
    // Beyond the base key set: fills the cells from a table text file
    // ("rows#cols", then one line per cell), so a described grid can show data.
    t["ext_cells"] = [](TPropertyContext& c, const QString& v) {
        // The file's lines are read into a list first, and the whole list is handed to LoadCells.
        as<TSkGrid>(c)->LoadCells(LoadTextList(v));
    };
    return t;
}

} // namespace KeyTables
