#pragma once

#include "framework/modaldialog.h"
#include "info/browserengine.h"
#include "info/helpaddress.h"

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;

namespace nulajka {

class PushButton;
class BrowserControl;

namespace testing {
class HelpWindowProbe;
}

// The help window's controls. The window holds them privately; tests reach them through their
// probe.
struct HelpWindowControls
{
    BrowserControl *browser;
    QFrame *navigationBar;
    QLineEdit *addressBox;
    PushButton *goButton;
    PushButton *backButton;
    PushButton *forwardButton;
    PushButton *stopButton;
    PushButton *refreshButton;
    QLabel *addressLabel;
};

// The online help window: the help page in the browser control under a navigation bar.
class HelpWindow : public ModalDialog, private HelpWindowControls
{
    Q_OBJECT

public:
    // The browser shows its pages through the engines engineFactory makes (the program passes
    // webEngineFactory()). An opening that finds no engine has `prepareEngine` get it ready first
    // (the program passes loadWebEngineInBackground()); without one, the engine is made at once.
    HelpWindow(QWidget *owner, BrowserEngineFactory engineFactory,
        BrowserEnginePreparation prepareEngine = {});

    // Creates the engine and loads the home page while the window is hidden, ahead of an opening.
    void loadHomeHidden();

    void setVisible(bool visible) override;

protected:
    void prepareOpening(std::function<void()> ready) override;

private:
    friend class testing::HelpWindowProbe;

    // Runs one of the browser's operations for a command of the window: what it loads replaces
    // the home page loaded ahead, and a failure is shown in the error box; the window stays open.
    void run(const std::function<BrowserResult()> &operation);

    BrowserEnginePreparation prepareEngine_;

    // The help address was loaded by loadHomeHidden() and nothing has been loaded since.
    bool homeLoadedAhead_ = false;
};

} // namespace nulajka
