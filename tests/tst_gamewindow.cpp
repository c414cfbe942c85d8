// Catches faults in the game window: a control out of place or with a wrong caption, font,
// state or tab stop; labels that do not follow their text; displays that show through the game
// area or a first picture that is not the start screen; level choice or game area that react
// or grey out while disabled; a broken keyboard cycle; a game that cannot be played to its end
// through the window; a screen reader told too little, too much, or what the level hides.
#include "app/product.h"
#include "framework/application.h"
#include "framework/fonts.h"
#include "framework/inertgroupbox.h"
#include "framework/modaldialog.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "framework/qttimerdriver.h"
#include "framework/windowgeometry.h"
#include "game/gamewindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/heardcounts.h"
#include "tests/support/paintwatch.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/testmain.h"

#include <QAccessible>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using nulajka::testing::controlNamed;
using nulajka::testing::controlsOf;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::VirtualClock;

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
        GameWindow game(draw);
        QCOMPARE(game.objectName(), QStringLiteral("Form1"));
        QCOMPARE(game.windowTitle(), QString::fromUtf8(product::Title));
        // A screen reader would read the title's colon out; the window's name has none.
        QCOMPARE(game.accessibleName(), QStringLiteral("Nulajka 2, Fofrik"));
        QCOMPARE(game.clientArea()->size(), QSize(345, 457));
        QVERIFY(!(game.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(game.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(game.windowFlags() & Qt::WindowCloseButtonHint);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QCOMPARE(game.minimumSize(), game.maximumSize()); // cannot be resized
        QCOMPARE(game.clientArea()->geometry().bottom() + 1, game.height());
        QCOMPARE(game.font().family(), QString::fromLatin1(face::Window));
        QCOMPARE(game.font().pixelSize(), 11);
        // Centred on the primary screen by the outer size.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(game.frameGeometry().topLeft(), centredPosition(screen, outerSize(&game)));
    }

    // Screen readers, the scaling data and the tests from outside the process know the controls
    // by the object names they were designed with; everything else here by their members.
    void controlsKeepTheirObjectNames_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("objectName");
        const char *names[][2] = { { "sadFaceLabel", "Smajl" },
            { "bestScoreMessageLabel", "nejskore" }, { "chooseLevelLabel", "Label12" },
            { "helpHintLabel", "Label13" }, { "levelChoice", "GroupBox1" },
            { "levelButtons[0]", "Button1" }, { "levelButtons[1]", "Button2" },
            { "levelButtons[2]", "Button3" }, { "levelButtons[3]", "Button4" },
            { "gameArea", "GroupBox2" }, { "levelBox", "GroupBox3" }, { "levelLabel", "Uroven" },
            { "stageBox", "ObtiznostGroupBox" }, { "stageLabel", "Label2" },
            { "clearBitsButton", "Button5" }, { "targetBox", "GroupBox5" },
            { "targetLabel", "KPrevoduLabel" }, { "bestScoreBox", "GroupBox6" },
            { "bestScoreLabel", "NejlepsiSkoreLabel" }, { "scoreBox", "GroupBox7" },
            { "scoreLabel", "AktualniSkoreLabel" }, { "bitsBox", "GroupBox8" },
            { "bitButtons[0]", "btn1" }, { "bitButtons[1]", "btn2" }, { "bitButtons[2]", "btn3" },
            { "bitButtons[3]", "btn4" }, { "bitButtons[4]", "btn5" }, { "bitButtons[5]", "btn6" },
            { "bitButtons[6]", "btn7" }, { "bitButtons[7]", "btn8" }, { "clockBox", "GroupBox9" },
            { "clockBar", "ProgressBar1" }, { "clickedValueBox", "NaklikanaGroupBox" },
            { "clickedValueLabel", "NaklikanaLabel" }, { "giveUpButton", "Button6" },
            { "pauseButton", "Button7" }, { "bitWeightsBox", "NaseptavacGroupBox" },
            { "bitWeightLabels[0]", "Label1" }, { "bitWeightLabels[1]", "Label3" },
            { "bitWeightLabels[2]", "Label4" }, { "bitWeightLabels[3]", "Label7" },
            { "bitWeightLabels[4]", "Label8" }, { "bitWeightLabels[5]", "Label9" },
            { "bitWeightLabels[6]", "Label10" }, { "bitWeightLabels[7]", "Label11" },
            { "mottoBox", "GroupBox11" }, { "mottoLabel", "Label5" },
            { "mottoTailLabel", "Label6" }, { "gameMenu", "Hla1" }, { "quitAction", "Konec1" },
            { "helpMenu", "Npovda1" }, { "helpAction", "Principhry1" },
            { "aboutAction", "ONulajka2Fofrik1" }, { "announcer", "announcer" } };
        for (const auto &[member, objectName] : names)
            QTest::newRow(member) << QString::fromLatin1(member) << QString::fromLatin1(objectName);
    }
    void controlsKeepTheirObjectNames()
    {
        QFETCH(QString, member);
        QFETCH(QString, objectName);
        ScriptedDraw draw;
        GameWindow game(draw);
        QObject *control = controlNamed(game, member);
        QVERIFY(control);
        QCOMPARE(control->objectName(), objectName);
        // The name is the window's only one of its kind.
        QCOMPARE(game.findChildren<QObject *>(objectName).size(), 1);
    }

    // The list the tests name controls by is complete: a control added to the window without
    // a name there would escape the checks above.
    void everyNamedObjectIsAControlTestsKnow()
    {
        ScriptedDraw draw;
        GameWindow game(draw);
        QSet<QObject *> known { game.clientArea() }; // the window's own, reached by clientArea()
        for (const auto &[name, control] : nulajka::testing::namedControls(game))
            known.insert(control);
        QStringList unknown;
        for (QObject *object : game.findChildren<QObject *>()) {
            const QString name = object->objectName();
            // Qt's own parts are named "qt_..." or "_...".
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.startsWith(u'_'))
                continue;
            // The announcer's notifications are its own parts, not controls of the window.
            if (object->parent() && object->parent()->objectName() == QLatin1String("announcer"))
                continue;
            if (!known.contains(object))
                unknown << name;
        }
        QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(u' ')));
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
        row("sadFaceLabel", "clientArea", { 72, 104, 0, 0 }, ":-(", arial, 200, false);
        row("bestScoreMessageLabel", "clientArea", { 40, 344, 0, 0 }, "Nejlepší skóre je 888!",
            arial, 27, false);
        row("chooseLevelLabel", "clientArea", { 8, 56, 0, 0 }, "Začněte výběrem požadované úrovně.",
            ms, 11);
        row("helpHintLabel", "clientArea", { 8, 80, 0, 0 },
            "Popisy jednotlivých úrovní, stejně jako celý herní princip je v nápovědě.",
            QString::fromLatin1(face::NarrowWindow), 11);
        row("levelChoice", "clientArea", { 8, 0, 329, 49 }, "Výběr úrovně", ms, 11);
        row("levelButtons[0]", "levelChoice", { 8, 16, 75, 25 }, "1: Pohodička", ms, 11);
        row("levelButtons[1]", "levelChoice", { 88, 16, 75, 25 }, "2: Na střední", ms, 11);
        row("levelButtons[2]", "levelChoice", { 168, 16, 75, 25 }, "3: Správce IT", ms, 11);
        row("levelButtons[3]", "levelChoice", { 248, 16, 75, 25 }, "4: Ponížení", ms, 11);
        row("gameArea", "clientArea", { 8, 56, 329, 321 }, "Herní oblast", ms, 11);
        row("levelBox", "gameArea", { 8, 16, 57, 81 }, "Úroveň", ms, 11);
        row("levelLabel", "levelBox", { 16, 16, 0, 0 }, "4", arial, 53);
        row("stageBox", "gameArea", { 72, 16, 65, 49 }, "Obtížnost", ms, 11);
        row("stageLabel", "stageBox", { 24, 16, 0, 0 }, "3", arial, 24);
        row("clearBitsButton", "gameArea", { 72, 72, 65, 25 }, "1->0", ms, 11);
        row("targetBox", "gameArea", { 144, 16, 97, 81 }, "Číslo pro převod", ms, 11);
        row("targetLabel", "targetBox", { 8, 16, 0, 0 }, "255", arial, 47);
        row("bestScoreBox", "gameArea", { 248, 16, 73, 41 }, "Nejlepší", ms, 11);
        row("bestScoreLabel", "bestScoreBox", { 16, 16, 0, 0 }, "0", arial, 20);
        row("scoreBox", "gameArea", { 248, 56, 73, 41 }, "Aktuální", ms, 11);
        row("scoreLabel", "scoreBox", { 16, 16, 0, 0 }, "888", arial, 20);
        row("bitsBox", "gameArea", { 8, 104, 313, 65 }, "Jedničky a nuly", ms, 11);
        for (int i = 0; i < 8; ++i)
            row(qPrintable(QStringLiteral("bitButtons[%1]").arg(i)), "bitsBox",
                { 32 + 32 * i, 16, 33, 41 }, "0", arial, 27);
        row("clockBox", "gameArea", { 8, 224, 201, 57 }, "Zbývající čas kola", ms, 11);
        row("clockBar", "clockBox", { 8, 16, 185, 33 }, "", ms, 11);
        row("clickedValueBox", "gameArea", { 216, 224, 105, 57 }, "Naklikaná hodnota", ms, 11);
        row("clickedValueLabel", "clickedValueBox", { 24, 16, 0, 0 }, "0", arial, 33);
        row("giveUpButton", "gameArea", { 64, 288, 75, 25 }, "Vzdát hru", ms, 11);
        row("pauseButton", "gameArea", { 192, 288, 75, 25 }, "Pozastavit hru", ms, 11, true, false);
        row("bitWeightsBox", "gameArea", { 8, 176, 313, 41 }, "Našeptávač", ms, 11);
        const int weightLefts[] = { 40, 72, 104, 136, 168, 200, 232, 264 };
        for (int i = 0; i < 8; ++i)
            row(qPrintable(QStringLiteral("bitWeightLabels[%1]").arg(i)), "bitWeightsBox",
                { weightLefts[i], 16, 0, 0 }, QString::number(128 >> i), arial, 13);
        row("mottoBox", "clientArea", { 8, 384, 329, 65 }, "Motivace", ms, 11);
        row("mottoLabel", "mottoBox", { 24, 16, 0, 0 }, "Svět se dělí na 10  skupin.", arial, 24);
        row("mottoTailLabel", "mottoBox", { 8, 40, 0, 0 },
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
        GameWindow game(draw);
        auto *control = qobject_cast<QWidget *>(controlNamed(game, name));
        QVERIFY(control);
        QCOMPARE(control->parentWidget(),
            parent == QLatin1String("clientArea") ? game.clientArea() : controlNamed(game, parent));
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
        const bool hasTip
            = name == "levelButtons[0]" || name == "levelButtons[1]" || name == "levelButtons[2]";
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
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        QCOMPARE(QFontInfo(ui.chooseLevelLabel->font()).family(), QStringLiteral("Tahoma"));
        QCOMPARE(
            QFontInfo(ui.helpHintLabel->font()).family(), QString::fromLatin1(face::NarrowWindow));
        QCOMPARE(ui.chooseLevelLabel->width(), 184);
        QVERIFY2(ui.helpHintLabel->geometry().right() < 8 + 337,
            qPrintable(QString::number(ui.helpHintLabel->width())));
        QVERIFY(ui.helpHintLabel->geometry().right() < game.clientArea()->width());
    }

    void timersMenuAndTabOrder()
    {
        ScriptedDraw draw;
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        QCOMPARE(nulajka::testing::GameWindowProbe(game).clockTimer().interval(), 1000);
        QCOMPARE(nulajka::testing::GameWindowProbe(game).roundTimer().interval(), 20000);
        QVERIFY(!nulajka::testing::GameWindowProbe(game).clockTimer().isActive()
            && !nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
        QCOMPARE(
            nulajka::testing::GameWindowProbe(game).clockTimer().timerType(), Qt::PreciseTimer);

        QCOMPARE(ui.gameMenu->title(), QStringLiteral("&Hlavní"));
        QCOMPARE(ui.quitAction->text(), QStringLiteral("&Konec"));
        QCOMPARE(ui.helpMenu->title(), QStringLiteral("&Nápověda"));
        QCOMPARE(ui.helpAction->text(), QStringLiteral("&Nápověda (online)"));
        QCOMPARE(ui.aboutAction->text(), QStringLiteral("&O ") + QString::fromUtf8(product::Title));
        QCOMPARE(game.menuBar()->actions(),
            (QList<QAction *> { ui.gameMenu->menuAction(), ui.helpMenu->menuAction() }));
        for (QAction *item : { ui.quitAction, ui.helpAction, ui.aboutAction })
            QVERIFY(!item->isCheckable() && item->isEnabled());
        // Only the help has a key of its own, the desktops' usual F1, shown beside its command.
        QCOMPARE(ui.helpAction->shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(ui.quitAction->shortcut().isEmpty() && ui.aboutAction->shortcut().isEmpty());

        QList<QWidget *> chain;
        QWidget *next = ui.levelButtons[0];
        do {
            if (qobject_cast<QPushButton *>(next))
                chain << next;
            next = next->nextInFocusChain();
        } while (next != ui.levelButtons[0]);
        QList<QWidget *> stops(ui.levelButtons.begin(), ui.levelButtons.end());
        stops << ui.clearBitsButton;
        for (QWidget *bit : ui.bitButtons)
            stops << bit;
        stops << ui.giveUpButton << ui.pauseButton;
        QCOMPARE(chain, stops);
        for (QWidget *noStop :
            std::initializer_list<QWidget *> { ui.clockBar, ui.gameArea, ui.targetLabel })
            QCOMPARE(noStop->focusPolicy(), Qt::NoFocus);
    }

    void firstPictureIsTheStartScreen()
    {
        ScriptedDraw draw;
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        // Whether the game area, and which of the captions the window was designed with, were
        // on screen when anything of the window was first painted.
        bool painted = false;
        bool gameAreaShown = false;
        QStringList initialCaptionsShown;
        testing::PaintWatch watch([&](QObject *watched) {
            if (painted || !watched->isWidgetType()
                || static_cast<QWidget *>(watched)->window() != &game)
                return;
            painted = true;
            gameAreaShown = ui.gameArea->isVisible();
            for (QWidget *display :
                std::initializer_list<QWidget *> { ui.targetLabel, ui.scoreLabel, ui.levelLabel,
                    ui.stageLabel, ui.bestScoreMessageLabel, ui.clockBar })
                if (display->isVisible())
                    initialCaptionsShown << display->objectName();
        });
        qApp->installEventFilter(&watch);
        // Nor is the game area shown before the start screen hides it: its labels would be
        // measured, with font engines of their own, for nothing.
        struct ShowCount : QObject
        {
            int shown = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                shown += event->type() == QEvent::Show;
                return false;
            }
        } gameAreaShowings;
        ui.gameArea->installEventFilter(&gameAreaShowings);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QTRY_VERIFY(painted);
        QVERIFY(!gameAreaShown);
        QCOMPARE(gameAreaShowings.shown, 0);
        QCOMPARE(initialCaptionsShown, QStringList());
        QVERIFY(!ui.gameArea->isEnabled());
        QVERIFY(ui.chooseLevelLabel->isVisible() && ui.helpHintLabel->isVisible());
        QCOMPARE(game.focusWidget(), ui.levelButtons[0]);
    }

    void labelsFollowTheirCaptions()
    {
        ScriptedDraw draw({ 7 });
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        GameRules &rules = testing::GameWindowProbe(game).rules();
        const int wide = ui.targetLabel->width();
        rules.chooseLevel(1); // "255" becomes "7"
        QVERIFY(ui.targetLabel->width() < wide / 2);
        QCOMPARE(ui.targetLabel->pos(), QPoint(8, 16));
        const int before = ui.bestScoreMessageLabel->width();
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
        QCOMPARE(ui.bestScoreMessageLabel->text(), QStringLiteral("Nejlepší skóre je 1000!"));
        QVERIFY(ui.bestScoreMessageLabel->width() > before);
        QCOMPARE(ui.bestScoreMessageLabel->pos(), QPoint(40, 344));
    }

    void gameAreaCoversTheEndDisplays()
    {
        ScriptedDraw draw({ 3 });
        GameWindow window(draw);
        const GameWindowControls &ui = controlsOf(window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        GameRules &rules = nulajka::testing::GameWindowProbe(window).rules();
        rules.chooseLevel(1);
        rules.giveUp(); // end screen: the face and best score are shown from now on
        QVERIFY(ui.sadFaceLabel->isVisible() && ui.bestScoreMessageLabel->isVisible());
        auto hideEndDisplays = [&](bool hide) {
            for (QWidget *label : std::initializer_list<QWidget *> { ui.sadFaceLabel,
                     ui.bestScoreMessageLabel, ui.chooseLevelLabel, ui.helpHintLabel })
                label->setHidden(hide);
        };
        const QImage endScreen = window.clientArea()->grab().toImage();
        hideEndDisplays(true);
        QVERIFY(window.clientArea()->grab().toImage() != endScreen); // they are seen while idle
        hideEndDisplays(false);

        rules.chooseLevel(2);
        QVERIFY(!ui.sadFaceLabel->isHidden() && !ui.bestScoreMessageLabel->isHidden());
        // Labels of the window lie under the game area: nothing of them shows, not even the end
        // of helpHintLabel that reaches past the game area's right edge.
        QVERIFY(ui.helpHintLabel->geometry().right() > ui.gameArea->geometry().right());
        const QImage game = window.clientArea()->grab().toImage();
        hideEndDisplays(true);
        QCOMPARE(window.clientArea()->grab().toImage(), game);
        hideEndDisplays(false);
        // Nor to a screen reader that reviews the window.
        const auto coveredForReaders = [&] {
            QStringList covered;
            for (QWidget *label : std::initializer_list<QWidget *> { ui.sadFaceLabel,
                     ui.bestScoreMessageLabel, ui.chooseLevelLabel, ui.helpHintLabel })
                if (QAccessible::queryAccessibleInterface(label)->state().invisible)
                    covered << label->objectName();
            return covered;
        };
        QCOMPARE(coveredForReaders(), (QStringList { "Smajl", "nejskore", "Label12", "Label13" }));
        QCOMPARE(QAccessible::queryAccessibleInterface(ui.sadFaceLabel)->text(QAccessible::Name),
            QStringLiteral("Smutný smajlík"));
        rules.giveUp();
        QCOMPARE(window.clientArea()->grab().toImage(), endScreen);
        QCOMPARE(coveredForReaders(), QStringList());
    }

    // What a screen reader reads of the controls whose captions it would spell out symbol by
    // symbol, of the round clock (time left, as its caption says), and of the announcer.
    void whatAScreenReaderReads()
    {
        ScriptedDraw draw({ 9 });
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        const auto name = [](QObject *object) {
            return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
        };
        QStringList levels;
        for (PushButton *level : ui.levelButtons)
            levels << name(level);
        QCOMPARE(levels,
            (QStringList { "1, Pohodička", "2, Na střední", "3, Správce IT", "4, Ponížení" }));
        QCOMPARE(ui.levelButtons[0]->text(), QStringLiteral("1: Pohodička"));
        // Level 3's tool tip says "20s", heard "dvacet s"; its description says it in full.
        const QString description = QAccessible::queryAccessibleInterface(ui.levelButtons[2])
                                        ->text(QAccessible::Description);
        QVERIFY(description.endsWith(QStringLiteral("vlastní um a 20 sekund času.")));
        QVERIFY(ui.levelButtons[2]->toolTip().endsWith(QStringLiteral("a 20s času.")));
        QCOMPARE(name(ui.clearBitsButton), QStringLiteral("Všechny bity na nulu"));
        QCOMPARE(ui.clearBitsButton->text(), QStringLiteral("1->0"));
        // The face and the motto, shown as they always were (the layout table checks that), for
        // the ear: no symbols spelled out, the pun's "10" as digits, no word split in two.
        QCOMPARE(name(ui.sadFaceLabel), QStringLiteral("Smutný smajlík"));
        QCOMPARE(name(ui.mottoLabel), QStringLiteral("Svět se dělí na jedna nula skupin."));
        QCOMPARE(name(ui.mottoTailLabel),
            QStringLiteral("Na ty, co znají binární kód, a na ty, co jej neznají."));

        GameRules &rules = nulajka::testing::GameWindowProbe(game).rules();
        rules.chooseLevel(1);
        rules.tick();
        rules.tick();
        rules.tick();
        QAccessibleInterface *clock = QAccessible::queryAccessibleInterface(ui.clockBar);
        QCOMPARE(clock->role(), QAccessible::ProgressBar);
        QCOMPARE(name(ui.clockBar), QStringLiteral("Zbývající čas kola"));
        QCOMPARE(ui.clockBar->value(), 3);
        QCOMPARE(clock->valueInterface()->currentValue().toInt(), 17);
        QCOMPARE(clock->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(clock->valueInterface()->maximumValue().toInt(), 20);
        QAccessibleInterface *clockBox = QAccessible::queryAccessibleInterface(ui.clockBox);
        QCOMPARE(clockBox->role(), QAccessible::StatusBar);
        QCOMPARE(clockBox->text(QAccessible::Name), QStringLiteral("Zbývající čas kola"));

        // The announcer: a shown status bar of no size, its notifications inside, taking turns
        // so that each keeps its text until the reader has read it. The text is a label in the
        // notification, not its name: the screen reader puts only labels on a braille display
        // and in its history of notifications, and would say a name and an equal label twice.
        QAccessibleInterface *host = QAccessible::queryAccessibleInterface(ui.announcer);
        QCOMPARE(host->role(), QAccessible::StatusBar);
        QVERIFY(ui.announcer->isVisible());
        QCOMPARE(host->childCount(), Announcer::Notices);
        QStringList said;
        for (int i = 0; i < Announcer::Notices + 1; ++i) {
            said << QStringLiteral("%1, zkouška.").arg(i);
            ui.announcer->say(said.last());
        }
        said.first() = said.takeLast(); // the oldest turn is taken again
        QStringList held;
        for (int i = 0; i < host->childCount(); ++i) {
            QAccessibleInterface *notice = host->child(i);
            QCOMPARE(notice->role(), QAccessible::Notification);
            QCOMPARE(notice->text(QAccessible::Name), QString());
            QCOMPARE(notice->childCount(), 1);
            QCOMPARE(notice->child(0)->role(), QAccessible::StaticText);
            QVERIFY(notice->child(0)->relations().isEmpty()); // a buddy's label is not read
            held << notice->child(0)->text(QAccessible::Name);
        }
        QCOMPARE(held, said);
    }

    void disabledControlsKeepTheirLookAndIgnoreClicks()
    {
        ScriptedDraw draw({ 9, 10 });
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        game.clientArea()->setFocus(); // no focus frame in the pictures
        const QImage levelChoice = ui.levelChoice->grab().toImage();
        nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
        game.clientArea()->setFocus();
        QCOMPARE(ui.levelChoice->grab().toImage(), levelChoice);
        QTest::mouseClick(ui.levelButtons[2], Qt::LeftButton);
        QCOMPARE(game.rules().level().get(), 1);

        // The game area as it is for a moment when a game ends, before it is hidden.
        const QImage gameArea = ui.gameArea->grab().toImage();
        ui.gameArea->setEnabled(false);
        QCOMPARE(ui.gameArea->grab().toImage(), gameArea);
        QTest::mouseClick(ui.bitButtons[0], Qt::LeftButton);
        QVERIFY(!game.rules().bits()[0]);
        ui.gameArea->setEnabled(true);

        QVERIFY(!ui.pauseButton->isEnabled());
        QTest::mouseClick(ui.pauseButton, Qt::LeftButton);
        QVERIFY(ui.pauseButton->palette().color(QPalette::Disabled, QPalette::ButtonText)
            != ui.clearBitsButton->palette().color(QPalette::Disabled, QPalette::ButtonText));
    }

    void keyboardCyclesAndClicksTheFocusedButton()
    {
        ScriptedDraw draw({ 200 });
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        game.show();
        game.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game));
        QCOMPARE(QApplication::focusWidget(), ui.levelButtons[0]);
        QVERIFY(ui.levelButtons[0]->isDefault()); // drawn as the default button while focused
        auto cycle = [&](int steps) {
            QList<QWidget *> seen;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                seen << QApplication::focusWidget();
            }
            return seen;
        };
        const auto &level = ui.levelButtons;
        QCOMPARE(cycle(4), (QList<QWidget *> { level[1], level[2], level[3], level[0] }));

        QTest::keyClick(ui.levelButtons[0], Qt::Key_Space);
        QVERIFY(ui.gameArea->isVisible());
        ui.clearBitsButton->setFocus();
        const auto &bit = ui.bitButtons;
        QCOMPARE(cycle(11),
            (QList<QWidget *> { bit[0], bit[1], bit[2], bit[3], bit[4], bit[5], bit[6], bit[7],
                ui.giveUpButton, ui.clearBitsButton, bit[0] }));
        QTest::keyClick(ui.bitButtons[0], Qt::Key_Space);
        QCOMPARE(ui.bitButtons[0]->text(), QStringLiteral("1"));
        QTest::keyClick(ui.bitButtons[0], Qt::Key_Return);
        QCOMPARE(ui.bitButtons[0]->text(), QStringLiteral("0"));
        QTest::keyClick(ui.bitButtons[0], Qt::Key_Enter);
        QCOMPARE(ui.clickedValueLabel->text(), QStringLiteral("128"));
        QVERIFY(ui.bitButtons[0]->isDefault() && !ui.levelButtons[0]->isDefault());

        // Giving up from the keyboard leads back to the level buttons.
        ui.giveUpButton->setFocus();
        QTest::keyClick(ui.giveUpButton, Qt::Key_Space);
        QVERIFY(ui.sadFaceLabel->isVisible());
        QCOMPARE(QApplication::focusWidget(), ui.levelButtons[0]);
        QCOMPARE(cycle(4), (QList<QWidget *> { level[1], level[2], level[3], level[0] }));
    }

    void startUpRunsOncePerRun()
    {
        ScriptedDraw draw({ 1 });
        GameWindow game(draw);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(&game, &activate);
        game.showMinimized();
        game.showNormal();
        ModalDialog other(&game);
        QTimer::singleShot(0, &other, &QDialog::close);
        other.showModal();
        QVERIFY(controlsOf(game).gameArea->isVisible() && controlsOf(game).gameArea->isEnabled());
        QVERIFY(game.rules().clockTick().enabled);
    }

    void gamePlayedThroughTheWindowToTheEndScreen()
    {
        ScriptedDraw draw({ 5, 200 });
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        // A 20-second round lasts 200 ms.
        nulajka::testing::GameWindowProbe(game).setTimerSpeedUp(100);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QTest::mouseClick(ui.levelButtons[3], Qt::LeftButton);
        QCOMPARE(ui.levelLabel->text(), QStringLiteral("4"));
        QCOMPARE(ui.stageLabel->text(), QStringLiteral("1"));
        QCOMPARE(ui.targetLabel->text(), QStringLiteral("5"));
        QTest::mouseClick(ui.bitButtons[5], Qt::LeftButton); // 4
        QTest::mouseClick(ui.bitButtons[7], Qt::LeftButton); // 1
        QCOMPARE(ui.targetLabel->text(), QStringLiteral("200"));
        const int score = ui.scoreLabel->text().toInt();
        QVERIFY(score >= 0 && score <= 20);
        QCOMPARE(ui.bestScoreLabel->text(), QString::number(score));
        QTRY_VERIFY_WITH_TIMEOUT(ui.clockBar->value() > 0, 1000);
        QTRY_VERIFY_WITH_TIMEOUT(ui.sadFaceLabel->isVisible(), 2000);
        QVERIFY(!ui.gameArea->isVisible() && ui.levelChoice->isEnabled());
        QCOMPARE(
            ui.bestScoreMessageLabel->text(), QStringLiteral("Nejlepší skóre je %1!").arg(score));
        QVERIFY(!nulajka::testing::GameWindowProbe(game).clockTimer().isActive()
            && !nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
    }

    // What a screen reader is told, one line per action: b<i> toggles bit i (0 is weight 128),
    // b<i>+<j> toggles two bits in one turn (two keys that arrive together), c is "1->0", g gives
    // up, l<n> starts level n, t lets the round run out, w is the key that asks where the game
    // stands, =<i> first toggles bit i in the turn the level starts. The clock never ticks but in
    // t, so a round solved earns 20 points. The lines hold no colon, dash or ">" (the Czech symbol
    // table reads them out) and start with the number.
    void spokenMessages_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("targets");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("messages");
        const QString start5 = QStringLiteral("5, číslo pro převod.");
        const QString gaveUp0
            = QStringLiteral("Hra vzdána, konec hry. Skóre 0. Nejlepší skóre je 0.");
        QTest::newRow("level 1 speaks the clicked value")
            << 1 << QList<int> { 5, 200 } << QStringList { "b5", "b7" }
            << QStringList { start5, "1. 4 naklikáno.",
                   "200, další číslo. Správně, 20 bodů, skóre 20." };
        QTest::newRow("level 3 keeps it to itself")
            << 3 << QList<int> { 5, 200 } << QStringList { "b5", "b7" }
            << QStringList { start5, "1.", "200, další číslo. Správně, 20 bodů, skóre 20." };
        QTest::newRow("level 2 repeats a number drawn again")
            << 2 << QList<int> { 1, 1 } << QStringList { "b7" }
            << QStringList { "1, číslo pro převod.",
                   "1, další číslo. Správně, 20 bodů, skóre 20." };
        QTest::newRow("clearing and giving up")
            << 1 << QList<int> { 5 } << QStringList { "b0", "b1", "b0", "c", "g" }
            << QStringList { start5, "1. 128 naklikáno.", "1. 192 naklikáno.", "0. 64 naklikáno.",
                   "Všechny bity 0.", gaveUp0 };
        QTest::newRow("the last bit back to 0 is no clearing")
            << 1 << QList<int> { 5 } << QStringList { "b0", "b0" }
            << QStringList { start5, "1. 128 naklikáno.", "0. 0 naklikáno." };
        QTest::newRow("1->0 with every bit 0 already")
            << 3 << QList<int> { 5 } << QStringList { "c" }
            << QStringList { start5, "Všechny bity 0." };
        QTest::newRow("two keys in one turn")
            << 1 << QList<int> { 5 } << QStringList { "b2+3" }
            << QStringList { start5, "Bity 0 0 1 1 0 0 0 0. 48 naklikáno." };
        QTest::newRow("two keys in one turn back to 0")
            << 3 << QList<int> { 5 } << QStringList { "b2", "b3", "b2+3" }
            << QStringList { start5, "1.", "1.", "Všechny bity 0." };
        QTest::newRow("bits left from the last game")
            << 1 << QList<int> { 5, 6 } << QStringList { "b0", "b2", "g", "l3" }
            << QStringList { start5, "1. 128 naklikáno.", "1. 160 naklikáno.", gaveUp0,
                   "6, číslo pro převod. Bity z minulé hry 1 0 1 0 0 0 0 0." };
        QTest::newRow("bits left from the last game, with their value where it shows")
            << 3 << QList<int> { 5, 6 } << QStringList { "b0", "b2", "g", "l1", "b7" }
            << QStringList { start5, "1.", "1.", gaveUp0,
                   "6, číslo pro převod. Bity z minulé hry 1 0 1 0 0 0 0 0. 160 naklikáno.",
                   "1. 161 naklikáno." };
        QTest::newRow("a bit that came with the level key")
            << 1 << QList<int> { 5 } << QStringList { "=0" }
            << QStringList { "5, číslo pro převod. 1. 128 naklikáno." };
        QTest::newRow("the round runs out")
            << 1 << QList<int> { 5 } << QStringList { "t" }
            << QStringList { start5, "Čas vypršel, konec hry. Skóre 0. Nejlepší skóre je 0." };
        QTest::newRow("where the game stands, level 1")
            << 1 << QList<int> { 5 } << QStringList { "b0", "w" }
            << QStringList { start5, "1. 128 naklikáno.",
                   "5, do konce kola 20 sekund. 128 naklikáno. Skóre 0." };
        QTest::newRow("where the game stands, level 3 and after")
            << 3 << QList<int> { 5 } << QStringList { "b0", "w", "g", "w" }
            << QStringList { start5, "1.",
                   "5, do konce kola 20 sekund. Bity 1 0 0 0 0 0 0 0. Skóre 0.", gaveUp0,
                   "Hra neběží. Nejlepší skóre je 0. Novou hru spustíte klávesou 1 až 4." };

        // Level 4: 16 rounds of 20 points pass 300, and the clicked value goes.
        QList<int> alternating;
        QStringList solving;
        QStringList lines { "1, číslo pro převod." };
        for (int round = 0; round < 17; ++round)
            alternating << (round % 2 == 0 ? 1 : 0);
        for (int round = 1; round <= 16; ++round) {
            solving << "b7";
            lines << QStringLiteral("%1, další číslo. Správně, 20 bodů, skóre %2.")
                         .arg(alternating[round])
                         .arg(round * 20);
        }
        // What the player will no longer see comes right after the number.
        lines.last().replace(QStringLiteral("Správně"),
            QStringLiteral("Obtížnost 2, bez naklikané hodnoty. Správně"));
        QTest::newRow("level 4 takes the clicked value away")
            << 4 << alternating << solving << lines;
    }
    void spokenMessages()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, targets);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, messages);
        ScriptedDraw draw;
        draw.setTargets(std::vector<int>(targets.begin(), targets.end()));
        GameWindow game(draw);
        const GameWindowControls &ui = controlsOf(game);
        VirtualClock clock;
        nulajka::testing::GameWindowProbe(game).useVirtualClock(clock);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QStringList heard;
        connect(ui.announcer, &Announcer::announced, this,
            [&heard](const QString &message) { heard << message; });
        GameRules &rules = nulajka::testing::GameWindowProbe(game).rules();
        rules.chooseLevel(level);
        if (actions.value(0).startsWith(u'=')) // a bit toggled in the same turn
            rules.toggleBit(actions.takeFirst().mid(1).toInt());
        QTRY_COMPARE(heard.size(), 1);
        for (const QString &action : actions) {
            const qsizetype before = heard.size();
            if (action == QLatin1String("c")) {
                rules.clearBits();
            } else if (action == QLatin1String("g")) {
                rules.giveUp();
            } else if (action == QLatin1String("t")) {
                clock.advance(GameRules::RoundSeconds * 1000);
            } else if (action == QLatin1String("w")) {
                QTest::keyClick(&game, Qt::Key_F2);
            } else if (action.startsWith(u'l')) {
                rules.chooseLevel(action.mid(1).toInt());
            } else if (action.startsWith(u'b')) {
                for (const QString &bit : action.mid(1).split(u'+'))
                    rules.toggleBit(bit.toInt());
            }
            QTRY_COMPARE_WITH_TIMEOUT(heard.size(), before + 1, 3000);
        }
        // A line is made by a zero timer: one more turn of the loop makes any still due.
        QCoreApplication::processEvents();
        QCOMPARE(heard, messages);
        for (const QString &line : heard)
            for (const QChar symbol : { u':', u'-', u'>', u';' })
                QVERIFY2(!line.contains(symbol), qPrintable(line));
        // Nothing of it on the screen, nor in the keyboard's way.
        QCOMPARE(ui.announcer->size(), QSize(0, 0));
        QCOMPARE(ui.announcer->focusPolicy(), Qt::NoFocus);
    }

    // Every line with every count it can hold: the seconds left (20 to 0), the points of a
    // round (0 to 20), the scores they add up to, through level 4's stages and both ends of a
    // game. None may hold a figure the voice reads in the wrong gender or case.
    void countsAreHeardRight_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("level 1") << 1;
        QTest::newRow("level 3") << 3;
        QTest::newRow("level 4, through its stages") << 4;
    }
    void countsAreHeardRight()
    {
        QFETCH(int, level);
        ScriptedDraw draw({ 5, 200, 77, 1, 254, 0, 128, 33 });
        GameWindow game(draw);
        VirtualClock clock;
        nulajka::testing::GameWindowProbe(game).useVirtualClock(clock);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QStringList heard;
        connect(controlsOf(game).announcer, &Announcer::announced, this,
            [&heard](const QString &message) { heard << message; });
        GameRules &rules = nulajka::testing::GameWindowProbe(game).rules();
        const auto whereTheGameStands = [&game] { QTest::keyClick(&game, Qt::Key_F2); };
        const auto solve = [&rules] {
            const int target = rules.target();
            for (int i = 0; i < GameRules::BitCount; ++i)
                if (bool(target & GameRules::BitWeights[i]) != rules.bits()[i].get())
                    rules.toggleBit(i);
            QCoreApplication::processEvents(); // the line is made when the loop is next idle
        };
        const auto nextTick
            = [&clock, &rules] { clock.advance(*clock.remaining(rules.clockTick())); };

        rules.chooseLevel(level);
        clock.advance(100); // from now on the rounds begin between two ticks
        // Rounds of 20 points, so that level 4 passes its stages in the rounds below.
        for (int round = 0; round < (level == 4 ? 15 : 1); ++round)
            solve();
        // A round with each number of points, 0 first: solved on a tick, so that the next
        // round begins on one and its last tick comes with its end.
        for (int ticks = GameRules::RoundSeconds; ticks >= 0; --ticks) {
            for (int tick = 0; tick < ticks; ++tick) {
                whereTheGameStands();
                nextTick();
            }
            whereTheGameStands();
            solve();
        }
        rules.giveUp();
        QCoreApplication::processEvents();
        whereTheGameStands();
        rules.chooseLevel(level);
        QCoreApplication::processEvents();
        clock.advance(GameRules::RoundSeconds * 1000);
        QCoreApplication::processEvents();
        whereTheGameStands();

        QSet<QString> secondsLeft, points;
        static const QRegularExpression timeLeft(QStringLiteral("do konce kola ([^.]+)\\."));
        static const QRegularExpression earned(QStringLiteral("Správně, ([^,]+),"));
        for (const QString &line : heard) {
            QVERIFY2(nulajka::testing::misheardCount(line).isEmpty(),
                qPrintable(nulajka::testing::misheardCount(line) + QStringLiteral(" in ") + line));
            secondsLeft << timeLeft.match(line).captured(1);
            points << earned.match(line).captured(1);
        }
        // Every count was heard (and an empty one for the lines without it).
        QCOMPARE(secondsLeft.size(), GameRules::RoundSeconds + 2);
        QCOMPARE(points.size(), GameRules::RoundSeconds + 2);
        QVERIFY(heard.last().startsWith(QStringLiteral("Hra neběží.")));
        QVERIFY(
            heard.contains(QStringLiteral("Čas vypršel, konec hry. Skóre 0. Nejlepší skóre je %1.")
                               .arg(rules.bestScore().get())));
        if (level == 4)
            for (const char *step :
                { "Obtížnost 2, bez naklikané hodnoty.", "Obtížnost 3, bez našeptávače." })
                QVERIFY2(heard.filter(QString::fromUtf8(step)).size() == 1, step);
    }

    void accessKeysOpenTheMenus_data()
    {
        QTest::addColumn<int>("menuKey");
        QTest::addColumn<int>("itemKey");
        QTest::addColumn<QString>("command");
        QTest::newRow("Alt+H, K") << int(Qt::Key_H) << int(Qt::Key_K) << "quitAction";
        QTest::newRow("Alt+N, N") << int(Qt::Key_N) << int(Qt::Key_N) << "helpAction";
        QTest::newRow("Alt+N, O") << int(Qt::Key_N) << int(Qt::Key_O) << "aboutAction";
    }
    void accessKeysOpenTheMenus()
    {
        QFETCH(int, menuKey);
        QFETCH(int, itemKey);
        QFETCH(QString, command);
        ScriptedDraw draw;
        GameWindow game(draw);
        game.show();
        game.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&game));
        // Also in the middle of a game.
        nulajka::testing::GameWindowProbe(game).rules().chooseLevel(1);
        QString triggered;
        for (const QString name : { "quitAction", "helpAction", "aboutAction" })
            connect(qobject_cast<QAction *>(controlNamed(game, name)), &QAction::triggered, this,
                [&triggered, name] { triggered = name; });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(menuKey), Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(itemKey));
        QTRY_COMPARE(triggered, command);
        QCOMPARE(game.isVisible(), command != QLatin1String("quitAction")); // ends at once
    }
};

NULAJKA_TEST_MAIN(TestGameWindow)

#include "tst_gamewindow.moc"
