// The game's keys with real key events of an X server under a window manager (openbox, started by
// the test), by key code, on US, Czech, Slovak, German and French layouts: catches keys bound to
// the characters a layout prints instead of their places, a key held down that toggles more than
// once (X repeats it as releases and presses), and keys that reach the game window while a modal
// window or an error box is open or that are taken from the help window's address box.
#include "app/program.h"
#include "framework/errorbox.h"
#include "game/gamekeys.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/standinengine.h"
#include "tests/support/testmain.h"
#include "tests/support/virtualclock.h"
#include "tests/support/whileopen.h"
#include "tests/support/x11desktop.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using nulajka::testing::aboutWindowOf;
using nulajka::testing::controlsOf;
using nulajka::testing::helpWindowOf;
using nulajka::testing::openingsOf;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::StandInEngine;
using nulajka::testing::VirtualClock;
using nulajka::testing::whileOpenedBy;
namespace x11 = nulajka::testing::x11;

namespace {

// X key codes of a PC keyboard: the top row's "1" to "0", then the others the test presses.
constexpr int Place1 = 10;
constexpr int Backspace = 22, KeypadOne = 87;

// Presses keys given as X key codes (or key names) with xdotool: to the window itself, by the
// X server's own input when the window has the focus, as the keyboard would.
void press(const QWidget *window, const QStringList &keys)
{
    x11::run(QStringLiteral("xdotool"),
        QStringList { QStringLiteral("key"), QStringLiteral("--window"), x11::id(window) } + keys);
}

QString code(int keyCode)
{
    return QString::number(keyCode);
}

QString bitsOf(const GameRules &rules)
{
    QString bits;
    for (const Flag &bit : rules.bits())
        bits += bit ? u'1' : u'0';
    return bits;
}

// Whether the X server gives the keyboard to the window: Qt may call a window active a moment
// before the window manager has moved the focus.
bool hasKeyboard(const QWidget *window)
{
    return QTest::qWaitFor(
        [&] {
            const QString focus = x11::run(QStringLiteral("xdotool"), { "getwindowfocus" });
            return focus.trimmed().toULongLong() == window->winId();
        },
        5000);
}

// Counts the presses of one key (by X key code) that reach the window.
struct PressCount : QObject
{
    PressCount(QWidget &window, int keyCode)
        : keyCode_(quint32(keyCode))
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->nativeScanCode() == keyCode_)
            ++count;
        return false;
    }

    int count = 0;

private:
    quint32 keyCode_;
};

// Switches the X server's layout, and back to the one it had when the object goes.
class Layout
{
public:
    explicit Layout(const QString &layout)
    {
        const QString query = x11::run(QStringLiteral("setxkbmap"), { QStringLiteral("-query") });
        for (const QString &line : query.split(u'\n'))
            if (line.startsWith(QLatin1String("layout:")))
                before_ = line.section(u':', 1).trimmed();
        x11::run(QStringLiteral("setxkbmap"), { layout });
    }
    ~Layout() { x11::run(QStringLiteral("setxkbmap"), { before_.isEmpty() ? "us" : before_ }); }

private:
    QString before_;
};

} // namespace

class TestGameKeysX11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<x11::WindowManager> manager;

    // The program's window set, shown, its game played in virtual time.
    struct Game
    {
        ScriptedDraw draw { 5, 200 };
        QStringList calls;
        std::unique_ptr<GameWindow> windows = createGameWindows(draw,
            [this](QWidget *parent) { return std::make_unique<StandInEngine>(parent, &calls); });
        GameWindow &window = *windows;
        VirtualClock clock;
        Game()
        {
            nulajka::testing::GameWindowProbe(window).useVirtualClock(clock);
            window.show();
        }
    };

    static bool activate(QWidget &window)
    {
        x11::run(QStringLiteral("xdotool"),
            { QStringLiteral("windowactivate"), QStringLiteral("--sync"), x11::id(&window) });
        return QTest::qWaitForWindowActive(&window) && hasKeyboard(&window);
    }

private slots:
    void initTestCase() { manager = x11::requireWindowManager(); }

    void cleanupTestCase() { manager.reset(); }

    void gamePlayedByKeyCodes_data()
    {
        QTest::addColumn<QString>("layout");
        for (const char *layout : { "us", "cz", "sk", "de", "fr" })
            QTest::newRow(layout) << QString(layout);
    }
    void gamePlayedByKeyCodes()
    {
        QFETCH(QString, layout);
        const Layout switched(layout);
        Game game;
        GameWindow &window = game.window;
        GameRules &rules = nulajka::testing::GameWindowProbe(window).rules();
        QVERIFY(activate(window));

        // The start screen: place 5 has no level; place 1 starts level 1.
        press(&window, { code(Place1 + 4), code(Backspace) });
        press(&window, { code(Place1) });
        QTRY_COMPARE(rules.screen().get(), Screen::Game);
        QCOMPARE(rules.level().get(), 1);
        QCOMPARE(rules.target().get(), 5);

        // A round solved by the keys of 4 and 1; the next target comes, the bits stay.
        press(&window, { code(Place1 + 5), code(Place1 + 7) });
        QTRY_COMPARE(rules.target().get(), 200);
        QVERIFY(rules.score().get() >= 1 && rules.score().get() <= 20);
        QCOMPARE(bitsOf(rules), QStringLiteral("00000101"));

        // Backspace clears; Shift and Caps Lock change nothing; the four keys set 240.
        press(&window, { code(Backspace) });
        QTRY_COMPARE(rules.clickedValue().get(), 0);
        press(&window,
            { "shift+" + code(Place1), code(Place1 + 1), QStringLiteral("Caps_Lock"),
                code(Place1 + 2), QStringLiteral("Caps_Lock"), code(Place1 + 3) });
        QTRY_COMPARE(bitsOf(rules), QStringLiteral("11110000"));

        // Keys outside the map and combinations change nothing.
        press(&window,
            { code(Place1 + 8), code(Place1 + 9), code(KeypadOne), "ctrl+" + code(Place1 + 4),
                "alt+" + code(Place1 + 5), code(Place1 + 7) });
        QTRY_COMPARE(bitsOf(rules), QStringLiteral("11110001")); // only the last key counted
        QCOMPARE(rules.clickedValue().get(), 241);

        // The end screen: place 4 right after the end starts nothing, after the pause level 4.
        QTest::mouseClick(controlsOf(window).giveUpButton, Qt::LeftButton);
        QCOMPARE(rules.screen().get(), Screen::End);
        PressCount presses(window, Place1 + 3);
        press(&window, { code(Place1 + 3) });
        QTRY_COMPARE(presses.count, 1);
        QCOMPARE(rules.screen().get(), Screen::End);
        game.clock.advance(GameKeys::EndPause.count());
        press(&window, { code(Place1 + 3) });
        QTRY_COMPARE(rules.screen().get(), Screen::Game);
        QCOMPARE(rules.level().get(), 4);
    }

    void heldKeyTogglesOnce()
    {
        const Layout switched(QStringLiteral("cz"));
        Game game;
        GameWindow &window = game.window;
        QVERIFY(activate(window));
        nulajka::testing::GameWindowProbe(window).rules().chooseLevel(1);
        QSignalSpy toggles(controlsOf(window).bitButtons[0], &QAbstractButton::clicked);
        PressCount presses(window, Place1);

        // The X server repeats a key held longer than its delay (660 ms unless set otherwise).
        x11::run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), code(Place1) });
        QTRY_VERIFY_WITH_TIMEOUT(presses.count >= 5, 5000);
        x11::run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), code(Place1) });
        x11::waitQuietPeriod();
        QCOMPARE(toggles.count(), 1);
        QCOMPARE(window.rules().clickedValue().get(), 128);
    }

    void keysDoNothingBehindModalWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("About") << "about";
        QTest::newRow("help") << "help";
        QTest::newRow("error box") << "error";
    }
    void keysDoNothingBehindModalWindows()
    {
        QFETCH(QString, window);
        const Layout switched(QStringLiteral("cz"));
        Game game;
        GameWindow &gameWindow = game.window;
        QVERIFY(activate(gameWindow));
        nulajka::testing::GameWindowProbe(gameWindow).rules().chooseLevel(1);
        const QString before = bitsOf(gameWindow.rules());
        auto *help = helpWindowOf(gameWindow);

        // Keys pressed on the keyboard, which the window in front has, and keys sent to the game
        // window behind it (which Qt gives to the window that has the focus, as X does the
        // keyboard's).
        auto pressAll = [&](QWidget *front) {
            QVERIFY(QTest::qWaitForWindowActive(front) && hasKeyboard(front));
            x11::run(QStringLiteral("xdotool"),
                { QStringLiteral("key"), code(Place1), code(Place1 + 1), code(Backspace),
                    QStringLiteral("F1") });
            press(&gameWindow, { code(Place1 + 2), code(Place1 + 3), QStringLiteral("F1") });
            x11::waitQuietPeriod();
            QCOMPARE(bitsOf(gameWindow.rules()), before);
            QCOMPARE(openingsOf(*help), window == QLatin1String("help") ? 1 : 0);
        };
        if (window == QLatin1String("about")) {
            auto *about = aboutWindowOf(gameWindow);
            whileOpenedBy(
                *about, [&] { controlsOf(gameWindow).aboutAction->trigger(); },
                [&] { pressAll(about); });
        } else if (window == QLatin1String("help")) {
            whileOpenedBy(
                *help, [&] { controlsOf(gameWindow).helpAction->trigger(); },
                [&] {
                    // Typing in the address box stays there.
                    controlsOf(*help).addressBox->clear();
                    controlsOf(*help).addressBox->setFocus();
                    pressAll(help);
                    QCOMPARE(controlsOf(*help).addressBox->text(), QStringLiteral("+šč"));
                });
        } else {
            QMessageBox *box = nullptr;
            QTimer poll;
            poll.setInterval(5);
            connect(&poll, &QTimer::timeout, this, [&] {
                box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                poll.stop();
                pressAll(box);
                box->close();
            });
            poll.start();
            showErrorBox(QStringLiteral("Zkouška"));
            QVERIFY(box);
        }
        // The game window has the keyboard again and its keys act.
        QVERIFY(activate(gameWindow));
        press(&gameWindow, { code(Place1 + 7) });
        QTRY_COMPARE(gameWindow.rules().clickedValue().get(), 1);
    }
};

NULAJKA_TEST_MAIN(TestGameKeysX11)

#include "tst_gamekeys_x11.moc"
