// Catches faults in the game rules: wrong step order, a wrong score or level-4 limit, a best
// score that moves at the wrong moment, a round that survives its 20 seconds, and a target
// draw that is biased, can give 255, or depends on anything but the millisecond of the day.
#include "game/gamerules.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/virtualclock.h"

#include <QTest>
#include <stdexcept>
#include <vector>

using namespace nulajka;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::VirtualClock;

namespace {

// A game on a virtual clock, past the window's first showing (the start screen).
struct Game
{
    ScriptedDraw draw;
    GameRules rules { draw };
    VirtualClock clock;

    explicit Game(std::initializer_list<int> targets = { 0 })
        : draw(targets)
    {
        clock.attach(rules.clockTick(), [this] { rules.tick(); });
        clock.attach(rules.roundLimit(), [this] { rules.roundTimeUp(); });
        rules.showStartScreen();
    }

    int clicked() const { return rules.clickedValue(); }
    int target() const { return rules.target(); }
    int score() const { return rules.score(); }

    // Toggles the bits that differ between the clicked value and `value`, highest first.
    void clickTo(int value)
    {
        for (int i = 0; i < GameRules::BitCount; ++i) {
            const int weight = GameRules::BitWeights[i];
            if ((clicked() & weight) != (value & weight))
                rules.toggleBit(i);
        }
    }

    // Solves the round as a player would; a target already shown by the bits takes two clicks.
    void solve()
    {
        if (clicked() == target()) {
            rules.toggleBit(7);
            rules.toggleBit(7);
        } else {
            clickTo(target());
        }
    }

    void startLevel(int level) { rules.chooseLevel(level); }

    // Plays on from a round's start until the score is `points`: whole rounds solved at once,
    // and the rest in a round solved late enough.
    void scoreUpTo(int points)
    {
        while (points - score() >= GameRules::RoundSeconds)
            solve();
        if (const int rest = points - score(); rest > 0) {
            clock.advance((GameRules::RoundSeconds - rest) * 1000);
            solve();
        }
    }

    // Every value of the rules and the state of their timers, to compare as a whole.
    std::vector<long long> everything() const
    {
        const GameRules &r = rules;
        std::vector<long long> values { r.level(), r.stage(), r.target(), r.clickedValue(),
            r.score(), r.bestScore(), r.secondsIntoRound(), static_cast<int>(r.screen().get()),
            r.stageShown(), r.clickedValueShown(), r.bitWeightsShown(), r.gameOverShown(),
            r.announcedBestScore(), r.roundsSolved(), r.lastPoints(), r.clears(),
            static_cast<int>(r.endReason().get()), clock.remaining(r.clockTick()).value_or(-1),
            clock.remaining(r.roundLimit()).value_or(-1), static_cast<long long>(draw.drawn()) };
        for (const Flag &bit : r.bits())
            values.push_back(bit);
        return values;
    }

    bool playing() const
    {
        return rules.screen() == Screen::Game && rules.clockTick().enabled.get();
    }
};

} // namespace

class TestGameRules : public QObject
{
    Q_OBJECT

private slots:
    void startsInTheStoredStateAndFirstShowingHidesTheGameArea()
    {
        ScriptedDraw draw;
        GameRules rules(draw);
        QCOMPARE(rules.level().get(), 4);
        QCOMPARE(rules.stage().get(), 3);
        QCOMPARE(rules.target().get(), 255);
        QCOMPARE(rules.score().get(), 888);
        QCOMPARE(rules.bestScore().get(), 0);
        QCOMPARE(rules.secondsIntoRound().get(), 20);
        QCOMPARE(rules.screen().get(), Screen::Opening);
        QVERIFY(!rules.clockTick().enabled && !rules.roundLimit().enabled);
        QCOMPARE(rules.announcedBestScore().get(), 888);
        QVERIFY(!rules.gameOverShown());

        std::vector<Screen> screens;
        const Subscription watch
            = rules.screen().observe([&](Screen screen) { screens.push_back(screen); });
        rules.showStartScreen();
        QCOMPARE(screens, std::vector<Screen> { Screen::Start });
        QCOMPARE(draw.drawn(), 0u);
        // The window is first shown once per run; should the rules hear of it again,
        // a game runs on.
        rules.chooseLevel(1);
        rules.showStartScreen();
        QCOMPARE(rules.screen().get(), Screen::Game);
    }

    void levelSetsUpItsPanels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("afterAGame");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("stageShown");
        QTest::addColumn<bool>("clickedShown");
        QTest::addColumn<bool>("weightsShown");
        for (bool after : { false, true }) {
            const char *when = after ? ", after a level 3 game" : "";
            QTest::addRow("level 1%s", when) << 1 << after << 3 << false << true << true;
            QTest::addRow("level 2%s", when) << 2 << after << 3 << false << false << true;
            QTest::addRow("level 3%s", when) << 3 << after << 3 << false << false << false;
            QTest::addRow("level 4%s", when) << 4 << after << 1 << true << true << true;
        }
    }
    void levelSetsUpItsPanels()
    {
        QFETCH(int, level);
        QFETCH(bool, afterAGame);
        Game game({ 100 });
        if (afterAGame) {
            game.startLevel(3);
            game.rules.giveUp();
        }
        game.startLevel(level);
        const GameRules &r = game.rules;
        QCOMPARE(r.level().get(), level);
        QFETCH(int, stage);
        QCOMPARE(r.stage().get(), stage);
        QFETCH(bool, stageShown);
        QCOMPARE(r.stageShown().get(), stageShown);
        QFETCH(bool, clickedShown);
        QCOMPARE(r.clickedValueShown().get(), clickedShown);
        QFETCH(bool, weightsShown);
        QCOMPARE(r.bitWeightsShown().get(), weightsShown);
        QCOMPARE(r.screen().get(), Screen::Game);
        QVERIFY(r.clockTick().enabled && r.roundLimit().enabled);
        QCOMPARE(r.score().get(), 0);
        QCOMPARE(r.target().get(), 100);
        QCOMPARE(r.secondsIntoRound().get(), 0);
    }

    void solvedRoundScoresTwentyLessTheTicks_data()
    {
        QTest::addColumn<int>("firstSolveAt"); // ms after the game started
        QTest::addColumn<int>("secondSolveAt"); // ms after the first solve, or -1
        QTest::addColumn<int>("score");
        QTest::newRow("before the first tick") << 0 << -1 << 20;
        QTest::newRow("just before the first tick") << 999 << -1 << 20;
        QTest::newRow("on the first tick") << 1000 << -1 << 19;
        QTest::newRow("after five and a half seconds") << 5500 << -1 << 15;
        QTest::newRow("a moment before the limit") << 19999 << -1 << 1;
        // The clock's ticks keep the game's phase: a round begun at 0.5 s sees its 20th tick
        // at 19.5 s and is still running until 20 s.
        QTest::newRow("twenty ticks into a round, gain 0") << 500 << 19900 << 20;
        QTest::newRow("two quick rounds") << 0 << 0 << 40;
    }
    void solvedRoundScoresTwentyLessTheTicks()
    {
        QFETCH(int, firstSolveAt);
        QFETCH(int, secondSolveAt);
        Game game({ 77, 200, 13 });
        game.startLevel(1);
        game.clock.advance(firstSolveAt);
        game.solve();
        if (secondSolveAt >= 0) {
            game.clock.advance(secondSolveAt);
            QVERIFY(game.playing());
            game.solve();
        }
        QFETCH(int, score);
        QCOMPARE(game.score(), score);
        QVERIFY(game.playing());
        QCOMPARE(game.rules.secondsIntoRound().get(), 0);
    }

    void targetEqualToClickedValueNeedsTwoToggles_data()
    {
        QTest::addColumn<int>("bitsBefore");
        QTest::addColumn<bool>("clearFirst");
        QTest::addColumn<int>("target");
        QTest::newRow("target 0 with every bit at 0") << 0 << false << 0;
        QTest::newRow("target equal to the bits left over") << 37 << false << 37;
        QTest::newRow("target 0 after 1->0") << 200 << true << 0;
    }
    void targetEqualToClickedValueNeedsTwoToggles()
    {
        QFETCH(int, bitsBefore);
        QFETCH(bool, clearFirst);
        QFETCH(int, target);
        Game game({ 1, target, 99 });
        game.startLevel(1); // a game that leaves the bits at bitsBefore
        game.clickTo(bitsBefore);
        game.rules.giveUp();
        game.startLevel(1);
        if (clearFirst) {
            game.rules.clearBits();
            for (const Flag &bit : game.rules.bits())
                QVERIFY(!bit);
        }
        QCOMPARE(game.clicked(), target);
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.draw.drawn(), 2u);

        game.rules.toggleBit(7);
        QCOMPARE(game.score(), 0);
        game.rules.toggleBit(7);
        QCOMPARE(game.score(), 20);
        QCOMPARE(game.target(), 99);
    }

    void clearingNeverScoresNorChangesTheRound()
    {
        Game game({ 0, 50 });
        game.startLevel(2);
        game.clickTo(5);
        game.clock.advance(3000);
        game.rules.clearBits();
        QCOMPARE(game.clicked(), 0);
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.target(), 0);
        QCOMPARE(game.rules.secondsIntoRound().get(), 3);
        QCOMPARE(*game.clock.remaining(game.rules.roundLimit()), 17000);
    }

    void level4StagesAtStrictLimits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("scoreBefore");
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("clickedShown");
        QTest::addColumn<bool>("weightsShown");
        QTest::newRow("level 4, 300 points") << 4 << 280 << 1 << true << true;
        QTest::newRow("level 4, 301 points") << 4 << 281 << 2 << false << true;
        QTest::newRow("level 4, 500 points") << 4 << 480 << 2 << false << true;
        QTest::newRow("level 4, 501 points") << 4 << 481 << 3 << false << false;
        QTest::newRow("level 1, 501 points") << 1 << 481 << 3 << true << true;
        QTest::newRow("level 2, 501 points") << 2 << 481 << 3 << false << true;
        QTest::newRow("level 3, 501 points") << 3 << 481 << 3 << false << false;
    }
    void level4StagesAtStrictLimits()
    {
        QFETCH(int, level);
        QFETCH(int, scoreBefore);
        Game game({ 9 });
        game.startLevel(level);
        game.scoreUpTo(scoreBefore);
        game.solve();
        QCOMPARE(game.score(), scoreBefore + 20);
        QFETCH(int, stage);
        QCOMPARE(game.rules.stage().get(), stage);
        QFETCH(bool, clickedShown);
        QCOMPARE(game.rules.clickedValueShown().get(), clickedShown);
        QFETCH(bool, weightsShown);
        QCOMPARE(game.rules.bitWeightsShown().get(), weightsShown);
    }

    void level4HidesForGoodUntilTheGameEnds()
    {
        Game game({ 1, 2 });
        game.startLevel(4);
        game.scoreUpTo(290);
        game.solve();
        QVERIFY(!game.rules.clickedValueShown());
        game.solve();
        QVERIFY(!game.rules.clickedValueShown());
        QCOMPARE(game.rules.stage().get(), 2);
        game.rules.giveUp();
        QVERIFY(game.rules.clickedValueShown() && game.rules.bitWeightsShown());
        QCOMPARE(game.rules.stage().get(), 2); // the end leaves the stage as it was
    }

    void bestScoreMovesOnlyAtARoundStartAndOnlyUpwards()
    {
        Game game({ 10, 20, 30, 40 });
        std::vector<int> written;
        const Subscription watch
            = game.rules.bestScore().observe([&](int best) { written.push_back(best); });

        game.startLevel(1); // score "0" at the first round: no change
        QVERIFY(written.empty());
        game.clock.advance(2000);
        game.solve(); // 18, and the next round raises the best score at once
        QCOMPARE(game.rules.bestScore().get(), 18);
        game.rules.giveUp();

        game.startLevel(1);
        game.clock.advance(5000);
        game.solve(); // 15: lower, so the best score stays
        QCOMPARE(game.rules.bestScore().get(), 18);
        game.solve(); // 15 + 20 = 35
        QCOMPARE(game.rules.bestScore().get(), 35);
        QCOMPARE(written, (std::vector<int> { 18, 35 }));
    }

    void equalScoreLeavesTheBestScoreAlone()
    {
        Game game({ 3 });
        game.startLevel(1);
        game.solve(); // 20, the best score from the next round on
        game.rules.giveUp();
        QCOMPARE(game.rules.bestScore().get(), 20);
        game.startLevel(1);
        int writes = 0;
        const Subscription watch = game.rules.bestScore().observe([&](int) { ++writes; });
        game.solve(); // 20, equal
        QCOMPARE(game.rules.bestScore().get(), 20);
        QCOMPARE(writes, 0);
    }

    void fullRoundTimesOutAfterTwentySecondsWithNoNextRound()
    {
        Game game({ 42, 43 });
        std::vector<int> clock;
        const Subscription watch
            = game.rules.secondsIntoRound().observe([&](int p) { clock.push_back(p); });
        game.startLevel(1);
        game.clock.advance(19999);
        QVERIFY(game.playing());
        QCOMPARE(game.rules.secondsIntoRound().get(), 19);
        game.clock.advance(1);
        QVERIFY(!game.playing());
        QVERIFY(!game.rules.roundLimit().enabled);
        QCOMPARE(game.rules.screen().get(), Screen::End);
        QCOMPARE(game.draw.drawn(), 1u);
        QCOMPARE(clock.size(), 21u); // reset to 0, then 1 .. 20
        QCOMPARE(clock.back(), 20);

        game.clock.advance(60000); // nothing runs any more
        QCOMPARE(game.draw.drawn(), 1u);
        QCOMPARE(game.rules.secondsIntoRound().get(), 20); // kept until the next game
        QCOMPARE(game.target(), 42);
        game.rules.tick(); // a tick that comes late leaves the clock at its limit
        QCOMPARE(game.rules.secondsIntoRound().get(), 20);
    }

    void solvingRestartsTheRoundLimit()
    {
        Game game({ 5, 6 });
        std::vector<bool> limit;
        const Subscription watch
            = game.rules.roundLimit().enabled.observe([&](bool on) { limit.push_back(on); });
        game.startLevel(1);
        QCOMPARE(limit, (std::vector<bool> { true, false, true }));
        game.clock.advance(15000);
        game.solve();
        game.clock.advance(19999);
        QVERIFY(game.playing());
        game.clock.advance(1);
        QVERIFY(!game.playing());
    }

    void gameEndsWithTheBestScoreOfTheRun()
    {
        Game game({ 1, 2, 3 });
        game.startLevel(1);
        game.solve();
        game.solve(); // 40
        game.clock.advance(20000);
        QCOMPARE(game.rules.announcedBestScore().get(), 40);
        QVERIFY(game.rules.gameOverShown());

        game.startLevel(2);
        QVERIFY(game.rules.gameOverShown()); // stays shown
        game.solve(); // 20, lower
        game.rules.giveUp();
        QCOMPARE(game.rules.announcedBestScore().get(), 40);
        QCOMPARE(game.score(), 20);
    }

    // What a screen reader is told rests on values the rules own: every solved round counts,
    // with its points (also a round that earns what the last did), "1->0" counts also when every
    // bit is 0 already, and a game's end says why.
    void spokenValuesFollowThePlay()
    {
        Game game({ 5, 5, 6, 7 });
        std::vector<int> solved;
        const Subscription watch
            = game.rules.roundsSolved().observe([&](int count) { solved.push_back(count); });
        game.startLevel(1);
        QCOMPARE(game.rules.endReason().get(), EndReason::None);
        game.clock.advance(3000);
        game.solve();
        QCOMPARE(game.rules.lastPoints().get(), 17);
        game.clock.advance(3000);
        game.solve(); // 5 again: two toggles, 17 points again
        QCOMPARE(game.rules.lastPoints().get(), 17);
        QCOMPARE(solved, (std::vector<int> { 1, 2 }));
        game.rules.clearBits();
        game.rules.clearBits();
        QCOMPARE(game.rules.clears().get(), 2);
        game.rules.giveUp();
        QCOMPARE(game.rules.endReason().get(), EndReason::GaveUp);
        game.rules.clearBits(); // no game: no "1->0"
        QCOMPARE(game.rules.clears().get(), 2);
        game.startLevel(2);
        QCOMPARE(game.rules.endReason().get(), EndReason::None);
        game.clock.advance(20000);
        QCOMPARE(game.rules.endReason().get(), EndReason::TimeUp);
        QCOMPARE(game.rules.roundsSolved().get(), 2);
    }

    void givingUpAtOnceEndsWithScoreZero()
    {
        Game game({ 8 });
        game.startLevel(3);
        game.rules.giveUp();
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.rules.bestScore().get(), 0);
        QCOMPARE(game.rules.announcedBestScore().get(), 0);
        QVERIFY(game.rules.gameOverShown());
        QCOMPARE(game.rules.screen().get(), Screen::End);
        QVERIFY(!game.rules.clockTick().enabled && !game.rules.roundLimit().enabled);
    }

    void bitsCarryOverBetweenRoundsAndGames()
    {
        Game game({ 6, 250 });
        game.startLevel(3); // the clicked value is kept up to date while its panel is hidden
        game.solve();
        QCOMPARE(game.clicked(), 6);
        QVERIFY(game.rules.bits()[5] && game.rules.bits()[6]);
        game.rules.giveUp();
        game.startLevel(1);
        QCOMPARE(game.clicked(), 6);
        QVERIFY(game.rules.bits()[5]);
    }

    // What the window's disabled or hidden controls would never deliver changes nothing, should
    // it reach the rules all the same: a level chosen during a game, a bit, "1->0" or "Vzdát
    // hru" with no game running.
    void operationsOutOfTurnChangeNothing_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("operation");
        const char *const idle[] = { "start screen", "end screen" };
        for (const char *when : idle) {
            for (const char *operation : { "toggle bit", "clear bits", "give up" })
                QTest::addRow("%s on the %s", operation, when) << when << operation;
        }
        QTest::newRow("choose level during a game") << "game"
                                                    << "choose level";
    }
    void operationsOutOfTurnChangeNothing()
    {
        QFETCH(QString, when);
        QFETCH(QString, operation);
        Game game({ 12, 200, 77 });
        if (when != QLatin1String("start screen")) {
            // Level 2 with a round solved after 3 s and 5 s into the next, 128 set of 200.
            game.startLevel(2);
            game.clock.advance(3000);
            game.solve();
            game.clock.advance(5000);
            game.rules.toggleBit(0);
            if (when == QLatin1String("end screen"))
                game.rules.giveUp();
        }
        const std::vector<long long> before = game.everything();
        if (operation == QLatin1String("toggle bit"))
            game.rules.toggleBit(3);
        else if (operation == QLatin1String("clear bits"))
            game.rules.clearBits();
        else if (operation == QLatin1String("give up"))
            game.rules.giveUp();
        else
            game.rules.chooseLevel(4);
        QCOMPARE(game.everything(), before);
    }

    void toggleMovesTheClickedValueByTheBitsWeight_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("weight");
        const int weights[] = { 128, 64, 32, 16, 8, 4, 2, 1 };
        for (int i = 0; i < GameRules::BitCount; ++i)
            QTest::addRow("bit %d", i) << i << weights[i];
    }
    void toggleMovesTheClickedValueByTheBitsWeight()
    {
        QFETCH(int, index);
        QFETCH(int, weight);
        Game game({ 255 }); // a target no pattern of bits can reach
        game.startLevel(1);
        game.rules.toggleBit(index);
        QVERIFY(game.rules.bits()[index]);
        QCOMPARE(game.clicked(), weight);
        game.rules.toggleBit(index);
        QVERIFY(!game.rules.bits()[index]);
        QCOMPARE(game.clicked(), 0);
        for (int other = 0; other < GameRules::BitCount; ++other)
            QVERIFY(!game.rules.bits()[other]);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, game.rules.toggleBit(GameRules::BitCount));
    }

    void scriptedDrawNeedsATarget()
    {
        ScriptedDraw draw({ 4 });
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, draw.setTargets({}));
        QCOMPARE(draw.draw(), 4);
    }

    void drawIsAPureFunctionOfTheMillisecond()
    {
        std::uint32_t now = 12345678;
        ClockSeededDraw draw([&] { return now; });
        const int first = draw.draw();
        QCOMPARE(draw.draw(), first);
        QCOMPARE(ClockSeededDraw::drawForSeed(now), first);
        int changes = 0;
        for (int step = 0; step < 100; ++step) {
            ++now;
            changes += draw.draw() != first;
        }
        QVERIFY(changes > 90); // neighbouring milliseconds give unrelated targets
    }

    void drawIsUniformOverADayAndNeverGives255()
    {
        constexpr std::uint32_t Day = 24u * 60 * 60 * 1000;
        std::vector<std::uint32_t> counts(256, 0);
        for (std::uint32_t ms = 0; ms < Day; ++ms)
            ++counts[static_cast<std::size_t>(ClockSeededDraw::drawForSeed(ms))];
        QCOMPARE(counts[255], 0u);
        const double expected = double(Day) / 255;
        for (int value = 0; value < 255; ++value) {
            const double deviation = std::abs(counts[value] - expected) / expected;
            QVERIFY2(deviation < 0.01,
                qPrintable(QString("target %1 drawn %2 times").arg(value).arg(counts[value])));
        }
    }
};

QTEST_APPLESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
