#pragma once

#include "framework/modaldialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace nulajka::testing {

// Opens a modal window with `open` (a menu command's trigger, or the window's own showModal),
// which returns once the window is closed; runs `steps` when the window is the modal window in
// front (after any error box of its opening) and then closes it, also when a check in the
// steps failed. A window that does not come to the front within 10 s fails the test and is
// closed. Returns whether the steps ran.
inline bool whileOpenedBy(
    QWidget &window, const std::function<void()> &open, const std::function<void()> &steps)
{
    const QDeadlineTimer deadline(10000);
    bool ran = false;
    // Owned here and stopped before returning, so it never runs after what it refers to is gone.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        if (QApplication::activeModalWidget() != &window) {
            if (!deadline.hasExpired())
                return;
            poll.stop();
            QTest::qFail("the window is not the modal window in front", __FILE__, __LINE__);
        } else {
            poll.stop();
            ran = true;
            steps();
        }
        window.close();
    });
    poll.start();
    open();
    poll.stop();
    return ran;
}

// Opens the window modally and runs `steps` while it is in front, as whileOpenedBy does.
inline void whileOpen(
    nulajka::ModalDialog &dialog, const std::function<void()> &steps = [] {})
{
    whileOpenedBy(
        dialog, [&] { dialog.showModal(); }, steps);
}

} // namespace nulajka::testing
