#include "game/gamerules.h"

#include <stdexcept>

namespace nulajka {

namespace {

// What choosing a level does before the game starts: hide the panels it does without (in this
// order), or, for level 4, start the stages over.
struct LevelSetup
{
    bool hidesStage;
    bool hidesClickedValue;
    bool hidesBitWeights;
    bool startsAtStageOne;
};
constexpr std::array<LevelSetup, GameRules::Levels> LevelSetups { {
    { true, false, false, false },
    { true, true, false, false },
    { true, true, true, false },
    { false, false, false, true },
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
    const LevelSetup &setup = LevelSetups[static_cast<std::size_t>(chosen - 1)];
    level = chosen;
    if (setup.hidesStage)
        stageShown = false;
    if (setup.hidesClickedValue)
        clickedValueShown = false;
    if (setup.hidesBitWeights)
        bitWeightsShown = false;
    if (setup.startsAtStageOne)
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
    // Off and on again: the round's 20 seconds start now.
    roundLimit.enabled = false;
    roundLimit.enabled = true;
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
    if (level == 4) {
        if (score > SecondStageAbove) {
            clickedValueShown = false;
            stage = 2;
        }
        if (score > ThirdStageAbove) {
            bitWeightsShown = false;
            stage = 3;
        }
    }
    startRound();
}

} // namespace nulajka
