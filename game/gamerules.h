#pragma once

#include "core/property.h"
#include "core/timer.h"
#include "game/targetdraw.h"

#include <array>
#include <cstdint>

namespace nulajka {

// Which screen the game window shows.
enum class Screen {
    // As built, before the window is first shown: the game area over the level choice,
    // both usable. Never painted, as the first showing changes it.
    Opening,
    // The level choice, before any game has ended.
    Start,
    // A game runs: the game area shown and usable, the level choice greyed out.
    Game,
    // The level choice after a game over.
    End,
};

// Why the last game ended.
enum class EndReason {
    // No game has ended yet, or one runs now.
    None,
    // A round's 20 seconds ran out.
    TimeUp,
    // "Vzdát hru".
    GaveUp,
};

// The game itself, without a window: the game as typed, observable values, and one operation
// per thing the player or a timer does. The window binds its controls to the values and
// forwards its events to the operations; a test binds nothing and reads the values.
//
// clang-format off
// What shows each value in the game window (its members in brackets, the bits by object name):
//   level                  the level digit in "Úroveň" [levelLabel]
//   stage                  level 4's difficulty stage in "Obtížnost" [stageLabel]
//   target                 "Číslo pro převod" [targetLabel]
//   bits[0..7]             the bit buttons "0"/"1", 128 to 1 [btn1..btn8]
//   clickedValue           "Naklikaná hodnota" [clickedValueLabel]
//   score                  "Aktuální" [scoreLabel]
//   bestScore              "Nejlepší" [bestScoreLabel]
//   secondsIntoRound       the bar "Zbývající čas kola" [clockBar]
//   screen                 the game area [gameArea] shown and usable, the level choice
//                          [levelChoice] usable
//   stageShown             the panel "Obtížnost" [stageBox]
//   clickedValueShown      the panel "Naklikaná hodnota" [clickedValueBox]
//   bitWeightsShown        the row 128 ... 1, "Našeptávač" [bitWeightsBox]
//   gameOverShown          the face ":-(" [sadFaceLabel] and the best-score message
//                          [bestScoreMessageLabel]
//   announcedBestScore     the number in "Nejlepší skóre je N!" [bestScoreMessageLabel]
//   roundsSolved           nothing: counts the rounds solved in the run, so that a solved
//                          round is news even when its score equals the last
//   lastPoints             nothing: what the last solved round earned
//   endReason              nothing: why the last game ended
//   clears                 nothing: counts "1->0" pressed in a game, bits set or not
//   the four above are spoken (GameAnnouncements), not shown
//   clockTick, roundLimit  nothing: they run the window's timers clockTimer and roundTimer
// clang-format on
// Numbers show as plain decimal text. Until a game has started, level, stage, target and score
// hold the values the window was designed with (4, 3, 255, 888); 255 is never a target.
class GameRules
{
public:
    static constexpr int BitCount = 8;
    static constexpr std::array<int, BitCount> BitWeights { 128, 64, 32, 16, 8, 4, 2, 1 };
    static constexpr int RoundSeconds = 20;
    static constexpr int Levels = 4;
    // Level 4 passes to stage 2 above this score, to stage 3 above the next.
    static constexpr std::int32_t SecondStageAbove = 300;
    static constexpr std::int32_t ThirdStageAbove = 500;

    explicit GameRules(TargetDraw &draw);
    GameRules(const GameRules &) = delete;
    GameRules &operator=(const GameRules &) = delete;

    // The game's values, observable by anyone and written only by the operations below.
    const Property<int> &level() const { return level_; }
    // Level 4 starts at stage 1 and passes to 2 above 300 points and to 3 above 500.
    const Property<int> &stage() const { return stage_; }
    const Property<int> &target() const { return target_; }
    // bits()[0] is the most significant (weight 128).
    const std::array<Flag, BitCount> &bits() const { return bits_; }
    // The sum of the weights of the set bits, kept up to date by every toggle.
    const Property<int> &clickedValue() const { return clickedValue_; }
    const Property<std::int32_t> &score() const { return score_; }
    // The best score of the run; it only grows, at the start of a round.
    const Property<std::int32_t> &bestScore() const { return bestScore_; }
    // One-second ticks since the round began, held at 20.
    const RangedInt &secondsIntoRound() const { return secondsIntoRound_; }
    const Property<Screen> &screen() const { return screen_; }
    const Flag &stageShown() const { return stageShown_; }
    const Flag &clickedValueShown() const { return clickedValueShown_; }
    const Flag &bitWeightsShown() const { return bitWeightsShown_; }
    // From the first game over on; a later game covers them with its game area.
    const Flag &gameOverShown() const { return gameOverShown_; }
    const Property<std::int32_t> &announcedBestScore() const { return announcedBestScore_; }
    // Rounds solved since start-up; lastPoints() is set before it counts up.
    const Property<int> &roundsSolved() const { return roundsSolved_; }
    const Property<std::int32_t> &lastPoints() const { return lastPoints_; }
    // "1->0" pressed during a game, counted also when every bit was 0 already.
    const Property<int> &clears() const { return clears_; }
    // Set before the screen changes to End; None while a game runs.
    const Property<EndReason> &endReason() const { return endReason_; }
    // Ticks the round clock once a second for the whole game: whoever drives time calls tick().
    const Timer &clockTick() const { return clockTick_; }
    // Ends the game 20 seconds after a round began, unless the round is solved first: whoever
    // drives time calls roundTimeUp().
    const Timer &roundLimit() const { return roundLimit_; }

    // The window's first showing hides the game area. Later calls change nothing.
    void showStartScreen();
    // The operations below are what the window's controls deliver; one its disabled or hidden
    // controls could not deliver (a level during a game, a bit, "1->0" or "Vzdát hru" with no
    // game running) changes nothing.
    // Level 1 to 4: the panels the level does without are hidden and a game starts.
    void chooseLevel(int level);
    // Bit 0 (weight 128) to 7 (weight 1); the answer is checked after every toggle.
    void toggleBit(int index);
    // "1->0": every bit unset. Never checks the answer.
    void clearBits();
    // "Vzdát hru".
    void giveUp();
    // The two below are the timers' own: they come only while their timer runs (clockTick,
    // roundLimit), so unlike the player's operations they carry no guard of their own.
    // One second of the round has passed.
    void tick();
    // The round's 20 seconds are over: the game ends.
    void roundTimeUp();

private:
    struct StageStep;
    static const std::array<StageStep, 2> StageSteps;

    void startGame();
    void startRound();
    void endGame(EndReason reason);
    void checkAnswer();

    TargetDraw &draw_;
    Property<int> level_ { 4 };
    Property<int> stage_ { 3 };
    Property<int> target_ { 255 };
    std::array<Flag, BitCount> bits_;
    Property<int> clickedValue_ { 0 };
    Property<std::int32_t> score_ { 888 };
    Property<std::int32_t> bestScore_ { 0 };
    RangedInt secondsIntoRound_ { 0, RoundSeconds, RoundSeconds };
    Property<Screen> screen_ { Screen::Opening };
    Flag stageShown_ { true };
    Flag clickedValueShown_ { true };
    Flag bitWeightsShown_ { true };
    Flag gameOverShown_ { false };
    Property<std::int32_t> announcedBestScore_ { 888 };
    Property<int> roundsSolved_ { 0 };
    Property<std::int32_t> lastPoints_ { 0 };
    Property<int> clears_ { 0 };
    Property<EndReason> endReason_ { EndReason::None };
    Timer clockTick_ { 1000 };
    Timer roundLimit_ { RoundSeconds * 1000 };
};

} // namespace nulajka
