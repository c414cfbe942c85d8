// The windows under a real window manager (openbox, started by the test on its X server):
// catches a game window centred by its client size instead of its frame, or moved after it was
// mapped; a maximise the window manager offers; About or help windows not centred over the game
// window by their frames, falling behind it while open, or a game window that does not get the
// keyboard back when they close; an About window that asks for minimise or maximise or for a
// frame other than a fixed dialog's. Sizes are read from the window manager, not its theme.
#include "app/program.h"
#include "framework/application.h"
#include "framework/windowgeometry.h"
#include "game/gamewindow.h"
#include "game/targetdraw.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/standinengine.h"
#include "tests/support/testmain.h"
#include "tests/support/x11desktop.h"

#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::StandInEngine;
namespace x11 = nulajka::testing::x11;

namespace {

class FixedDraw : public TargetDraw
{
public:
    int draw() override { return 5; }
};

// Positions of a window at every move Qt reports once it is on the screen.
class MoveLog : public QObject
{
public:
    explicit MoveLog(QWidget *window)
        : window_(window)
    {
        window->installEventFilter(this);
    }
    QList<QRect> frames;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move && window_->windowHandle()
            && window_->windowHandle()->isExposed())
            frames << window_->geometry();
        return false;
    }

private:
    QWidget *window_;
};

bool within1px(const QPoint &a, const QPoint &b)
{
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<x11::WindowManager> manager;
    FixedDraw draw;
    QStringList calls;
    std::unique_ptr<GameWindow> game;
    std::unique_ptr<MoveLog> moves;

    // The frame once the window manager has put it around the window.
    static QRect outerFrame(QWidget *window)
    {
        QMargins frame;
        if (!QTest::qWaitFor([&] { return !(frame = x11::frameExtents(window)).isNull(); }, 5000))
            return {};
        (void)QTest::qWaitFor([&] { return window->frameGeometry() != window->geometry(); }, 2000);
        return window->geometry().marginsAdded(frame);
    }

private slots:
    void initTestCase()
    {
        manager = x11::requireWindowManager();
        if (!manager)
            return;
        game = createGameWindows(draw,
            [this](QWidget *parent) { return std::make_unique<StandInEngine>(parent, &calls); });
        moves = std::make_unique<MoveLog>(game.get());
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    }

    void cleanupTestCase()
    {
        moves.reset();
        game.reset();
        manager.reset();
    }

    void gameWindowCentredByItsFrameFromTheStart()
    {
        const QRect outer = outerFrame(game.get());
        QVERIFY2(outer.isValid(), "the window manager gave no frame");
        QVERIFY(outer.size() != game->size());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QPoint centred = centredPosition(screen, outer.size());
        QVERIFY2(within1px(outer.topLeft(), centred),
            qPrintable(QStringLiteral("frame at %1,%2, centred is %3,%4")
                           .arg(outer.left())
                           .arg(outer.top())
                           .arg(centred.x())
                           .arg(centred.y())));
        // Placed once, before it was mapped: no jump once the frame was known.
        for (const QRect &seen : moves->frames)
            QCOMPARE(seen.topLeft(), game->geometry().topLeft());
    }

    void gameWindowCannotBeMaximised()
    {
        const QStringList actions = x11::property(x11::id(game.get()), "_NET_WM_ALLOWED_ACTIONS");
        QVERIFY2(
            actions.contains(QStringLiteral("_NET_WM_ACTION_MOVE")), qPrintable(actions.join(' ')));
        QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
        QVERIFY(!actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
        const QSize before = game->size();
        x11::run(QStringLiteral("wmctrl"),
            { "-i", "-r", x11::id(game.get()), "-b", "add,maximized_vert,maximized_horz" });
        x11::waitQuietPeriod(); // a maximise would arrive as a resize
        QCOMPARE(game->size(), before);
        QVERIFY(!game->isMaximized());
    }

    void modalWindowCentredAboveAndKeyboardBack_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("About") << "aboutAction";
        QTest::newRow("help") << "helpAction";
    }
    void modalWindowCentredAboveAndKeyboardBack()
    {
        QFETCH(QString, command);
        auto *action = qobject_cast<QAction *>(nulajka::testing::controlNamed(*game, command));
        QVERIFY(action);
        // A round runs behind the window.
        nulajka::testing::GameWindowProbe(*game).rules().chooseLevel(1);
        QTRY_COMPARE(x11::activeWindow(), quint64(game->winId()));
        bool checked = false;
        QTimer::singleShot(0, game.get(), [&] {
            QWidget *modal = nullptr;
            auto close = qScopeGuard([&] {
                if (modal) // its close box
                    x11::run(QStringLiteral("wmctrl"), { "-i", "-c", x11::id(modal) });
            });
            QTRY_VERIFY(modal = QApplication::activeModalWidget());
            const QRect outer = outerFrame(modal);
            QVERIFY(outer.isValid());
            const QRect owner = outerFrame(game.get());
            const QPoint centred = centredPosition(owner, outer.size());
            QVERIFY2(within1px(outer.topLeft(), centred),
                qPrintable(QStringLiteral("%1 at %2,%3, centred over the game is %4,%5")
                               .arg(modal->objectName())
                               .arg(outer.left())
                               .arg(outer.top())
                               .arg(centred.x())
                               .arg(centred.y())));
            auto above = [&] {
                const QList<quint64> stack = x11::stacking();
                return stack.indexOf(modal->winId()) > stack.indexOf(game->winId())
                    && stack.indexOf(game->winId()) >= 0;
            };
            QTRY_VERIFY(above());
            // A click on the game window, as a player would try, leaves the window in front.
            const QPoint inGame = game->geometry().topLeft() + QPoint(4, game->height() - 4);
            x11::run(QStringLiteral("xdotool"),
                { "mousemove", QString::number(inGame.x()), QString::number(inGame.y()), "click",
                    "1" });
            x11::waitQuietPeriod();
            QVERIFY(above());
            QCOMPARE(QApplication::activeModalWidget(), modal);
            checked = true;
        });
        action->trigger(); // returns when the window manager has closed the window
        QVERIFY(checked);
        QTRY_COMPARE(x11::activeWindow(), quint64(game->winId()));
        QTRY_COMPARE(QApplication::activeWindow(), game.get());
        QVERIFY(
            controlsOf(*game).gameArea->isVisible()); // still the round, with the keyboard in it
        QVERIFY(game->isAncestorOf(QApplication::focusWidget()));
        nulajka::testing::GameWindowProbe(*game).rules().giveUp();
    }

    // Runs `check` inside the modal loop of the window opened by the menu command, then closes
    // that window with its close box.
    void whileModalOpen(const QString &command, const std::function<void(QWidget *)> &check)
    {
        auto *action = qobject_cast<QAction *>(nulajka::testing::controlNamed(*game, command));
        QVERIFY(action);
        QTRY_VERIFY(!game->isMinimized());
        bool checked = false;
        QTimer::singleShot(0, game.get(), [&] {
            QWidget *modal = nullptr;
            auto close = qScopeGuard([&] {
                if (modal)
                    x11::run(QStringLiteral("wmctrl"), { "-i", "-c", x11::id(modal) });
            });
            QTRY_VERIFY(modal = QApplication::activeModalWidget());
            QVERIFY(!outerFrame(modal).isNull());
            check(modal);
            checked = !QTest::currentTestFailed();
        });
        action->trigger();
        QVERIFY(checked);
    }

    void aboutWindowHasNeitherMaximiseNorIcon()
    {
        whileModalOpen(QStringLiteral("aboutAction"), [this](QWidget *about) {
            const QStringList actions = x11::property(x11::id(about), "_NET_WM_ALLOWED_ACTIONS");
            QVERIFY2(actions.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")),
                qPrintable(actions.join(' ')));
            for (const char *offered :
                { "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT" })
                QVERIFY2(!actions.contains(QLatin1String(offered)), offered);
            // No icon of its own (it would otherwise be handed the game window's).
            QVERIFY(about->windowIcon().isNull());
            QVERIFY(x11::property(x11::id(about), "_NET_WM_ICON").isEmpty());
        });
    }

    // What the About window asks of every window manager, whether or not it honours all of it
    // (openbox keeps offering minimise to any dialog, whatever the Motif hints say): a dialog
    // of the game window, of one fixed size, whose Motif functions leave out minimise and
    // maximise and whose frame has neither button. (Qt keeps the Motif resize function; the
    // size hints, which every window manager honours, fix the size.)
    void aboutWindowAsksForAFixedDialogWithACloseBoxOnly()
    {
        whileModalOpen(QStringLiteral("aboutAction"), [this](QWidget *about) {
            const QString window = x11::id(about);
            const QStringList types = x11::property(window, "_NET_WM_WINDOW_TYPE");
            QVERIFY2(types.value(0) == QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG"),
                qPrintable(types.join(' ')));
            const QStringList transientFor = x11::property(window, "WM_TRANSIENT_FOR");
            QCOMPARE(transientFor.size(), 1);
            QCOMPARE(transientFor[0].section(QLatin1Char(' '), -1), x11::id(game.get()));

            // flags, functions, decorations, input mode, status
            const QStringList motif = x11::property(window, "_MOTIF_WM_HINTS");
            QCOMPARE(motif.size(), 5);
            bool ok = false;
            const uint flags = motif[0].toUInt(&ok, 0);
            QVERIFY(ok);
            const uint functions = motif[1].toUInt(&ok, 0);
            QVERIFY(ok);
            const uint decorations = motif[2].toUInt(&ok, 0);
            QVERIFY(ok);
            enum : uint { HintFunctions = 1, HintDecorations = 2 };
            enum : uint { All = 1, Resize = 2, Move = 4, Minimise = 8, Maximise = 16, Close = 32 };
            enum : uint { MinimiseButton = 32, MaximiseButton = 64 };
            const QString seen = motif.join(QLatin1Char(' '));
            QVERIFY2(flags & HintFunctions, qPrintable(seen));
            QVERIFY2(!(functions & All), qPrintable(seen)); // "all" would mean all but those set
            QVERIFY2((functions & Move) && (functions & Close), qPrintable(seen));
            QVERIFY2(!(functions & (Minimise | Maximise)), qPrintable(seen));
            if (flags & HintDecorations) {
                QVERIFY2(!(decorations & All), qPrintable(seen));
                QVERIFY2(!(decorations & (MinimiseButton | MaximiseButton)), qPrintable(seen));
            }

            // Its one size is both the least and the most it may have.
            const QString sizes
                = x11::run(QStringLiteral("xprop"), { "-id", window, "WM_NORMAL_HINTS" });
            const QString size
                = QStringLiteral("%1 by %2").arg(about->width()).arg(about->height());
            QVERIFY2(sizes.contains(QStringLiteral("minimum size: ") + size), qPrintable(sizes));
            QVERIFY2(sizes.contains(QStringLiteral("maximum size: ") + size), qPrintable(sizes));
        });
    }

    // A modal window minimised by the window manager: the game window, which it blocks, is not
    // left on the screen without it, and when the player brings the game window back the modal
    // window comes back with it, on top and active. A pager asks for the minimise in one of two
    // ways: WM_CHANGE_STATE (ICCCM, what xdotool sends) or _NET_WM_STATE_HIDDEN (EWMH).
    void minimisedModalComesBackWithTheGame_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("byNetWmState");
        QTest::newRow("About, WM_CHANGE_STATE") << "aboutAction" << false;
        QTest::newRow("help, WM_CHANGE_STATE") << "helpAction" << false;
        QTest::newRow("About, _NET_WM_STATE") << "aboutAction" << true;
        QTest::newRow("help, _NET_WM_STATE") << "helpAction" << true;
    }
    void minimisedModalComesBackWithTheGame()
    {
        QFETCH(QString, command);
        QFETCH(bool, byNetWmState);
        whileModalOpen(command, [this, byNetWmState](QWidget *modal) {
            auto shown = [](QWidget *window) {
                return window->windowHandle()->isExposed() && !window->isMinimized();
            };
            if (byNetWmState)
                x11::run(
                    QStringLiteral("wmctrl"), { "-i", "-r", x11::id(modal), "-b", "add,hidden" });
            else
                x11::run(QStringLiteral("xdotool"), { "windowminimize", x11::id(modal) });
            // Either both go, or the modal window comes straight back; never the game window
            // alone.
            x11::waitQuietPeriod();
            QTRY_VERIFY(!shown(game.get()) || shown(modal));
            x11::waitQuietPeriod();
            QVERIFY(!shown(game.get()) || shown(modal));
            x11::run(QStringLiteral("wmctrl"), { "-i", "-a", x11::id(game.get()) });
            QTRY_VERIFY(shown(game.get()));
            QTRY_VERIFY(shown(modal));
            QTRY_VERIFY(
                x11::stacking().indexOf(modal->winId()) > x11::stacking().indexOf(game->winId()));
            QCOMPARE(QApplication::activeModalWidget(), modal);
            QTRY_COMPARE(x11::activeWindow(), quint64(modal->winId()));
        });
        QTRY_COMPARE(x11::activeWindow(), quint64(game->winId()));
    }
};

NULAJKA_TEST_MAIN(TestWindowManager)

#include "tst_windowmanager.moc"
