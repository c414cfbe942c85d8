#include "program.h"

#include "application.h"
#include "desktopsession.h"
#include "errorbox.h"
#include "targetdraw.h"
#include "unit1.h"
#include "unit3.h"
#include "unit4.h"
#include "webengine.h"

#include <QMenu>
#include <QTimer>

#include <optional>

namespace nulajka {

int runProgram(int &argc, char **argv, const WindowFactory &createWindows)
{
    if (!chooseWindowSystem(argc, argv))
        return 1;
    prepareWebEngine(); // before the application object: Chromium reads its settings then
    std::optional<DisplayGuard> displayGuard(std::in_place);
    Application application(argc, argv);
    displayGuard.reset();
    quitOnTermination();
    std::unique_ptr<TForm1> Form1;
    try {
        Form1 = createWindows();
    } catch (const std::exception &error) {
        reportException(error);
        return 1;
    }
    Form1->show();
    const int code = application.exec();
    Form1.reset(); // its windows go before the application object does
    return code;
}

std::unique_ptr<TForm1> createGameWindows()
{
    static ClockSeededDraw draw;
    auto Form1 = std::make_unique<TForm1>(draw);
    // The game window owns the windows its menu opens; they go when it goes.
    Form1->setAboutForm(new TAboutForm(Form1.get()));
    Form1->setHelpForm(new THelpForm(Form1.get()));
    return Form1;
}

void prepareHelpAhead(TForm1 &game)
{
    auto *help = game.findChild<THelpForm *>();
    if (!help)
        return;
    QTimer::singleShot(HelpPreloadDelayMs, help, [] { preloadWebEngine(); });
    // The engine is started a moment after the menu has appeared, so the menu is on the screen
    // meanwhile.
    for (QObject *object : game.Principhry1->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(object)) {
            QObject::connect(menu, &QMenu::aboutToShow, help,
                [help] { QTimer::singleShot(0, help, [help] { help->prepareEngine(); }); });
        }
    }
}

} // namespace nulajka
