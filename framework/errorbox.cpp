#include "errorbox.h"

#include "application.h"

#include <QApplication>
#include <QMessageBox>

namespace nulajka {

QString errorBoxText(const QString &message)
{
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, Application::title(), errorBoxText(message),
        QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("errorBox"));
    box.exec();
}

void reportException(const std::exception &error)
{
    showErrorBox(QString::fromUtf8(error.what()));
}

} // namespace nulajka
