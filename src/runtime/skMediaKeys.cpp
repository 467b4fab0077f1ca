// Key tables of the movie and media players and the bar diagram.

#include "runtime/skProperty.h"

#include "SkinControl/skDiagram.h"
#include "SkinControl/skFlash.h"
#include "SkinControl/skMedia.h"
#include "SkinControl/skTrackBar.h"
#include "archive/gPack.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "runtime/skUseStract.h"
#include "utils/uUtils.h"

namespace {

using namespace SharedKeys;

// Casts the object being set up to the player class of the table. A table is meant for objects of
// that class, because every handler uses the result directly.
template <typename T> T* as(TPropertyContext& c) {
    return qobject_cast<T*>(c.object);
}

// A colour that does not parse leaves the target unchanged, so the colour it already had stays in
// force.
void setColour(QColor& target, const QString& v) {
    const QColor colour = ColorFromText(v);
    if (colour.isValid()) target = colour;
}

} // namespace

namespace KeyTables {

// Starts from the shared anchor key. It then adds keys that link a track bar, set looping and load
// a movie.
TPropertyTable Flash() {
    TPropertyTable t = SharedKeys::Table(Anchor);
    t["track_bar"] = [](TPropertyContext& c, const QString& v) {
        // When the runtime returns no track bar for the name, the movie is left unlinked.
        if (TSkTrackBar* bar = c.runtime.GetTrackBar(v)) as<TSkFlash>(c)->LinkTrackBar(bar);
    };
    t["loop"] = [](TPropertyContext& c, const QString& v) { as<TSkFlash>(c)->Loop = TextToBool(v, false); };
    // A movie that does not exist is not loaded and not reported.
    t["load"] = [](TPropertyContext& c, const QString& v) {
        // The path is made absolute from the application folder first, so the archive check and
        // Load use the same name.
        const QString file = AbsoluteFromApp(v);
        if (v.isEmpty() || !FileExistsInArchive(file)) return;
        TSkFlash* flash = as<TSkFlash>(c);
        flash->Load(file);
        // Load may not take the file. Playing from frame 1 happens only when MediaFileName shows
        // that the file became the current one.
        if (flash->MediaFileName != file) return;
        flash->GotoFrame(1);
        flash->Play();
    };
    return t;
}

// The player has no place of its own: its anchor has nothing to move.
TPropertyTable Media() {
    TPropertyTable t;
    // The entry accepts the key and discards its value.
    t["anchor"] = [](TPropertyContext&, const QString&) {};
    // Unlike the movie, there is no existence check: the absolute name goes straight to Load.
    t["load"] = [](TPropertyContext& c, const QString& v) { as<TSkMedia>(c)->Load(AbsoluteFromApp(v)); };
    t["track_bar"] = [](TPropertyContext& c, const QString& v) {
        if (TSkTrackBar* bar = c.runtime.GetTrackBar(v)) as<TSkMedia>(c)->LinkTrackBar(bar);
    };
    return t;
}

TPropertyTable Diagram() {
    // The diagram takes the shared anchor and hint keys on top of its own.
    TPropertyTable t = SharedKeys::Table(Anchor | Hint);
    t["max"] = [](TPropertyContext& c, const QString& v) { as<TskDiagram>(c)->SetMax(StrToInt(v)); };
    t["height_line"] = [](TPropertyContext& c, const QString& v) {
        as<TskDiagram>(c)->SetBarHeight(StrToInt(v));
    };
    t["color_separat"] = [](TPropertyContext& c, const QString& v) {
        setColour(as<TskDiagram>(c)->SeparatorColor, v);
    };
    t["color_polosa"] = [](TPropertyContext& c, const QString& v) {
        setColour(as<TskDiagram>(c)->BarColor, v);
    };
    // One value fills both the font and its colour for the captions. The numbers below use the
    // same form.
    t["font_caption"] = [](TPropertyContext& c, const QString& v) {
        TDiagramFont& f = as<TskDiagram>(c)->CaptionFont;
        FontFromText(f.font, f.color, v);
    };
    t["font_number"] = [](TPropertyContext& c, const QString& v) {
        TDiagramFont& f = as<TskDiagram>(c)->NumberFont;
        FontFromText(f.font, f.color, v);
    };
    t["margin"] = [](TPropertyContext& c, const QString& v) { as<TskDiagram>(c)->Margin = StrToInt(v); };
    t["separate"] = [](TPropertyContext& c, const QString& v) {
        as<TskDiagram>(c)->SeparatorHeight = StrToInt(v);
    };
    // The value goes to LoadValueFile as written, without AbsoluteFromApp.
    t["load"] = [](TPropertyContext& c, const QString& v) { as<TskDiagram>(c)->LoadValueFile(v); };
    // An extension: the data file read through the archive, then disk.
    t["ext_load"] = [](TPropertyContext& c, const QString& v) { as<TskDiagram>(c)->LoadPackedValueFile(v); };
    return t;
}

} // namespace KeyTables
