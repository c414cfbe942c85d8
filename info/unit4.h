#pragma once

#include "modalform.h"
#include "webengine.h"

class QFrame;
class QLabel;
class QLineEdit;

namespace nulajka {

class PushButton;
class TWebBrowser;

// The address the help window loads at every opening.
inline constexpr char16_t HelpAddress[]
    = u"http://napoveda.example.org/index.php?text=9-nulajka-2-fofrik";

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

    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fixFrame();
};

} // namespace nulajka
