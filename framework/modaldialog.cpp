#include "framework/modaldialog.h"

#include "framework/windowframe.h"
#include "framework/windowgeometry.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <memory>

namespace nulajka {

namespace {

// The wait of a window getting ready: an event loop of its own that ends when the window is
// ready, when the program closes or hides the owner (the program ending, say) or when the window
// itself goes. Meanwhile it holds back the player's input to the owner, as the modal window will:
// the keys, the pointer's buttons and wheel, touches, and the owner's shortcuts, taken as keys a
// widget wants for itself so that none fires. Windows opened meanwhile (a screen reader can give
// a menu command without a key) take their input. Close requests go through: Qt 6.4 delivers the
// program's own closing of a window as the window system's request, and a player who closes the
// game in that moment means it.
class ReadinessWait : public QObject
{
public:
    ReadinessWait(QWidget *window, QWidget *owner)
        : owner_(owner)
    {
        connect(window, &QObject::destroyed, &loop_, &QEventLoop::quit);
        qApp->installEventFilter(this);
    }

    void run() { loop_.exec(); }
    void end() { loop_.quit(); }
    bool ownerClosed() const { return ownerClosed_; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            // Not the window system's hiding (the owner minimised), which a modal window rides out.
            if (watched == owner_ && !event->spontaneous()) {
                ownerClosed_ = true;
                loop_.quit();
            }
            return false;
        case QEvent::ShortcutOverride:
            if (!ofOwner(watched))
                return false;
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return ofOwner(watched);
        default:
            return false;
        }
    }

private:
    // Whether an event for `receiver` is for the owner's window: the window itself, a widget in it,
    // or an action or shortcut that belongs to one.
    bool ofOwner(QObject *receiver) const
    {
        if (!owner_)
            return false;
        if (receiver == owner_->windowHandle())
            return true;
        for (QObject *object = receiver; object; object = object->parent())
            if (auto *widget = qobject_cast<QWidget *>(object))
                return widget->window() == owner_;
        return false;
    }

    QPointer<QWidget> owner_;
    QEventLoop loop_;
    bool ownerClosed_ = false;
};

} // namespace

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

void ModalDialog::prepareOpening(std::function<void()> ready)
{
    ready();
}

bool ModalDialog::waitUntilReady()
{
    gettingReady_ = true;
    // Shared with the callback, which may come after this wait has ended or not at all.
    auto readyNow = std::make_shared<bool>(false);
    auto wait = std::make_shared<QPointer<ReadinessWait>>();
    prepareOpening([readyNow, wait] {
        *readyNow = true;
        if (*wait)
            (*wait)->end();
    });
    bool ownerClosed = false;
    if (!*readyNow) {
        const QPointer<ModalDialog> self(this);
        {
            ReadinessWait waiting(this, owner_);
            *wait = &waiting;
            waiting.run();
            ownerClosed = waiting.ownerClosed();
        }
        if (!self)
            return false; // the window went while it waited: touch nothing of it
    }
    gettingReady_ = false;
    return *readyNow && !ownerClosed;
}

int ModalDialog::showModal()
{
    if (gettingReady_ || !waitUntilReady())
        return Rejected;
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
