// Renders the program's windows into PNG files, with the game played into fixed states through
// its rules model and a scripted draw, so the pictures come out the same on every run. Not part of
// the game: the game itself takes no command line.
//
//   nulajka2-screenshots pictures OUTDIR
//       start screen, a game in progress on each level, the end screen, the About window, and
//       the help window twice: as it opens, on the help's home page, and on a topic page typed
//       into its address box; one PNG per picture.
//   nulajka2-screenshots layout OUTDIR
//       for the start, game and end screens, and the About window:
//       the window as rendered (SCREEN.png) and the rectangle of every named control in device
//       pixels (SCREEN.json); the scaling test compares these between scale factors.
#include "app/identity.h"
#include "app/product.h"
#include "app/program.h"
#include "framework/application.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/engineloader.h"
#include "info/helpwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/virtualclock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <functional>

using namespace nulajka;
using nulajka::testing::aboutWindowOf;
using nulajka::testing::helpWindowOf;

namespace {

void settle(int milliseconds = 300)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

bool savePicture(const QPixmap &picture, const QString &path)
{
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QWidget *webView(QWidget *window)
{
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->inherits("QWebEngineView"))
            return child;
    }
    return nullptr;
}

// A shown window's picture. Widgets are rendered afresh in one pass, which gives the same
// pixels on every run (the screen's copy may have been painted in several partial updates);
// a web view is composed by the window system, so that window is read back from the screen.
QPixmap pictureOf(QWidget *window)
{
    if (webView(window))
        return window->screen()->grabWindow(window->winId());
    return window->grab();
}

// The targets every round of the pictures' games draws, in the order they are drawn: four
// rounds of level 1, three of level 2, three of level 3, five of level 4.
constexpr std::initializer_list<int> Targets { 37, 200, 9, 181, 5, 96, 77, 143, 18, 200, 64, 250,
    31, 170, 149 };

// A game as the player plays it: the level chosen with its button, some rounds solved with
// the bits after some seconds each, and the last round begun with some of its bits set.
struct Game
{
    int level;
    std::initializer_list<int> secondsPerSolvedRound;
    int bitsOfLastTarget; // the bits of the last target set so far, as a number
    int secondsIntoLastRound;
};

void setBitsTo(GameRules &rules, int value)
{
    for (int i = 0; i < GameRules::BitCount; ++i)
        if (rules.bits()[static_cast<std::size_t>(i)] != bool(value & GameRules::BitWeights[i]))
            rules.toggleBit(i);
}

// Plays a game through the rules' own operations (the level button, the bit buttons) on a
// virtual clock, giving up the running one first as "Vzdát hru" does. The clock stands still
// between games, so the picture does not depend on when it was taken.
void play(GameRules &rules, testing::VirtualClock &clock, const Game &game)
{
    if (rules.screen() == Screen::Game)
        rules.giveUp();
    rules.chooseLevel(game.level);
    for (int seconds : game.secondsPerSolvedRound) {
        clock.advance(seconds * 1000);
        setBitsTo(rules, rules.target());
    }
    clock.advance(game.secondsIntoLastRound * 1000);
    setBitsTo(rules, rules.target() & game.bitsOfLastTarget);
}

const Game Games[] = {
    { 1, { 4, 7, 5 }, 128 + 32, 6 },
    { 2, { 3, 9 }, 64 + 8, 9 },
    { 3, { 11, 6 }, 128 + 64, 12 },
    { 4, { 2, 5, 3, 4 }, 128 + 16, 4 },
};

QJsonObject describeLayout(QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    QJsonArray controls;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        QString name = widget->objectName();
        if (auto *main = qobject_cast<QMainWindow *>(window); main && widget == main->menuBar())
            name = QStringLiteral("menuBar");
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        const QPoint at = widget->mapTo(window, QPoint(0, 0));
        QJsonObject control;
        control[QStringLiteral("name")] = name;
        control[QStringLiteral("parent")]
            = widget->parentWidget() ? widget->parentWidget()->objectName() : QString();
        control[QStringLiteral("class")] = QString::fromLatin1(widget->metaObject()->className());
        control[QStringLiteral("visible")] = widget->isVisibleTo(window);
        control[QStringLiteral("x")] = qRound(at.x() * ratio);
        control[QStringLiteral("y")] = qRound(at.y() * ratio);
        control[QStringLiteral("width")] = qRound(widget->width() * ratio);
        control[QStringLiteral("height")] = qRound(widget->height() * ratio);
        controls.append(control);
    }
    QJsonObject layout;
    layout[QStringLiteral("devicePixelRatio")] = ratio;
    layout[QStringLiteral("width")] = qRound(window->width() * ratio);
    layout[QStringLiteral("height")] = qRound(window->height() * ratio);
    layout[QStringLiteral("controls")] = controls;
    return layout;
}

// Waits until the help window shows a page with the given title, and shows a page first when
// an address is given, the way the player does: typed into the address box, then "Přejít". The
// web view is found by its class name (the tool needs no web engine of its own).
bool showPage(HelpWindow *help, const QString &title, const QString &address = {})
{
    QLineEdit *addressBox = testing::controlsOf(*help).addressBox;
    QAbstractButton *go = testing::controlsOf(*help).goButton;
    QWidget *view = webView(help);
    if (!addressBox || !go || !view) {
        std::fprintf(stderr, "the help window has no address box, Go button or web view\n");
        return false;
    }
    if (!address.isEmpty()) {
        addressBox->setText(address);
        go->click();
    }
    QDeadlineTimer deadline(15000);
    while (view->property("title").toString() != title) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "the help window did not show \"%s\"\n", qPrintable(title));
            return false;
        }
        settle(50);
    }
    return true;
}

// Opens a window of the menu with the game's own menu command, which shows it modally, and
// takes its picture from inside the modal loop before closing it again.
QPixmap modalPicture(QWidget *window, const std::function<void()> &menuCommand,
    const std::function<void()> &prepare = {})
{
    QPixmap picture;
    QTimer::singleShot(0, window, [&] {
        settle(500);
        if (prepare)
            prepare();
        settle(800); // let it paint
        picture = pictureOf(window);
        window->close();
    });
    menuCommand();
    return picture;
}

int pictures(GameWindow *game, testing::VirtualClock &clock, const QDir &out)
{
    GameRules &rules = testing::GameWindowProbe(*game).rules();
    bool ok = true;
    auto shoot = [&](const QString &file) {
        settle();
        ok = savePicture(pictureOf(game), out.filePath(file)) && ok;
    };

    game->show();
    shoot(QStringLiteral("start-screen.png"));
    for (const Game &played : Games) {
        play(rules, clock, played);
        shoot(QStringLiteral("level-%1.png").arg(played.level));
    }
    rules.giveUp();
    shoot(QStringLiteral("end-screen.png"));

    auto *about = aboutWindowOf(*game);
    const QPixmap aboutPicture = modalPicture(about, [game] { game->openAbout(); });
    ok = savePicture(aboutPicture, out.filePath(QStringLiteral("about.png"))) && ok;
    auto *help = helpWindowOf(*game);
    const QString home = QString::fromUtf16(HelpAddress);
    const QPixmap picture = modalPicture(
        help, [game] { game->openHelp(); },
        [&] {
            ok = showPage(help, QStringLiteral("Nápověda – ") + QString::fromUtf8(product::Title))
                && ok;
        });
    ok = savePicture(picture, out.filePath(QStringLiteral("help.png"))) && ok;
    const QPixmap topic = modalPicture(
        help, [game] { game->openHelp(); },
        [&] {
            ok = showPage(help,
                     QStringLiteral("Princip hry – ") + QString::fromUtf8(product::Title),
                     QUrl(home).resolved(QUrl(QStringLiteral("princip.html"))).toString())
                && ok;
        });
    ok = savePicture(topic, out.filePath(QStringLiteral("help-topic.png"))) && ok;
    return ok ? 0 : 1;
}

int layouts(GameWindow *game, testing::VirtualClock &clock, const QDir &out)
{
    GameRules &rules = testing::GameWindowProbe(*game).rules();
    game->show();
    settle();
    bool ok = true;
    auto dump = [&](QWidget *window, const QPixmap &picture, const QString &screen) {
        ok = savePicture(picture, out.filePath(screen + QStringLiteral(".png"))) && ok;
        QFile json(out.filePath(screen + QStringLiteral(".json")));
        ok = json.open(QIODevice::WriteOnly) && ok;
        json.write(QJsonDocument(describeLayout(window)).toJson());
    };
    auto dumpGame = [&](const QString &screen) {
        settle();
        dump(game, game->grab(), screen);
    };
    dumpGame(QStringLiteral("start"));
    play(rules, clock, Games[0]);
    dumpGame(QStringLiteral("game"));
    rules.giveUp();
    dumpGame(QStringLiteral("end"));
    auto *about = aboutWindowOf(*game);
    QTimer::singleShot(0, about, [&] {
        settle();
        dump(about, about->grab(), QStringLiteral("about"));
        about->close();
    });
    game->openAbout();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() < 2
        || (args[0] != QLatin1String("pictures") && args[0] != QLatin1String("layout"))) {
        std::fprintf(stderr, "usage: %s pictures OUTDIR | layout OUTDIR\n", argv[0]);
        return 2;
    }
    const QString mode = args[0];
    const QDir out(args[1]);
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    // The web engine of the help window, prepared as the game prepares it.
    setWebEngineEnvironment();

    // The game's own windows, with the pictures taken in place of the event loop.
    Application application(argc, argv, nulajka::programIdentity());
    // A text cursor that does not blink: the same picture every time.
    QApplication::setCursorFlashTime(0);
    // The game's windows as the program makes them, but with the targets drawn from a script.
    testing::ScriptedDraw draw(Targets);
    testing::VirtualClock clock;
    std::unique_ptr<GameWindow> game = createGameWindows(draw, webEngineFactory());
    testing::GameWindowProbe(*game).useVirtualClock(clock);
    const int code = mode == QLatin1String("layout") ? layouts(game.get(), clock, out)
                                                     : pictures(game.get(), clock, out);
    game.reset();
    return code;
}
