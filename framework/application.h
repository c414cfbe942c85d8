#pragma once

#include <QApplication>

namespace nulajka {

// The application object: names the program, sets its look, and catches any exception that
// escapes an event handler, shows it in the error box and runs on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    // The program's title: the task-bar text and the title of the error box.
    static QString title();

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace nulajka
