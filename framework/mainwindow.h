#pragma once

#include <QMainWindow>

namespace nulajka {

// The program's main window: a fixed client area below a menu bar, no maximising. Where a title
// bar offers maximise all the same (Qt 6.4 draws its own on Wayland compositors without
// server-side decorations, with every button whatever the window's flags), a request to
// maximise is turned back: the window stays as and where it is.
// - When first shown it is centred on the primary screen by its outer size, with the frame
//   the window manager is going to give it (asked for before the window is mapped).
// - firstShown() is emitted once per run, at that first showing, before anything of the
//   window has been painted. Later activations (closing a modal window, switching back from
//   another application, restoring from the taskbar) do not raise it again.
// - firstFramePainted() is emitted once per run, just after the window's first frame has gone
//   to the window system: the moment for work the first screen does not need.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(const QSize &clientSize);

    // The surface the window's own controls are placed on, of exactly the client size.
    QWidget *clientArea() const { return client_; }

signals:
    void firstShown();
    void firstFramePainted();

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *client_;
    bool shownBefore_ = false;
    bool paintedBefore_ = false;
};

} // namespace nulajka
