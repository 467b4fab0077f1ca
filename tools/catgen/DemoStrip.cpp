/*
 * Builds the demo's picture strip from the groups that share the first group's section. Each
 * group's exploded view is shrunk into a 48-pixel white JPEG, and four arrow PNGs are drawn:
 * previous and next, each in an enabled and a greyed form. strip.txt gets one line per group that
 * maps the small picture to the full one. Every write is attempted even after a failure, and the
 * combined result is returned.
 */
#include "DemoStrip.h"

#include "GenSupport.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace catgen {

namespace {

// Side of the square small picture in pixels; both the white canvas and the scaling bound use it.
constexpr int kThumb = 48;

// The exploded view shrunk into a white square.
bool writeThumb(const QString& from, const QString& to) {
    const QImage big(from);
    if (big.isNull()) return false;
    QImage thumb(kThumb, kThumb, QImage::Format_RGB32);
    thumb.fill(Qt::white);
    // KeepAspectRatio fits the longer side to 48. For example, an 800x400 view becomes 48x24 and
    // is drawn at y=(48-24)/2=12, with white bands above and below.
    const QImage small = big.scaled(kThumb, kThumb, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&thumb);
    p.drawImage((kThumb - small.width()) / 2, (kThumb - small.height()) / 2, small);
    p.end();
    return thumb.save(to, "JPG", 90);
}

// A round arrow button; grey when there is nowhere to go.
bool writeArrow(const QString& to, bool next, bool on) {
    QImage img(24, 48, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(30, 90, 168) : QColor(200, 206, 214));
    p.drawRoundedRect(QRectF(1, 8, 22, 32), 6, 6);
    QPainterPath arrow;
    // Swapping the two x values mirrors the chevron: next runs 8 -> 16 -> 8 and points right,
    // previous points left.
    const double x0 = next ? 8 : 16, x1 = next ? 16 : 8;
    arrow.moveTo(x0, 16);
    arrow.lineTo(x1, 24);
    arrow.lineTo(x0, 32);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.end();
    return img.save(to, "PNG");
}

} // namespace

bool WriteDemoStrip(const QString& dataFolder, const std::vector<TInfoGroup>& groups) {
    if (groups.empty()) return false;
    bool ok = QDir().mkpath(dataFolder + "/controls");
    QStringList lines;
    for (const TInfoGroup& g : groups) {
        // Only groups whose section equals the front group's are kept, wherever they sit in the
        // vector.
        if (g.section != groups.front().section) continue;
        // ok stays on the right of &&, so writeThumb still runs after an earlier failure.
        ok = writeThumb(dataFolder + "/img/" + g.key + ".jpg", dataFolder + "/img/strip_" + g.key + ".jpg") &&
             ok;
        // For key k1, name Brake and ind 12 the line is
        // data\img\strip_k1.jpg=data\img\k1.jpg;Brake (12).
        lines << QString("data\\img\\strip_%1.jpg=data\\img\\%1.jpg;%2 (%3)").arg(g.key, g.name, g.ind);
    }
    // Writes strip_prev.png, strip_prev_off.png, strip_next.png and strip_next_off.png; the empty
    // suffix marks the enabled arrow.
    for (const bool next : {false, true})
        for (const bool on : {true, false})
            ok = writeArrow(dataFolder +
                                QString("/img/strip_%1%2.png").arg(next ? "next" : "prev", on ? "" : "_off"),
                            next, on) &&
                 ok;
    TFileSink out(dataFolder + "/controls/strip.txt");
    // Lines are joined with CRLF and the file ends with one; TTextCodec(true) encodes them in
    // windows-1251.
    out << TTextCodec(true).bytes(lines.join("\r\n") + "\r\n");
    // close() is false when strip.txt could not be opened or written; that result is combined with
    // ok from the pictures.
    return out.close() && ok;
}

} // namespace catgen
