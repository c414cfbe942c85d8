// Catches faults in our layer over Qt: wrong access keys, a wrong full-stop rule in the error
// box, off-by-one centring, labels that do not follow their text, group boxes that grey out or
// let input through when disabled, timers that restart when enabled twice, exceptions that
// escape a handler instead of reaching the error box.
#include "app/product.h"
#include "framework/accessibleroles.h"
#include "framework/accesskeys.h"
#include "framework/application.h"
#include "framework/errorbox.h"
#include "framework/inertgroupbox.h"
#include "framework/keyplace.h"
#include "framework/mainwindow.h"
#include "framework/modaldialog.h"
#include "framework/opaquelabel.h"
#include "framework/programstyle.h"
#include "framework/pushbutton.h"
#include "framework/qttimerdriver.h"
#include "framework/stacking.h"
#include "framework/windowgeometry.h"
#include "tests/support/errorboxwatch.h"
#include "tests/support/frameworkprobe.h"
#include "tests/support/testmain.h"
#include "tests/support/whileopen.h"

#include <QAccessible>
#include <QAction>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using nulajka::testing::ErrorBoxWatch;
using nulajka::testing::setSpeedUp;
using nulajka::testing::timerOf;
using nulajka::testing::whileOpen;

namespace {

// Raises an error from an event handler of its own. (Not from a mouse or key handler: Qt
// copies those events on its own stack, and Qt is built without exceptions, so unwinding
// through it would leak the copy. Our connections catch in guarded() before reaching Qt;
// the application object's catch is only the last line of defence.)
class ThrowingWidget : public QWidget
{
public:
    static constexpr QEvent::Type Failing = QEvent::User;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == Failing)
            throw Error(QStringLiteral("Stisk selhal"));
        return QWidget::event(event);
    }
};

// A window that gets ready only when the test calls ready().
class HeldDialog : public ModalDialog
{
public:
    using ModalDialog::ModalDialog;
    std::function<void()> ready;
    int preparations = 0;

protected:
    void prepareOpening(std::function<void()> callback) override
    {
        ++preparations;
        ready = std::move(callback);
    }
};

} // namespace

class TestFramework : public QObject
{
    Q_OBJECT

private slots:
    void accessKeys_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("menu bar") << QStringList { "Hlavní", "Nápověda" }
                                  << QStringList { "&Hlavní", "&Nápověda" };
        QTest::newRow("Hlavní menu") << QStringList { "Konec" } << QStringList { "&Konec" };
        const QString about = QStringLiteral("O ") + QString::fromUtf8(product::Title);
        QTest::newRow("Nápověda menu") << QStringList { "Nápověda (online)", about }
                                       << QStringList { "&Nápověda (online)", "&" + about };
        QTest::newRow("taken letter moves on")
            << QStringList { "Konec", "Kopírovat" } << QStringList { "&Konec", "K&opírovat" };
        QTest::newRow("accented letters are skipped")
            << QStringList { "Úvod", "Část" } << QStringList { "Ú&vod", "Čá&st" };
        QTest::newRow("digits count, case is folded")
            << QStringList { "2 hráči", "a", "A" } << QStringList { "&2 hráči", "&a", "A" };
        QTest::newRow("ampersand stays literal")
            << QStringList { "& co" } << QStringList { "&& &co" };
    }
    void accessKeys()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(withAccessKeys(captions), marked);
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter gets a full stop") << "Soubor nenalezen"
                                                 << "Soubor nenalezen.";
        QTest::newRow("full stop stays single") << "Hotovo."
                                                << "Hotovo.";
        QTest::newRow("empty stays empty") << ""
                                           << "";
        QTest::newRow("exclamation sorts below") << "Pozor!"
                                                 << "Pozor!";
        QTest::newRow("comma sorts below") << "a,"
                                           << "a,";
        QTest::newRow("hyphen sorts below") << "a-"
                                            << "a-";
        QTest::newRow("blank sorts below") << "a "
                                           << "a ";
        QTest::newRow("slash sorts above") << "a/"
                                           << "a/.";
        QTest::newRow("digit sorts above") << "Kód 5"
                                           << "Kód 5.";
        QTest::newRow("accented letter sorts above") << "Chyba č"
                                                     << "Chyba č.";
    }
    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(nulajka::errorBoxText(message), shown);
    }

    void escapingExceptionReachesTheErrorBoxAndTheProgramRunsOn()
    {
        ErrorBoxWatch watch;
        watch.arm();
        int progress = 0;
        auto handler = guarded([&] {
            progress = 1; // what the handler did before failing stays done
            throw Error(QStringLiteral("Nedostatek časovačů"));
            progress = 2;
        });
        handler();
        QCOMPARE(progress, 1);
        QCOMPARE(watch.seen, 1);
        QCOMPARE(watch.title, QString::fromUtf8(product::Title));
        QCOMPARE(watch.text, QStringLiteral("Nedostatek časovačů."));
        QCOMPARE(watch.icon, QMessageBox::Critical);
        QVERIFY(watch.okOnly);

        // An exception from an event handler is caught by the application object.
        ThrowingWidget widget;
        watch.arm();
        QEvent failing(ThrowingWidget::Failing);
        QApplication::sendEvent(&widget, &failing);
        QCOMPARE(watch.seen, 2);
        QCOMPARE(watch.text, QStringLiteral("Stisk selhal."));
        int after = 0;
        guarded([&] { after = 1; })();
        QCOMPARE(after, 1);
    }

    // Two timers whose handlers fail on every tick keep firing inside the error box's event loop
    // (Qt never runs a timer's handler inside itself, but the other timer's runs); the failures
    // they raise there open no second box on top of the first.
    void errorBoxesDoNotStack()
    {
        int failures = 0;
        QTimer failing[2];
        for (QTimer &timer : failing) {
            timer.setInterval(0);
            connect(&timer, &QTimer::timeout, guarded([&] {
                ++failures;
                throw Error(QStringLiteral("Časovač selhal"));
            }));
        }
        const auto boxesUp = [] {
            int boxes = 0;
            for (QWidget *window : QApplication::topLevelWidgets())
                boxes += window->objectName() == QLatin1String("errorBox") && window->isVisible();
            return boxes;
        };
        int mostBoxes = 0;
        int looks = 0;
        QTimer closer;
        closer.setInterval(0);
        connect(&closer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String("errorBox"))
                return;
            mostBoxes = std::max(mostBoxes, boxesUp());
            if (failures >= 5 || ++looks >= 50) {
                for (QTimer &timer : failing)
                    timer.stop();
                box->button(QMessageBox::Ok)->click();
            }
        });
        QTest::ignoreMessage(QtWarningMsg, "Časovač selhal.");
        for (QTimer &timer : failing)
            timer.start();
        closer.start();
        QTRY_VERIFY(!failing[0].isActive() && !failing[1].isActive() && boxesUp() == 0);
        QCOMPARE(mostBoxes, 1);
        QVERIFY(failures >= 5);
    }

    void centredPosition_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("on a screen")
            << QRect(0, 0, 1280, 1024) << QSize(355, 505) << QPoint(462, 259);
        QTest::newRow("odd difference truncated")
            << QRect(0, 0, 1281, 1025) << QSize(356, 506) << QPoint(462, 259);
        QTest::newRow("over an owner")
            << QRect(300, 200, 355, 505) << QSize(453, 286) << QPoint(251, 309);
        QTest::newRow("larger than owner, truncated toward zero")
            << QRect(50, 50, 100, 100) << QSize(103, 103) << QPoint(49, 49);
        QTest::newRow("negative becomes zero")
            << QRect(10, 10, 355, 505) << QSize(960, 700) << QPoint(0, 0);
    }
    void centredPosition()
    {
        QFETCH(QRect, area);
        QFETCH(QSize, outer);
        QFETCH(QPoint, position);
        QCOMPARE(nulajka::centredPosition(area, outer), position);
    }

    // A title bar that offers maximise all the same (Qt's own on Wayland) cannot maximise the
    // main window, nor a modal window of one size: they keep their size and place.
    void mainWindowTurnsBackMaximising()
    {
        MainWindow window(QSize(345, 457));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();
        window.setWindowState(Qt::WindowMaximized);
        QTest::qWait(50);
        QTRY_VERIFY(!window.isMaximized());
        QCOMPARE(window.geometry(), before);
        window.showFullScreen();
        QTRY_VERIFY(!window.isFullScreen());
        QCOMPARE(window.geometry(), before);

        // So does a modal window of one size shown over it.
        ModalDialog dialog(&window);
        dialog.setFixedSize(200, 100);
        bool maximised = true;
        whileOpen(dialog, [&] {
            dialog.setWindowState(Qt::WindowMaximized);
            QTest::qWait(50);
            maximised = dialog.isMaximized() || dialog.size() != QSize(200, 100);
        });
        QVERIFY(!maximised);
    }

    // A window that takes a while to get ready (the help's engine loading) must hold the owner as
    // an open modal window would, without holding up the event loop, and open once ready.
    void windowGettingReadyHoldsTheOwnersInputAndOpensWhenReady()
    {
        MainWindow owner(QSize(300, 200));
        auto *button = new QPushButton(QStringLiteral("Tlačítko"), owner.clientArea());
        button->setGeometry(10, 10, 100, 30);
        int clicks = 0, shortcuts = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        auto *command = new QAction(&owner);
        command->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        owner.addAction(command);
        connect(command, &QAction::triggered, [&] { ++shortcuts; });
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        button->setFocus();

        HeldDialog dialog(&owner);
        QSignalSpy opened(&dialog, &ModalDialog::opened);
        bool loopRan = false, shownWhileGettingReady = true;
        int askedAgain = -1, openingsWhileGettingReady = -1, otherClicks = 0;
        QTimer::singleShot(0, &owner, [&] {
            loopRan = true;
            QTest::mouseClick(button, Qt::LeftButton);
            QTest::keyClick(button, Qt::Key_Space);
            QTest::keyClick(&owner, Qt::Key_K, Qt::ControlModifier);
            askedAgain = dialog.showModal();
            // A window opened meanwhile (by a screen reader's command) takes its input.
            ModalDialog other(&owner);
            auto *otherButton = new QPushButton(QStringLiteral("Jiné"), &other);
            connect(otherButton, &QPushButton::clicked, [&] { ++otherClicks; });
            nulajka::testing::whileOpenedBy(
                other, [&] { other.showModal(); },
                [&] { QTest::mouseClick(otherButton, Qt::LeftButton); });
            shownWhileGettingReady = dialog.isVisible();
            openingsWhileGettingReady = int(opened.count());
            QTimer::singleShot(20, &dialog, [&] { dialog.ready(); });
        });
        bool inFront = false;
        nulajka::testing::whileOpenedBy(
            dialog, [&] { dialog.showModal(); }, [&] { inFront = true; });

        QVERIFY(loopRan);
        QCOMPARE(clicks, 0);
        QCOMPARE(shortcuts, 0);
        QCOMPARE(askedAgain, int(QDialog::Rejected));
        QCOMPARE(otherClicks, 1);
        QCOMPARE(dialog.preparations, 1);
        QVERIFY(!shownWhileGettingReady);
        QCOMPARE(openingsWhileGettingReady, 0);
        QVERIFY(inFront);
        QCOMPARE(opened.count(), 1);

        // Closed again, the owner takes its input as before, and a window ready at once opens at
        // once.
        QTRY_VERIFY(QApplication::activeWindow() == &owner);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(&owner, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(clicks, 1);
        QCOMPARE(shortcuts, 1);
        ModalDialog plain(&owner);
        bool plainInFront = false;
        nulajka::testing::whileOpenedBy(
            plain, [&] { plain.showModal(); }, [&] { plainInFront = true; });
        QVERIFY(plainInFront);
    }

    // The wait ends without an opening when what it waits for goes: the owner closed (the
    // program ending) or the window deleted, also when it gets ready later.
    void windowGettingReadyGivesUpWhenOwnerOrWindowGoes_data()
    {
        QTest::addColumn<bool>("deleteWindow");
        QTest::newRow("owner closed") << false;
        QTest::newRow("window deleted") << true;
    }

    void windowGettingReadyGivesUpWhenOwnerOrWindowGoes()
    {
        QFETCH(bool, deleteWindow);
        MainWindow owner(QSize(300, 200));
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        std::function<void()> ready;
        QPointer<HeldDialog> dialog = new HeldDialog(&owner);
        QSignalSpy opened(dialog.data(), &ModalDialog::opened);
        QTimer::singleShot(0, &owner, [&] {
            ready = dialog->ready;
            if (deleteWindow)
                delete dialog.data();
            else
                owner.close();
        });
        const int result = dialog->showModal();
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(dialog.isNull(), deleteWindow);
        ready(); // late, and harmless
        QTest::qWait(10);
        QCOMPARE(opened.count(), 0);
        if (dialog)
            QVERIFY(!dialog->isVisible());
    }

    void labelFollowsItsTextKeepingLeftAndTop()
    {
        QWidget parent;
        auto *label = new OpaqueLabel(QStringLiteral("255"), &parent);
        label->move(8, 16);
        QFont font(QString::fromLatin1(face::Figures));
        font.setPixelSize(47);
        label->setFont(font);
        const QFontMetrics metrics(font);
        QCOMPARE(label->size(), QSize(metrics.horizontalAdvance("255"), metrics.height()));
        label->setCaption(QStringLiteral("7"));
        QCOMPARE(label->geometry(), QRect(8, 16, metrics.horizontalAdvance("7"), metrics.height()));
        font.setPixelSize(20);
        label->setFont(font);
        QCOMPARE(label->height(), QFontMetrics(font).height());
        QCOMPARE(label->pos(), QPoint(8, 16));

        // Screen readers see the caption.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(label);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("7"));
    }

    // While a deferral lives, a label out of sight is not measured: it is as it is shown, and,
    // still out of sight, when the deferral ends; one gone meanwhile is left alone.
    void labelOutOfSightWaitsForTheDeferralsEnd()
    {
        QWidget window;
        auto *hidden = new QWidget(&window);
        hidden->hide();
        QFont font(QString::fromLatin1(face::Figures));
        font.setPixelSize(47);
        const QFontMetrics metrics(font);
        auto fitted = [&metrics](OpaqueLabel *label) {
            return QSize(metrics.horizontalAdvance(label->caption()), metrics.height());
        };
        auto deferral = std::make_unique<LabelFittingDeferral>();
        auto *waiting = new OpaqueLabel(QStringLiteral("255"), hidden);
        waiting->setFont(font);
        auto *shown = new OpaqueLabel(QStringLiteral("12"), hidden);
        shown->setFont(font);
        auto *gone = new OpaqueLabel(QStringLiteral("7"), hidden);
        const QSize unmeasured = waiting->size();
        QVERIFY(unmeasured != fitted(waiting));
        waiting->setCaption(QStringLiteral("254"));
        QCOMPARE(waiting->size(), unmeasured);

        shown->setParent(&window);
        shown->show();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(shown->size(), fitted(shown));
        delete gone;

        deferral.reset();
        QCOMPARE(waiting->size(), fitted(waiting));
        // Measured as it changes from now on, out of sight too.
        waiting->setCaption(QStringLiteral("1"));
        QCOMPARE(waiting->size(), fitted(waiting));
    }

    // A widget given its own interface gets it in place of the one Qt made for it earlier, and
    // only while it lives: a later widget at the same address gets Qt's again.
    void ownAccessibleReplacesQtsAndGoesWithTheWidget()
    {
        auto *bar = new QProgressBar;
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::ProgressBar);
        reportAsStatusBar(bar);
        QCOMPARE(QAccessible::queryAccessibleInterface(bar)->role(), QAccessible::StatusBar);
        const void *address = bar;
        delete bar;
        std::vector<std::unique_ptr<QProgressBar>> later;
        do {
            later.push_back(std::make_unique<QProgressBar>());
            QCOMPARE(QAccessible::queryAccessibleInterface(later.back().get())->role(),
                QAccessible::ProgressBar);
        } while (later.back().get() != address && later.size() < 16);
    }

    void labelsLieBelowControlsAndLaterLabelsOverEarlierOnes()
    {
        QWidget parent;
        auto *early = new OpaqueLabel(QStringLiteral("aaaa"), &parent);
        auto *box = new InertGroupBox(QStringLiteral("box"), &parent);
        auto *late = new OpaqueLabel(QStringLiteral("bbbb"), &parent);
        stackLabelsBelowControls(&parent);
        const QObjectList order = parent.children(); // bottom first
        QVERIFY(order.indexOf(early) < order.indexOf(late));
        QVERIFY(order.indexOf(late) < order.indexOf(box));
    }

    void labelPartlyUnderAShownControlIsNotSeen()
    {
        QWidget parent;
        parent.resize(200, 60);
        auto *label = new OpaqueLabel(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWW"), &parent);
        auto *box = new InertGroupBox(QStringLiteral("box"), &parent);
        box->setGeometry(0, 0, label->width() / 2, 40);
        stackLabelsBelowControls(&parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        const QRect outside(box->width(), 0, label->width() - box->width(), label->height());
        auto outsideHasInk = [&] {
            const QImage picture = parent.grab(outside).toImage();
            const QRgb background = picture.pixel(picture.width() - 1, picture.height() - 1);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != background)
                        return true;
            return false;
        };
        QVERIFY(label->isCovered());
        QVERIFY(!outsideHasInk());
        box->hide();
        QVERIFY(!label->isCovered());
        QVERIFY(outsideHasInk());
        box->move(0, label->height()); // shown again, but beside the label now
        box->show();
        QVERIFY(!label->isCovered());
        box->move(0, 0);
        QVERIFY(label->isCovered());
    }

    // A control added once the labels are stacked covers them as the others do.
    void labelCoveredByAControlAddedLater()
    {
        QWidget parent;
        parent.resize(200, 60);
        auto *label = new OpaqueLabel(QStringLiteral("WWWW"), &parent);
        stackLabelsBelowControls(&parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(!label->isCovered());
        auto *box = new InertGroupBox(QStringLiteral("box"), &parent);
        box->setGeometry(label->geometry());
        box->show();
        QVERIFY(label->isCovered());
        box->hide();
        QVERIFY(!label->isCovered());
    }

    // The code a key of the top row sends is the one read back as its place.
    void topRowCodeIsReadBackAsItsPlace_data()
    {
        QTest::addColumn<KeyCodes>("codes");
        QTest::addColumn<quint32>("firstCode");
        QTest::newRow("XKB") << KeyCodes::Xkb << 10u;
        QTest::newRow("Windows") << KeyCodes::WindowsScanCodes << 2u;
    }
    void topRowCodeIsReadBackAsItsPlace()
    {
        QFETCH(KeyCodes, codes);
        QFETCH(quint32, firstCode);
        QCOMPARE(topRowCode(1, codes), firstCode);
        for (int place = 1; place <= 10; ++place) {
            const QKeyEvent key(
                QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, topRowCode(place, codes), 0, 0);
            QCOMPARE(topRowPlace(key, codes), place);
        }
        QCOMPARE(topRowCode(0, codes), 0u);
        QCOMPARE(topRowCode(11, codes), 0u);
        QCOMPARE(topRowCode(1, KeyCodes::None), 0u);
    }

    void clockBarShowsEveryStepAndFillsAtTheEnd()
    {
        QProgressBar bar;
        ProgramStyle style;
        bar.setStyle(&style);
        bar.setTextVisible(false);
        bar.setRange(0, 20);
        bar.resize(185, 33);
        QPalette palette = bar.palette();
        palette.setColor(QPalette::Highlight, Qt::red);
        bar.setPalette(palette);
        const QRgb red = QColor(Qt::red).rgb();
        int before = -1;
        for (int value = 0; value <= 20; ++value) {
            bar.setValue(value);
            const QImage picture = bar.grab().toImage();
            int ink = 0;
            int leftmost = picture.width();
            int rightmost = -1;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) == red) {
                        ++ink;
                        leftmost = std::min(leftmost, x);
                        rightmost = std::max(rightmost, x);
                    }
            if (value == 0)
                QCOMPARE(ink, 0);
            else
                QVERIFY2(ink > before, qPrintable(QStringLiteral("step %1").arg(value)));
            if (value == 20) // as far from the right edge as from the left
                QCOMPARE(rightmost, bar.width() - 1 - leftmost);
            before = ink;
        }
    }

    void disabledGroupBoxBlocksInputWithoutGreying()
    {
        QWidget window;
        window.resize(300, 120);
        auto *box = new InertGroupBox(QStringLiteral("Výběr úrovně"), &window);
        box->setGeometry(8, 0, 280, 60);
        auto *button = new PushButton(QStringLiteral("1: Pohodička"), box);
        button->setGeometry(8, 16, 75, 25);
        auto *greyed = new PushButton(QStringLiteral("Pozastavit hru"), box);
        greyed->setGeometry(100, 16, 75, 25);
        greyed->setEnabled(false);
        keepDisabledLook(greyed);
        auto *outside = new PushButton(QStringLiteral("Vzdát hru"), &window);
        outside->setGeometry(8, 70, 75, 25);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        outside->setFocus(); // disabling takes the focus away, which is no change of look
        const QImage enabledLook = box->grab().toImage();

        box->setEnabled(false);
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicks.count(), 0);
        QCOMPARE(box->grab().toImage(), enabledLook);

        // The control disabled on its own stays greyed.
        QVERIFY(greyed->palette().color(QPalette::Disabled, QPalette::ButtonText)
            != greyed->palette().color(QPalette::Active, QPalette::ButtonText));
        box->setEnabled(true);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // A desktop palette changed while the program runs reaches every box, disabled or not.
    void groupBoxFollowsAPaletteChangedAtRunTime()
    {
        const QPalette original = QApplication::palette();
        QWidget window;
        auto *first = new InertGroupBox(QStringLiteral("Herní oblast"), &window);
        auto *box = new InertGroupBox(QStringLiteral("Výběr úrovně"), &window);
        box->setEnabled(false);
        QPalette changed = original;
        changed.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        changed.setColor(QPalette::Disabled, QPalette::Window, QColor(0x65, 0x43, 0x21));
        QApplication::setPalette(changed);
        const QColor shown = box->palette().color(QPalette::Disabled, QPalette::Window);
        const QColor shownFirst = first->palette().color(QPalette::Disabled, QPalette::Window);
        QApplication::setPalette(original);
        QCOMPARE(shown, QColor(0x12, 0x34, 0x56));
        QCOMPARE(shownFirst, QColor(0x12, 0x34, 0x56));
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Window),
            original.color(QPalette::Active, QPalette::Window));
    }

    void timerEnablingFollowsTheFlag()
    {
        Timer model(20000);
        int fired = 0;
        QtTimerDriver timer(model, [&] { ++fired; });
        QVERIFY(!timerOf(timer).isActive());
        QCOMPARE(timerOf(timer).timerType(), Qt::PreciseTimer);
        model.enabled = true;
        QVERIFY(timerOf(timer).isActive());
        QTest::qWait(60);
        const int partWay = timerOf(timer).remainingTime();
        QVERIFY(partWay <= 19950);
        model.enabled = true; // already on: no restart
        QVERIFY(timerOf(timer).remainingTime() <= partWay);
        // Off and on: a fresh interval. Without the restart no more than 20000 - 60 - restarted
        // could remain; with it, at least 20000 - restarted (to the millisecond).
        QElapsedTimer sinceRestart;
        sinceRestart.start();
        model.enabled = false;
        model.enabled = true;
        const int fresh = timerOf(timer).remainingTime();
        QVERIFY2(fresh >= 20000 - sinceRestart.elapsed() - 1, qPrintable(QString::number(fresh)));
        model.enabled = false;
        QVERIFY(!timerOf(timer).isActive());
        QCOMPARE(fired, 0);
    }

    void speedUpShortensIntervalsAndTimeoutsReachTheHandler()
    {
        Timer model(1000);
        int fired = 0;
        QtTimerDriver timer(model, [&] { ++fired; });
        setSpeedUp(timer, 50);
        model.enabled = true;
        setSpeedUp(timer, 1); // for the intervals started later
        QCOMPARE(timerOf(timer).interval(), 20);
        QTRY_VERIFY_WITH_TIMEOUT(fired >= 3, 2000);
    }
};

NULAJKA_TEST_MAIN(TestFramework)

#include "tst_framework.moc"
