#pragma once

#include <QDialog>
#include <functional>

namespace nulajka {

namespace testing {
class FrameworkProbe;
}

// A window of the program that is shown modally over its owner, the game window.
// - The first opening centres it over the owner by both frames (its own asked of the window
//   manager before it is mapped); later openings show it where it was last, wherever the
//   player dragged it.
// - opened() is emitted once per opening, when the window has become visible and before
//   the player can act on it.
// - It has neither a default nor a cancel button: Enter and Esc do nothing. The player closes
//   it with the close box, and closing only hides it.
// - A window of one size turns back a request to maximise it. One that can change its size
//   opens no larger than the available area of its owner's screen.
// - Minimised, it takes its owner, which it blocks, along; when the owner comes back, it
//   comes back too, on top. The owner never waits for a window that is not on the screen.
// - A window that needs time to get ready (prepareOpening()) is shown once it is: meanwhile the
//   event loop runs, but the owner takes no input, as if the window were already open.
// The owner's timers keep firing while it is open, since exec() runs the same event loop.
class ModalDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ModalDialog(QWidget *owner);

    // Shows the window modally and returns when it is closed. Returns Rejected without showing it
    // when the window is getting ready already, or when, while it gets ready, the event loop
    // ends, the owner is closed or the window is deleted.
    int showModal();

    void setVisible(bool visible) override;

signals:
    void opened();

protected:
    // Gets the window ready for an opening and calls `ready` then, at once or later; the window
    // keeps no reference to `ready`. The default is ready at once.
    virtual void prepareOpening(std::function<void()> ready);

    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class testing::FrameworkProbe; // reads the opening count and the wait

    // Waits until prepareOpening() has called back, the owner's input held meanwhile; false when
    // the wait ended otherwise (see showModal()), and then `this` may be gone.
    bool waitUntilReady();

    QWidget *owner_;
    bool placed_ = false;
    bool gettingReady_ = false;
    bool openingPending_ = false;
    int openings_ = 0; // how often it has opened
};

} // namespace nulajka
