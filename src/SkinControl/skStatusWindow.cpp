/*
 * A modal progress dialog. Step updates the text and the bar and handles all waiting events, so a
 * click on the cancel button or a reject of the dialog can set cancelled, which Step then reports.
 * Nothing here clears cancelled again. WaitUntil instead hides the cancel button and polls a
 * condition behind a busy bar.
 */
#include "SkinControl/skStatusWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

TStatusWindow::TStatusWindow(QWidget* owner, const QString& caption, const QFont& font) : QDialog(owner) {
    setObjectName("statusWindow");
    setWindowTitle(caption);
    setFont(font);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setMinimumWidth(280);
    bar = new QProgressBar(this);
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName("cancel");
    cancelButton = cancel;
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
}

void TStatusWindow::WaitUntil(const QString& text, const std::function<bool()>& done) {
    cancelButton->hide();
    label->setText(text);
    // A range of 0 to 0 makes the bar show a busy indicator instead of a position.
    bar->setRange(0, 0);
    show();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The pause keeps the loop from spinning a processor core while done() stays false.
        QThread::msleep(10);
    }
    hide();
}

bool TStatusWindow::Step(const QString& text, int done, int total) {
    if (!isVisible()) show();
    label->setText(text);
    // The maximum is at least 1, so a total of 0 gives an empty bar rather than the busy
    // indicator.
    bar->setRange(0, qMax(1, total));
    bar->setValue(done);
    QCoreApplication::processEvents();
    return !cancelled;
}
