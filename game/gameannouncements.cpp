#include "game/gameannouncements.h"

#include <QTimer>

namespace nulajka {

namespace {
const QString BitState = QStringLiteral("%1.");
const QString AllBitsCleared = QStringLiteral("Všechny bity 0.");
const QString ClickedValue = QStringLiteral("Naklikaná hodnota %1.");
const QString Solved = QStringLiteral("Správně! Získané body: %1. Skóre: %2.");
const QString Target = QStringLiteral("Číslo pro převod %1.");
} // namespace

GameAnnouncements::GameAnnouncements(
    const GameRules &rules, Announcer &announcer, std::function<QString()> endMessage)
    : rules_(rules)
    , announcer_(announcer)
    , endMessage_(std::move(endMessage))
{
    // Each change only marks what happened; the message is made once the rules are done.
    for (const Flag &bit : rules_.bits())
        subscriptions_.push_back(bit.observe([this](bool set) {
            if (rules_.screen() != Screen::Game)
                return;
            ++bitsToggled_;
            lastBitSet_ = set;
            mark(nullptr);
        }));
    subscriptions_.push_back(rules_.clickedValue().observe([this](int) {
        if (rules_.screen() == Screen::Game)
            mark(&clickedValueChanged_);
    }));
    subscriptions_.push_back(rules_.roundLimit().enabled.observe([this](bool on) {
        if (on)
            mark(&roundStarted_);
    }));
    subscriptions_.push_back(rules_.screen().observe([this](Screen screen) {
        if (screen == Screen::Game)
            mark(&gameStarted_);
        else if (screen == Screen::End)
            mark(&gameEnded_);
    }));
}

void GameAnnouncements::mark(bool *happened)
{
    if (happened)
        *happened = true;
    if (!composing_) {
        composing_ = true;
        QTimer::singleShot(0, &announcer_, [this] { compose(); });
    }
}

void GameAnnouncements::compose()
{
    composing_ = false;
    QStringList parts;
    if (gameEnded_) {
        parts << endMessage_();
    } else {
        if (bitsToggled_ == 1)
            parts << BitState.arg(lastBitSet_ ? 1 : 0);
        else if (bitsToggled_ > 1)
            parts << AllBitsCleared;
        if (clickedValueChanged_ && rules_.clickedValueShown())
            parts << ClickedValue.arg(rules_.clickedValue().get());
        if (roundStarted_ && !gameStarted_)
            parts << Solved.arg(rules_.score() - scoreAtLastMessage_).arg(rules_.score().get());
        if (roundStarted_ || gameStarted_)
            parts << Target.arg(rules_.target().get());
    }
    scoreAtLastMessage_ = rules_.score();
    bitsToggled_ = 0;
    clickedValueChanged_ = roundStarted_ = gameStarted_ = gameEnded_ = false;
    announcer_.say(parts.join(QLatin1Char(' ')));
}

} // namespace nulajka
