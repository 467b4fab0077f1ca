/*
 * TSkSplash owns one splash window: Show builds it on first use from a picture loaded once, adds a
 * progress bar only when the value carries bar fields, then centres and paints it. Step and Finish
 * move that bar, and Close deletes the window, its child bar with it, and forgets the picture so
 * the next Show loads it again.
 */
#include "runtime/skSplash.h"

#include "platform/ControlLayout.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "utils/uUtils.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

void TSkSplash::Show(const QString& value) {
    step = 1;
    QString rest = value;
    const QString pictureName = SplitHead(rest, "*");
    if (picture.isNull()) {
        // The splash picture is read from disk, not through the archive.
        const QString file = QFileInfo(pictureName).suffix().toLower() == "jpg"
                                 ? FindOnDisk(pictureName)
                                 : FindOnDisk(AppFolder() + pictureName);
        QImage image;
        if (file.isEmpty() || !image.load(file)) {
            platform().generalError("Не удалось открыть файл заставки " + pictureName);
        }
        picture = QPixmap::fromImage(image);
    }
    if (!splash) {
        splash = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        splash->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* label = new QLabel(splash);
        label->setPixmap(picture);
        label->setGeometry(0, 0, picture.width(), picture.height());
        splash->resize(picture.size().isEmpty() ? QSize(1, 1) : picture.size());
    }
    if (!rest.isEmpty()) {
        if (!progress) {
            progress = new QProgressBar(splash);
            progress->setTextVisible(false);
            progress->setRange(0, 100);
            progress->setValue(0);
            progress->show();
        }
        QRect bar = progress->geometry();
        int fields[5] = {step, bar.left(), bar.top(), bar.width(), bar.height()};
        for (int& f : fields) {
            const QString text = SplitHead(rest, "*");
            bool ok = false;
            const int v = text.toInt(&ok);
            if (!ok) break;
            // Each field is clamped as it is read; fields after the first non-integer keep the
            // current step and bar geometry.
            f = ClampCoordinate(v);
        }
        step = fields[0];
        progress->setGeometry(fields[1], fields[2], fields[3], fields[4]);
    }
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        splash->move(area.center() - QPoint(splash->width() / 2, splash->height() / 2));
    }
    splash->show();
    QApplication::processEvents();
}

void TSkSplash::Step() {
    if (!progress) return;
    const int next = progress->value() + step;
    // Value 96 with step 5 gives 101, so the bar shows 5.
    progress->setValue(next <= 100 ? next : step);
}

void TSkSplash::Close() {
    // Deleting the window also deletes its child bar, and both QPointers turn null, so Step and
    // Finish then do nothing and Show builds anew.
    if (splash) delete splash.data();
    picture = QPixmap();
}

void TSkSplash::Finish() {
    if (progress) progress->setValue(progress->maximum());
}
