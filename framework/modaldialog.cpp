#include "framework/modaldialog.h"

#include "framework/windowframe.h"
#include "framework/windowgeometry.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace nulajka {

ModalDialog::ModalDialog(QWidget *owner)
    : QDialog(owner)
    , owner_(owner)
{
    setModal(true);
    if (owner_)
        owner_->installEventFilter(this);
}

void ModalDialog::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (minimumSize() == maximumSize() && turnBackMaximising(this, event))
        return;
    if (event->type() == QEvent::WindowStateChange && isVisible() && isMinimized() && owner_
        && !owner_->isMinimized())
        owner_->showMinimized();
}

bool ModalDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == owner_ && event->type() == QEvent::WindowStateChange && isVisible()
        && isMinimized() && !owner_->isMinimized()
        && (static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized)) {
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }
    return QDialog::eventFilter(watched, event);
}

int ModalDialog::showModal()
{
    if (owner_ && !isMaximized()) {
        ensurePolished();
        // Where the window manager does not say beforehand, the owner's frame is the best
        // guess for ours: both get the same decorations.
        const QWindow *ownerWindow = owner_->windowHandle();
        const QMargins ownerFrame = ownerWindow ? ownerWindow->frameMargins() : QMargins();
        const QMargins frame
            = placed_ ? ownerFrame : frameExtentsBeforeShow(this).value_or(ownerFrame);
        // A screen with little room (a high scale, a small monitor) gets a window that can change
        // its size no larger than its available area, at every opening; a window of one size
        // keeps it.
        if (minimumSize() != maximumSize())
            fitInto(this, owner_->screen()->availableGeometry(), frame);
        if (!placed_) {
            centreOver(this, owner_, frame);
            placed_ = true;
        }
    }
    ++openings_;
    openingPending_ = true;
    const int result = exec();
    // Hand the keyboard back to the owner; a window manager would, but the program should
    // not depend on one being there.
    if (owner_ && owner_->isVisible())
        owner_->activateWindow();
    return result;
}

void ModalDialog::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible)
        return;
    // QDialog makes the first auto-default button the default one when it is shown; ours have
    // none. Only the button that has the focus is drawn as the default.
    for (QPushButton *button : findChildren<QPushButton *>())
        if (button->isDefault() && !button->hasFocus())
            button->setDefault(false);
}

void ModalDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!openingPending_)
        return;
    openingPending_ = false;
    // The window is visible now; report the opening before any input is handled.
    emit opened();
}

void ModalDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default or cancel button: swallow what QDialog would turn into accept/reject.
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace nulajka
