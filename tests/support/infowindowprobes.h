#pragma once

#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/browsercontrol.h"
#include "info/helpwindow.h"
#include "tests/support/namedcontrols.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <utility>

namespace nulajka::testing {

// What tests and benchmarks reach inside the About and help windows: their controls, to click
// and read as a player would. The windows keep them private; each probe is its window's friend.
class AboutWindowProbe
{
public:
    explicit AboutWindowProbe(AboutWindow &window)
        : window_(window)
    { }

    const AboutWindowControls &controls() const { return window_; }

private:
    AboutWindow &window_;
};

class HelpWindowProbe
{
public:
    explicit HelpWindowProbe(HelpWindow &window)
        : window_(window)
    { }

    const HelpWindowControls &controls() const { return window_; }

private:
    HelpWindow &window_;
};

// The game window's About and help windows, made now if the menu has not made them yet.
inline AboutWindow *aboutWindowOf(GameWindow &game)
{
    return qobject_cast<AboutWindow *>(game.aboutWindow());
}

inline HelpWindow *helpWindowOf(GameWindow &game)
{
    return qobject_cast<HelpWindow *>(game.helpWindow());
}

// The controls of `window`, for code that needs nothing else of the probe.
inline const AboutWindowControls &controlsOf(AboutWindow &window)
{
    return AboutWindowProbe(window).controls();
}

inline const HelpWindowControls &controlsOf(HelpWindow &window)
{
    return HelpWindowProbe(window).controls();
}

// The windows' controls under the names tests give them, their members' names, in creation
// order.
template<> inline NamedControls namedControls(AboutWindow &window)
{
    const AboutWindowControls &ui = controlsOf(window);
    return { { QStringLiteral("picture"), ui.picture },
        { QStringLiteral("titleLabel"), ui.titleLabel },
        { QStringLiteral("versionLabel"), ui.versionLabel },
        { QStringLiteral("copyrightLabel"), ui.copyrightLabel },
        { QStringLiteral("authorsLabel"), ui.authorsLabel },
        { QStringLiteral("creditsText"), ui.creditsText } };
}

template<> inline NamedControls namedControls(HelpWindow &window)
{
    const HelpWindowControls &ui = controlsOf(window);
    return { { QStringLiteral("browser"), ui.browser },
        { QStringLiteral("navigationBar"), ui.navigationBar },
        { QStringLiteral("addressBox"), ui.addressBox },
        { QStringLiteral("goButton"), ui.goButton },
        { QStringLiteral("backButton"), ui.backButton },
        { QStringLiteral("forwardButton"), ui.forwardButton },
        { QStringLiteral("stopButton"), ui.stopButton },
        { QStringLiteral("refreshButton"), ui.refreshButton },
        { QStringLiteral("addressLabel"), ui.addressLabel } };
}

} // namespace nulajka::testing
