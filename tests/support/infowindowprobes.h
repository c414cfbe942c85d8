#pragma once

#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "info/aboutwindow.h"
#include "info/browsercontrol.h"
#include "info/helpwindow.h"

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
inline QList<std::pair<QString, QObject *>> namedControls(AboutWindow &window)
{
    const AboutWindowControls &ui = controlsOf(window);
    return { { QStringLiteral("picture"), ui.picture },
        { QStringLiteral("titleLabel"), ui.titleLabel },
        { QStringLiteral("versionLabel"), ui.versionLabel },
        { QStringLiteral("copyrightLabel"), ui.copyrightLabel },
        { QStringLiteral("authorsLabel"), ui.authorsLabel },
        { QStringLiteral("creditsText"), ui.creditsText } };
}

inline QList<std::pair<QString, QObject *>> namedControls(HelpWindow &window)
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

// The control of `window` that `name` names in namedControls(), or null.
template<typename Window> QObject *controlNamed(Window &window, const QString &name)
{
    for (const auto &[controlName, control] : namedControls(window))
        if (controlName == name)
            return control;
    return nullptr;
}

} // namespace nulajka::testing
