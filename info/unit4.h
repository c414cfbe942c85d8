#pragma once

#include "helpaddress.h"
#include "modalform.h"
#include "webengine.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace nulajka {

class PushButton;
class TWebBrowser;

// The online help window: the help page in the browser control under a navigation bar.
class THelpForm : public ModalForm
{
    Q_OBJECT

public:
    explicit THelpForm(QWidget *owner, BrowserEngineFactory engineFactory = webEngineFactory());

    TWebBrowser *WebBrowser1;
    QFrame *Panel1;
    QLineEdit *Edit1;
    PushButton *Button1;
    PushButton *Button2;
    PushButton *Button3;
    PushButton *Button4;
    PushButton *Button5;
    QLabel *Label1;

    void FormActivate(QObject *Sender);
    void Button1Click(QObject *Sender);
    void Button2Click(QObject *Sender);
    void Button4Click(QObject *Sender);
    void Button3Click(QObject *Sender);
    void Button5Click(QObject *Sender);

    // Makes the browser's engine ready while the window is hidden, ahead of an opening.
    void prepareEngine();

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace nulajka
