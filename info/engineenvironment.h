#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

namespace nulajka {

// What the help window's web engine needs of the process, decided before the application object
// exists: Chromium and Qt read it from the environment while the program still runs a single
// thread. What the user has set stays: the program's flags go before the user's, and a variable
// the user set is left as it is. The variables to set, in this order, with their values.
using EngineEnvironment = QList<std::pair<QByteArray, QByteArray>>;

// The value of one of the user's environment variables, or nothing when it is not set.
using UserVariable = std::function<std::optional<QByteArray>(const char *name)>;

// The environment for the engine, from the platform the program chose for Qt (QT_QPA_PLATFORM's
// value or the -platform argument, with or without its options; empty when Qt chooses), the
// user's variables and whether the program runs as root. Reads nothing else: on X11 the view
// draws in software, without any OpenGL; Czech for the engine's own pages; the page's content
// for screen readers; no shader cache on the disk.
EngineEnvironment webEngineEnvironment(
    const QByteArray &platform, const UserVariable &user, bool root);

// The engine's command line flags: the program's, then those the user gave (userFlags, the
// value of QTWEBENGINE_CHROMIUM_FLAGS), which thus win where both give the same flag. A flag the
// user gave is not given again.
QByteArray engineFlags(const QByteArray &userFlags, bool root);

// Whether the program runs as root, where Chromium refuses its sandbox.
bool runsAsRoot();

// Sets up the process for the engine as webEngineEnvironment() decides from this process's
// environment, and keeps the engine's description of itself off the console. Call it in main()
// before the QApplication is created, with the platform the program chose (by default the one
// QT_QPA_PLATFORM names). Nothing later changes the environment.
void setWebEngineEnvironment(const QByteArray &platform = qgetenv("QT_QPA_PLATFORM"));

} // namespace nulajka
