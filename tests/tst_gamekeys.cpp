// Catches faults in the game window's own keys: a key in the wrong place of the top row, a
// layout, Shift or Caps Lock that changes what a place does, a key that reaches the rules by
// another road than its button's click (so that the two could drift apart), a held key that acts
// more than once, and keys that act with Ctrl, Alt, AltGr or Super, outside the map, on a button
// that cannot be clicked or while a control that takes text has the focus.
#include "framework/keyplace.h"
#include "game/gamekeys.h"
#include "game/gamewindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/testmain.h"
#include "tests/support/virtualclock.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <map>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::VirtualClock;

Q_DECLARE_METATYPE(nulajka::KeyCodes)

namespace {

// The key codes of US and Czech keyboards on X11 (and Wayland).
constexpr quint32 XkbCode1 = 10, XkbCode2 = 11, XkbCode5 = 14, XkbCode8 = 17, XkbCode9 = 18;
constexpr quint32 XkbBackspace = 22, XkbAcute = 21, XkbKeypad1 = 87;
// Characters of the Czech top row, as Qt names the keys.
constexpr int CzechEcaron = 0x11a, CzechScaron = 0x160;

// A window at one of the screens the keys act on, reached by playing in virtual time.
struct PlayedWindow
{
    ScriptedDraw draw { 200, 77 };
    GameWindow window { draw };
    VirtualClock clock;

    explicit PlayedWindow(const QString &screen)
    {
        nulajka::testing::GameWindowProbe probe(window);
        probe.useVirtualClock(clock);
        window.show();
        if (screen != QLatin1String("start")) {
            probe.rules().chooseLevel(1);
            probe.rules().toggleBit(0); // 128 of 200; one bit set for "1->0" to clear
        }
        // "end" is the end screen once its pause is over, "just ended" its last moment.
        if (screen == QLatin1String("end") || screen == QLatin1String("just ended")) {
            probe.rules().giveUp();
            const VirtualClock::Millis pause = GameKeys::EndPause.count();
            clock.advance(screen == QLatin1String("end") ? pause : pause - 1);
        }
    }

    // All the rules show, apart from the clock (a tick may fall between two windows' moves).
    QString state()
    {
        GameRules &rules = nulajka::testing::GameWindowProbe(window).rules();
        QString bits;
        for (const Flag &bit : rules.bits())
            bits += bit ? u'1' : u'0';
        return QStringLiteral("screen %1 level %2 stage %3 target %4 bits %5 clicked %6 score %7 "
                              "best %8")
            .arg(int(rules.screen().get()))
            .arg(rules.level().get())
            .arg(rules.stage().get())
            .arg(rules.target().get())
            .arg(bits)
            .arg(rules.clickedValue().get())
            .arg(rules.score().get())
            .arg(rules.bestScore().get());
    }
};

} // namespace

class TestGameKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyClicksTheButtonOfItsPlace_data()
    {
        QTest::addColumn<QString>("screen"); // start, game or end
        QTest::addColumn<KeyCodes>("codes");
        QTest::addColumn<quint32>("code"); // the native code, 0 for none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focus"); // button, none or text
        QTest::addColumn<QString>("repeat"); // no, flagged, or unflagged (X11's pair)
        QTest::addColumn<QString>("clicked"); // the buttons clicked, by object name

        const KeyCodes xkb = KeyCodes::Xkb;
        auto row = [](const char *name, const char *screen, KeyCodes codes, quint32 code, int key,
                       int modifiers, const char *clicked, const char *focus = "button",
                       const char *repeat = "no") {
            QTest::newRow(name) << QString(screen) << codes << code << key << modifiers
                                << QString(focus) << QString(repeat) << QString(clicked);
        };
        const int shift = Qt::ShiftModifier;

        // Bits by place, whatever the layout prints there.
        row("game, US 1", "game", xkb, XkbCode1, Qt::Key_1, 0, "bitButtons[0]");
        row("game, Czech +", "game", xkb, XkbCode1, Qt::Key_Plus, 0, "bitButtons[0]");
        row("game, Czech ě", "game", xkb, XkbCode2, CzechEcaron, 0, "bitButtons[1]");
        row("game, Czech Shift+2", "game", xkb, XkbCode2, Qt::Key_2, shift, "bitButtons[1]");
        row("game, German 5", "game", xkb, XkbCode5, Qt::Key_5, 0, "bitButtons[4]");
        row("game, French _ in place 8", "game", xkb, XkbCode8, Qt::Key_Underscore, 0,
            "bitButtons[7]");
        row("game, French Shift+8", "game", xkb, XkbCode8, Qt::Key_8, shift, "bitButtons[7]");
        row("game, focus nowhere", "game", xkb, XkbCode2, CzechEcaron, 0, "bitButtons[1]", "none");
        row("game, Backspace", "game", xkb, XkbBackspace, Qt::Key_Backspace, 0, "clearBitsButton");
        row("game, Windows scan code 2", "game", KeyCodes::WindowsScanCodes, 2, Qt::Key_1, 0,
            "bitButtons[0]");
        row("game, no native code: digit 3", "game", KeyCodes::None, 0, Qt::Key_3, 0,
            "bitButtons[2]");
        row("game, native code 0 on X11: digit 8", "game", xkb, 0, Qt::Key_8, 0, "bitButtons[7]");

        // Levels by place, while the level choice is usable.
        row("start, place 1", "start", xkb, XkbCode1, Qt::Key_Plus, 0, "levelButtons[0]");
        row("start, place 4 Shift", "start", xkb, XkbCode1 + 3, Qt::Key_4, shift,
            "levelButtons[3]");
        row("end, place 2", "end", xkb, XkbCode2, CzechEcaron, 0, "levelButtons[1]");
        row("end, focus nowhere", "end", xkb, XkbCode2, CzechEcaron, 0, "levelButtons[1]", "none");

        // Keys with nothing to click now.
        row("start, place 5", "start", xkb, XkbCode5, Qt::Key_5, 0, "");
        row("start, Backspace", "start", xkb, XkbBackspace, Qt::Key_Backspace, 0, "");
        row("end, place 8", "end", xkb, XkbCode8, Qt::Key_8, 0, "");
        // Right after a game's end (until its last moment) a level key is taken for a late bit
        // and starts nothing.
        row("just ended, place 2", "just ended", xkb, XkbCode2, CzechEcaron, 0, "");
        row("just ended, focus nowhere", "just ended", xkb, XkbCode1, Qt::Key_Plus, 0, "", "none");
        row("just ended, Backspace", "just ended", xkb, XkbBackspace, Qt::Key_Backspace, 0, "");

        // Keys outside the map.
        row("game, place 9", "game", xkb, XkbCode9, Qt::Key_9, 0, "");
        row("game, keypad 1", "game", xkb, XkbKeypad1, Qt::Key_1, Qt::KeypadModifier, "");
        row("game, no native code, keypad 1", "game", KeyCodes::None, 0, Qt::Key_1,
            Qt::KeypadModifier, "");
        row("game, no native code, Czech š", "game", KeyCodes::None, 0, CzechScaron, 0, "");
        row("game, Windows scan code 10 (9)", "game", KeyCodes::WindowsScanCodes, 10, Qt::Key_9, 0,
            "");
        row("game, Czech dead acute", "game", xkb, XkbAcute, Qt::Key_Dead_Acute, 0, "");
        row("game, dead key in place 6", "game", xkb, XkbCode1 + 5, Qt::Key_Dead_Circumflex, shift,
            "");
        row("start, level dead key", "start", xkb, XkbCode1, Qt::Key_Dead_Tilde, 0, "");

        // Combinations.
        row("game, Ctrl", "game", xkb, XkbCode1, Qt::Key_Plus, Qt::ControlModifier, "");
        row("game, Alt", "game", xkb, XkbCode1, Qt::Key_Plus, Qt::AltModifier, "");
        row("game, Super", "game", xkb, XkbCode1, Qt::Key_Plus, Qt::MetaModifier, "");
        row("game, Czech AltGr+ě (@)", "game", xkb, XkbCode2, Qt::Key_At, Qt::GroupSwitchModifier,
            "");
        row("start, Ctrl+Shift", "start", xkb, XkbCode1, Qt::Key_1,
            Qt::ControlModifier | Qt::ShiftModifier, "");

        // Typing stays with a control that takes text.
        row("game, focus in a text box", "game", xkb, XkbCode1, Qt::Key_Plus, 0, "", "text");
        row("end, focus in a text box", "end", xkb, XkbCode1, Qt::Key_Plus, 0, "", "text");

        // A held key acts once: repeats do nothing, also X11's release and press of one moment
        // that Qt did not mark; a new press after a release does act.
        row("game, repeat", "game", xkb, XkbCode1, Qt::Key_Plus, 0, "bitButtons[0]", "button",
            "flagged");
        row("game, repeat not marked", "game", xkb, XkbCode1, Qt::Key_Plus, 0, "bitButtons[0]",
            "button", "unflagged");
        row("game, second press", "game", xkb, XkbCode1, Qt::Key_Plus, 0,
            "bitButtons[0],bitButtons[0]", "button", "again");
        // The level's first press starts the game; the repeats must not toggle bit 128.
        row("start, repeat", "start", xkb, XkbCode1, Qt::Key_Plus, 0, "levelButtons[0]", "button",
            "unflagged");
    }

    void keyClicksTheButtonOfItsPlace()
    {
        QFETCH(QString, screen);
        QFETCH(KeyCodes, codes);
        QFETCH(quint32, code);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, focus);
        QFETCH(QString, repeat);
        QFETCH(QString, clicked);
        const QStringList expected = clicked.split(u',', Qt::SkipEmptyParts);

        PlayedWindow keyed(screen);
        GameWindow &game = keyed.window;
        game.findChild<GameKeys *>()->setKeyCodes(codes);
        std::map<QString, std::unique_ptr<QSignalSpy>> clicks;
        for (const auto &[name, control] : nulajka::testing::namedControls(game))
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                clicks[name] = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);

        std::unique_ptr<QLineEdit> textBox;
        if (focus == QLatin1String("text")) {
            textBox = std::make_unique<QLineEdit>(game.clientArea());
            textBox->show();
            textBox->setFocus();
        } else if (focus == QLatin1String("none")) {
            if (QWidget *focused = game.focusWidget())
                focused->clearFocus();
        } else {
            (screen == QLatin1String("game") ? controlsOf(game).bitButtons[3]
                                             : controlsOf(game).levelButtons[1])
                ->setFocus();
        }
        QCOMPARE(game.focusWidget() == nullptr, focus == QLatin1String("none"));
        QWidget *receiver = game.focusWidget() ? game.focusWidget() : &game;

        auto send = [&](QEvent::Type type, bool autoRepeat, quint64 timestamp) {
            QKeyEvent event(
                type, key, Qt::KeyboardModifiers(modifiers), code, 0, 0, QString(), autoRepeat);
            event.setTimestamp(timestamp);
            QApplication::sendEvent(receiver, &event);
        };
        send(QEvent::KeyPress, false, 1000);
        if (repeat == QLatin1String("flagged")) {
            send(QEvent::KeyPress, true, 1500);
        } else if (repeat == QLatin1String("unflagged")) {
            send(QEvent::KeyRelease, false, 1500);
            send(QEvent::KeyPress, false, 1500);
        } else if (repeat == QLatin1String("again")) {
            send(QEvent::KeyRelease, false, 1100);
            send(QEvent::KeyPress, false, 1180);
        }
        send(QEvent::KeyRelease, false, 2000);

        QStringList clickedNames;
        for (const auto &[name, spy] : clicks)
            for (qsizetype i = 0; i < spy->count(); ++i)
                clickedNames << name;
        QCOMPARE(clickedNames, expected);

        // The rules end where the same clicks by mouse take them.
        PlayedWindow clickedByMouse(screen);
        for (const QString &name : expected)
            QTest::mouseClick(qobject_cast<QAbstractButton *>(
                                  nulajka::testing::controlNamed(clickedByMouse.window, name)),
                Qt::LeftButton);
        QCOMPARE(keyed.state(), clickedByMouse.state());
    }

    // With a screen reader listening, Qt's accessibility bridge holds every key until the reader
    // has seen it, then posts a copy without a time stamp to the control that had the focus when
    // the key came. Czech "1" (Shift and the first key) starts level 1 and disables its button;
    // the copies of the next keys still go to that button. xdotool lets Shift go before the key,
    // as Orca's log shows, so "+" follows a release of its own key; a press must not pass for a
    // repeat because its time equals that release's (both 0).
    void keysCopiedForAScreenReader_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("keys"); // p or r, the place (0 for Shift), + for Shift
        QTest::addColumn<QString>("bits");
        QTest::newRow("Czech 1 starts level 1, + sets 128 at once")
            << "start" << QStringList { "p0", "p1+", "r0", "r1", "p1", "r1" } << "10000000";
        QTest::newRow("the same key twice toggles twice")
            << "game" << QStringList { "p2", "r2", "p2", "r2" } << "10000000";
        QTest::newRow("two keys together")
            << "game" << QStringList { "p3", "p4", "r3", "r4" } << "10110000";
    }
    void keysCopiedForAScreenReader()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, keys);
        QFETCH(QString, bits);
        PlayedWindow played(screen);
        GameWindow &game = played.window;
        game.findChild<GameKeys *>()->setKeyCodes(KeyCodes::Xkb);
        QWidget *focused = screen == QLatin1String("start") ? controlsOf(game).levelButtons[0]
                                                            : controlsOf(game).bitButtons[3];
        focused->setFocus();
        constexpr quint32 XkbShift = 50;
        for (const QString &key : keys) {
            const int place = key.mid(1, 1).toInt();
            const bool shifted = key.endsWith(u'+');
            const quint32 code = place ? XkbCode1 + quint32(place) - 1 : XkbShift;
            const int qtKey = place ? (shifted ? Qt::Key_0 + place : Qt::Key_Plus) : Qt::Key_Shift;
            QCoreApplication::postEvent(focused,
                new QKeyEvent(key.startsWith(u'p') ? QEvent::KeyPress : QEvent::KeyRelease, qtKey,
                    shifted ? Qt::ShiftModifier : Qt::NoModifier, code, 0, 0));
        }
        QCoreApplication::processEvents();
        GameRules &rules = nulajka::testing::GameWindowProbe(game).rules();
        QString state;
        for (const Flag &bit : rules.bits())
            state += bit ? u'1' : u'0';
        QCOMPARE(rules.screen().get(), Screen::Game);
        QCOMPARE(state, bits);
    }

    // The level keys' pause after a game's end does not hold up the mouse.
    void levelClickRightAfterTheEnd()
    {
        PlayedWindow played(QStringLiteral("just ended"));
        QTest::mouseClick(controlsOf(played.window).levelButtons[2], Qt::LeftButton);
        QCOMPARE(
            nulajka::testing::GameWindowProbe(played.window).rules().screen().get(), Screen::Game);
    }

    // F1 and F2 are the window's commands, in a game and between games, whatever has the focus;
    // F1 the menu's "Nápověda (online)".
    void functionKeysAreTheWindowsCommands_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("command");
        QTest::newRow("F1") << int(Qt::Key_F1) << "help";
        QTest::newRow("F2") << int(Qt::Key_F2) << "standing";
    }
    void functionKeysAreTheWindowsCommands()
    {
        QFETCH(int, key);
        QFETCH(QString, command);
        ScriptedDraw draw { 200 };
        GameWindow game(draw);
        game.show();
        game.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game));
        QAction *action = command == QLatin1String("help") ? controlsOf(game).helpAction
                                                           : controlsOf(game).standingAction;
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(triggered.count(), 1);
        nulajka::testing::GameWindowProbe(game).rules().chooseLevel(2);
        controlsOf(game).bitButtons[5]->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(triggered.count(), 2);
        QCOMPARE(controlsOf(game).helpAction->text(), QStringLiteral("&Nápověda (online)"));
    }
};

NULAJKA_TEST_MAIN(TestGameKeys)

#include "tst_gamekeys.moc"
