#include "SkinControl/skStatusWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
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
    connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
}

bool TStatusWindow::Step(const QString& text, int done, int total) {
    if (!isVisible()) show();
    label->setText(text);
    bar->setRange(0, qMax(1, total));
    bar->setValue(done);
    QCoreApplication::processEvents();
    return !cancelled;
}
