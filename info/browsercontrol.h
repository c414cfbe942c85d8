#pragma once

#include "info/browserengine.h"

#include <QWidget>
#include <memory>

namespace nulajka {

// The help window's browser control. It exists from start-up as a plain widget; the engine
// that shows pages is created by createEngine(), which the window calls as it is about to be
// shown, or by an operation on the hidden control, so a game that never opens the help pays
// nothing for it. Every operation returns its result: for a failure, its kind with the
// engine's description of it. An engine that cannot be created makes every operation
// fail with the reason until the next attempt.
class BrowserControl : public QWidget
{
    Q_OBJECT

public:
    explicit BrowserControl(BrowserEngineFactory factory, QWidget *parent = nullptr);
    ~BrowserControl() override;

    BrowserResult navigate(const QString &address);
    BrowserResult goBack();
    BrowserResult goForward();
    BrowserResult stop();
    BrowserResult refresh();

    // The engine once it exists; nullptr before the first operation or after a failed creation.
    BrowserEngine *engine() const { return engine_.get(); }

    // Creates the engine unless it exists. The engine's view brings an OpenGL surface into the
    // window; Qt switches a window to such a surface by creating its native window anew, and a
    // modal window that gets a new native window while it is being shown is no longer modal
    // (the game window would take input again). So call this before the window is shown, not
    // while it is on the screen; operations on a visible control do not create the engine.
    void createEngine();

private:
    template<class Operation> BrowserResult run(Operation operation);

    BrowserEngineFactory factory_;
    std::unique_ptr<BrowserEngine> engine_;
    QString creationFailure_;
};

} // namespace nulajka
