// Runs the program's start-up with a chosen window factory, for tst_startup:
//   startupprobe fail   - creating the windows fails; prints what the error box said
//   startupprobe close  - the real windows; "Konec" is chosen once the game window is up
//   startupprobe hold STATE - the real windows, brought into STATE (start, round, about, help,
//                 helpclosed, error); prints "ready <game window id>" and runs until it is ended
//                 from outside (tst_closing)
//   startupprobe play   - the real windows: plays one round, opens and closes the About and
//                 help windows through the menu, prints what it saw and chooses "Konec"
//   startupprobe labels - the real windows: prints the labels out of sight that do not have
//                 their text's size as the game window is first shown, then waits after its
//                 first frame until there are none, says so and chooses "Konec"
#include "app/program.h"
#include "framework/errorbox.h"
#include "framework/opaquelabel.h"
#include "tests/support/gamewindowprobe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>

using nulajka::testing::controlsOf;

namespace {

void reportErrorBoxWhenShown()
{
    QTimer::singleShot(0, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return reportErrorBoxWhenShown();
        int visibleWindows = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            visibleWindows += window->isVisible() && window != box;
        std::printf("title=%s\nicon=%d\ntext=%s\nother windows=%d\n",
            qUtf8Printable(box->windowTitle()), int(box->icon()), qUtf8Printable(box->text()),
            visibleWindows);
        std::fflush(stdout);
        box->button(QMessageBox::Ok)->click();
    });
}

// Runs `then` once `isUp` holds, looking again at every turn of the event loop.
void whenUp(const std::function<bool()> &isUp, const std::function<void()> &then)
{
    QTimer::singleShot(10, [=] {
        if (isUp())
            then();
        else
            whenUp(isUp, then);
    });
}

void bringInto(nulajka::GameWindow *window, const QByteArray &state)
{
    auto ready = [window] {
        std::printf("ready 0x%llx\n", static_cast<unsigned long long>(window->winId()));
        std::fflush(stdout);
    };
    auto modalIs = [](const char *name) {
        return [name] {
            QWidget *modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == QLatin1String(name);
        };
    };
    if (state == "start") {
        ready();
    } else if (state == "round") {
        controlsOf(*window).levelButtons[0]->click();
        ready();
    } else if (state == "about" || state == "help") {
        QAction *command
            = state == "about" ? controlsOf(*window).aboutAction : controlsOf(*window).helpAction;
        whenUp(modalIs(state == "about" ? "AboutForm" : "HelpForm"), ready);
        command->trigger();
    } else if (state == "helpclosed") {
        // The page goes on loading after the window has closed.
        whenUp(modalIs("HelpForm"), [] { QApplication::activeModalWidget()->close(); });
        controlsOf(*window).helpAction->trigger();
        ready();
    } else if (state == "error") {
        whenUp(modalIs("errorBox"), ready);
        nulajka::guarded([] { throw nulajka::Error(QStringLiteral("Zkušební chyba")); })();
    }
}

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    std::fflush(stdout);
}

// Opens a window through its menu command, and closes it once it is the modal window in front.
void openAndClose(QAction *command, const char *name)
{
    whenUp(
        [name] {
            QWidget *modal = QApplication::activeModalWidget();
            return modal && modal->objectName() == QLatin1String(name) && modal->isVisible();
        },
        [name] {
            say(QStringLiteral("%1=shown").arg(QLatin1String(name)));
            QApplication::activeModalWidget()->close();
        });
    command->trigger();
    say(QStringLiteral("%1=closed").arg(QLatin1String(name)));
}

void play(nulajka::GameWindow *window)
{
    say(QStringLiteral("platform=%1").arg(QGuiApplication::platformName()));
    controlsOf(*window).levelButtons[0]->click();
    const int target = controlsOf(*window).targetLabel->text().toInt();
    for (int bit = 0; bit < 8; ++bit)
        if (target & (128 >> bit))
            controlsOf(*window).bitButtons[bit]->click();
    if (target == 0) { // all bits are 0 already: the answer is checked after a toggle
        controlsOf(*window).bitButtons[7]->click();
        controlsOf(*window).bitButtons[7]->click();
    }
    say(QStringLiteral("score=%1").arg(controlsOf(*window).scoreLabel->text()));
    openAndClose(controlsOf(*window).aboutAction, "AboutForm");
    openAndClose(controlsOf(*window).helpAction, "HelpForm");
    say(QStringLiteral("active=%1").arg(QApplication::activeWindow() == window));
    controlsOf(*window).quitAction->trigger();
}

// The game window's labels out of sight whose size is not their text's.
QString unmeasuredLabels(nulajka::GameWindow *window)
{
    QStringList names;
    for (auto *label : window->findChildren<nulajka::OpaqueLabel *>()) {
        const QFontMetrics metrics(label->font());
        if (!label->isVisible()
            && label->size()
                != QSize(metrics.horizontalAdvance(label->caption()), metrics.height()))
            names << label->objectName();
    }
    names.sort();
    return names.isEmpty() ? QStringLiteral("none") : names.join(QLatin1Char(' '));
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "fail") {
        return nulajka::runProgram(argc, argv, []() -> std::unique_ptr<nulajka::GameWindow> {
            reportErrorBoxWhenShown();
            throw nulajka::Error(QStringLiteral("Okno nápovědy nelze vytvořit"));
        });
    }
    if (mode == "play") {
        return nulajka::runProgram(argc, argv, [] {
            auto game = nulajka::createGameWindows();
            QTimer::singleShot(100, game.get(), [window = game.get()] { play(window); });
            return game;
        });
    }
    if (mode == "labels") {
        return nulajka::runProgram(argc, argv, [] {
            auto game = nulajka::createGameWindows();
            nulajka::GameWindow *window = game.get();
            QObject::connect(window, &nulajka::MainWindow::firstShown, window, [window] {
                say(QStringLiteral("at first showing: %1").arg(unmeasuredLabels(window)));
            });
            QObject::connect(window, &nulajka::MainWindow::firstFramePainted, window, [window] {
                // They are measured one at a time from now on.
                whenUp([window] { return unmeasuredLabels(window) == QLatin1String("none"); },
                    [window] {
                        say(QStringLiteral("after the first frame: none"));
                        controlsOf(*window).quitAction->trigger();
                    });
            });
            return game;
        });
    }
    if (mode == "hold") {
        const QByteArray state = argc > 2 ? QByteArray(argv[2]) : QByteArray("start");
        return nulajka::runProgram(argc, argv, [state] {
            auto game = nulajka::createGameWindows();
            QTimer::singleShot(
                100, game.get(), [window = game.get(), state] { bringInto(window, state); });
            return game;
        });
    }
    return nulajka::runProgram(argc, argv, [] {
        auto game = nulajka::createGameWindows();
        QTimer::singleShot(100, game.get(), [window = game.get()] {
            std::printf("shown=%d\n", int(window->isVisible()));
            std::fflush(stdout);
            controlsOf(*window).quitAction->trigger();
        });
        return game;
    });
}
