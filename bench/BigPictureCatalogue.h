/*
 * Writes a synthetic catalogue folder to disk: a white JPEG with 200 numbered callout boxes, each
 * tied by a line to an ellipse, and a result.xml whose 200 part rows give each box's area, plus
 * fixed description files. PartBox places both the drawn boxes and the XML areas, so the two
 * agree. WriteBigPictureCatalogue is the entry point and calls the other two.
 */
#pragma once
// A catalogue folder for the picture benchmarks: one group with a
// 3000x2000 exploded-view picture (line drawing on white, as such views
// are) and 200 parts with callout areas, plus small description files.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>

namespace BigPicture {

constexpr int pictureWidth = 3000, pictureHeight = 2000;
constexpr int partCount = 200;

// Creates the parent folders first. If the file cannot be opened, nothing is written and no error
// is reported.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// The area of part i: a callout box on a grid over the picture.
inline QRect PartBox(int i) {
    // Twenty 60x40 boxes per row, 145 px apart, with rows 190 px apart: part 0 is at (40,60) and
    // part 199 at (2795,1770), so all ten rows fit the default 3000x2000 picture.
    return QRect(40 + (i % 20) * 145, 60 + (i / 20) * 190, 60, 40);
}

// The catalogue folder; pictureKeys are added to the picture's section.
// The picture is 3000x2000 unless a size is given.
inline void WriteBigPictureCatalogue(const QString& folder, const char* pictureKeys = "",
                                     QSize size = QSize(pictureWidth, pictureHeight)) {
    // folder must end with a separator, since every path below is folder plus a relative name.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter lives in its own block so it has finished with the image before the picture
        // is saved.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 2));
        for (int i = 0; i < partCount; ++i) {
            const QRect box = PartBox(i);
            p.drawRect(box);
            p.drawText(box, Qt::AlignCenter, QString::number(i + 1));
            // The ellipse sits 30 px right of and 70 px below the box centre. The line runs to it
            // from the box's bottom-left corner.
            p.drawEllipse(box.center() + QPoint(30, 70), 35, 25);
            p.drawLine(box.bottomLeft(), box.center() + QPoint(30, 70));
        }
    }
    QDir().mkpath(folder + "data/img");
    picture.save(folder + "data/img/big.jpg", "JPG", 85);

    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root><g name=\"Группа\" ind=\"1\" "
                     "jpg=\"data\\img\\big.jpg\"><details>\n";
    for (int i = 0; i < partCount; ++i) {
        const QRect b = PartBox(i);
        // The area holds two rectangles separated by '*', with right and bottom one past the box;
        // for part 0 it reads 40;60;100;100*50;110;139;199. %9 appears twice and both take i + 1;
        // ndet is N- followed by i times 37.
        xml += QString(
                   "<d area=\"%1;%2;%3;%4*%5;%6;%7;%8\" npos=\"%9\" zapas=\"*\" ndet=\"N-%10\" variant=\"A\" "
                   "count=\"2\">Деталь номер %9</d>\n")
                   .arg(b.left())
                   .arg(b.top())
                   .arg(b.right() + 1)
                   .arg(b.bottom() + 1)
                   .arg(b.left() + 10)
                   .arg(b.top() + 50)
                   .arg(b.right() + 40)
                   .arg(b.bottom() + 100)
                   .arg(i + 1)
                   .arg(i * 37)
                   .toUtf8();
    }
    xml += "</details></g></root>\n";
    WriteFile(folder + "data/result.xml", xml);
    WriteFile(folder + "data/tree_ind.xml", "<?xml version=\"1.0\"?><root/>");
    WriteFile(folder + "data/caption_det.txt", "N[40]&&Zap[40]&&Nomer[100]&&Var[60]&&Kol[40]&&Name[200]\n");
    WriteFile(folder + "struct_main.txt", "[main]\ntype=form\nwidth=1200\nheight=800\n");
    // pictureKeys is appended last, so its lines fall in the [pic] section.
    WriteFile(folder + "struct_work.txt", "[work]\ntype=form\n"
                                          "[caption]\ntype=label\nalign=top\nheight=30\n"
                                          "[parts]\ntype=list_view\nalign=right\nwidth=400\n"
                                          "[scroll]\ntype=scroll_box\nalign=client\n"
                                          "[panel_image_center]\ntype=panel\nmaster=scroll\n"
                                          "[pic]\ntype=paint_box\nmaster=panel_image_center\n" +
                                              QByteArray(pictureKeys));
    for (const char* name : {"struct_find.txt", "struct_fast_go.txt", "struct_history.txt"})
        WriteFile(folder + name, "[w]\ntype=form\n");
}

} // namespace BigPicture
