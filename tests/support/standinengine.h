#pragma once

#include "info/browserengine.h"

#include <QStringList>
#include <QWidget>
#include <memory>

namespace nulajka::testing {

// A stand-in for the help window's web engine: a plain widget that writes down every call and
// answers each with the same result (success unless told otherwise).
class StandInEngine : public nulajka::BrowserEngine
{
public:
    StandInEngine(QWidget *parent, QStringList *calls, nulajka::BrowserResult answer = {})
        : view_(new QWidget(parent))
        , calls_(calls)
        , answer_(std::move(answer))
    { }
    ~StandInEngine() override { delete view_; }

    QWidget *view() override { return view_; }
    nulajka::BrowserResult navigate(const QString &address) override
    {
        return record("Navigate " + address);
    }
    nulajka::BrowserResult goBack() override { return record("GoBack"); }
    nulajka::BrowserResult goForward() override { return record("GoForward"); }
    nulajka::BrowserResult stop() override { return record("Stop"); }
    nulajka::BrowserResult refresh() override { return record("Refresh"); }

    void setAnswer(nulajka::BrowserResult answer) { answer_ = std::move(answer); }

private:
    nulajka::BrowserResult record(const QString &call)
    {
        if (calls_)
            calls_->append(call);
        return answer_;
    }

    QWidget *view_;
    QStringList *calls_;
    nulajka::BrowserResult answer_;
};

} // namespace nulajka::testing
