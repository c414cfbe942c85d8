#pragma once

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace nulajka::testing {

// What the next error box said; the box is closed with OK as soon as it is up. The watch sees
// the box through the application's events (no polling) and stops looking when it goes out of
// scope, so a box it never saw cannot reach a later test.
class ErrorBoxWatch : public QObject
{
public:
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okOnly = false;
    int seen = 0;

    ErrorBoxWatch() = default;
    ~ErrorBoxWatch() override { disarm(); }

    // Watches for the next box.
    void arm()
    {
        if (!armed_)
            qApp->installEventFilter(this);
        armed_ = true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *box = qobject_cast<QMessageBox *>(watched);
            if (box && box->objectName() == QLatin1String("errorBox")) {
                disarm();
                ++seen;
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                okOnly = box->standardButtons() == QMessageBox::Ok;
                // Closed once its own event loop runs, as a user's click would.
                QTimer::singleShot(0, box, [box = QPointer<QMessageBox>(box)] {
                    if (box)
                        box->button(QMessageBox::Ok)->click();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool armed_ = false;

    void disarm()
    {
        if (armed_ && qApp)
            qApp->removeEventFilter(this);
        armed_ = false;
    }
};

} // namespace nulajka::testing
