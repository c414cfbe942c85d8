// Catches a help that drifts from the game: the facts the pages state (marked in them with
// data-fakt) checked against the program itself: its rules' constants and play, the game
// window's layout and the version and home page the About window shows. Also catches a figure
// that the screen reader's Czech voice would read in the wrong gender or case.
#include "app/version.h"
#include "game/gamekeys.h"
#include "game/gamerules.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/heardcounts.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/testmain.h"
#include "tests/support/virtualclock.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using namespace nulajka::testing;

namespace {

// The help's pages as they are built into the program (the version filled in).
QStringList pageTexts()
{
    QStringList texts;
    const QDir pages(QStringLiteral(NULAJKA_HELP_PAGES_DIR));
    for (const QString &name : pages.entryList({ QStringLiteral("*.html") }, QDir::Files)) {
        QFile page(pages.filePath(name));
        if (page.open(QIODevice::ReadOnly))
            texts << QString::fromUtf8(page.readAll());
    }
    return texts;
}

// Seconds as a page writes them after a preposition, for the ear: one and two in words, as the
// voice would read the figure "jeden", "dva".
QString secondsToBeHeard(double seconds)
{
    if (seconds == 1)
        return QStringLiteral("jednu");
    if (seconds == 2)
        return QStringLiteral("dvě");
    return QString::number(seconds);
}

// The contents of every element of every page that states the fact.
QStringList statements(const QString &fact)
{
    const QRegularExpression element(
        QStringLiteral(R"(<(\w+)[^>]*\sdata-fakt="%1"[^>]*>(.*?)</\1>)")
            .arg(QRegularExpression::escape(fact)),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList found;
    for (const QString &text : pageTexts())
        for (const QRegularExpressionMatch &match : element.globalMatch(text))
            found << match.captured(2);
    return found;
}

// Where the row of weights lies, as the page says it: "pod" (under) or "nad" (over) the bits.
QString weightsPlace()
{
    ScriptedDraw draw;
    GameWindow window(draw);
    const QRect bits = controlsOf(window).bitsBox->geometry();
    const QRect weights = controlsOf(window).bitWeightsBox->geometry();
    if (weights.top() > bits.bottom())
        return QStringLiteral("pod");
    if (weights.bottom() < bits.top())
        return QStringLiteral("nad");
    return QStringLiteral("přes");
}

QString aboutVersion()
{
    QWidget owner;
    AboutWindow about(&owner);
    return controlsOf(about).versionLabel->text().remove(QStringLiteral("Verze "));
}

// The rules in virtual time, a game of level 1 under way with targets 1, 2, 3, ...
struct Game
{
    ScriptedDraw draw { 1, 2, 3, 4, 5, 6, 7, 8 };
    GameRules rules { draw };
    VirtualClock clock;

    Game()
    {
        clock.attach(rules.clockTick(), [this] { rules.tick(); });
        clock.attach(rules.roundLimit(), [this] { rules.roundTimeUp(); });
        rules.showStartScreen();
        rules.chooseLevel(1);
    }

    // Sets the bits of the target, one click each; returns the points it brought.
    int solve()
    {
        const int before = rules.score().get();
        const int target = rules.target().get();
        for (int i = 0; i < GameRules::BitCount; ++i)
            if (rules.bits()[i].get() != bool(target & GameRules::BitWeights[i]))
                rules.toggleBit(i);
        return rules.score().get() - before;
    }
};

// The home page, the last line of the About window's text.
QString aboutHomePage()
{
    QWidget owner;
    AboutWindow about(&owner);
    QTimer::singleShot(0, &about, [&about] { about.close(); });
    about.showModal();
    return controlsOf(about).creditsText->toPlainText().section(QLatin1Char('\n'), -1);
}

} // namespace

class TestHelpFacts : public QObject
{
    Q_OBJECT

private slots:
    // Each fact, wherever a page states it, is what the game does; and some page states it.
    void factsMatchTheGame_data()
    {
        QTest::addColumn<QString>("fact");
        QTest::addColumn<QString>("expected");
        QTest::newRow("row of weights under the bits") << "misto-vah" << weightsPlace();
        QTest::newRow("seconds for a number")
            << "limit-kola" << QString::number(GameRules::RoundSeconds);
        QTest::newRow("most points for a number")
            << "nejvic-bodu" << QString::number(Game().solve());
        QTest::newRow("level 4, stage 2 above")
            << "stupen-2" << QString::number(GameRules::SecondStageAbove);
        QTest::newRow("level 4, stage 3 above")
            << "stupen-3" << QString::number(GameRules::ThirdStageAbove);
        QTest::newRow("version, as the About window shows it") << "verze" << aboutVersion();
        QTest::newRow("seconds the level keys wait after a game")
            << "pauza-po-konci"
            << secondsToBeHeard(std::chrono::duration<double>(GameKeys::EndPause).count());
        QTest::newRow("home page, as the About window shows it")
            << "domovska-stranka" << aboutHomePage();
        // The screen reader titles its settings for one program with the name Qt gives the
        // program's accessible root.
        QTest::newRow("program name in the screen reader's settings window")
            << "jmeno-pro-ctecku"
            << QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name);
    }
    void factsMatchTheGame()
    {
        QFETCH(QString, fact);
        QFETCH(QString, expected);
        QVERIFY(!expected.isEmpty());
        const QStringList stated = statements(fact);
        QVERIFY2(!stated.isEmpty(), qPrintable(fact + QStringLiteral(" is stated nowhere")));
        for (const QString &statement : stated)
            QCOMPARE(statement, expected);
    }

    // Every sentence of the help as the screen reader reads it: no "1 sekundu" (heard "jeden
    // sekundu"), "na 0" ("na nula") or "100 %" ("sto procento").
    void countsAreHeardRight()
    {
        static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
        const QStringList pages = pageTexts();
        QVERIFY(!pages.isEmpty());
        for (QString text : pages) {
            text.replace(tag, QStringLiteral(" "))
                .replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            QVERIFY2(misheardCount(text).isEmpty(), qPrintable(misheardCount(text)));
        }
    }

    // The one version the player sees is the product version written in the build.
    void aboutShowsTheProductVersion()
    {
        QCOMPARE(aboutVersion(), QString::fromLatin1(version::Product));
    }

    // The table of points: every row is what a number solved after that many ticks brings, and
    // the table goes on to the clock's end.
    void pointsTableMatchesTheRules()
    {
        const QStringList tables = statements(QStringLiteral("body-za-cislo"));
        QCOMPARE(tables.size(), 1);
        const QRegularExpression row(
            QStringLiteral(R"(<tr><td[^>]*>(\d+)</td><td[^>]*>(\d+)</td></tr>)"));
        QList<std::pair<int, int>> rows;
        for (const QRegularExpressionMatch &match : row.globalMatch(tables[0]))
            rows.append({ match.captured(1).toInt(), match.captured(2).toInt() });
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.last().first, GameRules::RoundSeconds);
        for (const auto &[ticks, points] : rows) {
            Game game;
            // The first number solved at once; the second one a moment later, so that its
            // round's clock, which ticks in the game's rhythm, reaches every count within
            // the round's 20 seconds.
            game.clock.advance(300);
            game.solve();
            while (game.rules.secondsIntoRound().get() < ticks)
                game.clock.advance(100);
            QCOMPARE(game.rules.secondsIntoRound().get(), ticks);
            QCOMPARE(game.rules.screen().get(), Screen::Game);
            QCOMPARE(game.solve(), points);
            QCOMPARE(game.rules.screen().get(), Screen::Game);
        }
    }
};

NULAJKA_TEST_MAIN(TestHelpFacts)

#include "tst_help_facts.moc"
