#pragma once

#include "core/property.h"
#include "framework/announcer.h"
#include "game/gamerules.h"

#include <QString>
#include <QStringList>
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
// a line at the next key press, then what changes the player's next move; digits that are read
// one by one are spaced; a count the voice would read in the wrong gender ("jeden sekunda") is
// written in words.
//   a game starts             "181, číslo pro převod." then the bits left set by the last game,
//                             "Bity z minulé hry 1 0 1 1 0 0 1 1." (and the clicked value)
//   one bit toggled           its state, "1." or "0.", then "64 naklikáno." where the window
//                             shows the clicked value
//   bits toggled together     the bits after them, "Bity 0 0 1 1 0 0 0 0." (and the value)
//   "1->0", or bits toggled   "Všechny bity 0.", also when "1->0" finds them all 0 already
//   together to all 0
//   a round solved            "77, další číslo. Správně, 17 bodů, skóre 33."
//   level 4 takes help away   right after the number, "Obtížnost 2, bez naklikané hodnoty."
//   the game ends             why, then the scores: "Čas vypršel, konec hry. Skóre 33.
//                             Nejlepší skóre je 40."
// Nothing is said of what the window hides.
class GameAnnouncements
{
public:
    // The panels of help a game can take away: the clicked value and the bit weights.
    static constexpr std::size_t HelpPanels = 2;

    GameAnnouncements(const GameRules &rules, Announcer &announcer);

    // Says at once where the game stands: during a game the number to convert, the seconds
    // left in the round, the clicked value where the window shows it (the bits where not), the
    // stage where the window shows it and the score.
    void sayWhereTheGameStands();

private:
    // What a line leaves the player knowing.
    struct Snapshot
    {
        Screen screen = Screen::Opening;
        std::array<bool, GameRules::BitCount> bits {};
        int clickedValue = 0;
        int roundsSolved = 0;
        int clears = 0;
        std::array<bool, HelpPanels> helpShown {};
    };

    Snapshot snapshot() const;
    // Notes that something changed; the line is made when the loop is next idle.
    void changed();
    void compose();
    // The parts of a line, one event each, from what was heard to what is now.
    QStringList started(const Snapshot &now);
    QStringList solved(const Snapshot &now) const;
    QStringList stageChanged(const Snapshot &now) const;
    QStringList bitsChanged(const Snapshot &now) const;
    QStringList ended() const;
    QString whereTheGameStands() const;

    const GameRules &rules_;
    Announcer &announcer_;
    std::vector<Subscription> subscriptions_;
    bool composing_ = false;
    Snapshot heard_;
    // The bits a game started with, before a key that came with the level key toggled one.
    std::array<bool, GameRules::BitCount> bitsAtStart_ {};
};

} // namespace nulajka
