/*
 * Forwards navigation commands to a browser engine that is made on demand and shown inside this
 * widget. Each command passes a small lambda to run(), which gets the engine from ensureEngine(),
 * calls the lambda and turns its BrowserResult into a code plus a stored description.
 */
#include "webbrowser.h"

#include <QVBoxLayout>

#include <exception>

namespace nulajka {

TWebBrowser::TWebBrowser(BrowserEngineFactory factory, QWidget *parent)
    : QWidget(parent)
    , factory_(std::move(factory))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
}

// The view belongs to the engine, not to Qt's parent chain alone: the engine goes first so that
// it can take its page down before its profile.
TWebBrowser::~TWebBrowser() = default;

BrowserEngine *TWebBrowser::ensureEngine()
{
    if (engine_)
        return engine_.get();
    // A std::exception from the factory ends here as a description and a null return; engine_
    // stays empty, so a later call reaches the factory again.
    try {
        engine_ = factory_(this);
    } catch (const std::exception &e) {
        errorDescription_ = QString::fromUtf8(e.what());
        return nullptr;
    }
    if (!engine_) {
        errorDescription_ = QStringLiteral("Vestavěný prohlížeč nelze vytvořit");
        return nullptr;
    }
    QWidget *view = engine_->view();
    layout()->addWidget(view);
    // Focus given to this control, by tabbing or setFocus(), lands in the page's view.
    setFocusProxy(view);
    return engine_.get();
}

template<class Operation> std::int32_t TWebBrowser::run(Operation operation)
{
    // Cleared before ensureEngine(), which may write the reason for its own failure here.
    errorDescription_.clear();
    BrowserEngine *engine = ensureEngine();
    if (!engine)
        return BrowserCode::EngineUnavailable;
    const BrowserResult result = operation(*engine);
    if (result.failed())
        errorDescription_ = result.description;
    return result.code;
}

std::int32_t TWebBrowser::Navigate(const QString &address)
{
    return run([&](BrowserEngine &engine) { return engine.navigate(address); });
}

std::int32_t TWebBrowser::GoBack()
{
    // Even as the first command this creates an engine; with Qt WebEngine the empty history then
    // makes it fail.
    return run([](BrowserEngine &engine) { return engine.goBack(); });
}

std::int32_t TWebBrowser::GoForward()
{
    return run([](BrowserEngine &engine) { return engine.goForward(); });
}

std::int32_t TWebBrowser::Stop()
{
    return run([](BrowserEngine &engine) { return engine.stop(); });
}

std::int32_t TWebBrowser::Refresh()
{
    return run([](BrowserEngine &engine) { return engine.refresh(); });
}

} // namespace nulajka
