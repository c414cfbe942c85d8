/*
 * Puts a web engine that is made late behind a plain widget. Each browser operation is a small
 * lambda handed to run(), which first tries to create the engine if the control is hidden, then
 * calls the lambda or returns the stored reason. createEngine() alone fills engine_ and
 * creationFailure_, so a std::exception from the factory ends there and callers see a
 * BrowserResult.
 */
#include "info/browsercontrol.h"

#include "framework/errorbox.h"

#include <QVBoxLayout>
#include <exception>

namespace nulajka {

BrowserControl::BrowserControl(BrowserEngineFactory factory, QWidget *parent)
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
BrowserControl::~BrowserControl() = default;

void BrowserControl::createEngine()
{
    // Repeated calls keep the engine and its current page.
    if (engine_)
        return;
    try {
        engine_ = factory_(this);
        if (!engine_)
            throw Error(QStringLiteral("Vestavěný prohlížeč nelze vytvořit"));
    } catch (const std::exception &e) {
        // engine_ is still null here, so the next call tries again.
        creationFailure_ = QString::fromUtf8(e.what());
        return;
    }
    creationFailure_.clear();
    QWidget *view = engine_->view();
    layout()->addWidget(view);
    // Focus given to this control, as HelpWindow::setVisible() does, goes on to the page.
    setFocusProxy(view);
}

template<class Operation> BrowserResult BrowserControl::run(Operation operation)
{
    // After a failed creation, operations on the visible control repeat the stored reason without
    // a new attempt.
    if (!isVisible())
        createEngine();
    if (!engine_)
        return BrowserResult::failedWith(BrowserFailure::EngineUnavailable, creationFailure_);
    return operation(*engine_);
}

BrowserResult BrowserControl::navigate(const QString &address)
{
    return run([&](BrowserEngine &engine) { return engine.navigate(address); });
}

BrowserResult BrowserControl::goBack()
{
    return run([](BrowserEngine &engine) { return engine.goBack(); });
}

BrowserResult BrowserControl::goForward()
{
    return run([](BrowserEngine &engine) { return engine.goForward(); });
}

BrowserResult BrowserControl::stop()
{
    return run([](BrowserEngine &engine) { return engine.stop(); });
}

BrowserResult BrowserControl::refresh()
{
    return run([](BrowserEngine &engine) { return engine.refresh(); });
}

} // namespace nulajka
