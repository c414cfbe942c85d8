#include "framework/application.h"

#include "framework/errorbox.h"
#include "framework/formstyle.h"

namespace nulajka {

namespace {
QString programTitle;
}

Application::Application(int &argc, char **argv, const ProgramIdentity &identity)
    : QApplication(argc, argv)
{
    setApplicationName(identity.name);
    // No display name on purpose: Qt would append it to every window title that does not
    // already end with it, and the help window's title would then read twice.
    setApplicationVersion(identity.version);
    setDesktopFileName(identity.desktopId);
    programTitle = identity.title;
    setStyle(new FormStyle);
    installFontSubstitutes(identity.fontSubstitutes, identity.fontFiles);
}

QString Application::title()
{
    return programTitle;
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
