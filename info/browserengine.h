#pragma once

#include <QString>
#include <QtPlugin>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace nulajka {

// What kind of failure an operation of the browser met.
enum class BrowserFailure {
    Failed, // the operation could not be done (no page to go back to, say)
    InvalidAddress, // the address is empty or no address at all
    EngineUnavailable, // the engine that shows pages could not be created
};

// What one operation of the browser returned: nothing for success; for a failure its kind and
// the engine's own description of it, in Czech (may be empty).
struct BrowserResult
{
    std::optional<BrowserFailure> failure;
    QString description;

    bool failed() const { return failure.has_value(); }
    static BrowserResult failedWith(BrowserFailure failure, const QString &description)
    {
        return { failure, description };
    }
};

// The engine behind BrowserControl: the widget that shows pages and the operations the help
// window drives. Header-only, so that the engine plugin shares it without linking our code.
class BrowserEngine
{
public:
    virtual ~BrowserEngine() = default;

    // The widget that shows the pages, a Qt child of the factory's parent; the engine deletes it
    // first when it goes itself.
    virtual QWidget *view() = 0;

    virtual BrowserResult navigate(const QString &address) = 0;
    virtual BrowserResult goBack() = 0;
    virtual BrowserResult goForward() = 0;
    virtual BrowserResult stop() = 0;
    virtual BrowserResult refresh() = 0;
};

// Creates the engine, its view a child of parent. Throws std::exception when the engine
// cannot be created; BrowserControl reports that as a failure of the operation that needed it.
using BrowserEngineFactory = std::function<std::unique_ptr<BrowserEngine>(QWidget *parent)>;

// Gets what the engines need ready ahead of the first one, without holding up the user-interface
// thread, and calls `ready` on that thread once it is, unless `context` has gone by then. The
// program's is loadWebEngineInBackground(), which loads the engine's libraries on a worker thread.
using BrowserEnginePreparation = std::function<void(QObject *context, std::function<void()> ready)>;

// What the separately built engine plugin offers.
class BrowserEnginePlugin
{
public:
    virtual ~BrowserEnginePlugin() = default;
    virtual std::unique_ptr<BrowserEngine> createEngine(QWidget *parent) = 0;
};

} // namespace nulajka

#define NULAJKA_BROWSER_ENGINE_PLUGIN_IID "cz.nulajka.BrowserEnginePlugin/1"
Q_DECLARE_INTERFACE(nulajka::BrowserEnginePlugin, NULAJKA_BROWSER_ENGINE_PLUGIN_IID)
