// Catches faults that only long, mixed play brings out: a clicked value that drifts from its
// bits, points gained outside a solved round or by the wrong amount, a best score that falls,
// timers running while the game area says the game is over (or stopped while it runs), a round
// that outlives its 20 seconds, level-4 panels out of step with the 300 and 500 limits, and the
// values that exist to be spoken (rounds solved, last points, "1->0" presses, why a game
// ended) out of step with what happened.
//
// The play is random but seeded, so a seed always gives the same events. A failure names the
// seed, the first broken event of the run and the shortest event sequence found that still
// breaks a rule. Other seeds, for exploration only:  tst_rulesfuzz -seed <n> [-events <count>]
#include "game/gamerules.h"
#include "game/splitmix64.h"
#include "tests/support/seededrandom.h"
#include "tests/support/shrink.h"
#include "tests/support/testoptions.h"
#include "tests/support/virtualclock.h"

#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace nulajka;
using nulajka::testing::VirtualClock;
using Millis = VirtualClock::Millis;

namespace {

constexpr std::uint64_t DefaultSeed = 20261215;
constexpr std::size_t DefaultEvents = 1'000'000;
// Replays spent on shortening a failure before it is reported: enough to cut a long run down
// to a handful of events (a few thousand are needed), and bounded so that a report comes.
constexpr std::size_t ReportReplays = 20'000;

constexpr Millis TickMs = 1000;
constexpr Millis RoundMs = 20000;
constexpr int RoundSeconds = GameRules::RoundSeconds;
constexpr std::uint32_t MillisecondsPerDay = 24u * 60 * 60 * 1000;

struct Options
{
    std::uint64_t seed = DefaultSeed;
    std::size_t events = DefaultEvents;
} options;

using Random = nulajka::testing::SeededRandom;

// One thing the player does. A click towards the target is recorded as such and becomes a
// bit click only when it is delivered, so it keeps its sense when a shorter sequence is tried.
struct Event
{
    enum Kind : std::uint8_t { Bit, Towards, Clear, Level, GiveUp, Wait };
    Kind kind;
    std::int32_t arg = 0; // bit index 0..7, level 1..4, or milliseconds to wait
    bool operator==(const Event &) const = default;
};

// The highest bit that differs from the target; with the target already shown, the lowest bit
// is toggled off (and by the next such click back on), as the answer is checked only after a
// toggle.
Event clickTowards(int target, int clicked)
{
    for (int i = 0; i < GameRules::BitCount; ++i)
        if ((target ^ clicked) & GameRules::BitWeights[i])
            return { Event::Bit, i };
    return { Event::Bit, GameRules::BitCount - 1 };
}

std::string describe(const Event &event)
{
    switch (event.kind) {
    case Event::Bit:
        return "toggle bit " + std::to_string(event.arg) + " ("
            + std::to_string(GameRules::BitWeights[event.arg]) + ")";
    case Event::Towards:
        return "a click towards the target";
    case Event::Clear:
        return "clear the bits (1->0)";
    case Event::Level:
        return "choose level " + std::to_string(event.arg);
    case Event::GiveUp:
        return "give up";
    case Event::Wait:
        return "wait " + std::to_string(event.arg) + " ms";
    }
    return "?";
}

template<typename... Parts> std::string text(const Parts &...parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

// Something done to the rules after every event, for the test that checks the failure report.
using Fault = std::function<void(GameRules &)>;

struct Stats
{
    std::size_t delivered = 0;
    std::size_t games = 0;
    std::size_t solved = 0;
    std::size_t timeouts = 0;
    std::size_t givenUp = 0;
    std::size_t level4Games = 0;
    std::size_t past300 = 0;
    std::size_t past500 = 0;
    std::size_t limitOnATick = 0; // rounds timed out when a tick fell due at the same moment
    std::array<std::size_t, RoundSeconds + 1> gains {};
    int bestScore = 0;
};

// The rules on a virtual clock with the game's own clock-seeded draw, fed events as the window
// would deliver them, and what an onlooker expects of them from the events alone. Every event
// is followed by a check of the rules against those expectations.
class Harness
{
public:
    Harness(std::uint32_t dayStart, bool limitBeforeTick, Fault fault)
        : dayStart_(dayStart)
        , fault_(std::move(fault))
    {
        // When a tick and the round limit fall due together their order is not fixed: the
        // clock fires ties in the order of attachment, so each order gets its own run.
        const auto tick = [this] { rules_.tick(); };
        const auto limit = [this] { rules_.roundTimeUp(); };
        if (limitBeforeTick) {
            clock_.attach(rules_.roundLimit(), limit);
            clock_.attach(rules_.clockTick(), tick);
        } else {
            clock_.attach(rules_.clockTick(), tick);
            clock_.attach(rules_.roundLimit(), limit);
        }
    }

    // The window's first showing comes before any input, and the window raises it only
    // once: a later one in a game would hide the game area with both timers still running,
    // which no player can bring about, so the play never makes one.
    std::optional<std::string> showStartScreen()
    {
        rules_.showStartScreen();
        return check(false);
    }

    const GameRules &rules() const { return rules_; }
    const VirtualClock &clock() const { return clock_; }
    const Stats &stats() const { return stats_; }
    // The last event as it reached the rules; none if the window blocked it.
    const std::optional<Event> &delivered() const { return delivered_; }
    bool playing() const { return rules_.screen() == Screen::Game; }

    // What the window lets through: a disabled or hidden group box takes no input.
    bool allows(const Event &event) const
    {
        switch (event.kind) {
        case Event::Level:
            return rules_.screen() != Screen::Game;
        case Event::Wait:
            return true;
        default:
            return playing();
        }
    }

    // Delivers one event (one the window would block is dropped) and checks the rules after it.
    std::optional<std::string> step(Event event)
    {
        delivered_.reset();
        if (!allows(event))
            return std::nullopt;
        if (event.kind == Event::Towards)
            event = clickTowards(target_, mask_);
        delivered_ = event;
        ++stats_.delivered;
        const std::size_t drawsBefore = draw_.count();
        const int stageBefore = rules_.stage();
        const Spoken spokenBefore = spoken();
        try {
            deliver(event);
        } catch (const std::exception &error) {
            return text("the handler threw: ", error.what());
        }
        if (fault_)
            fault_(rules_);

        const Millis now = clock_.now();
        bool roundBegins = false;
        bool solved = false;
        switch (event.kind) {
        case Event::Level:
            playing_ = started_ = roundBegins = true;
            level_ = event.arg;
            gameStart_ = now;
            score_ = 0;
            endReason_ = EndReason::None;
            stage_ = level_ == 4 ? 1 : stageBefore;
            ++stats_.games;
            stats_.level4Games += level_ == 4;
            break;
        case Event::Bit:
            mask_ ^= GameRules::BitWeights[event.arg];
            if (mask_ == target_) {
                const int ticks = std::min(ticksThisRound(now), RoundSeconds);
                const int gain = RoundSeconds - ticks;
                stats_.past300 += level_ == 4 && score_ <= 300 && score_ + gain > 300;
                stats_.past500 += level_ == 4 && score_ <= 500 && score_ + gain > 500;
                score_ += gain;
                ++stats_.solved;
                ++stats_.gains[gain];
                roundBegins = solved = true;
                if (level_ == 4)
                    stage_ = score_ > 500 ? 3 : score_ > 300 ? 2 : 1;
            }
            break;
        case Event::Towards:
            break;
        case Event::Clear:
            mask_ = 0;
            break;
        case Event::GiveUp:
            playing_ = false;
            ended_ = true;
            endReason_ = EndReason::GaveUp;
            ++stats_.givenUp;
            break;
        case Event::Wait:
            if (playing_ && now >= roundStart_ + RoundMs) {
                playing_ = false;
                ended_ = true;
                endReason_ = EndReason::TimeUp;
                ++stats_.timeouts;
                stats_.limitOnATick += (roundStart_ + RoundMs - gameStart_) % TickMs == 0;
            }
            break;
        }
        if (roundBegins) {
            roundStart_ = now;
            best_ = std::max(best_, score_);
            stats_.bestScore = best_;
        }
        const std::size_t draws = draw_.count() - drawsBefore;
        if (draws != (roundBegins ? 1u : 0u)) {
            if (roundBegins)
                return text(event.kind == Event::Level ? "a new game" : "a solved answer", " drew ",
                    draws, " targets, not one");
            return text("drew ", draws, " targets though no game started and no answer was right",
                " (clicked ", mask_, ", target ", target_, ")");
        }
        if (draws)
            target_ = draw_.last();
        if (auto why = check(!playing_ && wasPlaying_))
            return why;
        return checkSpoken(event, spokenBefore, solved);
    }

private:
    // Draws with the game's own generator, seeded from the virtual time of day; counted, so
    // that the check knows whether the event began a round.
    class CountingDraw : public TargetDraw
    {
    public:
        explicit CountingDraw(ClockSeededDraw::Clock clock)
            : draw_(std::move(clock))
        { }
        int draw() override
        {
            ++count_;
            last_ = draw_.draw();
            return last_;
        }
        std::size_t count() const { return count_; }
        int last() const { return last_; }

    private:
        ClockSeededDraw draw_;
        std::size_t count_ = 0;
        int last_ = 255;
    };

    void deliver(const Event &event)
    {
        switch (event.kind) {
        case Event::Bit:
            rules_.toggleBit(event.arg);
            break;
        case Event::Towards: // made a bit click before it gets here
            break;
        case Event::Clear:
            rules_.clearBits();
            break;
        case Event::GiveUp:
            rules_.giveUp();
            break;
        case Event::Wait:
            clock_.advance(event.arg);
            break;
        case Event::Level:
            rules_.chooseLevel(event.arg);
            break;
        }
    }

    // Ticks since the round began. The clock keeps the phase of the game's start, and a tick
    // due at the very moment a round begins has already been delivered.
    int ticksThisRound(Millis now) const
    {
        return static_cast<int>((now - gameStart_) / TickMs - (roundStart_ - gameStart_) / TickMs);
    }

    // The values the rules keep for speech alone.
    struct Spoken
    {
        int roundsSolved;
        std::int32_t score;
        int clears;
    };
    Spoken spoken() const { return { rules_.roundsSolved(), rules_.score(), rules_.clears() }; }

    // A round counts as solved exactly when one was, and the score grows by its points; "1->0"
    // counts only when pressed (the window lets it through only in a game); why the last game
    // ended is None while one runs.
    std::optional<std::string> checkSpoken(
        const Event &event, const Spoken &before, bool solved) const
    {
        const Spoken now = spoken();
        if (now.roundsSolved - before.roundsSolved != (solved ? 1 : 0))
            return text("rounds solved went from ", before.roundsSolved, " to ", now.roundsSolved,
                " on ", describe(event), solved ? ", which solved one" : "");
        if (solved && now.score - before.score != rules_.lastPoints())
            return text("the score grew by ", now.score - before.score, " on a solved round, ",
                "the last points say ", rules_.lastPoints().get());
        if (now.clears - before.clears != (event.kind == Event::Clear ? 1 : 0))
            return text("\"1->0\" counted from ", before.clears, " to ", now.clears, " on ",
                describe(event));
        if (rules_.endReason() != endReason_)
            return text("the end reason is ", static_cast<int>(rules_.endReason().get()),
                ", expected ", static_cast<int>(endReason_));
        return std::nullopt;
    }

    std::optional<std::string> check(bool gameJustEnded)
    {
        const GameRules &r = rules_;
        const Millis now = clock_.now();
        wasPlaying_ = playing_;

        // The clicked value is the sum of the set bits, and the bits are what was clicked.
        int bits = 0;
        for (int i = 0; i < GameRules::BitCount; ++i)
            if (r.bits()[static_cast<std::size_t>(i)])
                bits += GameRules::BitWeights[i];
        if (r.clickedValue() != bits)
            return text("the clicked value is ", r.clickedValue().get(),
                " but the bits set add up to ", bits);
        if (bits != mask_)
            return text("the bits add up to ", bits, " but the clicks made ", mask_);

        // The target: 255 until the first game, then a drawn number that only a new round
        // changes.
        const int target = r.target();
        if (!started_ && target != 255)
            return text("the target is ", target, " before any game");
        if (started_ && (target_ < 0 || target_ > 254))
            return text("the draw gave ", target_, ", outside 0..254");
        if (started_ && target != target_)
            return text("the target is ", target, ", the round's draw was ", target_);

        // The round clock.
        const int position = r.secondsIntoRound();
        if (position < 0 || position > RoundSeconds)
            return text("the round clock at ", position);
        if (playing_) {
            const int ticks = std::min(ticksThisRound(now), RoundSeconds);
            if (position != ticks)
                return text("the round clock at ", position, " but ", ticks,
                    " ticks since the round began");
        } else if (!gameJustEnded && position != idlePosition_) {
            return text(
                "the round clock moved from ", idlePosition_, " to ", position, " with no game");
        }
        idlePosition_ = position;

        // The best score never falls and follows the round starts.
        const std::int32_t best = r.bestScore();
        if (best < shownBest_)
            return text("the best score fell from ", shownBest_, " to ", best);
        shownBest_ = best;
        if (best != best_)
            return text(
                "the best score is ", best, ", the best score at a round start was ", best_);

        // The score: 888 until the first game, then only solved rounds add to it.
        const std::int32_t score = r.score();
        if (!started_ && score != 888)
            return text("the score is ", score, " before any game");
        if (started_ && score != score_) {
            const int ticks = ticksThisRound(now);
            return text("the score is ", score, ", expected ", score_, " (", ticks,
                " ticks since the round began at ", roundStart_, " ms)");
        }

        // Both timers run exactly while the game screen shows, and only then; otherwise the
        // level choice shows, as the end screen once there has been a game over.
        const bool tick = r.clockTick().enabled, limit = r.roundLimit().enabled;
        const Screen screen = r.screen();
        const Screen idle = ended_ ? Screen::End : Screen::Start;
        if (tick != limit || tick != (screen == Screen::Game) || (!tick && screen != idle))
            return text("clock tick ", tick, ", round limit ", limit, ", screen ",
                static_cast<int>(screen), " after ", ended_ ? "a" : "no", " game over");
        if (tick != playing_)
            return text(playing_ ? "the game stopped " : "the game still runs ", now - roundStart_,
                " ms after its round began");
        if (playing_) {
            const Millis limitLeft = roundStart_ + RoundMs - now;
            const Millis tickLeft = TickMs - (now - gameStart_) % TickMs;
            if (clock_.remaining(r.roundLimit()) != limitLeft)
                return text("the round limit fires in ",
                    clock_.remaining(r.roundLimit()).value_or(-1), " ms, the round has ", limitLeft,
                    " ms left");
            if (clock_.remaining(r.clockTick()) != tickLeft)
                return text("the clock ticks in ", clock_.remaining(r.clockTick()).value_or(-1),
                    " ms, not in step with the game's start (", tickLeft, " ms)");
        }

        // The level and its panels; level 4 takes them away past 300 and 500 points.
        if (r.level() != level_)
            return text("the level is ", r.level().get(), ", the level chosen ", level_);
        if (r.stage() != stage_)
            return text(
                "the stage is ", r.stage().get(), ", expected ", stage_, " at score ", score_);
        const bool stagePanel = r.stageShown(), clickedPanel = r.clickedValueShown(),
                   weightPanel = r.bitWeightsShown();
        bool wantStage = true, wantClicked = true, wantWeights = true;
        if (playing_) {
            wantStage = level_ == 4;
            wantClicked = level_ == 1 || (level_ == 4 && score_ <= 300);
            wantWeights = level_ <= 2 || (level_ == 4 && score_ <= 500);
        }
        if (stagePanel != wantStage || clickedPanel != wantClicked || weightPanel != wantWeights)
            return text("level ", level_, ", score ", score_,
                ": panels stage/clicked/weights shown ", stagePanel, clickedPanel, weightPanel,
                ", expected ", wantStage, wantClicked, wantWeights);

        // The game-over display, once there has been a game over.
        if (r.gameOverShown() != ended_)
            return text("the game-over display shown ", r.gameOverShown().get(), " after ",
                ended_ ? "a" : "no", " game over");
        const std::int32_t announced = ended_ ? best : 888;
        if (!playing_ && r.announcedBestScore() != announced)
            return text("the game-over message announces ", r.announcedBestScore().get(),
                ", expected ", announced);
        return std::nullopt;
    }

    std::uint32_t dayStart_;
    Fault fault_;
    VirtualClock clock_;
    CountingDraw draw_ { [this] {
        return static_cast<std::uint32_t>((dayStart_ + clock_.now()) % MillisecondsPerDay);
    } };
    GameRules rules_ { draw_ };
    Stats stats_;
    std::optional<Event> delivered_;

    // What the events alone say the rules must show.
    bool started_ = false;
    bool playing_ = false;
    bool wasPlaying_ = false;
    bool ended_ = false;
    EndReason endReason_ = EndReason::None;
    int level_ = 4;
    int stage_ = 3;
    Millis gameStart_ = 0;
    Millis roundStart_ = 0;
    int score_ = 0;
    int best_ = 0;
    int mask_ = 0;
    int target_ = 255;
    int idlePosition_ = RoundSeconds;
    std::int32_t shownBest_ = 0;
};

// Makes up the events the window would let through: a player picks a level, then clicks and
// waits in the manner of one of three kinds of player until the score they aim for, where they
// give up or let the round run out. Good players reach level 4's later stages; poor ones time out.
class Player
{
public:
    explicit Player(std::uint64_t seed)
        : random_(seed)
    { }

    Event next(const Harness &game)
    {
        const GameRules &r = game.rules();
        if (!game.playing()) {
            if (random_.chance(0.1))
                return { Event::Wait, random_.between(0, 60000) };
            chooseStyle();
            return { Event::Level, random_.chance(0.55) ? 4 : random_.between(1, 3) };
        }
        if (r.score() >= goal_) {
            if (givesUpAtGoal_)
                return { Event::GiveUp };
            return { Event::Wait, random_.between(500, 25000) };
        }

        const Habits &habits = Styles[style_];
        // A hand takes a moment between two clicks; without it the round after a solved one
        // would often begin in the same millisecond and draw the same target.
        const bool handFree = !clicked_ || random_.chance(habits.sameMomentClick);
        clicked_ = handFree;
        double pick = random_.unit();
        if (handFree && (pick -= habits.towardsTarget) < 0)
            return { Event::Towards };
        if (handFree && (pick -= habits.anyBit) < 0)
            return { Event::Bit, static_cast<int>(random_.below(GameRules::BitCount)) };
        if (handFree && (pick -= habits.clear) < 0)
            return { Event::Clear };
        clicked_ = false;
        if (handFree && (pick -= habits.giveUp) < 0)
            return { Event::GiveUp };
        if (random_.chance(habits.toTheEdge)) {
            // Right onto (or just short of) the next tick or the round limit: the edges where
            // a gain changes or the game ends.
            const VirtualClock &clock = game.clock();
            const Millis left = *(random_.chance(0.85) ? clock.remaining(r.clockTick())
                                                       : clock.remaining(r.roundLimit()));
            return { Event::Wait, static_cast<int>(left - random_.below(2)) };
        }
        if (random_.chance(habits.longPause))
            return { Event::Wait, random_.between(10000, 25000) };
        return { Event::Wait, random_.between(0, habits.longestWait) };
    }

private:
    struct Habits
    {
        double towardsTarget, anyBit, clear, giveUp; // of events; the rest are waits
        double sameMomentClick; // a click right after a click, in the same millisecond
        double toTheEdge, longPause; // of waits
        int longestWait; // ms
        int highestGoal;
    };
    enum Style { Expert, Average, Sloppy };
    static constexpr std::array<Habits, 3> Styles { {
        { 0.60, 0.03, 0.01, 0.0002, 0.05, 0.03, 0.0005, 250, 900 },
        { 0.35, 0.12, 0.03, 0.001, 0.05, 0.05, 0.01, 1500, 400 },
        { 0.08, 0.40, 0.05, 0.003, 0.2, 0.05, 0.03, 3000, 100 },
    } };

    void chooseStyle()
    {
        const double pick = random_.unit();
        style_ = pick < 0.5 ? Expert : pick < 0.85 ? Average : Sloppy;
        goal_ = random_.between(0, Styles[style_].highestGoal);
        givesUpAtGoal_ = random_.chance(0.4);
    }

    Random random_;
    Style style_ = Expert;
    int goal_ = 0;
    bool givesUpAtGoal_ = false;
    bool clicked_ = false;
};

struct Failure
{
    std::size_t length; // events up to and including the one after which a rule was broken
    std::string message;
};

struct Run
{
    std::uint64_t seed;
    bool limitBeforeTick;
    Fault fault;

    const char *name() const
    {
        return limitBeforeTick ? "round limit before the tick on a tie"
                               : "tick before the round limit on a tie";
    }

    std::unique_ptr<Harness> start() const
    {
        Random day(seed ^ 0x5DEECE66Dull);
        return std::make_unique<Harness>(day.below(MillisecondsPerDay), limitBeforeTick, fault);
    }
};

struct Outcome
{
    std::vector<Event> events; // as made, up to the first failure
    std::optional<Failure> failure;
    Stats stats;
};

Outcome play(const Run &run, std::size_t count)
{
    Outcome outcome;
    const std::unique_ptr<Harness> game = run.start();
    if (auto why = game->showStartScreen()) {
        outcome.failure = Failure { 0, *why };
        return outcome;
    }
    // Each tie order plays its own game, so the two runs explore different play.
    Player player(run.seed + run.limitBeforeTick);
    outcome.events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        outcome.events.push_back(player.next(*game));
        if (auto why = game->step(outcome.events.back())) {
            outcome.failure = Failure { outcome.events.size(), *why };
            break;
        }
    }
    outcome.stats = game->stats();
    return outcome;
}

std::optional<Failure> replay(const Run &run, const std::vector<Event> &events)
{
    const std::unique_ptr<Harness> game = run.start();
    if (auto why = game->showStartScreen())
        return Failure { 0, *why };
    for (std::size_t i = 0; i < events.size(); ++i)
        if (auto why = game->step(events[i]))
            return Failure { i + 1, *why };
    return std::nullopt;
}

// The events without those in [from, from + count). Keeping their time puts one wait of the
// same length in their place, so that the later events happen at the same time of day and the
// rounds draw the same targets.
std::vector<Event> without(
    const std::vector<Event> &events, std::size_t from, std::size_t count, bool keepTime)
{
    const std::size_t to = std::min(from + count, events.size());
    std::vector<Event> rest(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(from));
    Millis waited = 0;
    for (std::size_t i = from; keepTime && i < to; ++i)
        waited += events[i].kind == Event::Wait ? events[i].arg : 0;
    if (waited > 0)
        rest.push_back({ Event::Wait, static_cast<std::int32_t>(waited) });
    rest.insert(rest.end(), events.begin() + static_cast<std::ptrdiff_t>(to), events.end());

    // Waits next to each other are one wait.
    std::vector<Event> merged;
    for (const Event &event : rest) {
        if (event.kind == Event::Wait && !merged.empty() && merged.back().kind == Event::Wait
            && std::int64_t(merged.back().arg) + event.arg <= INT32_MAX)
            merged.back().arg += event.arg;
        else
            merged.push_back(event);
    }
    return merged;
}

// The shortest failing sequence found within `maxReplays` replays: first dropping events while
// keeping the time they took, then not.
std::vector<Event> shrink(const Run &run, std::vector<Event> events, std::size_t maxReplays)
{
    const auto failedAfter = [&run](const std::vector<Event> &candidate) {
        const auto failure = replay(run, candidate);
        return failure ? std::optional(failure->length) : std::nullopt;
    };
    for (const bool keepTime : { true, false }) {
        const auto drop = [keepTime](const std::vector<Event> &from, std::size_t at,
                              std::size_t count) { return without(from, at, count, keepTime); };
        events = testing::shrink(std::move(events), drop, failedAfter, maxReplays);
    }
    return events;
}

// Events [from, to) with the virtual time each comes at and what it became: a click towards
// the target is shown with its bit, a click the window would block as blocked.
std::string listEvents(
    const Run &run, const std::vector<Event> &events, std::size_t from, std::size_t to)
{
    const std::unique_ptr<Harness> game = run.start();
    std::string list;
    if (game->showStartScreen())
        return list;
    for (std::size_t i = 0; i < to; ++i) {
        const Millis now = game->clock().now();
        game->step(events[i]);
        if (i < from)
            continue;
        std::string what = describe(events[i]);
        if (!game->delivered())
            what += " (blocked)";
        else if (events[i].kind == Event::Towards)
            what += ": " + describe(*game->delivered());
        list += text("  #", i, " at ", now, " ms: ", what, "\n");
    }
    return list;
}

std::string report(const Run &run, const Outcome &outcome, const std::vector<Event> &shortest,
    const Failure &shortFailure)
{
    const Failure &failure = *outcome.failure;
    const std::size_t shown = std::min<std::size_t>(failure.length, 30);
    std::string out = failure.length == 0
        ? text("Seed ", run.seed, ": rules broken right after the first showing: ", failure.message,
            "\n")
        : text("Seed ", run.seed, ", ", run.name(), ": rules broken after event #",
            failure.length - 1, " (the shortest failing prefix of this run: the first showing and ",
            failure.length, " events): ", failure.message, "\nLast ", shown,
            " events of that run:\n",
            listEvents(run, outcome.events, failure.length - shown, failure.length));
    out += text("Shortest failing sequence found: the first showing and ", shortest.size(),
        " events, broken after the last: ", shortFailure.message, "\n",
        listEvents(run, shortest, 0, std::min<std::size_t>(shortest.size(), 200)));
    out += text("Replay: tst_rulesfuzz -seed ", run.seed, " -events ", failure.length,
        " \"randomPlayKeepsTheRules:", run.name(), "\"");
    return out;
}

} // namespace

class TestRulesFuzz : public QObject
{
    Q_OBJECT

private slots:
    void randomPlayKeepsTheRules_data()
    {
        QTest::addColumn<bool>("limitBeforeTick");
        for (const bool limitBeforeTick : { false, true })
            QTest::newRow(Run { 0, limitBeforeTick, {} }.name()) << limitBeforeTick;
    }
    void randomPlayKeepsTheRules()
    {
        QFETCH(bool, limitBeforeTick);
        const Run run { options.seed, limitBeforeTick, {} };
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = play(run, options.events);
        const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
        if (outcome.failure) {
            std::vector<Event> prefix(
                outcome.events.begin(), outcome.events.begin() + outcome.failure->length);
            const std::vector<Event> shortest = shrink(run, prefix, ReportReplays);
            const Failure shortFailure = replay(run, shortest).value_or(*outcome.failure);
            QFAIL(report(run, outcome, shortest, shortFailure).c_str());
        }

        const Stats &s = outcome.stats;
        qInfo("seed %llu: %zu events (%zu delivered) in %.2f s", //
            static_cast<unsigned long long>(run.seed), outcome.events.size(), s.delivered,
            took.count());
        qInfo("%zu games (%zu on level 4), %zu rounds solved, %zu timed out (%zu on a tick), "
              "%zu given up; level 4 games past 300: %zu, past 500: %zu; gains of 20: %zu, "
              "of 0: %zu; best score %d",
            s.games, s.level4Games, s.solved, s.timeouts, s.limitOnATick, s.givenUp, s.past300,
            s.past500, s.gains[20], s.gains[0], s.bestScore);

        // The play must reach what it is there to try. Shorter runs, for exploration, are not
        // held to these figures.
        if (options.events >= DefaultEvents) {
            QVERIFY(s.solved > options.events / 40);
            QVERIFY(s.timeouts > 100 && s.givenUp > 100);
            QVERIFY(s.past300 > 50 && s.past500 > 20);
            QVERIFY(s.limitOnATick > 0);
            for (int gain = 0; gain <= RoundSeconds; ++gain)
                QVERIFY2(s.gains[gain] > 0, qPrintable(QString("no round gained %1").arg(gain)));
        }
    }

    // The failure report must lead to a short, replayable sequence: bits that are cleared behind
    // the player's back past 60 points on level 4 are caught and cut down to a handful of events.
    void failureIsCutDownToAShortReplayableSequence()
    {
        const Run run { options.seed, false, [](GameRules &r) {
                           if (r.level() == 4 && r.score() > 60 && r.clickedValue() != 0)
                               r.clearBits();
                       } };
        const Outcome outcome = play(run, 200'000);
        QVERIFY(outcome.failure);
        QVERIFY2(outcome.failure->message.find("the clicks made") != std::string::npos,
            outcome.failure->message.c_str());

        // The same seed gives the same run, failing at the same event.
        std::vector<Event> prefix(
            outcome.events.begin(), outcome.events.begin() + outcome.failure->length);
        const auto again = replay(run, prefix);
        QVERIFY(again);
        QCOMPARE(again->length, outcome.failure->length);
        prefix.pop_back();
        QVERIFY(!replay(run, prefix));
        prefix.push_back(outcome.events[outcome.failure->length - 1]);

        // No limit: the result must be a sequence from which no event can go.
        const std::vector<Event> shortest
            = shrink(run, prefix, std::numeric_limits<std::size_t>::max());
        const auto failure = replay(run, shortest);
        QVERIFY(failure);
        QCOMPARE(failure->length, shortest.size());
        QVERIFY2(shortest.size() <= 60, qPrintable(QString::number(shortest.size())));
        QVERIFY(shortest.size() < prefix.size());
        for (std::size_t i = 0; i < shortest.size(); ++i) {
            std::vector<Event> without = shortest;
            without.erase(without.begin() + static_cast<std::ptrdiff_t>(i));
            QVERIFY2(!replay(run, without), qPrintable(QString("event #%1 can go").arg(i)));
        }

        const std::string text = report(run, outcome, shortest, *failure);
        QVERIFY(text.find("Seed " + std::to_string(options.seed)) != std::string::npos);
        QVERIFY(text.find(describe(shortest.back())) != std::string::npos);
    }
};

// The test's own options are taken out before QtTest reads the rest.
int main(int argc, char **argv)
{
    testing::TestOptions own(argc, argv, { "-seed", "-events" });
    if (const auto seed = own.value("-seed"))
        options.seed = std::stoull(*seed);
    if (const auto events = own.value("-events"))
        options.events = std::stoull(*events);
    TestRulesFuzz test;
    return QTest::qExec(&test, own.argc(), own.argv());
}

#include "tst_rulesfuzz.moc"
