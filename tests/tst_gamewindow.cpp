// Catches faults in the game window: a control out of place or with a wrong caption, font,
// state or tab stop; labels that do not follow their text; displays that show through the game
// area or a first picture that is not the start screen; level choice or game area that react
// or grey out while disabled; a broken keyboard cycle; a game that cannot be played to its end
// through the window; a screen reader told too little, too much, or what the level hides.
#include "app/product.h"
#include "framework/application.h"
#include "framework/fonts.h"
#include "framework/formgeometry.h"
#include "framework/formtimer.h"
#include "framework/inertgroupbox.h"
#include "framework/modalform.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "game/gamewindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/paintwatch.h"
#include "tests/support/testmain.h"
#include "tests/support/virtualclock.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using nulajka::testing::ScriptedDraw;

namespace {

QString captionOf(const QWidget *control)
{
    if (auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return QString();
}

} // namespace

class TestGameWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowSettings()
    {
        ScriptedDraw draw;
        GameWindow form(draw);
        QCOMPARE(form.objectName(), QStringLiteral("Form1"));
        QCOMPARE(form.windowTitle(), QString::fromUtf8(product::Title));
        QCOMPARE(form.clientArea()->size(), QSize(345, 457));
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.minimumSize(), form.maximumSize()); // cannot be resized
        QCOMPARE(form.clientArea()->geometry().bottom() + 1, form.height());
        QCOMPARE(form.font().family(), QString::fromLatin1(face::Window));
        QCOMPARE(form.font().pixelSize(), 11);
        // Centred on the primary screen by the outer size.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form.frameGeometry().topLeft(), centredPosition(screen, outerSize(&form)));
    }

    void controlsFollowTheLayout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry"); // labels: only left and top count
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");

        const QString ms = QString::fromLatin1(face::Window);
        const QString arial = QString::fromLatin1(face::Figures);
        auto row
            = [](const char *name, const char *parent, QRect geometry, const QString &caption,
                  const QString &family, int pixels, bool visible = true, bool enabled = true) {
                  QTest::newRow(name) << QString(name) << QString(parent) << geometry << caption
                                      << family << pixels << visible << enabled;
              };
        row("Smajl", "clientArea", { 72, 104, 0, 0 }, ":-(", arial, 200, false);
        row("nejskore", "clientArea", { 40, 344, 0, 0 }, "Nejlepší skóre je 888!", arial, 27,
            false);
        row("Label12", "clientArea", { 8, 56, 0, 0 }, "Začněte výběrem požadované úrovně.", ms, 11);
        row("Label13", "clientArea", { 8, 80, 0, 0 },
            "Popisy jednotlivých úrovní, stejně jako celý herní princip je v nápovědě.",
            QString::fromLatin1(face::NarrowWindow), 11);
        row("GroupBox1", "clientArea", { 8, 0, 329, 49 }, "Výběr úrovně", ms, 11);
        row("Button1", "GroupBox1", { 8, 16, 75, 25 }, "1: Pohodička", ms, 11);
        row("Button2", "GroupBox1", { 88, 16, 75, 25 }, "2: Na střední", ms, 11);
        row("Button3", "GroupBox1", { 168, 16, 75, 25 }, "3: Správce IT", ms, 11);
        row("Button4", "GroupBox1", { 248, 16, 75, 25 }, "4: Ponížení", ms, 11);
        row("GroupBox2", "clientArea", { 8, 56, 329, 321 }, "Herní oblast", ms, 11);
        row("GroupBox3", "GroupBox2", { 8, 16, 57, 81 }, "Úroveň", ms, 11);
        row("Uroven", "GroupBox3", { 16, 16, 0, 0 }, "4", arial, 53);
        row("ObtiznostGroupBox", "GroupBox2", { 72, 16, 65, 49 }, "Obtížnost", ms, 11);
        row("Label2", "ObtiznostGroupBox", { 24, 16, 0, 0 }, "3", arial, 24);
        row("Button5", "GroupBox2", { 72, 72, 65, 25 }, "1->0", ms, 11);
        row("GroupBox5", "GroupBox2", { 144, 16, 97, 81 }, "Číslo pro převod", ms, 11);
        row("KPrevoduLabel", "GroupBox5", { 8, 16, 0, 0 }, "255", arial, 47);
        row("GroupBox6", "GroupBox2", { 248, 16, 73, 41 }, "Nejlepší", ms, 11);
        row("NejlepsiSkoreLabel", "GroupBox6", { 16, 16, 0, 0 }, "0", arial, 20);
        row("GroupBox7", "GroupBox2", { 248, 56, 73, 41 }, "Aktuální", ms, 11);
        row("AktualniSkoreLabel", "GroupBox7", { 16, 16, 0, 0 }, "888", arial, 20);
        row("GroupBox8", "GroupBox2", { 8, 104, 313, 65 }, "Jedničky a nuly", ms, 11);
        const char *bits[] = { "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8" };
        for (int i = 0; i < 8; ++i)
            row(bits[i], "GroupBox8", { 32 + 32 * i, 16, 33, 41 }, "0", arial, 27);
        row("GroupBox9", "GroupBox2", { 8, 224, 201, 57 }, "Zbývající čas kola", ms, 11);
        row("ProgressBar1", "GroupBox9", { 8, 16, 185, 33 }, "", ms, 11);
        row("NaklikanaGroupBox", "GroupBox2", { 216, 224, 105, 57 }, "Naklikaná hodnota", ms, 11);
        row("NaklikanaLabel", "NaklikanaGroupBox", { 24, 16, 0, 0 }, "0", arial, 33);
        row("Button6", "GroupBox2", { 64, 288, 75, 25 }, "Vzdát hru", ms, 11);
        row("Button7", "GroupBox2", { 192, 288, 75, 25 }, "Pozastavit hru", ms, 11, true, false);
        row("NaseptavacGroupBox", "GroupBox2", { 8, 176, 313, 41 }, "Našeptávač", ms, 11);
        const std::pair<const char *, int> weights[]
            = { { "Label1", 40 }, { "Label3", 72 }, { "Label4", 104 }, { "Label7", 136 },
                  { "Label8", 168 }, { "Label9", 200 }, { "Label10", 232 }, { "Label11", 264 } };
        for (int i = 0; i < 8; ++i)
            row(weights[i].first, "NaseptavacGroupBox", { weights[i].second, 16, 0, 0 },
                QString::number(128 >> i), arial, 13);
        row("GroupBox11", "clientArea", { 8, 384, 329, 65 }, "Motivace", ms, 11);
        row("Label5", "GroupBox11", { 24, 16, 0, 0 }, "Svět se dělí na 10  skupin.", arial, 24);
        row("Label6", "GroupBox11", { 8, 40, 0, 0 },
            "Na ty co znají binár ní kód a na ty, co jej neznají.", arial, 15);
    }
    void controlsFollowTheLayout()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        ScriptedDraw draw;
        GameWindow form(draw);
        auto *control = form.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(captionOf(control), caption);
        QCOMPARE(control->font().family(), family);
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(!control->isHidden(), visible);
        QCOMPARE(control->isEnabled(), enabled);
        if (qobject_cast<QLabel *>(control)) {
            const QFontMetrics metrics(control->font());
            QCOMPARE(control->geometry(),
                QRect(geometry.topLeft(),
                    QSize(metrics.horizontalAdvance(caption), metrics.height())));
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        const bool hasTip = name == "Button1" || name == "Button2" || name == "Button3";
        QCOMPARE(control->toolTip().isEmpty(), !hasTip);
        // Qt shows a tool tip after the control's style's wake-up delay, half a second here, and
        // hides it after the control's duration.
        if (hasTip) {
            QCOMPARE(
                control->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, control), 500);
            QCOMPARE(control->toolTipDuration(), 2500);
        }
    }

    // Fonts with the faces installed by scripts/install-deps.sh: the start screen's first line
    // keeps the width of the layout, and the second ends inside the window instead of being cut.
    void startScreenLinesFit()
    {
        ScriptedDraw draw;
        GameWindow form(draw);
        QCOMPARE(QFontInfo(form.chooseLevelLabel->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(form.helpHintLabel->font()).family(),
            QString::fromLatin1(face::NarrowWindow));
        QCOMPARE(form.chooseLevelLabel->width(), 184);
        QVERIFY2(form.helpHintLabel->geometry().right() < 8 + 337,
            qPrintable(QString::number(form.helpHintLabel->width())));
        QVERIFY(form.helpHintLabel->geometry().right() < form.clientArea()->width());
    }

    void timersMenuAndTabOrder()
    {
        ScriptedDraw draw;
        GameWindow form(draw);
        QCOMPARE(nulajka::testing::GameWindowProbe(form).clockTimer().interval(), 1000);
        QCOMPARE(nulajka::testing::GameWindowProbe(form).roundTimer().interval(), 20000);
        QVERIFY(!nulajka::testing::GameWindowProbe(form).clockTimer().isActive()
            && !nulajka::testing::GameWindowProbe(form).roundTimer().isActive());
        QCOMPARE(
            nulajka::testing::GameWindowProbe(form).clockTimer().timerType(), Qt::PreciseTimer);

        QCOMPARE(form.gameMenu->title(), QStringLiteral("&Hlavní"));
        QCOMPARE(form.quitAction->text(), QStringLiteral("&Konec"));
        QCOMPARE(form.helpMenu->title(), QStringLiteral("&Nápověda"));
        QCOMPARE(form.helpAction->text(), QStringLiteral("&Nápověda (online)"));
        QCOMPARE(
            form.aboutAction->text(), QStringLiteral("&O ") + QString::fromUtf8(product::Title));
        QCOMPARE(form.menuBar()->actions(),
            (QList<QAction *> { form.gameMenu->menuAction(), form.helpMenu->menuAction() }));
        for (QAction *item : { form.quitAction, form.helpAction, form.aboutAction })
            QVERIFY(!item->isCheckable() && item->isEnabled());
        // Only the help has a key of its own, the desktops' usual F1, shown beside its command.
        QCOMPARE(form.helpAction->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(form.quitAction->shortcut().isEmpty() && form.aboutAction->shortcut().isEmpty());

        QStringList chain;
        QWidget *next = form.levelButtons[0];
        do {
            if (qobject_cast<QPushButton *>(next))
                chain << next->objectName();
            next = next->nextInFocusChain();
        } while (next != form.levelButtons[0]);
        QCOMPARE(chain,
            (QStringList { "Button1", "Button2", "Button3", "Button4", "Button5", "btn1", "btn2",
                "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "Button6", "Button7" }));
        for (QWidget *noStop :
            std::initializer_list<QWidget *> { form.clockBar, form.gameArea, form.targetLabel })
            QCOMPARE(noStop->focusPolicy(), Qt::NoFocus);
    }

    void firstPictureIsTheStartScreen()
    {
        ScriptedDraw draw;
        GameWindow form(draw);
        // Whether the game area, and which of the captions the window was designed with, were
        // on screen when anything of the window was first painted.
        bool painted = false;
        bool gameAreaShown = false;
        QStringList initialCaptionsShown;
        testing::PaintWatch watch([&](QObject *watched) {
            if (painted || !watched->isWidgetType()
                || static_cast<QWidget *>(watched)->window() != &form)
                return;
            painted = true;
            gameAreaShown = form.gameArea->isVisible();
            for (QWidget *display :
                std::initializer_list<QWidget *> { form.targetLabel, form.scoreLabel,
                    form.levelLabel, form.stageLabel, form.bestScoreMessageLabel, form.clockBar })
                if (display->isVisible())
                    initialCaptionsShown << display->objectName();
        });
        qApp->installEventFilter(&watch);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(painted);
        QVERIFY(!gameAreaShown);
        QCOMPARE(initialCaptionsShown, QStringList());
        QVERIFY(!form.gameArea->isEnabled());
        QVERIFY(form.chooseLevelLabel->isVisible() && form.helpHintLabel->isVisible());
        QCOMPARE(form.focusWidget(), form.levelButtons[0]);
    }

    void labelsFollowTheirCaptions()
    {
        ScriptedDraw draw({ 7 });
        GameWindow form(draw);
        GameRules &rules = testing::GameWindowProbe(form).rules();
        const int wide = form.targetLabel->width();
        rules.chooseLevel(1); // "255" becomes "7"
        QVERIFY(form.targetLabel->width() < wide / 2);
        QCOMPARE(form.targetLabel->pos(), QPoint(8, 16));
        const int before = form.bestScoreMessageLabel->width();
        for (int round = 0; round < 50; ++round) { // 20 points each, solved at once
            if (rules.clickedValue() == 7) {
                rules.toggleBit(7);
                rules.toggleBit(7);
            } else {
                for (int bit : { 5, 6, 7 }) // 4 + 2 + 1
                    rules.toggleBit(bit);
            }
        }
        rules.giveUp();
        QCOMPARE(form.bestScoreMessageLabel->text(), QStringLiteral("Nejlepší skóre je 1000!"));
        QVERIFY(form.bestScoreMessageLabel->width() > before);
        QCOMPARE(form.bestScoreMessageLabel->pos(), QPoint(40, 344));
    }

    void gameAreaCoversTheEndDisplays()
    {
        ScriptedDraw draw({ 3 });
        GameWindow form(draw);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        GameRules &rules = nulajka::testing::GameWindowProbe(form).rules();
        rules.chooseLevel(1);
        rules.giveUp(); // end screen: the face and best score are shown from now on
        QVERIFY(form.sadFaceLabel->isVisible() && form.bestScoreMessageLabel->isVisible());
        auto hideEndDisplays = [&](bool hide) {
            for (QWidget *label : std::initializer_list<QWidget *> { form.sadFaceLabel,
                     form.bestScoreMessageLabel, form.chooseLevelLabel, form.helpHintLabel })
                label->setHidden(hide);
        };
        const QImage endScreen = form.clientArea()->grab().toImage();
        hideEndDisplays(true);
        QVERIFY(form.clientArea()->grab().toImage() != endScreen); // they are seen while idle
        hideEndDisplays(false);

        rules.chooseLevel(2);
        QVERIFY(!form.sadFaceLabel->isHidden() && !form.bestScoreMessageLabel->isHidden());
        // Labels of the window lie under the game area: nothing of them shows, not even the end
        // of helpHintLabel that reaches past the game area's right edge.
        QVERIFY(form.helpHintLabel->geometry().right() > form.gameArea->geometry().right());
        const QImage game = form.clientArea()->grab().toImage();
        hideEndDisplays(true);
        QCOMPARE(form.clientArea()->grab().toImage(), game);
        hideEndDisplays(false);
        rules.giveUp();
        QCOMPARE(form.clientArea()->grab().toImage(), endScreen);
    }

    void disabledControlsKeepTheirLookAndIgnoreClicks()
    {
        ScriptedDraw draw({ 9, 10 });
        GameWindow form(draw);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.clientArea()->setFocus(); // no focus frame in the pictures
        const QImage levelChoice = form.levelChoice->grab().toImage();
        nulajka::testing::GameWindowProbe(form).rules().chooseLevel(1);
        form.clientArea()->setFocus();
        QCOMPARE(form.levelChoice->grab().toImage(), levelChoice);
        QTest::mouseClick(form.levelButtons[2], Qt::LeftButton);
        QCOMPARE(form.rules().level().get(), 1);

        // The game area as it is for a moment when a game ends, before it is hidden.
        const QImage gameArea = form.gameArea->grab().toImage();
        form.gameArea->setEnabled(false);
        QCOMPARE(form.gameArea->grab().toImage(), gameArea);
        QTest::mouseClick(form.bitButtons[0], Qt::LeftButton);
        QVERIFY(!form.rules().bits()[0]);
        form.gameArea->setEnabled(true);

        QVERIFY(!form.pauseButton->isEnabled());
        QTest::mouseClick(form.pauseButton, Qt::LeftButton);
        QVERIFY(form.pauseButton->palette().color(QPalette::Disabled, QPalette::ButtonText)
            != form.clearBitsButton->palette().color(QPalette::Disabled, QPalette::ButtonText));
    }

    void keyboardCyclesAndClicksTheFocusedButton()
    {
        ScriptedDraw draw({ 200 });
        GameWindow form(draw);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.levelButtons[0]);
        QVERIFY(form.levelButtons[0]->isDefault()); // drawn as the default button while focused
        auto cycle = [&](int steps) {
            QStringList seen;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                seen << QApplication::focusWidget()->objectName();
            }
            return seen;
        };
        QCOMPARE(cycle(4), (QStringList { "Button2", "Button3", "Button4", "Button1" }));

        QTest::keyClick(form.levelButtons[0], Qt::Key_Space);
        QVERIFY(form.gameArea->isVisible());
        form.clearBitsButton->setFocus();
        QCOMPARE(cycle(11),
            (QStringList { "btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8",
                "Button6", "Button5", "btn1" }));
        QTest::keyClick(form.bitButtons[0], Qt::Key_Space);
        QCOMPARE(form.bitButtons[0]->text(), QStringLiteral("1"));
        QTest::keyClick(form.bitButtons[0], Qt::Key_Return);
        QCOMPARE(form.bitButtons[0]->text(), QStringLiteral("0"));
        QTest::keyClick(form.bitButtons[0], Qt::Key_Enter);
        QCOMPARE(form.clickedValueLabel->text(), QStringLiteral("128"));
        QVERIFY(form.bitButtons[0]->isDefault() && !form.levelButtons[0]->isDefault());

        // Giving up from the keyboard leads back to the level buttons.
        form.giveUpButton->setFocus();
        QTest::keyClick(form.giveUpButton, Qt::Key_Space);
        QVERIFY(form.sadFaceLabel->isVisible());
        QCOMPARE(QApplication::focusWidget(), form.levelButtons[0]);
        QCOMPARE(cycle(4), (QStringList { "Button2", "Button3", "Button4", "Button1" }));
    }

    void activationRunsOncePerRun()
    {
        ScriptedDraw draw({ 1 });
        GameWindow form(draw);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        nulajka::testing::GameWindowProbe(form).rules().chooseLevel(1);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&form, &activate);
        form.showMinimized();
        form.showNormal();
        ModalForm other(&form);
        QTimer::singleShot(0, &other, &QDialog::close);
        other.showModal();
        QVERIFY(form.gameArea->isVisible() && form.gameArea->isEnabled());
        QVERIFY(form.rules().clockTick().enabled);
    }

    void gamePlayedThroughTheWindowToTheEndScreen()
    {
        ScriptedDraw draw({ 5, 200 });
        GameWindow form(draw);
        nulajka::testing::GameWindowProbe(form).setTimerSpeedUp(
            100); // a 20-second round lasts 200 ms
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.levelButtons[3], Qt::LeftButton);
        QCOMPARE(form.levelLabel->text(), QStringLiteral("4"));
        QCOMPARE(form.stageLabel->text(), QStringLiteral("1"));
        QCOMPARE(form.targetLabel->text(), QStringLiteral("5"));
        QTest::mouseClick(form.bitButtons[5], Qt::LeftButton); // 4
        QTest::mouseClick(form.bitButtons[7], Qt::LeftButton); // 1
        QCOMPARE(form.targetLabel->text(), QStringLiteral("200"));
        const int score = form.scoreLabel->text().toInt();
        QVERIFY(score >= 0 && score <= 20);
        QCOMPARE(form.bestScoreLabel->text(), QString::number(score));
        QTRY_VERIFY_WITH_TIMEOUT(form.clockBar->value() > 0, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(form.sadFaceLabel->isVisible(), 2000);
        QVERIFY(!form.gameArea->isVisible() && form.levelChoice->isEnabled());
        QCOMPARE(
            form.bestScoreMessageLabel->text(), QStringLiteral("Nejlepší skóre je %1!").arg(score));
        QVERIFY(!nulajka::testing::GameWindowProbe(form).clockTimer().isActive()
            && !nulajka::testing::GameWindowProbe(form).roundTimer().isActive());
    }

    // What a screen reader is told, one message per action: b<i> toggles bit i (0 is weight
    // 128), c is "1->0", g gives up. The clock never ticks, so a round solved earns 20 points.
    void spokenMessages_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("messages");
        const QString start5 = QStringLiteral("Číslo pro převod 5.");
        QTest::newRow("level 1 speaks the clicked value")
            << 1 << QList<int> { 5, 200 } << QStringList { "b5", "b7" }
            << QStringList { start5, "1. Naklikaná hodnota 4.",
                   "1. Naklikaná hodnota 5. Správně! Získané body: 20. Skóre: 20. "
                   "Číslo pro převod 200." };
        QTest::newRow("level 3 keeps it to itself")
            << 3 << QList<int> { 5, 200 } << QStringList { "b5", "b7" }
            << QStringList { start5, "1.",
                   "1. Správně! Získané body: 20. Skóre: 20. Číslo pro převod 200." };
        QTest::newRow("level 2 repeats a number drawn again")
            << 2 << QList<int> { 1, 1 } << QStringList { "b7" }
            << QStringList { "Číslo pro převod 1.",
                   "1. Správně! Získané body: 20. Skóre: 20. Číslo pro převod 1." };
        QTest::newRow("clearing and giving up")
            << 1 << QList<int> { 5 } << QStringList { "b0", "b1", "b0", "c", "g" }
            << QStringList { start5, "1. Naklikaná hodnota 128.", "1. Naklikaná hodnota 192.",
                   "0. Naklikaná hodnota 64.", "0. Naklikaná hodnota 0.", "Nejlepší skóre je 0!" };
        QTest::newRow("clearing several bits")
            << 1 << QList<int> { 5 } << QStringList { "b0", "b1", "c" }
            << QStringList { start5, "1. Naklikaná hodnota 128.", "1. Naklikaná hodnota 192.",
                   "Všechny bity 0. Naklikaná hodnota 0." };
    }
    void spokenMessages()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, targets);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, messages);
        ScriptedDraw draw;
        draw.setTargets(std::vector<int>(targets.begin(), targets.end()));
        GameWindow form(draw);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList heard;
        connect(form.announcer, &Announcer::announced, this,
            [&heard](const QString &message) { heard << message; });
        GameRules &rules = nulajka::testing::GameWindowProbe(form).rules();
        rules.chooseLevel(level);
        QTRY_COMPARE(heard.size(), 1);
        for (const QString &action : actions) {
            const qsizetype before = heard.size();
            if (action == QLatin1String("c"))
                rules.clearBits();
            else if (action == QLatin1String("g"))
                rules.giveUp();
            else
                rules.toggleBit(action.mid(1).toInt());
            QTRY_COMPARE(heard.size(), before + 1);
        }
        QTest::qWait(20);
        QCOMPARE(heard, messages);
        // Nothing of it on the screen, nor in the keyboard's way.
        QCOMPARE(form.announcer->size(), QSize(0, 0));
        QCOMPARE(form.announcer->focusPolicy(), Qt::NoFocus);
    }

    void accessKeysOpenTheMenus_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<int>("itemKey");
        QTest::addColumn<QString>("command");
        QTest::newRow("Alt+H, K") << int(Qt::Key_H) << int(Qt::Key_K) << "Konec1";
        QTest::newRow("Alt+N, N") << int(Qt::Key_N) << int(Qt::Key_N) << "Principhry1";
        QTest::newRow("Alt+N, O") << int(Qt::Key_N) << int(Qt::Key_O) << "ONulajka2Fofrik1";
    }
    void accessKeysOpenTheMenus()
    {
        QFETCH(int, menuKey);
        QFETCH(int, itemKey);
        QFETCH(QString, command);
        ScriptedDraw draw;
        GameWindow form(draw);
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        nulajka::testing::GameWindowProbe(form).rules().chooseLevel(
            1); // also in the middle of a game
        QString triggered;
        for (QAction *item : { form.quitAction, form.helpAction, form.aboutAction })
            connect(item, &QAction::triggered, this,
                [&triggered, item] { triggered = item->objectName(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(menuKey), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
        QTRY_COMPARE(triggered, command);
        QCOMPARE(form.isVisible(), command != QLatin1String("Konec1")); // Konec ends at once
    }
};

NULAJKA_TEST_MAIN(TestGameWindow)

#include "tst_gamewindow.moc"
