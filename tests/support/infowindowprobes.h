#pragma once

#include "info/aboutwindow.h"
#include "info/helpwindow.h"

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

} // namespace nulajka::testing
