#include "gamerules.h"

#include "decimaltext.h"

#include <stdexcept>
#include <utility>

namespace nulajka {

namespace {

constexpr std::int32_t SecondStageAbove = 300;
constexpr std::int32_t ThirdStageAbove = 500;

std::int32_t number(const Text &caption)
{
    return fromDecimalText(caption.get());
}

} // namespace

GameRules::GameRules(TargetDraw &draw)
    : draw_(draw)
{
}

GameRules::Captioned &GameRules::bit(int index)
{
    return const_cast<Captioned &>(std::as_const(*this).bit(index));
}

const GameRules::Captioned &GameRules::bit(int index) const
{
    switch (index) {
    case 0: return btn1;
    case 1: return btn2;
    case 2: return btn3;
    case 3: return btn4;
    case 4: return btn5;
    case 5: return btn6;
    case 6: return btn7;
    case 7: return btn8;
    }
    throw std::out_of_range("bit index");
}

void GameRules::FormActivate()
{
    GroupBox2.enabled = false;
    GroupBox2.visible = false;
}

// Each level button hides the panels its level does without, then starts the game.
void GameRules::Button1Click()
{
    Uroven.caption = "1";
    ObtiznostGroupBox.visible = false;
    NovaHra();
}

void GameRules::Button2Click()
{
    Uroven.caption = "2";
    ObtiznostGroupBox.visible = false;
    NaklikanaGroupBox.visible = false;
    NovaHra();
}

void GameRules::Button3Click()
{
    Uroven.caption = "3";
    ObtiznostGroupBox.visible = false;
    NaklikanaGroupBox.visible = false;
    NaseptavacGroupBox.visible = false;
    NovaHra();
}

void GameRules::Button4Click()
{
    Uroven.caption = "4";
    Label2.caption = "1";
    NovaHra();
}

void GameRules::bitClick(int index)
{
    Captioned &button = bit(index);
    const std::int32_t weight = BitWeights.at(static_cast<std::size_t>(index));
    if (button.caption.get() == "1") {
        button.caption = "0";
        NaklikanaLabel.caption = toDecimalText(number(NaklikanaLabel.caption) - weight);
    } else {
        button.caption = "1";
        NaklikanaLabel.caption = toDecimalText(number(NaklikanaLabel.caption) + weight);
    }
    KontrolaVysledku();
}

void GameRules::Button5Click()
{
    for (int index = 0; index < BitCount; ++index)
        bit(index).caption = "0";
    NaklikanaLabel.caption = "0";
}

void GameRules::Button6Click()
{
    KonecHry();
}

void GameRules::Timer1Timer()
{
    ProgressBar1.position = ProgressBar1.position + 1;
}

void GameRules::KonecKolaTimerTimer()
{
    KonecHry();
}

void GameRules::NovaHra()
{
    AktualniSkoreLabel.caption = "0";
    GroupBox1.enabled = false;
    GroupBox2.enabled = true;
    GroupBox2.visible = true;
    ProgressBar1.position = 0;
    Timer1.enabled = true;
    KonecKolaTimer.enabled = true;
    NoveKolo();
}

void GameRules::NoveKolo()
{
    if (number(AktualniSkoreLabel.caption) > NejlepsiSkore) {
        NejlepsiSkoreLabel.caption = AktualniSkoreLabel.caption.get();
        NejlepsiSkore = number(NejlepsiSkoreLabel.caption);
    }
    KPrevoduLabel.caption = toDecimalText(draw_.draw());
    // Off and on again: the round's 20 seconds start now.
    KonecKolaTimer.enabled = false;
    KonecKolaTimer.enabled = true;
    ProgressBar1.position = 0;
}

void GameRules::KonecHry()
{
    GroupBox2.enabled = false;
    GroupBox2.visible = false;
    GroupBox1.enabled = true;
    KonecKolaTimer.enabled = false;
    Timer1.enabled = false;
    ObtiznostGroupBox.visible = true;
    NaklikanaGroupBox.visible = true;
    NaseptavacGroupBox.visible = true;
    nejskore.visible = true;
    Smajl.visible = true;
    nejskore.caption = "Nejlepší skóre je " + NejlepsiSkoreLabel.caption.get() + "!";
}

void GameRules::KontrolaVysledku()
{
    if (NaklikanaLabel.caption.get() != KPrevoduLabel.caption.get())
        return;
    const std::int32_t score = number(AktualniSkoreLabel.caption);
    AktualniSkoreLabel.caption = toDecimalText(score + (RoundSeconds - ProgressBar1.position));
    if (Uroven.caption.get() == "4") {
        if (number(AktualniSkoreLabel.caption) > SecondStageAbove) {
            NaklikanaGroupBox.visible = false;
            Label2.caption = "2";
        }
        if (number(AktualniSkoreLabel.caption) > ThirdStageAbove) {
            NaseptavacGroupBox.visible = false;
            Label2.caption = "3";
        }
    }
    NoveKolo();
}

} // namespace nulajka
