#include "framework/application.h"

#include "framework/errorbox.h"
#include "framework/programstyle.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace nulajka {

namespace {

// Qt's translations of its own texts, from where this Qt keeps them. Where they are not
// installed, Qt's texts stay English.
void installQtTranslations(QCoreApplication &application, QLocale::Language language)
{
    if (language == QLocale::AnyLanguage)
        return;
    auto *translator = new QTranslator(&application);
    if (translator->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

Application::Application(int &argc, char **argv, const ProgramIdentity &identity)
    : QApplication(argc, argv)
{
    setApplicationName(identity.name);
    // No display name on purpose: Qt would append it to every window title that does not
    // already end with it, and the help window's title would then read twice.
    setApplicationVersion(identity.version);
    setDesktopFileName(identity.desktopId);
    setErrorBoxTitle(identity.title);
    setStyle(new ProgramStyle(ProgramStyle::playersStyle()));
    installFontSubstitutes(identity.fontSubstitutes, identity.fontFiles);
    installQtTranslations(*this, identity.language);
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
