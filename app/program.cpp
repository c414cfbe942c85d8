#include "app/program.h"

#include "app/desktopsession.h"
#include "app/identity.h"
#include "framework/application.h"
#include "framework/errorbox.h"
#include "framework/opaquelabel.h"
#include "game/gamewindow.h"
#include "game/targetdraw.h"
#include "info/aboutwindow.h"
#include "info/engineloader.h"
#include "info/helpwindow.h"

#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <optional>
#include <utility>

namespace nulajka {

namespace {

// Measures the labels that wait, one a turn of the event loop, and then ends their deferral.
void fitOneLabelATurn(QObject *context, std::unique_ptr<LabelFittingDeferral> &deferral)
{
    if (!deferral)
        return;
    if (!deferral->fitNext()) {
        deferral.reset();
        return;
    }
    QTimer::singleShot(0, context, [context, &deferral] { fitOneLabelATurn(context, deferral); });
}

} // namespace

int runProgram(int &argc, char **argv, const WindowFactory &createWindows)
{
    const std::optional<QByteArray> platform = chooseWindowSystem(argc, argv);
    if (!platform)
        return 1;
    setWebEngineEnvironment(*platform); // before the application object and its threads
    std::optional<DisplayGuard> displayGuard(std::in_place);
    Application application(argc, argv, nulajka::programIdentity());
    displayGuard.reset();
    quitOnTermination();
    // The labels that only later screens show are measured once the first frame is out: each
    // size of a face costs a font engine, and the start screen shows two of the window's eleven.
    auto labelFitting = std::make_unique<LabelFittingDeferral>();
    std::unique_ptr<GameWindow> gameWindow;
    try {
        gameWindow = createWindows();
    } catch (const std::exception &error) {
        reportException(error);
        return 1;
    }
    QObject::connect(gameWindow.get(), &MainWindow::firstFramePainted, gameWindow.get(),
        [&labelFitting, window = gameWindow.get()] { fitOneLabelATurn(window, labelFitting); });
    gameWindow->show();
    const int code = application.exec();
    gameWindow.reset(); // its windows go before the application object does
    return code;
}

std::unique_ptr<GameWindow> createGameWindows(
    TargetDraw &draw, BrowserEngineFactory engines, BrowserEnginePreparation prepareEngines)
{
    auto gameWindow = std::make_unique<GameWindow>(draw);
    // The game window owns the windows its menu opens; they go when it goes.
    gameWindow->setAboutWindow([](GameWindow &owner) { return new AboutWindow(&owner); });
    gameWindow->setHelpWindow(
        [engines = std::move(engines), prepare = std::move(prepareEngines)](
            GameWindow &owner) { return new HelpWindow(&owner, engines, prepare); });
    return gameWindow;
}

std::unique_ptr<GameWindow> createGameWindows()
{
    static ClockSeededDraw draw;
    return createGameWindows(draw, webEngineFactory(), loadWebEngineInBackground);
}

namespace {

// Loads the web engine's libraries when the pointer enters the menu bar or the keyboard gives
// it the focus (Alt, F10), the first sign that the player may be reaching for the help.
class MenuBarApproach : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
            watched->removeEventFilter(this);
            loadWebEngineInBackground();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void warmUpHelp(GameWindow &game)
{
    game.menuBar()->installEventFilter(new MenuBarApproach(&game));
    // The engine is started once its libraries are in, at the earliest a moment after the menu
    // has appeared, so the menu is on the screen meanwhile.
    QObject::connect(&game, &GameWindow::helpMenuAboutToShow, &game, [&game] {
        auto *help = qobject_cast<HelpWindow *>(game.helpWindow());
        if (help)
            loadWebEngineInBackground(help, [help] { help->loadHomeHidden(); });
    });
}

} // namespace nulajka
