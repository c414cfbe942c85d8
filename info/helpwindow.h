#pragma once

#include "framework/modalform.h"
#include "info/browserengine.h"
#include "info/helpaddress.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace nulajka {

class PushButton;
class BrowserControl;

// The online help window: the help page in the browser control under a navigation bar.
class HelpWindow : public ModalForm
{
    Q_OBJECT

public:
    // The browser shows its pages through the engines engineFactory makes (the program passes
    // webEngineFactory()).
    HelpWindow(QWidget *owner, BrowserEngineFactory engineFactory);

    BrowserControl *browser;
    QFrame *navigationBar;
    QLineEdit *addressBox;
    PushButton *goButton;
    PushButton *backButton;
    PushButton *forwardButton;
    PushButton *stopButton;
    PushButton *refreshButton;
    QLabel *addressLabel;

    void navigateHome();
    void go();
    void back();
    void stop();
    void forward();
    void refresh();

    // Makes the browser's engine ready while the window is hidden, ahead of an opening.
    void prepareEngine();

    void setVisible(bool visible) override;

private:
    // The help address was loaded by prepareEngine() and nothing has been loaded since.
    bool homeLoadedAhead_ = false;
};

} // namespace nulajka
