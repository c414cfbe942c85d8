// Catches faults in the help window that need no real web engine: a layout off its table, a
// wrong tab order, an opening that does not load the help address or that touches the address
// box, Go that alters the typed text, Enter that navigates, a failure text off the three-step
// rule or a failure that closes the window, an engine that cannot be created taking the game
// down, a maximised window whose bar or browser does not follow, engine flags of the user that are
// lost or overridden by the program's.
#include "app/product.h"
#include "framework/application.h"
#include "framework/errorbox.h"
#include "framework/pushbutton.h"
#include "info/browsercontrol.h"
#include "info/browsererror.h"
#include "info/engineloader.h"
#include "info/helpwindow.h"
#include "tests/support/errorboxwatch.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/standinengine.h"
#include "tests/support/testmain.h"
#include "tests/support/whileopen.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

using namespace nulajka;
using nulajka::testing::controlNamed;
using nulajka::testing::controlsOf;
using nulajka::testing::ErrorBoxWatch;
using nulajka::testing::openingsOf;
using nulajka::testing::StandInEngine;
using nulajka::testing::whileOpen;

namespace {

const QString helpAddress = QString::fromUtf16(HelpAddress);

struct Fixture
{
    QWidget owner;
    QStringList calls;
    int creations = 0;
    QString creationFailure; // when set, the engine cannot be created
    int preparations = 0;
    std::function<void()> ready; // the preparation's callback, while it is held
    std::unique_ptr<HelpWindow> window;

    // With `held`, the engine's preparation calls back only when the test calls ready().
    explicit Fixture(BrowserResult answer = {}, bool held = false)
    {
        owner.setGeometry(100, 100, 640, 480);
        BrowserEnginePreparation prepare;
        if (held)
            prepare = [this](QObject *, std::function<void()> callback) {
                ++preparations;
                ready = std::move(callback);
            };
        window = std::make_unique<HelpWindow>(
            &owner,
            [this, answer](QWidget *parent) {
                ++creations;
                if (!creationFailure.isEmpty())
                    throw Error(creationFailure);
                return std::make_unique<StandInEngine>(parent, &calls, answer);
            },
            prepare);
    }
};

} // namespace

Q_DECLARE_METATYPE(nulajka::BrowserFailure)

class TestHelpWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowSettings()
    {
        Fixture f;
        HelpWindow &help = *f.window;
        QCOMPARE(help.windowTitle(),
            QString::fromUtf8(product::Title) + QStringLiteral(" - online nápověda"));
        // A screen reader would read the title's colon and dash out; the window's name has none.
        QCOMPARE(help.accessibleName(), QStringLiteral("Nulajka 2, Fofrik, online nápověda"));
        QCOMPARE(help.size(), QSize(944, 629));
        const Qt::WindowFlags flags = help.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowMaximizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // Enlarged and maximised, never made smaller than its layout.
        QCOMPARE(help.minimumSize(), QSize(944, 629));
        QCOMPARE(help.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(help.windowIcon().availableSizes(), QList<QSize>({ QSize(128, 128) }));
        QCOMPARE(help.font().pixelSize(), 11);
        QCOMPARE(controlsOf(help).addressLabel->font().pixelSize(), 16);
        QCOMPARE(controlsOf(help).addressBox->text(), helpAddress);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::newRow("navigationBar") << "navigationBar" << QRect(0, 0, 944, 41) << "";
        QTest::newRow("browser") << "browser" << QRect(0, 41, 944, 588) << "";
        QTest::newRow("backButton") << "backButton" << QRect(8, 8, 75, 25) << "Zpět";
        QTest::newRow("stopButton") << "stopButton" << QRect(88, 8, 75, 25) << "Stop";
        QTest::newRow("forwardButton") << "forwardButton" << QRect(168, 8, 75, 25) << "Vpřed";
        QTest::newRow("addressBox") << "addressBox" << QRect(312, 8, 329, 21) << "";
        QTest::newRow("goButton") << "goButton" << QRect(648, 8, 75, 25) << "Přejít";
        QTest::newRow("refreshButton")
            << "refreshButton" << QRect(728, 8, 75, 25) << "aktualizovat";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        Fixture f;
        f.window->show();
        auto *control = qobject_cast<QWidget *>(controlNamed(*f.window, name));
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        if (auto *button = qobject_cast<QPushButton *>(control))
            QCOMPARE(button->text(), text);
    }

    void labelFitsItsText()
    {
        Fixture f;
        const QLabel *label = controlsOf(*f.window).addressLabel;
        QCOMPARE(label->text(), QStringLiteral("Adresa:"));
        QCOMPARE(label->pos(), QPoint(248, 8));
        QCOMPARE(label->height(), 20);
        QCOMPARE(label->width(), label->sizeHint().width());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }

    // A screen reader names the address box by its label, without the colon it would read out.
    void addressBoxIsNamedByItsLabel()
    {
        Fixture f;
        QLineEdit *box = controlsOf(*f.window).addressBox;
        QCOMPARE(controlsOf(*f.window).addressLabel->buddy(), box);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Adresa"));
        const auto relations = accessible->relations(QAccessible::Label);
        QVERIFY(std::any_of(relations.begin(), relations.end(), [&](const auto &relation) {
            return relation.first->object() == controlsOf(*f.window).addressLabel;
        }));
    }

    // On a screen with less room than the window's layout (a high scale on a 1280 × 1024
    // screen), every opening fits the window, frame included, into the screen's available
    // area; it stays resizable, and a window closed while maximised comes back sane.
    void opensWithinTheScreen()
    {
        Fixture f;
        f.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
        HelpWindow &help = *f.window;
        // Where the screen's pixels are no whole number of logical ones (1024 at 300 %), a
        // maximised window's logical size is rounded up to a pixel past the area.
        const qreal ratio = f.owner.screen()->devicePixelRatio();
        const int slack = qFuzzyCompare(ratio, 1.0) ? 0 : 1;
        const QRect area = f.owner.screen()->availableGeometry().adjusted(0, 0, slack, slack);
        auto within = [&] {
            const QRect outer = help.frameGeometry().united(help.geometry());
            return area.contains(outer)
                ? QString()
                : QStringLiteral("window at %1,%2 %3×%4 (least %5×%6) on a screen of %7×%8")
                      .arg(outer.x())
                      .arg(outer.y())
                      .arg(outer.width())
                      .arg(outer.height())
                      .arg(help.minimumWidth())
                      .arg(help.minimumHeight())
                      .arg(area.width())
                      .arg(area.height());
        };
        QString seen;
        whileOpen(help, [&] { seen = within(); });
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        QVERIFY(help.maximumSize().width() > help.minimumSize().width());
        // Made smaller only where the screen has no room for the layout.
        if (area.width() >= 1000 && area.height() >= 700)
            QCOMPARE(help.size(), QSize(944, 629));
        else
            QVERIFY(help.width() < 944 || help.height() < 629);
        whileOpen(help, [&] { help.showMaximized(); });
        whileOpen(help, [&] {
            seen = within();
            help.showNormal();
        });
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
        whileOpen(help, [&] { seen = within(); });
        QVERIFY2(seen.isEmpty(), qPrintable(seen));
    }

    void tabOrder()
    {
        Fixture f;
        HelpWindow &help = *f.window;
        const QList<QWidget *> expected { controlsOf(help).addressBox, controlsOf(help).goButton,
            controlsOf(help).backButton, controlsOf(help).forwardButton,
            controlsOf(help).stopButton, controlsOf(help).refreshButton };
        QWidget *w = controlsOf(help).browser;
        for (QWidget *next : expected) {
            do
                w = w->nextInFocusChain();
            while (w->focusPolicy() == Qt::NoFocus);
            QCOMPARE(w, next);
        }
    }

    // The first opening puts the keyboard in the browser, first in the tab order.
    void focusStartsInTheBrowser()
    {
        Fixture f;
        QWidget *first = nullptr;
        whileOpen(*f.window, [&] { first = f.window->focusWidget(); });
        QVERIFY(first);
        QVERIFY(first == controlsOf(*f.window).browser
            || controlsOf(*f.window).browser->isAncestorOf(first));
    }

    // The engine is not created with the window, only by the first opening.
    void everyOpeningLoadsTheHelpAddress()
    {
        Fixture f;
        QCOMPARE(f.creations, 0);
        whileOpen(*f.window, [&] {
            controlsOf(*f.window).addressBox->setText(QStringLiteral("http://jinam.example.org/"));
            QTest::mouseClick(controlsOf(*f.window).goButton, Qt::LeftButton);
        });
        whileOpen(*f.window);
        QCOMPARE(f.calls,
            QStringList({ "Navigate " + helpAddress, "Navigate http://jinam.example.org/",
                "Navigate " + helpAddress }));
        QCOMPARE(f.creations, 1);
        // The typed text stays for the next opening.
        QCOMPARE(
            controlsOf(*f.window).addressBox->text(), QStringLiteral("http://jinam.example.org/"));
        QCOMPARE(openingsOf(*f.window), 2);
    }

    // The home page loaded out of sight is the first opening's page, not loaded once more (a
    // second load replaces the document a screen reader is reading); anything done to the
    // browser in between, and every later opening, loads it anew.
    void homeLoadedAheadIsTheFirstOpeningsPage_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("untouched")
            << false << QStringList({ "Navigate " + helpAddress, "Navigate " + helpAddress });
        QTest::newRow("stopped") << true
                                 << QStringList({ "Navigate " + helpAddress, "Stop",
                                        "Navigate " + helpAddress, "Navigate " + helpAddress });
    }

    void homeLoadedAheadIsTheFirstOpeningsPage()
    {
        QFETCH(bool, stopped);
        QFETCH(QStringList, calls);
        Fixture f;
        f.window->loadHomeHidden();
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress }));
        if (stopped)
            controlsOf(*f.window).stopButton->click();
        whileOpen(*f.window);
        whileOpen(*f.window);
        QCOMPARE(f.calls, calls);
        QCOMPARE(f.creations, 1);
    }

    // The opening that finds no engine waits for its preparation (the libraries loading) before
    // it makes the engine and shows the window; an opening that finds one opens at once.
    void engineIsPreparedBeforeTheFirstOpening()
    {
        Fixture f({}, true);
        int creationsWhileGettingReady = -1;
        bool visibleWhileGettingReady = true;
        QTimer::singleShot(0, f.window.get(), [&] {
            creationsWhileGettingReady = f.creations;
            visibleWhileGettingReady = f.window->isVisible();
            if (f.ready)
                f.ready();
        });
        whileOpen(*f.window);
        QCOMPARE(f.preparations, 1);
        QCOMPARE(creationsWhileGettingReady, 0);
        QVERIFY(!visibleWhileGettingReady);
        QCOMPARE(f.creations, 1);
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress }));
        QCOMPARE(openingsOf(*f.window), 1);

        whileOpen(*f.window);
        QCOMPARE(f.preparations, 1);
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress, "Navigate " + helpAddress }));
        QCOMPARE(openingsOf(*f.window), 2);
    }

    void placedOverTheGameWindowOnce()
    {
        Fixture f;
        whileOpen(*f.window);
        const QPoint first = f.window->pos();
        QCOMPARE(first.x(), 0); // the window is wider than its owner: negative becomes 0
        f.window->move(30, 40);
        whileOpen(*f.window);
        QCOMPARE(f.window->pos(), QPoint(30, 40));
    }

    void goPassesTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks kept") << "  http://example.org/a b  ";
        QTest::newRow("no scheme added") << "example.org";
        QTest::newRow("every character kept") << "http://háčky.example.org/čárky?ř=ž€😀";
    }
    void goPassesTheTextAsTyped()
    {
        QFETCH(QString, typed);
        Fixture f;
        whileOpen(*f.window, [&] {
            controlsOf(*f.window).addressBox->setText(typed);
            QTest::mouseClick(controlsOf(*f.window).goButton, Qt::LeftButton);
        });
        QCOMPARE(f.calls.value(1), "Navigate " + typed);
        QCOMPARE(controlsOf(*f.window).addressBox->text(), typed);
    }

    void buttonsDriveTheControl_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::newRow("Zpět") << "backButton"
                              << "GoBack";
        QTest::newRow("Vpřed") << "forwardButton"
                               << "GoForward";
        QTest::newRow("Stop") << "stopButton"
                              << "Stop";
        QTest::newRow("aktualizovat") << "refreshButton"
                                      << "Refresh";
    }
    void buttonsDriveTheControl()
    {
        QFETCH(QString, button);
        QFETCH(QString, call);
        Fixture f;
        whileOpen(*f.window, [&] {
            QTest::mouseClick(
                qobject_cast<QPushButton *>(controlNamed(*f.window, button)), Qt::LeftButton);
        });
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress, call }));
        QCOMPARE(controlsOf(*f.window).addressBox->text(), helpAddress);
    }

    void enterAndEscapeDoNothing()
    {
        Fixture f;
        bool stillOpen = false;
        QStringList defaults;
        whileOpen(*f.window, [&] {
            // No button is the default one unless it has the focus.
            for (QPushButton *button : f.window->findChildren<QPushButton *>())
                if (button->isDefault() && !button->hasFocus())
                    defaults << button->objectName();
            controlsOf(*f.window).addressBox->setText(QStringLiteral("http://jinam.example.org/"));
            controlsOf(*f.window).addressBox->setFocus();
            QTest::keyClick(controlsOf(*f.window).addressBox, Qt::Key_Return);
            QTest::keyClick(controlsOf(*f.window).addressBox, Qt::Key_Enter);
            QTest::keyClick(controlsOf(*f.window).addressBox, Qt::Key_Escape);
            stillOpen = f.window->isVisible();
        });
        QVERIFY(stillOpen);
        QCOMPARE(defaults, QStringList());
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress }));
    }

    void failureText_data()
    {
        QTest::addColumn<BrowserFailure>("failure");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::newRow("description as it stands") << BrowserFailure::Failed << "Stránka nenalezena"
                                                  << "Stránka nenalezena";
        QTest::newRow("description trimmed") << BrowserFailure::Failed << "Chyba č. 5. . \r\n\t"
                                             << "Chyba č. 5";
        QTest::newRow("inner full stops kept") << BrowserFailure::Failed << "a.b\tc."
                                               << "a.b\tc";
        QTest::newRow("nothing left: standard message") << BrowserFailure::Failed << " .\r\n."
                                                        << "Nespecifikovaná chyba";
        QTest::newRow("no description: standard message") << BrowserFailure::InvalidAddress << ""
                                                          << "Parametr není správný";
        QTest::newRow("engine missing, no description") << BrowserFailure::EngineUnavailable << ""
                                                        << "Třída není registrována";
    }
    void failureText()
    {
        QFETCH(BrowserFailure, failure);
        QFETCH(QString, description);
        QFETCH(QString, text);
        QCOMPARE(browserFailureText(failure, description), text);
    }

    // With no text left of the description or the standard message, the failure's number.
    void failureTextFallsBackToTheNumber_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("standardMessage");
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("standard message trimmed")
            << ""
            << "Operace byla přerušena. " << 0x80004004u << "Operace byla přerušena";
        QTest::newRow("hex in capitals") << ""
                                         << "" << 0x800ABCDEu << "OLE error 800ABCDE";
        QTest::newRow("blank description, blank message") << "  "
                                                          << " .\n"
                                                          << 0x80000001u << "OLE error 80000001";
    }
    void failureTextFallsBackToTheNumber()
    {
        QFETCH(QString, description);
        QFETCH(QString, standardMessage);
        QFETCH(quint32, number);
        QFETCH(QString, text);
        QCOMPARE(browserFailureText(description, standardMessage, number), text);
    }

    // A control whose every operation fails: each handler shows the box, the window stays
    // open and the next click reaches the control again.
    void failuresReachTheErrorBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Přejít") << "goButton";
        QTest::newRow("Zpět") << "backButton";
        QTest::newRow("Vpřed") << "forwardButton";
        QTest::newRow("Stop") << "stopButton";
        QTest::newRow("aktualizovat") << "refreshButton";
    }
    void failuresReachTheErrorBox()
    {
        QFETCH(QString, button);
        Fixture f(
            BrowserResult::failedWith(BrowserFailure::Failed, QStringLiteral("Ovladač selhal.")));
        ErrorBoxWatch watch;
        watch.arm(); // the opening's navigate fails first
        bool stillOpen = false;
        whileOpen(*f.window, [&] {
            QCOMPARE(watch.seen, 1);
            for (int click = 0; click < 2; ++click) {
                watch.arm();
                QTest::mouseClick(
                    qobject_cast<QPushButton *>(controlNamed(*f.window, button)), Qt::LeftButton);
            }
            stillOpen = f.window->isVisible();
        });
        QCOMPARE(watch.seen, 3);
        QCOMPARE(watch.text, QStringLiteral("Ovladač selhal."));
        QCOMPARE(watch.title, QString::fromUtf8(product::Title));
        QVERIFY(stillOpen);
        QCOMPARE(f.calls.size(), 3);
    }

    // Every operation reports the reason; the next showing tries again.
    void engineThatCannotBeCreated()
    {
        Fixture f;
        f.creationFailure = QStringLiteral("Vestavěný prohlížeč nelze načíst: chybí knihovna");
        ErrorBoxWatch watch;
        watch.arm();
        bool stillOpen = false;
        whileOpen(*f.window, [&] {
            watch.arm();
            QTest::mouseClick(controlsOf(*f.window).backButton, Qt::LeftButton);
            stillOpen = f.window->isVisible();
        });
        QCOMPARE(watch.seen, 2);
        QCOMPARE(watch.text, QStringLiteral("Vestavěný prohlížeč nelze načíst: chybí knihovna."));
        QCOMPARE(f.creations, 1);
        QVERIFY(stillOpen);
        QCOMPARE(controlsOf(*f.window).browser->engine(), nullptr);
        // Once the engine can be had, the control works.
        f.creationFailure.clear();
        whileOpen(*f.window);
        QCOMPARE(f.creations, 2);
        QCOMPARE(f.calls, QStringList({ "Navigate " + helpAddress }));
    }

    // A hidden control creates its engine for an operation; a visible one only as it is shown.
    void engineCreatedWhileHidden()
    {
        Fixture f;
        f.creationFailure = QStringLiteral("Nejde to");
        const BrowserResult failed = controlsOf(*f.window).browser->stop();
        QVERIFY(failed.failure == BrowserFailure::EngineUnavailable);
        QCOMPARE(failed.description, QStringLiteral("Nejde to"));
        QCOMPARE(f.creations, 1);
        f.creationFailure.clear();
        const BrowserResult done = controlsOf(*f.window).browser->stop();
        QVERIFY(!done.failed());
        QCOMPARE(f.creations, 2);
        QCOMPARE(f.calls, QStringList({ "Stop" }));
    }

    // The program's flags first, the user's after them (the engine takes the last of a flag given
    // twice); a flag the user gave is not added again.
    void engineFlags_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<bool>("root");
        QTest::addColumn<QByteArray>("flags");
        QTest::newRow("none") << QByteArray() << false
                              << QByteArray("--disable-gpu --no-unsandboxed-zygote --lang=cs");
        QTest::newRow("none, as root")
            << QByteArray() << true
            << QByteArray("--disable-gpu --no-unsandboxed-zygote --lang=cs --no-sandbox");
        QTest::newRow("user's flags kept, last")
            << QByteArray("--enable-logging  --v=1 ") << false
            << QByteArray("--disable-gpu --no-unsandboxed-zygote --lang=cs --enable-logging --v=1");
        QTest::newRow("user's language wins") << QByteArray(
            "--lang=de") << false << QByteArray("--disable-gpu --no-unsandboxed-zygote --lang=de");
        QTest::newRow("user's sandbox flag not doubled")
            << QByteArray("--no-sandbox --lang=en-US") << true
            << QByteArray("--disable-gpu --no-unsandboxed-zygote --no-sandbox --lang=en-US");
        QTest::newRow("a flag that only starts like ours")
            << QByteArray("--language-x=1") << false
            << QByteArray("--disable-gpu --no-unsandboxed-zygote --lang=cs --language-x=1");
    }
    void engineFlags()
    {
        QFETCH(QByteArray, user);
        QFETCH(bool, root);
        QFETCH(QByteArray, flags);
        QCOMPARE(nulajka::engineFlags(user, root), flags);
    }

    // The engine's environment as the program decides it from the platform it chose, the
    // user's variables and root: software drawing (and no OpenGL integration) only where Qt
    // will surely run on X11, since a software-drawn view crashes the program as a native
    // Wayland client; the page's content on the accessibility bus; and whatever the user set
    // stays.
    void engineEnvironment_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QStringList>("user");
        QTest::addColumn<QStringList>("variables");
        const QStringList x11 { "DISPLAY=:0" };
        const QStringList software { "QT_QUICK_BACKEND=software", "QT_XCB_GL_INTEGRATION=none",
            "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-unsandboxed-zygote --lang=cs",
            "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=1", "MESA_SHADER_CACHE_DISABLE=true" };
        const QStringList openGl = software.mid(2);
        QTest::newRow("xcb") << QByteArray("xcb") << x11 << software;
        QTest::newRow("xcb with an option") << QByteArray("xcb:nograb") << x11 << software;
        QTest::newRow("wayland") << QByteArray("wayland") << QStringList { "WAYLAND_DISPLAY=w-0" }
                                 << openGl;
        QTest::newRow("a list to fall back on")
            << QByteArray("wayland;xcb") << QStringList { "DISPLAY=:0", "WAYLAND_DISPLAY=w-0" }
            << openGl;
        QTest::newRow("nothing chosen, X only") << QByteArray() << x11 << software;
        QTest::newRow("nothing chosen, both displays")
            << QByteArray() << QStringList { "DISPLAY=:0", "WAYLAND_DISPLAY=w-0" } << openGl;
        QTest::newRow("the user's renderer")
            << QByteArray("xcb") << QStringList { "DISPLAY=:0", "QT_QUICK_BACKEND=rhi" } << openGl;
        QTest::newRow("the user's integration, flags and answers stay")
            << QByteArray("xcb")
            << QStringList { "DISPLAY=:0", "QT_XCB_GL_INTEGRATION=xcb_glx",
                   "QTWEBENGINE_CHROMIUM_FLAGS=--user-agent=Fofrik",
                   "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY=0", "MESA_SHADER_CACHE_DISABLE=" }
            << QStringList { "QT_QUICK_BACKEND=software",
                   "QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu --no-unsandboxed-zygote --lang=cs "
                   "--user-agent=Fofrik" };
    }
    void engineEnvironment()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QStringList, user);
        QFETCH(QStringList, variables);
        const auto userVariable = [&](const char *name) -> std::optional<QByteArray> {
            const QString prefix = QString::fromLatin1(name) + u'=';
            for (const QString &variable : user)
                if (variable.startsWith(prefix))
                    return variable.mid(prefix.size()).toUtf8();
            return std::nullopt;
        };
        const nulajka::EngineEnvironment environment
            = nulajka::webEngineEnvironment(platform, userVariable, false);
        QStringList set;
        for (const auto &[name, value] : environment)
            set.append(QString::fromUtf8(name + '=' + value));
        QCOMPARE(set, variables);
    }

    void maximisedLayoutFollows()
    {
        Fixture f;
        HelpWindow &help = *f.window;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QList<QRect> bar;
        for (QWidget *control : controlsOf(help).navigationBar->findChildren<QWidget *>())
            bar.append(control->geometry());
        help.showMaximized();
        QTRY_VERIFY(help.width() > 944 && help.height() > 629);
        QCOMPARE(controlsOf(help).navigationBar->geometry(), QRect(0, 0, help.width(), 41));
        QCOMPARE(
            controlsOf(help).browser->geometry(), QRect(0, 41, help.width(), help.height() - 41));
        QList<QRect> barAfter;
        for (QWidget *control : controlsOf(help).navigationBar->findChildren<QWidget *>())
            barAfter.append(control->geometry());
        QCOMPARE(barAfter, bar);
        help.showNormal();
        QTRY_COMPARE(help.size(), QSize(944, 629));
        QCOMPARE(controlsOf(help).browser->geometry(), QRect(0, 41, 944, 588));
    }
};

NULAJKA_TEST_MAIN(TestHelpWindow)

#include "tst_helpwindow.moc"
