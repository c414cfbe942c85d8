#pragma once

#include <QString>
#include <QtPlugin>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

namespace nulajka {

// Result codes of the browser control: zero or positive for success, negative for failure,
// in the usual 32-bit HRESULT shape.
namespace BrowserCode {
inline constexpr std::int32_t Ok = 0;
inline constexpr std::int32_t Fail = std::int32_t(0x80004005u);
inline constexpr std::int32_t InvalidArgument = std::int32_t(0x80070057u);
inline constexpr std::int32_t EngineUnavailable = std::int32_t(0x80040154u);
} // namespace BrowserCode

// What one operation of the browser returned: a code, and for a failure the description the
// engine left for it (may be empty).
struct BrowserResult
{
    std::int32_t code = BrowserCode::Ok;
    QString description;

    bool failed() const { return code < 0; }
    static BrowserResult failure(std::int32_t code, const QString &description)
    {
        return { code, description };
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
