// Catches faults in the About window: a text box that piles up lines on every opening or
// shows its placeholder, a window that closes on Esc, takes focus in the wrong place or is
// laid out off its table, placement that does not stick, and a game that stops, takes input
// or re-runs its start-up behind the window.
#include "app/product.h"
#include "app/program.h"
#include "app/version.h"
#include "framework/application.h"
#include "framework/fonts.h"
#include "framework/inertgroupbox.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "framework/qttimerdriver.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/paintwatch.h"
#include "tests/support/testmain.h"
#include "tests/support/whileopen.h"

#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <functional>

using namespace nulajka;
using nulajka::testing::aboutWindowOf;
using nulajka::testing::controlNamed;
using nulajka::testing::controlsOf;
using nulajka::testing::openingsOf;
using nulajka::testing::whileOpenedBy;

namespace {

// The program's own window set, shown as at start-up.
struct GameWindows
{
    std::unique_ptr<GameWindow> gameWindow = createGameWindows();
    AboutWindow *aboutWindow = aboutWindowOf(*gameWindow);

    explicit GameWindows(const QPoint &at = { 300, 200 })
    {
        gameWindow->show();
        gameWindow->move(at);
    }
};

// Opens the About window with the game window's menu command and runs `inside` from within
// its modal loop once it is up, then closes it as the close box would. Returns whether
// `inside` ran.
bool whileAboutIsOpen(GameWindows &windows, const std::function<void(AboutWindow &)> &inside)
{
    AboutWindow *about = windows.aboutWindow;
    return whileOpenedBy(
        *about, [&] { controlsOf(*windows.gameWindow).aboutAction->trigger(); },
        [&] { inside(*about); });
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

// Clicks a control of the game window the way the window system delivers a click, so that
// a window blocked by a modal one does not get it.
void clickThroughWindowSystem(QWidget *control)
{
    QWidget *window = control->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
        control->mapTo(window, control->rect().center()));
}

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void madeWhenFirstWanted()
    {
        // The start screen comes up without the windows its menu opens.
        std::unique_ptr<GameWindow> game = createGameWindows();
        QVERIFY(!game->findChild<AboutWindow *>());
        QVERIFY(!game->findChild<HelpWindow *>());

        // The menu command makes the About window, hidden until it is shown, owned by the game
        // window; it goes with the game window.
        QPointer<AboutWindow> about;
        QTimer::singleShot(0, game.get(), [&] {
            about = game->findChild<AboutWindow *>();
            QVERIFY(about && about->isVisible());
            about->close();
        });
        controlsOf(*game).aboutAction->trigger();
        QVERIFY(about);
        QCOMPARE(about->parent(), game.get());
        QVERIFY(!about->isVisible());
        QCOMPARE(openingsOf(*about), 1);
        QCOMPARE(aboutWindowOf(*game), about.data());
        QVERIFY(!game->findChild<HelpWindow *>());

        game.reset();
        QVERIFY(about.isNull());
    }

    void windowSettings()
    {
        GameWindows windows;
        AboutWindow *about = windows.aboutWindow;
        QCOMPARE(about->windowTitle(), QStringLiteral("O ") + QString::fromUtf8(product::Title));
        // A screen reader would read the title's colon out; the window's name has none.
        QCOMPARE(about->accessibleName(), QStringLiteral("O hře Nulajka 2, Fofrik"));
        const Qt::WindowFlags flags = about->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        QCOMPARE(flags & ~Qt::WindowType_Mask,
            Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                | Qt::WindowCloseButtonHint);
        QVERIFY(about->windowIcon().isNull());
        QCOMPARE(about->size(), QSize(443, 256));
        QCOMPARE(about->minimumSize(), QSize(443, 256));
        QCOMPARE(about->maximumSize(), QSize(443, 256));
        QCOMPARE(about->windowModality(), Qt::ApplicationModal);
        QCOMPARE(about->font().family(), QString::fromLatin1(face::Window));
        QCOMPARE(about->font().pixelSize(), 11);
        QCOMPARE(about->backgroundRole(), QPalette::Window);
    }

    // Screen readers and the tests from outside the process know the About and help windows'
    // controls by the object names they were designed with; everything else here by members.
    void controlsKeepTheirObjectNames_data()
    {
        QTest::addColumn<bool>("about");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("objectName");
        const char *about[][2] = { { "picture", "Image1" }, { "titleLabel", "Label1" },
            { "versionLabel", "Label2" }, { "copyrightLabel", "Label3" },
            { "authorsLabel", "Label4" }, { "creditsText", "Memo1" } };
        for (const auto &[member, objectName] : about)
            QTest::addRow("About %s", member)
                << true << QString::fromLatin1(member) << QString::fromLatin1(objectName);
        const char *help[][2] = { { "browser", "WebBrowser1" }, { "navigationBar", "Panel1" },
            { "addressBox", "Edit1" }, { "goButton", "Button1" }, { "backButton", "Button2" },
            { "forwardButton", "Button3" }, { "stopButton", "Button4" },
            { "refreshButton", "Button5" }, { "addressLabel", "Label1" } };
        for (const auto &[member, objectName] : help)
            QTest::addRow("help %s", member)
                << false << QString::fromLatin1(member) << QString::fromLatin1(objectName);
    }
    void controlsKeepTheirObjectNames()
    {
        QFETCH(bool, about);
        QFETCH(QString, member);
        QFETCH(QString, objectName);
        QWidget owner;
        AboutWindow aboutWindow(&owner);
        HelpWindow helpWindow(&owner, [](QWidget *) { return std::unique_ptr<BrowserEngine>(); });
        QWidget *window = about ? static_cast<QWidget *>(&aboutWindow) : &helpWindow;
        QObject *control
            = about ? controlNamed(aboutWindow, member) : controlNamed(helpWindow, member);
        QVERIFY(control);
        QCOMPARE(control->objectName(), objectName);
        // The name is the window's only one of its kind.
        QCOMPARE(window->findChildren<QObject *>(objectName).size(), 1);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry"); // width -1: fits its text
        QTest::addColumn<QString>("text");
        QTest::newRow("picture") << "picture" << QRect(8, 72, 105, 105) << QString();
        QTest::newRow("titleLabel")
            << "titleLabel" << QRect(128, 8, -1, 0) << QString::fromUtf8(product::Title);
        QTest::newRow("versionLabel")
            << "versionLabel" << QRect(128, 32, -1, 0)
            << QStringLiteral("Verze ") + QString::fromLatin1(version::Product);
        QTest::newRow("copyrightLabel") << "copyrightLabel" << QRect(128, 56, -1, 0) << QString();
        QTest::newRow("authorsLabel") << "authorsLabel" << QRect(128, 80, -1, 0) << QString();
        QTest::newRow("creditsText") << "creditsText" << QRect(128, 104, 305, 145) << QString();
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        GameWindows windows;
        auto *control = qobject_cast<QWidget *>(controlNamed(*windows.aboutWindow, name));
        QVERIFY(control);
        QCOMPARE(control->parentWidget(), windows.aboutWindow);
        QCOMPARE(control->font(), windowFont());
        auto *label = qobject_cast<OpaqueLabel *>(control);
        if (geometry.width() >= 0) {
            QCOMPARE(control->geometry(), geometry);
            return;
        }
        QVERIFY(label);
        if (!text.isEmpty())
            QCOMPARE(label->caption(), text);
        QVERIFY(!label->caption().isEmpty());
        const QFontMetrics metrics(label->font());
        QCOMPARE(label->geometry(),
            QRect(geometry.topLeft(),
                QSize(metrics.horizontalAdvance(label->caption()), metrics.height())));
    }

    void creditsNameNoPerson()
    {
        // The copyright and the institution credit the program's authors as a group.
        GameWindows windows;
        const QString copyright = controlsOf(*windows.aboutWindow).copyrightLabel->caption();
        QVERIFY(copyright.contains(QStringLiteral("©")));
        QVERIFY(copyright.contains(QStringLiteral("2026")));
        QVERIFY(copyright.contains(QStringLiteral("autoři hry Nulajka 2")));
        QVERIFY(controlsOf(*windows.aboutWindow)
                    .authorsLabel->caption()
                    .contains(QStringLiteral("hry Nulajka 2")));
    }

    void creditsBoxLooksLikeTheWindowAndAloneTakesTheFocus()
    {
        GameWindows windows;
        QPlainTextEdit *memo = controlsOf(*windows.aboutWindow).creditsText;
        for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            QCOMPARE(memo->palette().color(group, QPalette::Base),
                windows.aboutWindow->palette().color(group, QPalette::Window));

        // Only the text box can take the keyboard focus.
        for (QWidget *control : windows.aboutWindow->findChildren<QWidget *>()) {
            if (control == memo || memo->isAncestorOf(control))
                continue;
            QVERIFY2(control->focusPolicy() == Qt::NoFocus, qPrintable(control->objectName()));
        }
    }

    void openingTwiceShowsTheSameSixLines()
    {
        GameWindows windows;
        AboutWindow *about = windows.aboutWindow;
        // Everything the text box ever paints.
        QStringList painted;
        testing::PaintWatch watch(
            [&](QObject *) { painted << controlsOf(*about).creditsText->toPlainText(); });
        controlsOf(*about).creditsText->viewport()->installEventFilter(&watch);

        QList<QStringList> seen;
        for (int opening = 1; opening <= 2; ++opening) {
            QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
                QVERIFY(QTest::qWaitForWindowExposed(&about));
                QTRY_VERIFY(!painted.isEmpty());
                seen << memoLines(controlsOf(about).creditsText);
                // Long lines wrap inside the box, and it shows no scroll bar.
                QCOMPARE(controlsOf(about).creditsText->horizontalScrollBar()->maximum(), 0);
                QVERIFY(!controlsOf(about).creditsText->horizontalScrollBar()->isVisible());
                QVERIFY(!controlsOf(about).creditsText->verticalScrollBar()->isVisible());
            }));
            QCOMPARE(openingsOf(*about), opening);
            QCOMPARE(about->result(), int(QDialog::Rejected));
            QVERIFY(!about->isVisible());
        }
        QCOMPARE(windows.gameWindow->findChildren<AboutWindow *>().size(), 1);
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[1], seen[0]);

        const QStringList lines = seen[0];
        QCOMPARE(lines.size(), 6);
        QVERIFY(!lines.contains(QString()));
        QCOMPARE(lines[3], QStringLiteral("POZOR: Bylo zjištěno že tato hra je vysoce návyková!"));
        QVERIFY(
            lines[1].contains(QStringLiteral("C++")) && lines[1].contains(QStringLiteral("Qt")));
        QVERIFY(lines[4].contains(QStringLiteral("MIT")));
        // The home page: http, a host under a domain reserved for examples, nothing after it.
        const QUrl home(lines[5], QUrl::StrictMode);
        QVERIFY(home.isValid());
        QCOMPARE(home.scheme(), QStringLiteral("http"));
        QVERIFY(home.host().endsWith(QStringLiteral(".example.org")));
        QCOMPARE(home.toString(), QStringLiteral("http://") + home.host());

        for (const QString &text : painted)
            QCOMPARE(text, lines.join(QLatin1Char('\n')));
    }

    void keysDoNotCloseOrChangeIt()
    {
        GameWindows windows;
        QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
            QPlainTextEdit *memo = controlsOf(about).creditsText;
            QTRY_COMPARE(QApplication::focusWidget(), memo);
            const QString text = memo->toPlainText();
            for (int key : { Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter }) {
                QTest::keyClick(memo, Qt::Key(key));
                QTest::keyClick(&about, Qt::Key(key));
                QVERIFY(about.isVisible());
            }
            QTest::keyClicks(memo, QStringLiteral("abc"));
            QTest::keyClick(memo, Qt::Key_Backspace);
            QTest::keyClick(memo, Qt::Key_Delete);
            QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(memo->toPlainText(), text);
            // The only stop in the tab order keeps the focus.
            QTest::keyClick(memo, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), memo);

            // The caret moves and the text can be copied.
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(memo->textCursor().position(), text.size());
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QGuiApplication::clipboard()->text(), text);
        }));
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("gameAt");
        QTest::newRow("centred over the game window") << QPoint(300, 200);
        QTest::newRow("left would be negative") << QPoint(20, 40);
    }
    void placement()
    {
        QFETCH(QPoint, gameAt);
        GameWindows windows(gameAt);
        QPoint first;
        QRect gameOuter;
        QSize aboutOuter;
        QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
            first = about.frameGeometry().topLeft();
            gameOuter = windows.gameWindow->frameGeometry();
            aboutOuter = about.frameGeometry().size();
            about.move(17, 23); // the player drags it away
        }));
        const QPoint centred(gameOuter.left() + (gameOuter.width() - aboutOuter.width()) / 2,
            gameOuter.top() + (gameOuter.height() - aboutOuter.height()) / 2);
        QCOMPARE(first, QPoint(std::max(centred.x(), 0), std::max(centred.y(), 0)));

        windows.gameWindow->move(gameAt + QPoint(111, 55));
        QPoint second;
        QVERIFY(whileAboutIsOpen(
            windows, [&](AboutWindow &about) { second = about.frameGeometry().topLeft(); }));
        QCOMPARE(second, QPoint(17, 23));
    }

    void pictureKeepsItsSizeAtTheTopLeft()
    {
        GameWindows windows;
        const QImage picture(QStringLiteral(":/about.jpg"));
        QCOMPARE(picture.size(), QSize(100, 100));
        QCOMPARE(controlsOf(*windows.aboutWindow).picture->pixmap().size(), QSize(100, 100));
        QImage shown;
        QColor background;
        QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
            shown = about.grab(controlsOf(about).picture->geometry())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
            background = about.palette().color(QPalette::Window);
        }));
        QCOMPARE(shown.size(), QSize(105, 105));
        QCOMPARE(shown.copy(0, 0, 100, 100), picture.convertToFormat(QImage::Format_RGB32));
        for (int i = 0; i < 105; ++i) {
            for (int strip = 100; strip < 105; ++strip) {
                QCOMPARE(shown.pixelColor(strip, i), background);
                QCOMPARE(shown.pixelColor(i, strip), background);
            }
        }
    }

    void gameTimesOutBehindTheWindow()
    {
        // 20-second rounds run in a fifth of a second.
        GameWindows windows;
        GameWindow &game = *windows.gameWindow;
        nulajka::testing::GameWindowProbe(game).setTimerSpeedUp(100);
        controlsOf(game).levelButtons[0]->click();
        QVERIFY(controlsOf(game).gameArea->isVisible());

        bool endedWhileOpen = false;
        QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
            QVERIFY(QTest::qWaitForWindowExposed(&about));
            QTRY_VERIFY_WITH_TIMEOUT(game.rules().gameOverShown(), 5000);
            endedWhileOpen = about.isVisible();
        }));
        QVERIFY(endedWhileOpen);
        // The end screen is there when the window closes.
        QVERIFY(controlsOf(game).bestScoreMessageLabel->isVisible());
        QVERIFY(controlsOf(game).sadFaceLabel->isVisible());
        QVERIFY(!controlsOf(game).gameArea->isVisible());
        QVERIFY(controlsOf(game).levelChoice->isEnabled());
        QVERIFY(!nulajka::testing::GameWindowProbe(game).clockTimer().isActive());
        QVERIFY(!nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
    }

    void gameTakesNoInputWhileOpenAndIsNotRestartedAfter()
    {
        GameWindows windows;
        GameWindow &game = *windows.gameWindow;
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        controlsOf(game).levelButtons[0]->click();
        QSignalSpy firstShowings(&game, &MainWindow::firstShown);
        QVERIFY(whileAboutIsOpen(windows, [&](AboutWindow &about) {
            QCOMPARE(QApplication::activeModalWidget(), &about);
            // The click is delivered before the call returns; what it set off would be posted.
            clickThroughWindowSystem(controlsOf(game).giveUpButton); // "Vzdát hru"
            QCoreApplication::processEvents();
            QVERIFY(controlsOf(game).gameArea->isVisible());
            QVERIFY(nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
        }));
        // Closing does not run the game window's start-up behaviour again.
        QCOMPARE(firstShowings.count(), 0);
        QVERIFY(controlsOf(game).gameArea->isVisible());
        QVERIFY(controlsOf(game).gameArea->isEnabled());
        QVERIFY(nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
        QVERIFY(!controlsOf(game).bestScoreMessageLabel->isVisible());

        // The same click reaches the game once the window is closed.
        clickThroughWindowSystem(controlsOf(game).giveUpButton);
        QTRY_VERIFY(controlsOf(game).bestScoreMessageLabel->isVisible());
    }
};

NULAJKA_TEST_MAIN(TestAboutWindow)

#include "tst_aboutwindow.moc"
