#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// What the next error box said; the box is closed with OK as soon as it is up. The watch stops
// looking when it goes out of scope, so a box it never saw cannot reach a later test.
class ErrorBoxWatch
{
public:
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool okOnly = false;
    int seen = 0;

    ErrorBoxWatch()
    {
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("errorBox"))
                return;
            poll.stop();
            ++seen;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            okOnly = box->standardButtons() == QMessageBox::Ok;
            box->button(QMessageBox::Ok)->click();
        });
    }

    // Watches for the next box.
    void arm() { poll.start(); }

private:
    QTimer poll;
};
