#include "game/gameannouncements.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace nulajka {

namespace {

const QString Target = QStringLiteral("%1, číslo pro převod.");
const QString BitsLeft = QStringLiteral("Bity z minulé hry %1.");
const QString BitState = QStringLiteral("%1.");
const QString Bits = QStringLiteral("Bity %1.");
const QString AllBitsZero = QStringLiteral("Všechny bity 0.");
const QString ClickedValue = QStringLiteral("%1 naklikáno.");
const QString NextTarget = QStringLiteral("%1, další číslo.");
const QString Solved = QStringLiteral("Správně, %1, skóre %2.");
const QString StageWithout = QStringLiteral("Obtížnost %1, %2.");
const QString TimeUp = QStringLiteral("Čas vypršel, konec hry.");
const QString GaveUp = QStringLiteral("Hra vzdána, konec hry.");
const QString Scores = QStringLiteral("Skóre %1. Nejlepší skóre je %2.");
const QString TargetAndTimeLeft = QStringLiteral("%1, do konce kola %2.");
// The clock's ticks do not keep step with the round: at 0 up to a second is left.
const QString UnderASecond = QStringLiteral("méně než sekunda");
const QString Stage = QStringLiteral("Obtížnost %1.");
const QString Score = QStringLiteral("Skóre %1.");
const QString ChooseLevel = QStringLiteral("Hra neběží. Vyberte úroveň klávesou 1 až 4.");
const QString GameOver
    = QStringLiteral("Hra neběží. Nejlepší skóre je %1. Novou hru spustíte klávesou 1 až 4.");

// The panels a game can take away, as heard when it does; the stage comes with it.
struct HelpPanel
{
    const Flag &(GameRules::*shown)() const;
    const char *without;
};
constexpr std::array<HelpPanel, GameAnnouncements::HelpPanels> HelpPanelWords { {
    { .shown = &GameRules::clickedValueShown, .without = "bez naklikané hodnoty" },
    { .shown = &GameRules::bitWeightsShown, .without = "bez našeptávače" },
} };

// A noun after a count, in Czech: 1 bod, 2 až 4 body, 0 a 5 a víc bodů. The voice reads a figure
// as a masculine number ("jeden", "dva"), so a feminine noun has its 1 and 2 in words.
struct CountedNoun
{
    const char *one;
    const char *few;
    const char *many;
    const char *oneInWords;
    const char *twoInWords;
};
constexpr CountedNoun Points { "bod", "body", "bodů", nullptr, nullptr };
constexpr CountedNoun Seconds { "sekunda", "sekundy", "sekund", "jedna", "dvě" };

QString counted(int count, const CountedNoun &noun)
{
    const char *word = count == 1 ? noun.one : (count >= 2 && count <= 4 ? noun.few : noun.many);
    const char *inWords = count == 1 ? noun.oneInWords : (count == 2 ? noun.twoInWords : nullptr);
    const QString numeral = inWords ? QString::fromUtf8(inWords) : QString::number(count);
    return QStringLiteral("%1 %2").arg(numeral, QString::fromUtf8(word));
}

// Bits to be read one by one, 128 first: "1 0 1 1 0 0 1 1", not one large number.
QString spaced(const std::array<bool, GameRules::BitCount> &bits)
{
    QStringList digits;
    for (bool bit : bits)
        digits << (bit ? QStringLiteral("1") : QStringLiteral("0"));
    return digits.join(QLatin1Char(' '));
}

int valueOf(const std::array<bool, GameRules::BitCount> &bits)
{
    int value = 0;
    for (std::size_t i = 0; i < bits.size(); ++i)
        value += bits[i] ? GameRules::BitWeights[i] : 0;
    return value;
}

bool anySet(const std::array<bool, GameRules::BitCount> &bits)
{
    return std::find(bits.begin(), bits.end(), true) != bits.end();
}

} // namespace

GameAnnouncements::GameAnnouncements(const GameRules &rules, Announcer &announcer)
    : rules_(rules)
    , announcer_(announcer)
{
    compose(); // takes in what the window shows at first, and says nothing of it
    const auto note = [this](const auto &) { changed(); };
    for (const Flag &bit : rules_.bits())
        subscriptions_.push_back(bit.observe(note));
    subscriptions_.push_back(rules_.clickedValue().observe(note));
    subscriptions_.push_back(rules_.roundsSolved().observe(note));
    subscriptions_.push_back(rules_.clears().observe(note));
    for (const HelpPanel &panel : HelpPanelWords)
        subscriptions_.push_back((rules_.*panel.shown)().observe(note));
    subscriptions_.push_back(rules_.screen().observe([this](Screen screen) {
        // The bits a game starts with, before a key that came with the level key toggles one.
        if (screen == Screen::Game)
            bitsAtStart_ = snapshot().bits;
        changed();
    }));
}

GameAnnouncements::Snapshot GameAnnouncements::snapshot() const
{
    Snapshot now;
    now.screen = rules_.screen();
    for (std::size_t i = 0; i < now.bits.size(); ++i)
        now.bits[i] = rules_.bits()[i];
    now.clickedValue = rules_.clickedValue();
    now.roundsSolved = rules_.roundsSolved();
    now.clears = rules_.clears();
    for (std::size_t i = 0; i < HelpPanels; ++i)
        now.helpShown[i] = (rules_.*HelpPanelWords[i].shown)();
    return now;
}

void GameAnnouncements::changed()
{
    if (composing_)
        return;
    composing_ = true;
    QTimer::singleShot(0, &announcer_, [this] { compose(); });
}

void GameAnnouncements::compose()
{
    const bool wasComposing = std::exchange(composing_, false);
    const Snapshot now = snapshot();
    QStringList parts;
    if (now.screen == Screen::End && heard_.screen != Screen::End) {
        parts << ended();
    } else if (now.screen == Screen::Game) {
        if (heard_.screen != Screen::Game)
            parts << started(now);
        parts << (now.roundsSolved != heard_.roundsSolved ? solved(now) : bitsChanged(now));
    }
    heard_ = now;
    if (wasComposing && !parts.isEmpty())
        announcer_.say(parts.join(QLatin1Char(' ')));
}

QStringList GameAnnouncements::started(const Snapshot &now)
{
    QStringList parts;
    // A key that came with the level key and solved the round has the next number said.
    if (now.roundsSolved == heard_.roundsSolved)
        parts << Target.arg(rules_.target().get());
    if (anySet(bitsAtStart_)) {
        parts << BitsLeft.arg(spaced(bitsAtStart_));
        if (rules_.clickedValueShown())
            parts << ClickedValue.arg(valueOf(bitsAtStart_));
    }
    // Keys that came with the level key are heard as after the start; what the level hides
    // is no news.
    heard_.bits = bitsAtStart_;
    heard_.clickedValue = valueOf(bitsAtStart_);
    heard_.clears = now.clears;
    heard_.helpShown = now.helpShown;
    return parts;
}

QStringList GameAnnouncements::solved(const Snapshot &now) const
{
    QStringList parts { NextTarget.arg(rules_.target().get()) };
    // What the player will no longer see comes before the praise, as it changes the next move.
    parts << stageChanged(now);
    parts << Solved.arg(counted(rules_.lastPoints(), Points)).arg(rules_.score().get());
    return parts;
}

QStringList GameAnnouncements::stageChanged(const Snapshot &now) const
{
    QStringList hidden;
    for (std::size_t i = 0; i < HelpPanels; ++i)
        if (heard_.helpShown[i] && !now.helpShown[i])
            hidden << QString::fromUtf8(HelpPanelWords[i].without);
    if (hidden.isEmpty())
        return {};
    return { StageWithout.arg(rules_.stage().get()).arg(hidden.join(QStringLiteral(", "))) };
}

QStringList GameAnnouncements::bitsChanged(const Snapshot &now) const
{
    int changes = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < now.bits.size(); ++i)
        if (now.bits[i] != heard_.bits[i]) {
            ++changes;
            last = i;
        }
    if (!anySet(now.bits) && (now.clears != heard_.clears || changes > 1))
        return { AllBitsZero };
    QStringList parts;
    if (changes == 1)
        parts << BitState.arg(now.bits[last] ? 1 : 0);
    else if (changes > 1)
        parts << Bits.arg(spaced(now.bits));
    if (now.clickedValue != heard_.clickedValue && rules_.clickedValueShown())
        parts << ClickedValue.arg(now.clickedValue);
    return parts;
}

QStringList GameAnnouncements::ended() const
{
    return { rules_.endReason() == EndReason::TimeUp ? TimeUp : GaveUp,
        Scores.arg(rules_.score().get()).arg(rules_.announcedBestScore().get()) };
}

QString GameAnnouncements::whereTheGameStands() const
{
    switch (rules_.screen().get()) {
    case Screen::Game: {
        // The seconds left first: they are out of date by the time the rest is heard.
        const int left = GameRules::RoundSeconds - rules_.secondsIntoRound();
        QStringList parts { TargetAndTimeLeft.arg(rules_.target().get())
                                .arg(left > 0 ? counted(left, Seconds) : UnderASecond) };
        if (rules_.clickedValueShown())
            parts << ClickedValue.arg(rules_.clickedValue().get());
        else
            parts << Bits.arg(spaced(snapshot().bits));
        if (rules_.stageShown())
            parts << Stage.arg(rules_.stage().get());
        parts << Score.arg(rules_.score().get());
        return parts.join(QLatin1Char(' '));
    }
    case Screen::End:
        return GameOver.arg(rules_.announcedBestScore().get());
    case Screen::Opening:
    case Screen::Start:
        break;
    }
    return ChooseLevel;
}

void GameAnnouncements::sayWhereTheGameStands()
{
    announcer_.say(whereTheGameStands());
}

} // namespace nulajka
