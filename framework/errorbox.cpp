#include "framework/errorbox.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace nulajka {

namespace {

QString &boxTitle()
{
    static QString title;
    return title;
}

} // namespace

void setErrorBoxTitle(const QString &title)
{
    boxTitle() = title;
}

QString errorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void showErrorBox(const QString &message)
{
    // The box's event loop runs the program's timers, so a handler that fails on every tick
    // would stack box upon box. While one is up, further failures go to the console.
    static bool boxShown = false;
    if (boxShown) {
        qWarning("%s", qUtf8Printable(errorBoxText(message)));
        return;
    }
    boxShown = true;
    const auto boxClosed = qScopeGuard([] { boxShown = false; });
    QMessageBox box(QMessageBox::Critical, boxTitle(), errorBoxText(message), QMessageBox::Ok,
        QApplication::activeWindow());
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

void reportException(const std::exception &error)
{
    showErrorBox(QString::fromUtf8(error.what()));
}

} // namespace nulajka
