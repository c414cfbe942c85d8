#include "framework/mainwindow.h"

#include "framework/windowframe.h"
#include "framework/windowgeometry.h"

#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QTimer>

namespace nulajka {

MainWindow::MainWindow(const QSize &clientSize)
    : QMainWindow(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , client_(new QWidget(this))
{
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setFixedSize(clientSize);
    setCentralWidget(client_);
    // The menu bar sits above the client area; the window takes exactly what both need.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    turnBackMaximising(this, event);
}

bool MainWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !paintedBefore_) {
        paintedBefore_ = true;
        // The frame is handed over as soon as this paint is done.
        QTimer::singleShot(0, this, &MainWindow::firstFramePainted);
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent *event)
{
    if (!shownBefore_) {
        shownBefore_ = true;
        centreOnPrimaryScreen(this, frameExtentsBeforeShow(this).value_or(QMargins()));
        emit firstShown();
    }
    QMainWindow::showEvent(event);
}

} // namespace nulajka
