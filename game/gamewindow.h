#pragma once

#include "framework/announcer.h"
#include "framework/inertgroupbox.h"
#include "framework/mainwindow.h"
#include "framework/modaldialog.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "framework/qttimerdriver.h"
#include "game/gameannouncements.h"
#include "game/gamerules.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QSize>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace nulajka {

class GameKeys;

namespace testing {
class GameWindowProbe;
}

// The game window's controls, in creation order. Each keeps the object name it was designed
// with ("Button1", "GroupBox2", ...), which screen readers and the scaling data see. The window
// holds them privately; tests reach them through their probe.
struct GameWindowControls
{
    static constexpr int LevelCount = GameRules::Levels;
    OpaqueLabel *sadFaceLabel;
    OpaqueLabel *bestScoreMessageLabel;
    OpaqueLabel *chooseLevelLabel;
    OpaqueLabel *helpHintLabel;
    InertGroupBox *levelChoice;
    std::array<PushButton *, LevelCount> levelButtons; // "1: Pohodička" to "4: Ponížení"
    InertGroupBox *gameArea;
    InertGroupBox *levelBox;
    OpaqueLabel *levelLabel;
    InertGroupBox *stageBox;
    OpaqueLabel *stageLabel;
    PushButton *clearBitsButton;
    InertGroupBox *targetBox;
    OpaqueLabel *targetLabel;
    InertGroupBox *bestScoreBox;
    OpaqueLabel *bestScoreLabel;
    InertGroupBox *scoreBox;
    OpaqueLabel *scoreLabel;
    InertGroupBox *bitsBox;
    std::array<PushButton *, GameRules::BitCount> bitButtons;
    InertGroupBox *clockBox;
    QProgressBar *clockBar;
    InertGroupBox *clickedValueBox;
    OpaqueLabel *clickedValueLabel;
    PushButton *giveUpButton;
    PushButton *pauseButton;
    InertGroupBox *bitWeightsBox;
    InertGroupBox *mottoBox;
    OpaqueLabel *mottoLabel;
    OpaqueLabel *mottoTailLabel;
    QMenu *gameMenu;
    QAction *quitAction;
    QMenu *helpMenu;
    QAction *helpAction;
    QAction *aboutAction;
    // F2, a command of the window outside the menus: a screen reader says where the game stands.
    QAction *standingAction;
    // Speaks the game to a screen reader; nothing on the screen.
    Announcer *announcer;
};

// The game window. Its controls show the state of the rules model and forward their events to
// it; the window itself only adds the menu commands.
//
// From a click to the screen: a button's click goes through guarded() (which turns an exception
// into the error box) to an operation of GameRules (toggleBit, chooseLevel, ...); the operation
// writes the rules' Property values; each value's listeners, wired by bind() in bindToRules(),
// set the captions (OpaqueLabel::setCaption), visibility and the clock bar. Time reaches the
// rules the same way: each rules' Timer is an enabled flag that a QtTimerDriver (or, in tests, a
// VirtualClock) follows, calling GameRules::tick() or roundTimeUp() when it falls due; the keys'
// pause after a game's end (GameKeys::endPause) runs on the same kind of timer.
//
// Two more roads, beside the mouse and the timers:
// - a key: GameKeys, an event filter on the window, finds the button the key stands for and
//   clicks it, so the rules hear a key exactly as they hear that button's click (F1 and F2 are
//   shortcuts of the window's actions helpAction and standingAction instead);
// - what is heard: GameAnnouncements listens to the rules' values and, once the loop is idle
//   after an action, makes one line of all that changed; Announcer, created with the controls
//   and showing nothing, hands it to the screen reader at once.
// Speech has two homes: the lines are in game/gameannouncements.cpp, and the names the screen
// reader gives the controls (where it would read a caption symbol by symbol, and the bits'
// descriptions) are in this window's Texts in game/gamewindow.cpp, beside the captions.
class GameWindow : public MainWindow, private GameWindowControls
{
    Q_OBJECT

public:
    // The size of the area under the menu bar, where the controls are.
    static constexpr QSize ClientSize { 345, 457 };

    // The window draws its targets from `draw`; the game's own is seeded from the clock.
    explicit GameWindow(TargetDraw &draw);
    ~GameWindow() override;

    // The game's values, to read and listen to; the controls are the way to play.
    const GameRules &rules() const { return rules_; }

    // The windows the menu opens, made by `make` when first wanted (most games never open
    // them, and the start screen is up sooner without them), then kept and owned by this window.
    using WindowMaker = std::function<ModalDialog *(GameWindow &owner)>;
    void setAboutWindow(WindowMaker make) { about_.make = std::move(make); }
    void setHelpWindow(WindowMaker make) { help_.make = std::move(make); }
    // The window, made now if it was not yet; null where none was set.
    ModalDialog *aboutWindow() { return about_.get(*this); }
    ModalDialog *helpWindow() { return help_.get(*this); }

    // Menu commands.
    void quit();
    void openHelp();
    void openAbout();

    // The start screen takes over from the layout as built before the window is first shown:
    // the game area's controls are never shown then, nor measured and drawn.
    void setVisible(bool visible) override;

signals:
    // The menu "Nápověda" is about to drop down.
    void helpMenuAboutToShow();

private:
    friend class testing::GameWindowProbe;

    void createControls();
    void createMenu();
    void bindToRules();
    void showScreen(Screen screen);
    template<typename T, typename Show> void bind(const Property<T> &value, Show show);

    GameRules rules_;
    std::vector<Subscription> bindings_;
    std::unique_ptr<GameAnnouncements> announcements_;
    GameKeys *keys_ = nullptr; // owned by the window
    // The real timers that drive the rules' clockTick and roundLimit, and the keys' endPause.
    std::unique_ptr<QtTimerDriver> clockTimer_;
    std::unique_ptr<QtTimerDriver> roundTimer_;
    std::unique_ptr<QtTimerDriver> endPauseTimer_;
    struct MadeWhenWanted
    {
        WindowMaker make;
        ModalDialog *window = nullptr;
        ModalDialog *get(GameWindow &owner)
        {
            if (!window && make)
                window = make(owner);
            return window;
        }
    };
    MadeWhenWanted about_;
    MadeWhenWanted help_;
};

} // namespace nulajka
