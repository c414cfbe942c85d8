#pragma once

#include "core/property.h"
#include "framework/announcer.h"
#include "game/gamerules.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace nulajka {

// What a screen reader says of the game: the rules' changes in one turn of the event loop
// become one message, spoken without moving the focus. Bound to the rules, not to the
// controls, so a bit toggled by a click, Space or any other key is heard the same way.
//   a game starts             "Číslo pro převod 181."
//   a bit toggled             its new state, "1." or "0.", then "Naklikaná hodnota 64." where the
//                             window shows the clicked value
//   "1->0"                    "Všechny bity 0." (and the clicked value, where shown)
//   a round solved            after the above, "Správně! Získané body: 17. Skóre: 33." and the
//                             next "Číslo pro převod 77."
//   the game ends             the window's own "Nejlepší skóre je 33!"
// Nothing is said of what the window hides.
class GameAnnouncements
{
public:
    // `endMessage` gives the text the window shows at the end of a game.
    GameAnnouncements(
        const GameRules &rules, Announcer &announcer, std::function<QString()> endMessage);

private:
    // Notes that `*happened` (if given) and makes the message when the loop is next idle.
    void mark(bool *happened);
    void compose();

    const GameRules &rules_;
    Announcer &announcer_;
    std::function<QString()> endMessage_;
    std::vector<Subscription> subscriptions_;
    // What changed since the last message.
    int bitsToggled_ = 0;
    bool lastBitSet_ = false;
    bool clickedValueChanged_ = false;
    bool roundStarted_ = false;
    bool gameStarted_ = false;
    bool gameEnded_ = false;
    bool composing_ = false;
    std::int32_t scoreAtLastMessage_ = 0;
};

} // namespace nulajka
