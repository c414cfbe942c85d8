// Catches a game window that loses its footing when a handler fails: the error box must come
// up with the program's title, the stop icon and the message, what the handler changed before
// the failure must stay, and the game must go on taking events afterwards.
#include "app/product.h"
#include "framework/application.h"
#include "framework/errorbox.h"
#include "framework/opaquelabel.h"
#include "framework/pushbutton.h"
#include "game/gamewindow.h"
#include "tests/support/errorboxwatch.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/testmain.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::ErrorBoxWatch;

namespace {

// Fails on the draws the test asks for, the way a broken source of chance would.
class FailingDraw : public TargetDraw
{
public:
    bool failNext = false;
    int draw() override
    {
        if (failNext) {
            failNext = false;
            throw Error(QStringLiteral("Náhodné číslo nelze vylosovat"));
        }
        return 17;
    }
};

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void failingHandlerIsReportedAndTheGameGoesOn_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("level button") << "levelButtons[1]";
        QTest::newRow("solving bit") << "bitButtons[7]";
    }
    void failingHandlerIsReportedAndTheGameGoesOn()
    {
        QFETCH(QString, event);
        FailingDraw draw;
        GameWindow game(draw);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        if (event == QLatin1String("bitButtons[7]")) {
            QTest::mouseClick(controlsOf(game).levelButtons[0], Qt::LeftButton);
            QTest::mouseClick(
                controlsOf(game).bitButtons[3], Qt::LeftButton); // 16; one more bit makes 17
        }
        draw.failNext = true;
        ErrorBoxWatch seen;
        seen.arm();
        QTest::mouseClick(qobject_cast<QPushButton *>(nulajka::testing::controlNamed(game, event)),
            Qt::LeftButton);

        QCOMPARE(seen.seen, 1);
        QCOMPARE(seen.title, QString::fromUtf8(product::Title));
        QCOMPARE(seen.text, QStringLiteral("Náhodné číslo nelze vylosovat."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QVERIFY(seen.okOnly);
        // The steps before the draw happened: the game started, or the round was scored.
        QVERIFY(
            controlsOf(game).gameArea->isVisible() && !controlsOf(game).levelChoice->isEnabled());
        QVERIFY(nulajka::testing::GameWindowProbe(game).clockTimer().isActive()
            && nulajka::testing::GameWindowProbe(game).roundTimer().isActive());
        if (event == QLatin1String("bitButtons[7]"))
            QVERIFY(controlsOf(game).scoreLabel->text().toInt() > 0);

        // The program runs on: the next click works.
        QTest::mouseClick(controlsOf(game).giveUpButton, Qt::LeftButton);
        QVERIFY(controlsOf(game).sadFaceLabel->isVisible());
        QTest::mouseClick(controlsOf(game).levelButtons[2], Qt::LeftButton);
        QCOMPARE(controlsOf(game).targetLabel->text(), QStringLiteral("17"));
    }
};

NULAJKA_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
