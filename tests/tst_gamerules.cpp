// Catches faults in the game rules: wrong step order, a wrong score or level-4 limit, a best
// score that moves at the wrong moment, a round that survives its 20 seconds, and a target
// draw that is biased, can give 255, or depends on anything but the millisecond of the day.
#include "decimaltext.h"
#include "gamerules.h"
#include "support/virtualclock.h"

#include <QTest>

#include <vector>

using namespace nulajka;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::VirtualClock;

namespace {

// A game on a virtual clock, past the window's first activation (the start screen).
struct Game
{
    ScriptedDraw draw;
    GameRules rules { draw };
    VirtualClock clock;

    explicit Game(std::initializer_list<int> targets = { 0 })
        : draw(targets)
    {
        clock.attach(rules.Timer1, [this] { rules.Timer1Timer(); });
        clock.attach(rules.KonecKolaTimer, [this] { rules.KonecKolaTimerTimer(); });
        rules.FormActivate();
    }

    int clicked() const { return fromDecimalText(rules.NaklikanaLabel.caption.get()); }
    int target() const { return fromDecimalText(rules.KPrevoduLabel.caption.get()); }
    int score() const { return fromDecimalText(rules.AktualniSkoreLabel.caption.get()); }

    // Toggles the bits that differ between the clicked value and `value`, highest first.
    void clickTo(int value)
    {
        for (int i = 0; i < GameRules::BitCount; ++i) {
            const int weight = GameRules::BitWeights[i];
            if ((clicked() & weight) != (value & weight))
                rules.bitClick(i);
        }
    }

    // Solves the round as a player would; a target already shown by the bits takes two clicks.
    void solve()
    {
        if (clicked() == target()) {
            rules.btn8Click();
            rules.btn8Click();
        } else {
            clickTo(target());
        }
    }

    void startLevel(int level)
    {
        switch (level) {
        case 1: rules.Button1Click(); break;
        case 2: rules.Button2Click(); break;
        case 3: rules.Button3Click(); break;
        case 4: rules.Button4Click(); break;
        }
    }

    bool playing() const { return rules.GroupBox2.visible && rules.Timer1.enabled.get(); }
};

} // namespace

class TestGameRules : public QObject
{
    Q_OBJECT

private slots:
    void startsInTheStoredStateAndActivationHidesTheGameArea()
    {
        ScriptedDraw draw;
        GameRules rules(draw);
        QCOMPARE(rules.Uroven.caption.get(), "4");
        QCOMPARE(rules.KPrevoduLabel.caption.get(), "255");
        QCOMPARE(rules.AktualniSkoreLabel.caption.get(), "888");
        QCOMPARE(rules.ProgressBar1.position.get(), 20);
        QVERIFY(rules.GroupBox2.visible && rules.GroupBox2.enabled);
        QVERIFY(!rules.Timer1.enabled && !rules.KonecKolaTimer.enabled);
        QCOMPARE(rules.nejskore.caption.get(), "Nejlepší skóre je 888!");

        std::vector<std::string> order;
        rules.GroupBox2.enabled.observe([&](bool) { order.push_back("enabled"); });
        rules.GroupBox2.visible.observe([&](bool) { order.push_back("visible"); });
        rules.FormActivate();
        QVERIFY(!rules.GroupBox2.visible && !rules.GroupBox2.enabled);
        QCOMPARE(order, (std::vector<std::string> { "enabled", "visible" }));
        QCOMPARE(draw.drawn(), 0u);
    }

    void levelSetsUpItsPanels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("afterAGame");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("stageShown");
        QTest::addColumn<bool>("clickedShown");
        QTest::addColumn<bool>("weightsShown");
        for (bool after : { false, true }) {
            const char *when = after ? ", after a level 3 game" : "";
            QTest::addRow("level 1%s", when) << 1 << after << "3" << false << true << true;
            QTest::addRow("level 2%s", when) << 2 << after << "3" << false << false << true;
            QTest::addRow("level 3%s", when) << 3 << after << "3" << false << false << false;
            QTest::addRow("level 4%s", when) << 4 << after << "1" << true << true << true;
        }
    }
    void levelSetsUpItsPanels()
    {
        QFETCH(int, level);
        QFETCH(bool, afterAGame);
        Game game({ 100 });
        if (afterAGame) {
            game.startLevel(3);
            game.rules.Button6Click();
        }
        game.startLevel(level);
        const GameRules &r = game.rules;
        QCOMPARE(r.Uroven.caption.get(), std::to_string(level));
        QFETCH(QString, stage);
        QCOMPARE(QString::fromStdString(r.Label2.caption.get()), stage);
        QFETCH(bool, stageShown);
        QCOMPARE(r.ObtiznostGroupBox.visible.get(), stageShown);
        QFETCH(bool, clickedShown);
        QCOMPARE(r.NaklikanaGroupBox.visible.get(), clickedShown);
        QFETCH(bool, weightsShown);
        QCOMPARE(r.NaseptavacGroupBox.visible.get(), weightsShown);
        QVERIFY(r.GroupBox2.visible && r.GroupBox2.enabled && !r.GroupBox1.enabled);
        QVERIFY(r.Timer1.enabled && r.KonecKolaTimer.enabled);
        QCOMPARE(r.AktualniSkoreLabel.caption.get(), "0");
        QCOMPARE(r.KPrevoduLabel.caption.get(), "100");
        QCOMPARE(r.ProgressBar1.position.get(), 0);
    }

    void solvedRoundScoresTwentyLessTheTicks_data()
    {
        QTest::addColumn<int>("firstSolveAt");  // ms after the game started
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
        QCOMPARE(game.rules.ProgressBar1.position.get(), 0);
    }

    void roundClockIsHeldInsideItsRange()
    {
        Game game;
        RangedInt &clock = game.rules.ProgressBar1.position;
        clock = 25;
        QCOMPARE(clock.get(), 20);
        game.rules.Timer1Timer();
        QCOMPARE(clock.get(), 20);
        clock = -3;
        QCOMPARE(clock.get(), 0);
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
        Game game({ target, 99 });
        game.clickTo(bitsBefore); // idle: the bits still toggle, nothing is scored
        game.startLevel(1);
        if (clearFirst) {
            game.rules.Button5Click();
            for (int i = 0; i < GameRules::BitCount; ++i)
                QCOMPARE(game.rules.bit(i).caption.get(), "0");
        }
        QCOMPARE(game.clicked(), target);
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.draw.drawn(), 1u);

        game.rules.btn8Click();
        QCOMPARE(game.score(), 0);
        game.rules.btn8Click();
        QCOMPARE(game.score(), 20);
        QCOMPARE(game.target(), 99);
    }

    void clearingNeverScoresNorChangesTheRound()
    {
        Game game({ 0, 50 });
        game.startLevel(2);
        game.clickTo(5);
        game.clock.advance(3000);
        game.rules.Button5Click();
        QCOMPARE(game.clicked(), 0);
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.target(), 0);
        QCOMPARE(game.rules.ProgressBar1.position.get(), 3);
        QCOMPARE(*game.clock.remaining(game.rules.KonecKolaTimer), 17000);
    }

    void level4StagesAtStrictLimits_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("scoreBefore");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("clickedShown");
        QTest::addColumn<bool>("weightsShown");
        QTest::newRow("level 4, 300 points") << 4 << 280 << "1" << true << true;
        QTest::newRow("level 4, 301 points") << 4 << 281 << "2" << false << true;
        QTest::newRow("level 4, 500 points") << 4 << 480 << "2" << false << true;
        QTest::newRow("level 4, 501 points") << 4 << 481 << "3" << false << false;
        QTest::newRow("level 1, 501 points") << 1 << 481 << "3" << true << true;
        QTest::newRow("level 2, 501 points") << 2 << 481 << "3" << false << true;
        QTest::newRow("level 3, 501 points") << 3 << 481 << "3" << false << false;
    }
    void level4StagesAtStrictLimits()
    {
        QFETCH(int, level);
        QFETCH(int, scoreBefore);
        Game game({ 9 });
        game.startLevel(level);
        game.rules.AktualniSkoreLabel.caption = toDecimalText(scoreBefore);
        game.solve();
        QCOMPARE(game.score(), scoreBefore + 20);
        QFETCH(QString, stage);
        QCOMPARE(QString::fromStdString(game.rules.Label2.caption.get()), stage);
        QFETCH(bool, clickedShown);
        QCOMPARE(game.rules.NaklikanaGroupBox.visible.get(), clickedShown);
        QFETCH(bool, weightsShown);
        QCOMPARE(game.rules.NaseptavacGroupBox.visible.get(), weightsShown);
    }

    void level4HidesForGoodUntilTheGameEnds()
    {
        Game game({ 1, 2 });
        game.startLevel(4);
        game.rules.AktualniSkoreLabel.caption = "290";
        game.solve();
        QVERIFY(!game.rules.NaklikanaGroupBox.visible);
        game.solve();
        QVERIFY(!game.rules.NaklikanaGroupBox.visible);
        QCOMPARE(game.rules.Label2.caption.get(), "2");
        game.rules.Button6Click();
        QVERIFY(game.rules.NaklikanaGroupBox.visible && game.rules.NaseptavacGroupBox.visible);
        QCOMPARE(game.rules.Label2.caption.get(), "2"); // the end leaves the stage as it was
    }

    void bestScoreMovesOnlyAtARoundStartAndOnlyUpwards()
    {
        Game game({ 10, 20, 30, 40 });
        std::vector<std::string> written;
        game.rules.NejlepsiSkoreLabel.caption.observe([&](const std::string &t) { written.push_back(t); });

        game.startLevel(1); // score "0" at the first round: no change
        QVERIFY(written.empty());
        game.clock.advance(2000);
        game.solve(); // 18, and the next round raises the best score at once
        QCOMPARE(game.rules.NejlepsiSkoreLabel.caption.get(), "18");
        QCOMPARE(game.rules.NejlepsiSkore, 18);
        game.rules.Button6Click();

        game.startLevel(1);
        game.clock.advance(5000);
        game.solve(); // 15: lower, so the best score stays
        QCOMPARE(game.rules.NejlepsiSkore, 18);
        game.solve(); // 15 + 20 = 35
        QCOMPARE(game.rules.NejlepsiSkore, 35);
        QCOMPARE(written, (std::vector<std::string> { "18", "35" }));
    }

    void equalScoreLeavesTheBestScoreAlone()
    {
        Game game({ 3 });
        game.rules.NejlepsiSkoreLabel.caption = "20";
        game.rules.NejlepsiSkore = 20;
        game.startLevel(1);
        int writes = 0;
        game.rules.NejlepsiSkoreLabel.caption.observe([&](const std::string &) { ++writes; });
        game.rules.AktualniSkoreLabel.caption = "0";
        game.solve(); // 20, equal
        QCOMPARE(game.rules.NejlepsiSkore, 20);
        QCOMPARE(writes, 0);
    }

    void fullRoundTimesOutAfterTwentySecondsWithNoNextRound()
    {
        Game game({ 42, 43 });
        std::vector<int> clock;
        game.rules.ProgressBar1.position.observe([&](int p) { clock.push_back(p); });
        game.startLevel(1);
        game.clock.advance(19999);
        QVERIFY(game.playing());
        QCOMPARE(game.rules.ProgressBar1.position.get(), 19);
        game.clock.advance(1);
        QVERIFY(!game.playing());
        QVERIFY(!game.rules.KonecKolaTimer.enabled);
        QVERIFY(!game.rules.GroupBox2.enabled && game.rules.GroupBox1.enabled);
        QCOMPARE(game.draw.drawn(), 1u);
        QCOMPARE(clock.size(), 21u); // reset to 0, then 1 .. 20
        QCOMPARE(clock.back(), 20);

        game.clock.advance(60000); // nothing runs any more
        QCOMPARE(game.draw.drawn(), 1u);
        QCOMPARE(game.rules.ProgressBar1.position.get(), 20); // kept until the next game
        QCOMPARE(game.target(), 42);
    }

    void solvingRestartsTheRoundLimit()
    {
        Game game({ 5, 6 });
        std::vector<bool> limit;
        game.rules.KonecKolaTimer.enabled.observe([&](bool on) { limit.push_back(on); });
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
        QCOMPARE(game.rules.nejskore.caption.get(), "Nejlepší skóre je 40!");
        QVERIFY(game.rules.Smajl.visible && game.rules.nejskore.visible);

        game.startLevel(2);
        QVERIFY(game.rules.Smajl.visible && game.rules.nejskore.visible); // stays shown
        game.solve(); // 20, lower
        game.rules.Button6Click();
        QCOMPARE(game.rules.nejskore.caption.get(), "Nejlepší skóre je 40!");
        QCOMPARE(game.score(), 20);
    }

    void givingUpAtOnceEndsWithScoreZero()
    {
        Game game({ 8 });
        game.startLevel(3);
        game.rules.Button6Click();
        QCOMPARE(game.score(), 0);
        QCOMPARE(game.rules.NejlepsiSkore, 0);
        QCOMPARE(game.rules.nejskore.caption.get(), "Nejlepší skóre je 0!");
        QVERIFY(game.rules.Smajl.visible && !game.rules.GroupBox2.visible);
        QVERIFY(!game.rules.Timer1.enabled && !game.rules.KonecKolaTimer.enabled);
    }

    void bitsCarryOverBetweenRoundsAndGames()
    {
        Game game({ 6, 250 });
        game.startLevel(3); // the clicked value is kept up to date while its panel is hidden
        game.solve();
        QCOMPARE(game.clicked(), 6);
        QCOMPARE(game.rules.btn6.caption.get(), "1");
        QCOMPARE(game.rules.btn7.caption.get(), "1");
        game.rules.Button6Click();
        game.startLevel(1);
        QCOMPARE(game.clicked(), 6);
        QCOMPARE(game.rules.btn6.caption.get(), "1");
    }

    void onlyCaptionOneCountsAsASetBit()
    {
        Game game({ 0 });
        game.rules.btn1.caption = "x"; // anything but "1" is an unset bit
        game.rules.btn1Click();
        QCOMPARE(game.rules.btn1.caption.get(), "1");
        QCOMPARE(game.clicked(), 128);
        game.rules.btn1Click();
        QCOMPARE(game.clicked(), 0);
    }

    void decimalText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("negative") << "-128" << true << -128;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("leading blank") << " 1" << false << 0;
    }
    void decimalText()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, valid);
        if (valid) {
            QCOMPARE(fromDecimalText(text.toStdString()), value);
            QCOMPARE(QString::fromStdString(toDecimalText(value)), text);
        } else {
            QVERIFY_THROWS_EXCEPTION(ConversionError, fromDecimalText(text.toStdString()));
        }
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
            QVERIFY2(deviation < 0.01, qPrintable(QString("target %1 drawn %2 times").arg(value).arg(counts[value])));
        }
    }

    void utcClockStaysWithinADay()
    {
        const std::uint32_t ms = utcMillisecondOfDay();
        QVERIFY(ms < 24u * 60 * 60 * 1000);
    }
};

QTEST_APPLESS_MAIN(TestGameRules)
#include "tst_gamerules.moc"
