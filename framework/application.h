#pragma once

#include "framework/fonts.h"

#include <QApplication>
#include <QList>
#include <QLocale>
#include <QString>

namespace nulajka {

// Who the program is. This layer names no program: the program's entry says who it is.
struct ProgramIdentity
{
    QString name; // the application's name
    QString version;
    QString title; // the task-bar text and the title of the error box
    QString desktopId; // the desktop entry's file name without ".desktop"
    // The faces the windows ask for and the faces that stand in for them on this system.
    QList<FontSubstitute> fontSubstitutes;
    // Faces loaded from these files when the system does not know them already.
    QList<FontFile> fontFiles;
    // The language of the windows. Qt's own texts (an edit box's context menu, the buttons of a
    // standard dialog) are shown in it whatever the system's locale, so that the windows speak
    // one language; AnyLanguage leaves them to the locale.
    QLocale::Language language = QLocale::AnyLanguage;
};

// The application object: names the program, sets its look, and catches any exception that
// escapes an event handler, shows it in the error box and runs on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv, const ProgramIdentity &identity);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace nulajka
