#include "application.h"

#include "errorbox.h"
#include "fonts.h"
#include "formstyle.h"

namespace nulajka {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Nulajka2"));
    // No display name on purpose: Qt would append it to every window title that does not
    // already end with it, and the help window's title would then read twice.
    setApplicationVersion(QStringLiteral("2.0.1.654"));
    setDesktopFileName(QStringLiteral("cz.example.Nulajka2"));
    setStyle(new FormStyle);
    installFontSubstitutes();
}

QString Application::title()
{
    return QStringLiteral("Nulajka 2: Fofrik");
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportException(error);
        return false;
    }
}

} // namespace nulajka
