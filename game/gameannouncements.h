#pragma once

#include "core/property.h"
#include "framework/announcer.h"
#include "game/gamerules.h"

#include <QString>
#include <array>
#include <vector>

namespace nulajka {

// What a screen reader says of the game, bound to the rules, not to the controls, so a bit
// toggled by a click, Space or a key of its own is heard the same way. The rules' changes
// within one turn of the event loop are one player's action (or two keys that arrived
// together) and become one line, made when the loop is next idle and spoken at once.
//
// The lines are written for the ear: no colon, dash or "greater than", which the speech
// server's Czech symbol table reads out by name; the number first, as the screen reader stops
// a line at the next key press; digits that are read one by one are spaced.
//   a game starts             "181, číslo pro převod." then the bits left set by the last game,
//                             "Bity z minulé hry 1 0 1 1 0 0 1 1."
//   one bit toggled           its state, "1." or "0.", then "64 naklikáno." where the window
//                             shows the clicked value
//   bits toggled together     the bits after them, "Bity 0 0 1 1 0 0 0 0." (and the value)
//   "1->0", or bits toggled   "Všechny bity 0.", also when "1->0" finds them all 0 already
//   together to all 0
//   a round solved            "77, další číslo. Správně, 17 bodů, skóre 33."
//   level 4 takes help away   after that, "Obtížnost 2, naklikaná hodnota skrytá."
//   the game ends             why, then the scores: "Čas vypršel, konec hry. Skóre 33.
//                             Nejlepší skóre je 40."
// Nothing is said of what the window hides.
class GameAnnouncements
{
public:
    GameAnnouncements(const GameRules &rules, Announcer &announcer);

    // Says at once where the game stands: during a game the number to convert, the clicked
    // value where the window shows it, the score and the seconds left in the round.
    void sayWhereTheGameStands();

    // The words of that, for the player's key.
    QString whereTheGameStands() const;

private:
    // Notes that something changed; the line is made when the loop is next idle.
    void changed();
    void compose();
    QString bitsLine() const;

    const GameRules &rules_;
    Announcer &announcer_;
    std::vector<Subscription> subscriptions_;
    bool composing_ = false;
    // What the last line left the player knowing.
    std::array<bool, GameRules::BitCount> heardBits_ {};
    int heardClickedValue_ = 0;
    int heardRoundsSolved_ = 0;
    int heardClears_ = 0;
    int heardStage_ = 0;
    Screen heardScreen_ = Screen::Opening;
    std::array<bool, GameRules::BitCount> bitsAtStart_ {};
};

} // namespace nulajka
