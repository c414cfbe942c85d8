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

// A level with stages passes to `stage` once the score is above `above`, and hides a panel.
struct StageStep
{
    std::int32_t above;
    int stage;
    Flag GameRules::*hides;
};
constexpr std::array<StageStep, 2> StageSteps { {
    { .above = GameRules::SecondStageAbove, .stage = 2, .hides = &GameRules::clickedValueShown },
    { .above = GameRules::ThirdStageAbove, .stage = 3, .hides = &GameRules::bitWeightsShown },
} };

} // namespace

GameRules::GameRules(TargetDraw &draw)
    : draw_(draw)
{ }

void GameRules::firstActivation()
{
    if (screen == Screen::Opening)
        screen = Screen::Start;
}

void GameRules::chooseLevel(int chosen)
{
    if (chosen < 1 || chosen > Levels)
        throw std::out_of_range("level");
    const Level &setup = LevelTable[static_cast<std::size_t>(chosen - 1)];
    level = chosen;
    if (!setup.showsStage)
        stageShown = false;
    if (!setup.showsClickedValue)
        clickedValueShown = false;
    if (!setup.showsBitWeights)
        bitWeightsShown = false;
    if (setup.hasStages)
        stage = 1;
    startGame();
}

void GameRules::toggleBit(int index)
{
    Flag &bit = bits.at(static_cast<std::size_t>(index));
    const int weight = BitWeights[static_cast<std::size_t>(index)];
    bit = !bit;
    clickedValue = bit ? clickedValue + weight : clickedValue - weight;
    checkAnswer();
}

void GameRules::clearBits()
{
    for (Flag &bit : bits)
        bit = false;
    clickedValue = 0;
}

void GameRules::giveUp()
{
    endGame();
}

void GameRules::tick()
{
    secondsIntoRound = secondsIntoRound + 1;
}

void GameRules::roundTimeUp()
{
    endGame();
}

void GameRules::startGame()
{
    score = 0;
    screen = Screen::Game;
    secondsIntoRound = 0;
    clockTick.enabled = true;
    roundLimit.enabled = true;
    startRound();
}

void GameRules::startRound()
{
    if (score > bestScore)
        bestScore = score.get();
    target = draw_.draw();
    // The round's 20 seconds start now.
    roundLimit.restart();
    secondsIntoRound = 0;
}

void GameRules::endGame()
{
    screen = Screen::End;
    roundLimit.enabled = false;
    clockTick.enabled = false;
    stageShown = true;
    clickedValueShown = true;
    bitWeightsShown = true;
    gameOverShown = true;
    announcedBestScore = bestScore.get();
}

void GameRules::checkAnswer()
{
    if (clickedValue != target)
        return;
    score = score + (RoundSeconds - secondsIntoRound);
    if (LevelTable[static_cast<std::size_t>(level - 1)].hasStages) {
        for (const StageStep &step : StageSteps) {
            if (score > step.above) {
                this->*step.hides = false;
                stage = step.stage;
            }
        }
    }
    startRound();
}

} // namespace nulajka
