#pragma once

#include "core/property.h"
#include "core/timer.h"
#include "game/targetdraw.h"

#include <array>
#include <cstdint>

namespace nulajka {

// Which screen the game window shows.
enum class Screen {
    // As built, before the window is first activated: the game area over the level choice,
    // both usable. Never painted, as the activation comes first.
    Opening,
    // The level choice, before any game has ended.
    Start,
    // A game runs: the game area shown and usable, the level choice greyed out.
    Game,
    // The level choice after a game over.
    End,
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

    Property<int> level { 4 };
    // Level 4 starts at stage 1 and passes to 2 above 300 points and to 3 above 500.
    Property<int> stage { 3 };
    Property<int> target { 255 };
    // bits[0] is the most significant (weight 128).
    std::array<Flag, BitCount> bits;
    // The sum of the weights of the set bits, kept up to date by every toggle.
    Property<int> clickedValue { 0 };
    Property<std::int32_t> score { 888 };
    // The best score of the run; it only grows, at the start of a round.
    Property<std::int32_t> bestScore { 0 };
    // One-second ticks since the round began, held at 20.
    RangedInt secondsIntoRound { 0, RoundSeconds, RoundSeconds };
    Property<Screen> screen { Screen::Opening };
    Flag stageShown { true };
    Flag clickedValueShown { true };
    Flag bitWeightsShown { true };
    // From the first game over on; a later game covers them with its game area.
    Flag gameOverShown { false };
    Property<std::int32_t> announcedBestScore { 888 };
    // Ticks the round clock once a second for the whole game.
    Timer clockTick { 1000 };
    // Ends the game 20 seconds after a round began, unless the round is solved first.
    Timer roundLimit { RoundSeconds * 1000 };

    // The window's first activation hides the game area. Later activations change nothing.
    void firstActivation();
    // Level 1 to 4: the panels the level does without are hidden and a game starts.
    void chooseLevel(int level);
    // Bit 0 (weight 128) to 7 (weight 1); the answer is checked after every toggle.
    void toggleBit(int index);
    // "1->0": every bit unset. Never checks the answer.
    void clearBits();
    // "Vzdát hru".
    void giveUp();
    // The clock's one-second tick.
    void tick();
    // The round's 20 seconds are over: the game ends.
    void roundTimeUp();

private:
    void startGame();
    void startRound();
    void endGame();
    void checkAnswer();

    TargetDraw &draw_;
};

} // namespace nulajka
