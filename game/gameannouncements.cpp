#include "game/gameannouncements.h"

#include <QStringList>
#include <QTimer>
#include <algorithm>

namespace nulajka {

namespace {

const QString Target = QStringLiteral("%1, číslo pro převod.");
const QString BitsLeft = QStringLiteral("Bity z minulé hry %1.");
const QString BitState = QStringLiteral("%1.");
const QString Bits = QStringLiteral("Bity %1.");
const QString AllBitsZero = QStringLiteral("Všechny bity 0.");
const QString ClickedValue = QStringLiteral("%1 naklikáno.");
const QString Solved = QStringLiteral("%1, další číslo. Správně, %2, skóre %3.");
const QString SecondStage = QStringLiteral("Obtížnost 2, naklikaná hodnota skrytá.");
const QString ThirdStage = QStringLiteral("Obtížnost 3, našeptávač skrytý.");
const QString TimeUp = QStringLiteral("Čas vypršel, konec hry.");
const QString GaveUp = QStringLiteral("Hra vzdána, konec hry.");
const QString Scores = QStringLiteral("Skóre %1. Nejlepší skóre je %2.");
const QString Stage = QStringLiteral("Obtížnost %1.");
const QString Score = QStringLiteral("Skóre %1.");
const QString SecondsLeft = QStringLiteral("%1 do konce kola.");
const QString ChooseLevel = QStringLiteral("Hra neběží. Úroveň vyberte klávesou 1 až 4.");
const QString GameOver = QStringLiteral("Hra neběží. Nejlepší skóre je %1.");

// Czech counts: 1 bod, 2 až 4 body, 0 a 5 a víc bodů.
QString counted(int count, const char *one, const char *few, const char *many)
{
    const char *word = count == 1 ? one : (count >= 2 && count <= 4 ? few : many);
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

// Bits to be read one by one, 128 first: "1 0 1 1 0 0 1 1", not one large number.
QString spaced(const std::array<bool, GameRules::BitCount> &bits)
{
    QStringList digits;
    for (bool bit : bits)
        digits << (bit ? QStringLiteral("1") : QStringLiteral("0"));
    return digits.join(QLatin1Char(' '));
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
    subscriptions_.push_back(rules_.stage().observe(note));
    subscriptions_.push_back(rules_.screen().observe([this](Screen screen) {
        // The bits a game starts with, before a key that came with the level key toggles one.
        if (screen == Screen::Game)
            for (int i = 0; i < GameRules::BitCount; ++i)
                bitsAtStart_[i] = rules_.bits()[i];
        changed();
    }));
}

void GameAnnouncements::changed()
{
    if (composing_)
        return;
    composing_ = true;
    QTimer::singleShot(0, &announcer_, [this] { compose(); });
}

QString GameAnnouncements::bitsLine() const
{
    std::array<bool, GameRules::BitCount> bits {};
    for (int i = 0; i < GameRules::BitCount; ++i)
        bits[i] = rules_.bits()[i];
    return spaced(bits);
}

void GameAnnouncements::compose()
{
    const bool wasComposing = composing_;
    composing_ = false;
    QStringList parts;
    const Screen screen = rules_.screen();
    const bool anyBitSet = std::any_of(
        rules_.bits().begin(), rules_.bits().end(), [](const Flag &bit) { return bit.get(); });
    const bool started = screen == Screen::Game && heardScreen_ != Screen::Game;
    const bool solved = rules_.roundsSolved() != heardRoundsSolved_;
    if (started) {
        // (A key that came with the level key and solved the round has the next number said.)
        if (!solved)
            parts << Target.arg(rules_.target().get());
        if (std::find(bitsAtStart_.begin(), bitsAtStart_.end(), true) != bitsAtStart_.end())
            parts << BitsLeft.arg(spaced(bitsAtStart_));
        // Keys that came with the level key are heard as after the start.
        heardBits_ = bitsAtStart_;
        heardClickedValue_ = 0;
        for (int i = 0; i < GameRules::BitCount; ++i)
            heardClickedValue_ += bitsAtStart_[i] ? GameRules::BitWeights[i] : 0;
        heardClears_ = rules_.clears();
    }
    int bitsChanged = 0;
    int lastChanged = 0;
    for (int i = 0; i < GameRules::BitCount; ++i) {
        if (rules_.bits()[i] != heardBits_[i]) {
            ++bitsChanged;
            lastChanged = i;
        }
    }

    if (screen == Screen::End && heardScreen_ != Screen::End) {
        parts << (rules_.endReason() == EndReason::TimeUp ? TimeUp : GaveUp);
        parts << Scores.arg(rules_.score().get()).arg(rules_.announcedBestScore().get());
    } else if (screen == Screen::Game) {
        if (solved) {
            parts << Solved.arg(rules_.target().get())
                         .arg(counted(rules_.lastPoints(), "bod", "body", "bodů"))
                         .arg(rules_.score().get());
            if (rules_.stage() != heardStage_ && rules_.stage() == 2)
                parts << SecondStage;
            else if (rules_.stage() != heardStage_ && rules_.stage() == 3)
                parts << ThirdStage;
        } else {
            const bool cleared = rules_.clears() != heardClears_;
            if (!anyBitSet && (cleared || bitsChanged > 1)) {
                parts << AllBitsZero;
            } else {
                if (bitsChanged == 1)
                    parts << BitState.arg(rules_.bits()[lastChanged] ? 1 : 0);
                else if (bitsChanged > 1)
                    parts << Bits.arg(bitsLine());
                if (rules_.clickedValue() != heardClickedValue_ && rules_.clickedValueShown())
                    parts << ClickedValue.arg(rules_.clickedValue().get());
            }
        }
    }

    for (int i = 0; i < GameRules::BitCount; ++i)
        heardBits_[i] = rules_.bits()[i];
    heardClickedValue_ = rules_.clickedValue();
    heardRoundsSolved_ = rules_.roundsSolved();
    heardClears_ = rules_.clears();
    heardStage_ = rules_.stage();
    heardScreen_ = screen;
    if (wasComposing && !parts.isEmpty())
        announcer_.say(parts.join(QLatin1Char(' ')));
}

QString GameAnnouncements::whereTheGameStands() const
{
    switch (rules_.screen().get()) {
    case Screen::Game: {
        QStringList parts { Target.arg(rules_.target().get()) };
        if (rules_.clickedValueShown())
            parts << ClickedValue.arg(rules_.clickedValue().get());
        else
            parts << Bits.arg(bitsLine());
        if (rules_.stageShown())
            parts << Stage.arg(rules_.stage().get());
        parts << Score.arg(rules_.score().get());
        const int left = GameRules::RoundSeconds - rules_.secondsIntoRound();
        parts << SecondsLeft.arg(counted(left, "sekunda", "sekundy", "sekund"));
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
