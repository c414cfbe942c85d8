#include "info/helpwindow.h"

#include "app/product.h"
#include "framework/errorbox.h"
#include "framework/fonts.h"
#include "framework/pushbutton.h"
#include "framework/windowlayout.h"
#include "info/browsercontrol.h"
#include "info/browsererror.h"
#include "resources/resourcepaths.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

namespace nulajka {

namespace {

// What the window shows, in one place.
namespace Texts {
const QString Caption = QString::fromUtf8(product::Title) + QStringLiteral(" - online nápověda");
// What a screen reader calls the window: no colon or dash, which it would read out.
const QString CaptionSpoken
    = QString::fromUtf8(product::SpokenTitle) + QStringLiteral(", online nápověda");
const QString Back = QStringLiteral("Zpět");
const QString Stop = QStringLiteral("Stop");
const QString Forward = QStringLiteral("Vpřed");
const QString Address = QStringLiteral("Adresa:");
const QString AddressName = QStringLiteral("Adresa");
const QString Go = QStringLiteral("Přejít");
const QString Refresh = QStringLiteral("aktualizovat");
} // namespace Texts

constexpr QSize ClientSize { 944, 629 };
constexpr int BarHeight = 41;

} // namespace

HelpWindow::HelpWindow(
    QWidget *owner, BrowserEngineFactory engineFactory, BrowserEnginePreparation prepareEngine)
    : ModalDialog(owner)
    , prepareEngine_(std::move(prepareEngine))
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(Texts::Caption);
    setAccessibleName(Texts::CaptionSpoken);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QString::fromLatin1(resources::ProgramIcon)));
    setFont(windowFont());

    // Controls in creation order: the browser, then the bar; the layout puts the bar on top.
    browser = new BrowserControl(std::move(engineFactory), this);
    browser->setObjectName(QStringLiteral("WebBrowser1"));
    navigationBar = new QFrame(this);
    navigationBar->setObjectName(QStringLiteral("Panel1"));
    navigationBar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    navigationBar->setLineWidth(1);

    backButton = layout::button(navigationBar, "Button2", { 8, 8, 75, 25 }, Texts::Back);
    stopButton = layout::button(navigationBar, "Button4", { 88, 8, 75, 25 }, Texts::Stop);
    forwardButton = layout::button(navigationBar, "Button3", { 168, 8, 75, 25 }, Texts::Forward);
    addressLabel = new QLabel(Texts::Address, navigationBar);
    addressLabel->setObjectName(QStringLiteral("Label1"));
    addressLabel->setFont(pixelFont(QString::fromLatin1(face::Window), 16));
    addressLabel->setGeometry(248, 8, addressLabel->sizeHint().width(), 20);
    addressBox = new QLineEdit(QString::fromUtf16(HelpAddress), navigationBar);
    addressBox->setObjectName(QStringLiteral("Edit1"));
    addressBox->setGeometry(312, 8, 329, 21);
    // The label names the box for screen readers too; the name is said without the colon, which
    // a synthesizer would read out.
    addressLabel->setBuddy(addressBox);
    addressBox->setAccessibleName(Texts::AddressName);
    goButton = layout::button(navigationBar, "Button1", { 648, 8, 75, 25 }, Texts::Go);
    refreshButton = layout::button(navigationBar, "Button5", { 728, 8, 75, 25 }, Texts::Refresh);

    // The bar is docked along the top and keeps its height; the browser fills the rest. The
    // bar's controls keep their places whatever the window's size.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    navigationBar->setFixedHeight(BarHeight);
    column->addWidget(navigationBar);
    column->addWidget(browser, 1);

    // Window managers offer maximise only to a window that can change its size (measured under
    // openbox: a window whose minimum and maximum sizes are equal gets no maximise action and
    // its maximise requests are ignored). So the window opens at its normal size and cannot be
    // made smaller than that; it can be enlarged and maximised.
    setMinimumSize(ClientSize);
    resize(ClientSize);

    layout::setTabOrder(
        { browser, addressBox, goButton, backButton, forwardButton, stopButton, refreshButton });

    // The home page loaded out of sight is the page of the first opening: loading it again
    // would replace the document a screen reader has just been given.
    const QString home = QString::fromUtf16(HelpAddress);
    connect(this, &ModalDialog::opened, this, guarded([this, home] {
        if (!std::exchange(homeLoadedAhead_, false))
            run([this, home] { return browser->navigate(home); });
    }));
    // The address goes to the control exactly as typed: no trimming, no scheme added, every
    // character kept.
    connect(goButton, &PushButton::clicked, this,
        guarded([this] { run([this] { return browser->navigate(addressBox->text()); }); }));
    for (const auto &[button, operation] : {
             std::pair(backButton, &BrowserControl::goBack),
             std::pair(forwardButton, &BrowserControl::goForward),
             std::pair(stopButton, &BrowserControl::stop),
             std::pair(refreshButton, &BrowserControl::refresh),
         })
        connect(button, &PushButton::clicked, this, guarded([this, operation = operation] {
            run([this, operation] { return (browser->*operation)(); });
        }));
}

void HelpWindow::run(const std::function<BrowserResult()> &operation)
{
    homeLoadedAhead_ = false;
    const BrowserResult result = operation();
    if (result.failed())
        showErrorBox(browserFailureText(*result.failure, result.description));
}

void HelpWindow::loadHomeHidden()
{
    if (isVisible() || browser->engine())
        return;
    browser->createEngine();
    // The help address loads out of sight, which starts the engine's page process; the next
    // opening shows that page as it is.
    if (browser->engine())
        homeLoadedAhead_ = !browser->navigate(QString::fromUtf16(HelpAddress)).failed();
}

// The engine's libraries take a while to load the first time, and the window waits for them
// without holding up the game's event loop; the engine itself starts as the window is shown.
void HelpWindow::prepareOpening(std::function<void()> ready)
{
    if (browser->engine() || !prepareEngine_)
        ready();
    else
        prepareEngine_(this, std::move(ready));
}

// The browser's engine comes before the window's native window does (see
// BrowserControl::createEngine()).
void HelpWindow::setVisible(bool visible)
{
    if (visible && !isVisible())
        browser->createEngine();
    // The browser comes first in the tab order, and the first opening starts there, so that the
    // keyboard and a screen reader are in the page at once. Qt would pick the address box: the
    // engine's view arrives after the window's controls and its focus proxy is skipped.
    if (visible && !focusWidget())
        browser->setFocus();
    ModalDialog::setVisible(visible);
}

} // namespace nulajka
