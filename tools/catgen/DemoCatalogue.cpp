// The demo catalogue: reads the content table, draws every group's
// exploded view with numbered callouts and link labels, and writes the
// catalogue files with hot areas taken from the very boxes it drew.

#include "CatalogueGenerator.h"
#include "DemoInfoPages.h"
#include "DemoShapes.h"
#include "DemoStrip.h"
#include "GenSupport.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <QStringList>
#include <cmath>
#include <map>
#include <vector>

// The content table, one record per line with fields separated by '|', read only by ReadContent
// below.
extern const char* const kDemoContent;

using namespace catgen;
using namespace catgen::ink;

namespace {

// Sized to fit the picture pane beside the parts list at the main window's
// default size, without a horizontal scroll bar.
constexpr int kW = 510, kH = 660; // exploded views
// Size of each section's title picture, written by WriteSectionPicture.
constexpr int kSectionW = 510, kSectionH = 360;

// One row of a group's parts list, filled by position from a part record: npos, zapas, variant,
// count, name and shape from fields 0–5, callouts from field 6 and number from the optional field
// 7. callouts is how many times the part is drawn on the group picture, each drawing with its own
// numbered callout; 0 leaves it off the picture.
struct TPart {
    int npos = 0;
    QString zapas, variant, count, name, shape, number;
    int callouts = 0;
};
// key names the group's XML element, picture and information page; links holds the keys of other
// groups that the picture points to.
struct TGroup {
    QString key, ind, name;
    QStringList links;
    std::vector<TPart> parts;
};
struct TFolder {
    QString caption;
    std::vector<TGroup> groups;
};
// zone is handed to DrawCar for the section picture; expanded is written as exp="1" in
// tree_ind.xml.
struct TSection {
    QString key, caption, zone;
    bool expanded = false;
    std::vector<TFolder> folders;
};

// Records must come in nesting order (S, then F, then G, then part rows), since each is appended
// to the last section, folder or group read so far.
std::vector<TSection> ReadContent() {
    std::vector<TSection> out;
    for (const QString& line : QString::fromUtf8(kDemoContent).split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        if (f[0] == "S") {
            out.push_back({f[1], f[2], f[3], f[4] == "1", {}});
        } else if (f[0] == "F") {
            out.back().folders.push_back({f[1], {}});
        } else if (f[0] == "G") {
            out.back().folders.back().groups.push_back(
                {f[1], f[2], f[3], f[4].split(',', Qt::SkipEmptyParts), {}});
        } else {
            TGroup& g = out.back().folders.back().groups.back();
            TPart p{f[0].toInt(), f[1], f[2], f[3], f[4], f[5], f.value(7), f[6].toInt()};
            // A part without its own number gets one made from the group's ind and its position.
            // For example, ind "12", npos 3 and one earlier part of the group with npos 3 give
            // 3*10+1 = 31, padded to "031", so "3602-12031". The padding width is a minimum, so
            // npos 100 or more gives more digits.
            if (p.number.isEmpty()) {
                int repeat = 0;
                for (const TPart& q : g.parts)
                    repeat += q.npos == p.npos ? 1 : 0;
                p.number = QString("3602-%1%2").arg(g.ind).arg(p.npos * 10 + repeat, 3, 10, QChar('0'));
            }
            g.parts.push_back(p);
        }
    }
    return out;
}

// Linear search over every group of every section; the first group with the key wins, and nullptr
// means the key is not in the table. The pointer refers into sections and lasts as long as that
// vector is left unchanged.
const TGroup* FindGroup(const std::vector<TSection>& sections, const QString& key) {
    for (const TSection& s : sections)
        for (const TFolder& f : s.folders)
            for (const TGroup& g : f.groups)
                if (g.key == key) return &g;
    return nullptr;
}

// Pixel sizes rather than point sizes tie text size to image pixels.
QFont Font(int px, bool bold = false) {
    QFont f("DejaVu Sans");
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

// Hot area of a callout drawn at (x, y): a square reaching 19 px each way from the floored centre,
// so it covers the circle of radius 17 and its 2 px pen. For example, (100.6, 50) gives the
// corners 81;31 and 119;69.
QRect CalloutBox(double x, double y) {
    const int r = 19;
    return QRect(QPoint(int(std::floor(x)) - r, int(std::floor(y)) - r),
                 QPoint(int(std::floor(x)) + r, int(std::floor(y)) + r));
}

// Circle of radius 17 with the position number centred in a 40×34 box around it.
void DrawCallout(QPainter& p, int n, double x, double y) {
    p.setPen(QPen(Navy, 2));
    p.setBrush(White);
    p.drawEllipse(QPointF(x, y), 17, 17);
    p.setFont(Font(18, true));
    p.drawText(QRectF(x - 20, y - 17, 40, 34), Qt::AlignCenter, QString::number(n));
}

// One drawing of a part: half is the shape's half size, and centre and scale are set by Layout.
// Only the grid layout lowers scale below 1.
struct TDrawn {
    const TPart* part;
    QPointF centre;
    QSizeF half;
    double scale = 1;
};

// Places the drawings: a staggered diagonal (an exploded view) for a few
// parts, a grid for many.
void Layout(std::vector<TDrawn>& items, double top) {
    // Up to nine drawings go along a diagonal from (100, y0) to (410, 550), alternately 40 px
    // above and below it. Each gap is at least 80 px, or 0.8 of the two half widths when that is
    // larger. For n = 3 with gaps 80 and 120, the fractions along the line are 0, 0.4 and 1,
    // giving x = 100, 224 and 410.
    const int n = int(items.size());
    if (n <= 9) {
        std::vector<double> gaps;
        for (int i = 0; i + 1 < n; ++i)
            gaps.push_back(std::max(80.0, (items[i].half.width() + items[i + 1].half.width()) * 0.8));
        double total = 0;
        for (double g : gaps)
            total += g;
        // total is zero only when there is at most one drawing, and a single drawing takes t =
        // 0.5, so the guard only prevents dividing by zero.
        if (total <= 0) total = 1;
        const double x0 = 100, y0 = std::max(180.0, top + 110), x1 = kW - 100, y1 = kH - 110;
        double run = 0;
        for (int i = 0; i < n; ++i) {
            const double t = n == 1 ? 0.5 : run / total;
            if (i < int(gaps.size())) run += gaps[i];
            const QSizeF h = items[i].half;
            double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t + (i % 2 == 0 ? -40 : 40);
            // The clamps keep each shape inside the picture, with 14 px at the sides and 70 and 80
            // px at the top and bottom for the callouts.
            x = std::clamp(x, h.width() + 14, kW - h.width() - 14);
            y = std::clamp(y, h.height() + 70, kH - h.height() - 80);
            items[i].centre = QPointF(x, y);
        }
        return;
    }
    const double left = 20, right = kW - 20, bottom = kH - 40;
    // Enough columns for roughly square cells. For example, 16 drawings with top 40 give
    // sqrt(16·470/580) ≈ 3.6, so 4 columns and 4 rows of 117.5×145 px.
    const int cols = int(std::ceil(std::sqrt(n * (right - left) / (bottom - top))));
    const int rows = (n + cols - 1) / cols;
    const double cw = (right - left) / cols, ch = (bottom - top) / rows;
    for (int i = 0; i < n; ++i) {
        TDrawn& d = items[i];
        // Shrinks a shape only when it would overflow its cell, leaving 16 px across and 52 px
        // down. Each shape sits in the cell below a 44 px band kept for its callout.
        d.scale = std::min({1.0, (cw - 16) / (2 * d.half.width()), (ch - 52) / (2 * d.half.height())});
        d.centre = QPointF(left + cw * (i % cols + 0.5), top + ch * (i / cols) + 44 + (ch - 44) / 2);
    }
}

// Draws one group's picture; returns each npos's callout boxes and each link's box.
void DrawGroup(const QString& path, const TGroup& g, const std::vector<TSection>& all,
               std::map<int, std::vector<QRect>>& areas, std::vector<QRect>& linkBoxes) {
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Link labels, stacked at the top right.
    p.setFont(Font(16, true));
    // Each label's box is sized to its text, right-aligned 16 px from the edge, and spaced 42 px
    // down the picture. The boxes are collected in g.links order because WriteDemoCatalogue pairs
    // them with the links by index.
    const QFontMetricsF fm(p.font());
    double y = 14;
    for (const QString& key : g.links) {
        const TGroup* target = FindGroup(all, key);
        // The label shows the target group's name, or the raw key when no group has that key.
        const QString text = QString::fromUtf8("→ ") + (target ? target->name : key);
        const double w = fm.horizontalAdvance(text) + 28;
        const QRect box(QPoint(int(kW - 16 - w), int(y)), QPoint(kW - 16, int(y) + 34));
        p.setPen(QPen(Accent, 2));
        p.setBrush(QColor(255, 243, 230));
        p.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 8, 8);
        p.setPen(QColor(160, 70, 0));
        p.drawText(box, Qt::AlignCenter, text);
        linkBoxes.push_back(box);
        y += 42;
    }
    // Bottom of the label stack, which is 14 when the group has no links; the layout and the
    // callouts keep below it.
    const double linkBottom = y;

    // A part appears once per callout, and the pointers refer into g.parts, which outlives items.
    std::vector<TDrawn> items;
    for (const TPart& part : g.parts)
        for (int k = 0; k < part.callouts; ++k)
            items.push_back({&part, {}, ShapeHalfSize(part.shape)});
    Layout(items, std::max(40.0, linkBottom + 10));

    // The exploded-view axis behind the parts.
    if (items.size() <= 9 && items.size() > 1) {
        QPolygonF axis;
        for (const TDrawn& d : items)
            axis << d.centre;
        p.setPen(QPen(Axis, 1, Qt::DashLine));
        p.drawPolyline(axis);
    }
    // Shapes are drawn around the origin, so translating and scaling places them. save and restore
    // keep each transform from carrying over to the next shape.
    for (const TDrawn& d : items) {
        p.save();
        p.translate(d.centre);
        p.scale(d.scale, d.scale);
        DrawShape(p, d.part->shape, 0, 0);
        p.restore();
    }
    // Callouts are drawn after every shape so that no drawing covers them.
    for (size_t i = 0; i < items.size(); ++i) {
        const TDrawn& d = items[i];
        const double hw = d.half.width() * d.scale, hh = d.half.height() * d.scale;
        double cx, cy, from;
        // Diagonal layout: even drawings put their callout above and 18 px right, odd ones below
        // and 18 px left, 36 px from the shape's edge. The clamp to 26 px keeps the circle inside
        // the picture.
        if (items.size() <= 9) {
            const bool up = i % 2 == 0;
            cx = std::clamp(d.centre.x() + (up ? 18 : -18), 26.0, kW - 26.0);
            cy = std::clamp(up ? d.centre.y() - hh - 36 : d.centre.y() + hh + 36, 26.0, kH - 26.0);
            // Keep clear of the link labels.
            if (cy < linkBottom + 22 && cx > kW - 420) cy = linkBottom + 22;
            from = up ? d.centre.y() - hh + 4 : d.centre.y() + hh - 4;
            p.setPen(QPen(Navy, 2));
            // The leader stops 17 px short of the callout centre, on the circle's edge, on
            // whichever side faces the shape.
            p.drawLine(QPointF(d.centre.x(), from), QPointF(cx, cy + (cy < from ? 17 : -17)));
        } else {
            // Grid layout: the callout sits above the shape's top left, with a leader down to the
            // top of the shape.
            cx = d.centre.x() - std::min(hw, 40.0);
            cy = d.centre.y() - hh - 24;
            p.setPen(QPen(Navy, 2));
            p.drawLine(QPointF(cx + 12, cy + 12), QPointF(d.centre.x(), d.centre.y() - hh + 2));
        }
        DrawCallout(p, d.part->npos, cx, cy);
        // Boxes are collected per position, so a part drawn several times, or parts sharing an
        // npos, gather several boxes under one key.
        areas[d.part->npos].push_back(CalloutBox(cx, cy));
    }
    p.setFont(Font(15));
    p.setPen(QColor(150, 158, 168));
    p.drawText(QRectF(16, kH - 34, kW - 32, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Вектор · группа %1").arg(g.ind));
    p.end();
    img.save(path, "JPG", 85);
}

// Title band, the car drawn with the section's zone, the group count and a usage hint; returns
// whether the JPEG was saved.
bool WriteSectionPicture(const QString& path, const TSection& s, int groups) {
    QImage img(kSectionW, kSectionH, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, kSectionW, 64), QColor(242, 245, 249));
    p.setPen(Navy);
    p.setFont(Font(24, true));
    p.drawText(QRectF(28, 0, kSectionW - 56, 64), Qt::AlignLeft | Qt::AlignVCenter, s.caption);
    DrawCar(p, 30, 112, 0.8, s.zone);
    p.setFont(Font(15));
    p.setPen(QColor(90, 100, 112));
    p.drawText(QPointF(28, kSectionH - 42), QString::fromUtf8("Групп в разделе: %1").arg(groups));
    p.setFont(Font(13));
    p.setPen(QColor(130, 138, 148));
    p.drawText(QPointF(28, kSectionH - 18),
               QString::fromUtf8("Двойной щелчок по строке перечня открывает группу"));
    p.end();
    return img.save(path, "JPG", 85);
}

// The car with three parts lifted out of it, as on an exploded view.
bool WriteWelcomePicture(const QString& path) {
    QImage img(620, 236, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Each spot's target is given in the car's own coordinates and mapped with the same ox, oy and
    // k that DrawCar receives.
    const double ox = 58, oy = 50, k = 0.9;
    p.setPen(Qt::NoPen);
    p.setBrush(Fill);
    p.drawEllipse(QRectF(40, 196, 540, 34));
    DrawCar(p, ox, oy, k, QString());
    const struct {
        QPointF at, target;
        const char* kind;
    } spots[] = {{{62, 60}, {ox + 60 * k, oy + 92 * k}, "gear_s"},
                 {{268, 30}, {ox + 105 * k, oy + 130 * k}, "disc"},
                 {{560, 70}, {ox + 445 * k, oy + 112 * k}, "spring"}};
    for (const auto& s : spots) {
        p.setPen(QPen(Accent, 2, Qt::DashLine));
        p.drawLine(s.at, s.target);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(s.target, 5, 5);
        p.setPen(QPen(Accent, 3));
        p.setBrush(White);
        p.drawEllipse(s.at, 32, 32);
        const QSizeF half = ShapeHalfSize(s.kind);
        // Fits the shape into the 21 px radius of the clip; for example, a half size of 40×30
        // gives 21/44 ≈ 0.48.
        const double scale = 21.0 / (std::max(half.width(), half.height()) + 4);
        p.save();
        p.setClipRegion(QRegion(QRect(int(s.at.x()) - 21, int(s.at.y()) - 21, 42, 42), QRegion::Ellipse));
        p.translate(s.at);
        p.scale(scale, scale);
        DrawShape(p, s.kind, 0, 0);
        p.restore();
    }
    p.end();
    return img.save(path, "JPG", 88);
}

// '&' is replaced first, so the '&' of the entities added afterwards is not escaped again. Double
// quotes are escaped because the results go into attribute values.
QString Quote(const QString& s) {
    QString out = s;
    return out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// QRect's right and bottom are inclusive, so a box 39 px wide from 81 reads 81;…;119.
QString RectText(const QRect& r) {
    return QString("%1;%2;%3;%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

// Each line ends in CR LF, the last one included; returns whether the file was closed without
// error.
bool WriteCp1251(const QString& path, const QStringList& lines) {
    TFileSink out(path);
    out << TTextCodec(true).bytes(lines.join("\r\n") + "\r\n");
    return out.close();
}

// What the information pages need of each group, with its neighbours in
// the section.
std::vector<TInfoGroup> InfoGroups(const std::vector<TSection>& sections) {
    std::vector<TInfoGroup> out;
    for (const TSection& s : sections) {
        const size_t first = out.size();
        for (const TFolder& f : s.folders) {
            for (const TGroup& g : f.groups) {
                TInfoGroup info{g.key, g.ind, g.name, s.key, s.caption, g.links, {}, {}, {}};
                for (const TPart& part : g.parts)
                    info.parts.push_back({part.name, part.shape, part.count, part.variant});
                out.push_back(info);
            }
        }
        for (size_t i = first; i < out.size(); ++i) {
            if (i > first) out[i].prev = out[i - 1].key;
            if (i + 1 < out.size()) out[i].next = out[i + 1].key;
        }
    }
    return out;
}

} // namespace

// Each write is placed before "&& ok", so it still runs after an earlier failure, and the result
// is false when any step failed.
bool WriteDemoCatalogue(const QString& demoFolder) {
    const QString data = QDir(demoFolder).filePath("data");
    if (!QDir().mkpath(data + "/img")) return false;
    const std::vector<TSection> sections = ReadContent();
    bool ok = true;

    // Both XML files declare windows-1251, the encoding WriteCp1251 writes in.
    QStringList res{"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "<root>"};
    QStringList ind{"<?xml version=\"1.0\" encoding=\"windows-1251\"?>", "<root>"};
    for (const TSection& s : sections) {
        int count = 0;
        for (const TFolder& f : s.folders)
            count += int(f.groups.size());
        const QString jpg = "sec_" + s.key + ".jpg";
        ok = WriteSectionPicture(data + "/img/" + jpg, s, count) && ok;
        ind << QString("  <%1 caption=\"%2\" jpg=\"data\\img\\%3\"%4>")
                   .arg(s.key, Quote(s.caption), jpg, s.expanded ? " exp=\"1\"" : "");
        for (const TFolder& f : s.folders) {
            ind << QString("    <folder caption=\"%1\">").arg(Quote(f.caption));
            for (const TGroup& g : f.groups) {
                // The tree's caption is "name (ind)", while its ind attribute carries the group
                // key, the same key that names the group's element in result.xml.
                ind << QString("      <group caption=\"%1 (%2)\" ind=\"%3\"/>")
                           .arg(Quote(g.name), g.ind, g.key);
                std::map<int, std::vector<QRect>> areas;
                std::vector<QRect> linkBoxes;
                // The picture must be drawn before the details are written, since their hot areas
                // come from the boxes drawn.
                DrawGroup(data + "/img/" + g.key + ".jpg", g, sections, areas, linkBoxes);
                res << QString("  <%1 name=\"%2\" ind=\"%3\" jpg=\"data\\img\\%1.jpg\" html=\"%4\">")
                           .arg(g.key, Quote(g.name), g.ind, InfoPageName(g.key))
                    << "    <details>";
                // Only the first part of a position that has a callout gets all its boxes, joined
                // by '*'. Because of the short-circuit, a part with no callouts does not use up
                // that first slot. The chained arg calls fill %1 and %2, and the last call fills
                // %3 to %7.
                std::map<int, int> seen; // a position's variants after the first have no callout of their own
                for (const TPart& part : g.parts) {
                    QStringList pieces;
                    if (part.callouts > 0 && seen[part.npos]++ == 0)
                        for (const QRect& r : areas[part.npos])
                            pieces << RectText(r);
                    res << QString(
                               "      <det area=\"%1\" npos=\"%2\" zapas=\"%3\" ndet=\"%4\" variant=\"%5\" "
                               "count=\"%6\">%7</det>")
                               .arg(pieces.join('*'))
                               .arg(part.npos)
                               .arg(Quote(part.zapas), Quote(part.number), Quote(part.variant),
                                    Quote(part.count), Quote(part.name));
                }
                res << "    </details>";
                // Each link becomes an element named by the target key, with the box drawn for it
                // at the same index.
                if (!g.links.isEmpty()) {
                    res << "    <link>";
                    for (int i = 0; i < g.links.size(); ++i)
                        res << QString("      <%1 area=\"%2\"/>").arg(g.links[i], RectText(linkBoxes[i]));
                    res << "    </link>";
                }
                res << QString("  </%1>").arg(g.key);
            }
            ind << "    </folder>";
        }
        ind << QString("  </%1>").arg(s.key);
    }
    res << "</root>";
    ind << "</root>";
    ok = WriteDemoInfoPages(data, InfoGroups(sections)) && ok;
    ok = WriteDemoStrip(data, InfoGroups(sections)) && ok;
    ok = WriteCp1251(data + "/result.xml", res) && ok;
    ok = WriteCp1251(data + "/tree_ind.xml", ind) && ok;
    // A single header line, written as is.
    ok = WriteCp1251(data + "/caption_det.txt",
                     {QString::fromUtf8(
                         "№[32]&&Запас[58]&&Номер детали[112]&&Вариант[76]&&Кол.[44]&&Наименование")}) &&
         ok;
    ok = WriteWelcomePicture(data + "/img/welcome.jpg") && ok;
    // The bar diagram of the controls window: the number of parts per section.
    QStringList perSection;
    // Counts part rows, each variant on its own, not drawings; one "caption=count" line per
    // section.
    for (const TSection& s : sections) {
        int parts = 0;
        for (const TFolder& f : s.folders)
            for (const TGroup& g : f.groups)
                parts += int(g.parts.size());
        perSection << QString("%1=%2").arg(s.caption).arg(parts);
    }
    // The folder is created first; when that fails, the file is not attempted.
    ok = QDir().mkpath(data + "/controls") && WriteCp1251(data + "/controls/sections.txt", perSection) && ok;
    return ok;
}
