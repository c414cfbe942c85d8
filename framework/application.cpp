#include "application.h"

#include "errorbox.h"
#include "fonts.h"
#include "formstyle.h"

namespace nulajka {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Nulajka2"));
    setApplicationDisplayName(QStringLiteral("Nulajka 2: Fofrik"));
    setApplicationVersion(QStringLiteral("2.0.1.654"));
    setDesktopFileName(QStringLiteral("cz.example.Nulajka2"));
    setStyle(new FormStyle);
    installFontSubstitutes();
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
