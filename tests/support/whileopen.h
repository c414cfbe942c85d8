#pragma once

#include "modalform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QTimer>
#include <functional>

// Opens the window modally, runs steps once it is the modal window in front (after any error
// box of its opening), then closes it, also when a check in the steps failed. A window that
// does not become the modal window in front fails the test.
inline void whileOpen(
    nulajka::ModalForm &form, const std::function<void()> &steps = [] {})
{
    const QDeadlineTimer deadline(10000);
    std::function<void()> whenInFront;
    whenInFront = [&] {
        QTimer::singleShot(0, &form, [&] {
            if (QApplication::activeModalWidget() != &form) {
                if (!deadline.hasExpired())
                    return whenInFront();
                QTest::qFail("the window is not the modal window in front", __FILE__, __LINE__);
            } else {
                steps();
            }
            form.close();
        });
    };
    whenInFront();
    form.showModal();
}
