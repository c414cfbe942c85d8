#pragma once

#include "browserengine.h"

#include <QWidget>

#include <cstdint>
#include <memory>

namespace nulajka {

// The help window's browser control. It exists from start-up as a plain widget; the engine
// that shows pages is created by the first operation that needs it, so a game that never opens
// the help pays nothing for it. Every operation returns a result code, negative for failure,
// and leaves a description of the failure in errorDescription() until the next operation.
// An engine that cannot be created is a failure of the operation that asked for it; the next
// operation tries again.
class TWebBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit TWebBrowser(BrowserEngineFactory factory, QWidget *parent = nullptr);
    ~TWebBrowser() override;

    std::int32_t Navigate(const QString &address);
    std::int32_t GoBack();
    std::int32_t GoForward();
    std::int32_t Stop();
    std::int32_t Refresh();

    QString errorDescription() const { return errorDescription_; }

    // The engine once it exists; nullptr before the first operation or after a failed creation.
    BrowserEngine *engine() const { return engine_.get(); }

private:
    template<class Operation> std::int32_t run(Operation operation);
    BrowserEngine *ensureEngine();

    BrowserEngineFactory factory_;
    std::unique_ptr<BrowserEngine> engine_;
    QString errorDescription_;
};

} // namespace nulajka
