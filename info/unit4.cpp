#include "unit4.h"

#include "browsererror.h"
#include "errorbox.h"
#include "fonts.h"
#include "formlayout.h"
#include "pushbutton.h"
#include "resourcepaths.h"
#include "webbrowser.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

namespace nulajka {

namespace {

// What the window shows, in one place.
namespace Texts {
const QString Caption = QStringLiteral("Nulajka 2: Fofrik - online nápověda");
const QString Button2 = QStringLiteral("Zpět");
const QString Button4 = QStringLiteral("Stop");
const QString Button3 = QStringLiteral("Vpřed");
const QString Label1 = QStringLiteral("Adresa:");
const QString Button1 = QStringLiteral("Přejít");
const QString Button5 = QStringLiteral("aktualizovat");
} // namespace Texts

constexpr QSize ClientSize { 944, 629 };
constexpr int PanelHeight = 41;

void check(TWebBrowser *browser, std::int32_t code)
{
    checkBrowserResult(code, browser->errorDescription());
}

} // namespace

THelpForm::THelpForm(QWidget *owner, BrowserEngineFactory engineFactory)
    : ModalForm(owner)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(Texts::Caption);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QString::fromLatin1(resources::ProgramIcon)));
    setFont(windowFont());

    // Controls in the order of the window's layout: browser below, the bar on top of it.
    WebBrowser1 = new TWebBrowser(std::move(engineFactory), this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    Button2 = layout::button(Panel1, "Button2", { 8, 8, 75, 25 }, Texts::Button2);
    Button4 = layout::button(Panel1, "Button4", { 88, 8, 75, 25 }, Texts::Button4);
    Button3 = layout::button(Panel1, "Button3", { 168, 8, 75, 25 }, Texts::Button3);
    Label1 = new QLabel(Texts::Label1, Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(pixelFont(QStringLiteral("MS Sans Serif"), 16));
    Label1->setGeometry(248, 8, Label1->sizeHint().width(), 20);
    Edit1 = new QLineEdit(QString::fromUtf16(HelpAddress), Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(312, 8, 329, 21);
    Button1 = layout::button(Panel1, "Button1", { 648, 8, 75, 25 }, Texts::Button1);
    Button5 = layout::button(Panel1, "Button5", { 728, 8, 75, 25 }, Texts::Button5);

    // Window managers offer maximise only to a window that can change its size (measured under
    // openbox: a window whose minimum and maximum sizes are equal gets no maximise action and
    // its maximise requests are ignored). So the window opens at its normal size and cannot be
    // made smaller than that; it can be enlarged and maximised.
    setMinimumSize(ClientSize);
    resize(ClientSize);

    setTabOrder(WebBrowser1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);

    connect(this, &ModalForm::activated, this, guarded([this] { FormActivate(this); }));
    connect(Button1, &PushButton::clicked, this, guarded([this] { Button1Click(Button1); }));
    connect(Button2, &PushButton::clicked, this, guarded([this] { Button2Click(Button2); }));
    connect(Button3, &PushButton::clicked, this, guarded([this] { Button3Click(Button3); }));
    connect(Button4, &PushButton::clicked, this, guarded([this] { Button4Click(Button4); }));
    connect(Button5, &PushButton::clicked, this, guarded([this] { Button5Click(Button5); }));
}

void THelpForm::FormActivate(QObject *)
{
    check(WebBrowser1, WebBrowser1->Navigate(QString::fromUtf16(HelpAddress)));
}

// The address goes to the control exactly as typed: no trimming, no scheme added, every
// character kept.
void THelpForm::Button1Click(QObject *)
{
    check(WebBrowser1, WebBrowser1->Navigate(Edit1->text()));
}

void THelpForm::Button2Click(QObject *)
{
    check(WebBrowser1, WebBrowser1->GoBack());
}

void THelpForm::Button3Click(QObject *)
{
    check(WebBrowser1, WebBrowser1->GoForward());
}

void THelpForm::Button4Click(QObject *)
{
    check(WebBrowser1, WebBrowser1->Stop());
}

void THelpForm::Button5Click(QObject *)
{
    check(WebBrowser1, WebBrowser1->Refresh());
}

void THelpForm::prepareEngine()
{
    if (isVisible() || WebBrowser1->engine())
        return;
    WebBrowser1->prepareEngine();
    // The help address loads out of sight, which starts the engine's page process; the opening
    // loads it again, and the same address twice is one entry in the history.
    if (WebBrowser1->engine())
        WebBrowser1->Navigate(QString::fromUtf16(HelpAddress));
}

// The browser's engine comes before the window's native window does (see prepareEngine()).
void THelpForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        WebBrowser1->prepareEngine();
    // The browser comes first in the tab order, and the first opening starts there, so that the
    // keyboard and a screen reader are in the page at once. Qt would pick the address box: the
    // engine's view arrives after the window's controls and its focus proxy is skipped.
    if (visible && !focusWidget())
        WebBrowser1->setFocus();
    ModalForm::setVisible(visible);
}

// The bar is docked along the top, the browser fills the rest; the bar's controls keep their
// places.
void THelpForm::resizeEvent(QResizeEvent *event)
{
    Panel1->setGeometry(0, 0, width(), PanelHeight);
    WebBrowser1->setGeometry(0, PanelHeight, width(), height() - PanelHeight);
    ModalForm::resizeEvent(event);
}

} // namespace nulajka
