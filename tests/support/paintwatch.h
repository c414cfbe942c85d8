#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

namespace nulajka::testing {

// Calls `onPaint` with the painted object for every paint event of what it is installed on
// (an object, or the application for every widget); with `updateRequestsToo`, also for every
// update request, which is where a window's backing store is flushed. It never stops the event.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void(QObject *)> onPaint, bool updateRequestsToo = false)
        : onPaint_(std::move(onPaint))
        , updateRequestsToo_(updateRequestsToo)
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint
            || (updateRequestsToo_ && event->type() == QEvent::UpdateRequest))
            onPaint_(watched);
        return false;
    }

private:
    std::function<void(QObject *)> onPaint_;
    bool updateRequestsToo_;
};

} // namespace nulajka::testing
