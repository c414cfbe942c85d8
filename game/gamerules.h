#pragma once

#include "property.h"
#include "targetdraw.h"

#include <array>
#include <cstdint>
#include <string>

namespace nulajka {

// The game itself, without a window: the properties of the game window's controls that carry
// the game's state, and one method per event handler and shared routine, named as in the
// window. The window binds its controls to these properties and forwards its events here;
// a test binds nothing and reads them.
class GameRules
{
public:
    struct Captioned
    {
        Text caption;
    };
    struct Shown
    {
        Flag visible;
    };
    struct Usable
    {
        Flag enabled;
    };
    struct Area
    {
        Flag visible;
        Flag enabled;
    };
    struct Message
    {
        Text caption;
        Flag visible;
    };
    struct Bar
    {
        RangedInt position;
    };

    static constexpr int BitCount = 8;
    static constexpr std::array<int, BitCount> BitWeights { 128, 64, 32, 16, 8, 4, 2, 1 };
    static constexpr int RoundSeconds = 20;

    explicit GameRules(TargetDraw &draw);
    GameRules(const GameRules &) = delete;
    GameRules &operator=(const GameRules &) = delete;

    // State, each named after the control that shows it.
    Captioned Uroven { Text("4") };
    Captioned Label2 { Text("3") };
    Captioned KPrevoduLabel { Text("255") };
    Captioned btn1 { Text("0") };
    Captioned btn2 { Text("0") };
    Captioned btn3 { Text("0") };
    Captioned btn4 { Text("0") };
    Captioned btn5 { Text("0") };
    Captioned btn6 { Text("0") };
    Captioned btn7 { Text("0") };
    Captioned btn8 { Text("0") };
    Captioned NaklikanaLabel { Text("0") };
    Captioned AktualniSkoreLabel { Text("888") };
    Captioned NejlepsiSkoreLabel { Text("0") };
    std::int32_t NejlepsiSkore = 0;
    Bar ProgressBar1 { RangedInt(0, RoundSeconds, RoundSeconds) };
    Usable GroupBox1 { Flag(true) };
    Area GroupBox2 { Flag(true), Flag(true) };
    Shown ObtiznostGroupBox { Flag(true) };
    Shown NaklikanaGroupBox { Flag(true) };
    Shown NaseptavacGroupBox { Flag(true) };
    Shown Smajl { Flag(false) };
    Message nejskore { Text("Nejlepší skóre je 888!"), Flag(false) };
    Timer Timer1 { 1000 };
    Timer KonecKolaTimer { 20000 };

    // The bit buttons from the most significant (btn1, 128) to the least (btn8, 1).
    Captioned &bit(int index);
    const Captioned &bit(int index) const;

    // Event handlers.
    void FormActivate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void btn1Click() { bitClick(0); }
    void btn2Click() { bitClick(1); }
    void btn3Click() { bitClick(2); }
    void btn4Click() { bitClick(3); }
    void btn5Click() { bitClick(4); }
    void btn6Click() { bitClick(5); }
    void btn7Click() { bitClick(6); }
    void btn8Click() { bitClick(7); }
    void bitClick(int index);
    void Button5Click();
    void Button6Click();
    void Timer1Timer();
    void KonecKolaTimerTimer();

    // Shared routines.
    void NovaHra();
    void NoveKolo();
    void KonecHry();
    void KontrolaVysledku();

private:
    TargetDraw &draw_;
};

} // namespace nulajka
