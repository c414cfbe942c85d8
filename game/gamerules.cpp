/*
 * Runs a game from level choice through rounds, in which the toggled bits must add up to a drawn
 * target, to the end screen. A solved round leads from checkAnswer() straight into startRound(),
 * so rounds follow one another without a change of screen. Time is driven from outside: the code
 * here only enables and restarts its timers, and relies on calls to tick() and roundTimeUp().
 */
#include "game/gamerules.h"

#include <stdexcept>

namespace nulajka {

namespace {

// What a level shows of the game area's help when its game starts. Every game starts from what
// the end of the last one left: all shown.
struct Level
{
    bool showsStage;
    bool showsClickedValue;
    bool showsBitWeights;
    // Starts at stage 1 and takes help away as the score passes the stage steps.
    bool hasStages;
};
// clang-format off
constexpr std::array<Level, GameRules::Levels> LevelTable { {
    { .showsStage = false, .showsClickedValue = true,  .showsBitWeights = true,  .hasStages = false },
    { .showsStage = false, .showsClickedValue = false, .showsBitWeights = true,  .hasStages = false },
    { .showsStage = false, .showsClickedValue = false, .showsBitWeights = false, .hasStages = false },
    { .showsStage = true,  .showsClickedValue = true,  .showsBitWeights = true,  .hasStages = true  },
} };
// clang-format on

} // namespace

// A level with stages passes to `stage` once the score is above `above`, and hides a panel.
struct GameRules::StageStep
{
    std::int32_t above;
    int stage;
    Flag GameRules::*hides;
};
const std::array<GameRules::StageStep, 2> GameRules::StageSteps { {
    { .above = SecondStageAbove, .stage = 2, .hides = &GameRules::clickedValueShown_ },
    { .above = ThirdStageAbove, .stage = 3, .hides = &GameRules::bitWeightsShown_ },
} };

GameRules::GameRules(TargetDraw &draw)
    : draw_(draw)
{ }

void GameRules::showStartScreen()
{
    if (screen_ == Screen::Opening)
        screen_ = Screen::Start;
}

void GameRules::chooseLevel(int chosen)
{
    if (chosen < 1 || chosen > Levels)
        throw std::out_of_range("level");
    if (screen_ == Screen::Game)
        return;
    const Level &setup = LevelTable[static_cast<std::size_t>(chosen - 1)];
    level_ = chosen;
    if (!setup.showsStage)
        stageShown_ = false;
    if (!setup.showsClickedValue)
        clickedValueShown_ = false;
    if (!setup.showsBitWeights)
        bitWeightsShown_ = false;
    if (setup.hasStages)
        stage_ = 1;
    startGame();
}

void GameRules::toggleBit(int index)
{
    if (screen_ != Screen::Game)
        return;
    // at() throws for a bad index, a negative one included since the cast makes it huge, so the
    // weight is looked up only with a valid one.
    Flag &bit = bits_.at(static_cast<std::size_t>(index));
    const int weight = BitWeights[static_cast<std::size_t>(index)];
    bit = !bit;
    clickedValue_ = bit ? clickedValue_ + weight : clickedValue_ - weight;
    checkAnswer();
}

void GameRules::clearBits()
{
    if (screen_ != Screen::Game)
        return;
    for (Flag &bit : bits_)
        bit = false;
    clickedValue_ = 0;
    // Counts even when the bits were all 0 already, so observers still learn of the clear.
    clears_ = clears_ + 1;
}

void GameRules::giveUp()
{
    if (screen_ != Screen::Game)
        return;
    endGame(EndReason::GaveUp);
}

void GameRules::tick()
{
    secondsIntoRound_ = secondsIntoRound_ + 1;
}

void GameRules::roundTimeUp()
{
    endGame(EndReason::TimeUp);
}

// Leaves the bits and clickedValue_ as the last game left them; the two must stay in step.
void GameRules::startGame()
{
    score_ = 0;
    endReason_ = EndReason::None;
    screen_ = Screen::Game;
    secondsIntoRound_ = 0;
    clockTick_.enabled = true;
    roundLimit_.enabled = true;
    startRound();
}

void GameRules::startRound()
{
    if (score_ > bestScore_)
        bestScore_ = score_.get();
    target_ = draw_.draw();
    // The round's 20 seconds start now.
    roundLimit_.restart();
    // clockTick_ keeps its own beat across rounds, so the first tick may come less than a second
    // into this one.
    secondsIntoRound_ = 0;
}

void GameRules::endGame(EndReason reason)
{
    endReason_ = reason;
    screen_ = Screen::End;
    roundLimit_.enabled = false;
    clockTick_.enabled = false;
    stageShown_ = true;
    clickedValueShown_ = true;
    bitWeightsShown_ = true;
    gameOverShown_ = true;
    // Already covers this game: the score grows only in checkAnswer(), which goes on to
    // startRound(), where the best score is raised.
    announcedBestScore_ = bestScore_.get();
}

void GameRules::checkAnswer()
{
    if (clickedValue_ != target_)
        return;
    // With 20 seconds to a round, solving after 3 ticks earns 17 points.
    const std::int32_t points = RoundSeconds - secondsIntoRound_;
    score_ = score_ + points;
    if (LevelTable[static_cast<std::size_t>(level_ - 1)].hasStages) {
        // There is no early exit: a score above both limits hides both panels, and the later step
        // sets the stage, so the steps must stay in ascending order.
        for (const StageStep &step : StageSteps) {
            if (score_ > step.above) {
                this->*step.hides = false;
                stage_ = step.stage;
            }
        }
    }
    lastPoints_ = points;
    roundsSolved_ = roundsSolved_ + 1;
    startRound();
}

} // namespace nulajka
