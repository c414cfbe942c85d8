#pragma once

#include <QByteArray>
#include <optional>

namespace nulajka {

// How the program meets the desktop it was started on.
//
// chooseWindowSystem() runs before the application object exists. The game's windows rely on
// placing themselves (centred at the first show) and on modal windows staying above the game
// window; a Wayland compositor lets a native client do neither, so on a Wayland desktop the
// program runs through Xwayland whenever the session offers it, and natively only where there
// is no X server at all. A platform the user chose (-platform, else QT_QPA_PLATFORM) is left
// alone. Returns the platform Qt is to use, as named (empty where Qt chooses itself). Where
// neither an X nor a Wayland display is set, it prints one line saying so and returns nothing:
// the program then ends with exit code 1.
std::optional<QByteArray> chooseWindowSystem(int argc, char **argv);

// The application object, guarded: a display that is set but cannot be opened ends the
// program with one line and exit code 1, instead of Qt's abort and its advice to reinstall.
// Qt's own start-up messages are held back until the display is open.
class DisplayGuard
{
public:
    DisplayGuard();
    ~DisplayGuard(); // call once the application object exists
};

// SIGTERM, as sent at the end of a desktop session, ends the event loop (every nested one
// too, a modal window's or the error box's) so that the program ends as after "Konec": the
// windows and the help window's engine are torn down and the exit code is 0. The handler only
// writes to a pipe; the event loop reads it. Call it once the application object exists.
void quitOnTermination();

} // namespace nulajka
