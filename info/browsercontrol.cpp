#include "browsercontrol.h"

#include "errorbox.h"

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

void BrowserControl::prepareEngine()
{
    if (engine_)
        return;
    try {
        engine_ = factory_(this);
        if (!engine_)
            throw Error(QStringLiteral("Vestavěný prohlížeč nelze vytvořit"));
    } catch (const std::exception &e) {
        creationFailure_ = QString::fromUtf8(e.what());
        return;
    }
    creationFailure_.clear();
    QWidget *view = engine_->view();
    layout()->addWidget(view);
    setFocusProxy(view);
}

template<class Operation> std::int32_t BrowserControl::run(Operation operation)
{
    errorDescription_.clear();
    if (!isVisible())
        prepareEngine();
    if (!engine_) {
        errorDescription_ = creationFailure_;
        return BrowserCode::EngineUnavailable;
    }
    const BrowserResult result = operation(*engine_);
    if (result.failed())
        errorDescription_ = result.description;
    return result.code;
}

std::int32_t BrowserControl::navigate(const QString &address)
{
    return run([&](BrowserEngine &engine) { return engine.navigate(address); });
}

std::int32_t BrowserControl::goBack()
{
    return run([](BrowserEngine &engine) { return engine.goBack(); });
}

std::int32_t BrowserControl::goForward()
{
    return run([](BrowserEngine &engine) { return engine.goForward(); });
}

std::int32_t BrowserControl::stop()
{
    return run([](BrowserEngine &engine) { return engine.stop(); });
}

std::int32_t BrowserControl::refresh()
{
    return run([](BrowserEngine &engine) { return engine.refresh(); });
}

} // namespace nulajka
