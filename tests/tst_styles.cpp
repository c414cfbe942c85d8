// The windows in the player's own Qt style and palette (QT_STYLE_OVERRIDE, set for each run in
// tests/CMakeLists.txt, with the style the program should then draw on in
// NULAJKA_EXPECTED_STYLE): catches a program that ignores the player's style, light, dark or
// high-contrast, one that loses its own look on top of it (labels that are not opaque, group
// boxes that grey when disabled, a smooth clock bar), texts that fall below 4.5 : 1 against their
// background, and a style that does not exist keeping the game from starting.
#include "framework/programstyle.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/infowindowprobes.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/standinengine.h"
#include "tests/support/testmain.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>
#include <map>

using namespace nulajka;
using nulajka::testing::controlsOf;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::StandInEngine;

namespace {

// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb colour)
{
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour))
        + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a text as the screen shows it: within the part of the window's picture where
// the text lies, its most common colour is the background and the colour farthest from it the
// text's (the full colour of its stems, past the anti-aliased edges).
double textContrast(const QImage &picture, const QRect &area)
{
    std::map<QRgb, int> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++colours[picture.pixel(x, y) | 0xff000000];
    QRgb background = 0;
    int most = -1;
    for (const auto &[colour, count] : colours)
        if (count > most)
            std::tie(background, most) = std::pair { colour, count };
    double best = 1;
    for (const auto &[colour, count] : colours)
        best = std::max(best, contrast(colour, background));
    return best;
}

// Where a control's text lies, in the control's coordinates.
QRect textArea(QWidget *control, QString *text)
{
    const QFontMetrics metrics(control->font());
    if (auto *label = qobject_cast<QLabel *>(control)) {
        *text = label->text();
        return label->contentsRect();
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        *text = button->text();
        QRect area(QPoint(), metrics.size(Qt::TextSingleLine, *text));
        area.moveCenter(button->rect().center());
        return area & button->rect().adjusted(3, 3, -3, -3);
    }
    if (auto *box = qobject_cast<QGroupBox *>(control)) {
        *text = box->title();
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        return box->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        *text = edit->text();
        return edit->rect().adjusted(4, 4, -4, -4);
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        *text = memo->toPlainText();
        return memo->viewport()->geometry().adjusted(2, 2, -2, -2);
    }
    return {};
}

// Every shown, enabled control of the window with text whose contrast is below 4.5 : 1.
QStringList faintTexts(QWidget *window, int *checked)
{
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    QStringList faint;
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window) || !control->isEnabled())
            continue; // a greyed control, "Pozastavit hru", is meant to look faint
        if (auto *label = qobject_cast<OpaqueLabel *>(control); label && label->isCovered())
            continue;
        QString text;
        const QRect area = textArea(control, &text);
        if (text.trimmed().isEmpty() || area.isEmpty())
            continue;
        const QRect inWindow(control->mapTo(window, area.topLeft()) * ratio, area.size() * ratio);
        const QRect clipped = inWindow & picture.rect();
        if (clipped.isEmpty())
            continue;
        ++*checked;
        const double seen = textContrast(picture, clipped);
        if (seen < 4.5)
            faint << QStringLiteral("%1 \"%2\": %3 : 1")
                         .arg(control->objectName(), text.left(30))
                         .arg(seen, 0, 'f', 2);
    }
    return faint;
}

QString expectedStyle()
{
    return qEnvironmentVariable("NULAJKA_EXPECTED_STYLE", QStringLiteral("Windows"));
}

} // namespace

class TestStyles : public QObject
{
    Q_OBJECT

private slots:
    // The program draws on the style the player chose, with that style's palette.
    void followsThePlayersStyle()
    {
        const QString override = qEnvironmentVariable("QT_STYLE_OVERRIDE");
        if (!override.isEmpty() && expectedStyle() != QLatin1String("Windows"))
            QVERIFY2(QStyleFactory::keys().contains(override, Qt::CaseInsensitive),
                qPrintable(override + QStringLiteral(" is not installed (adwaita-qt6)")));
        auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        QVERIFY(style);
        QVERIFY(qobject_cast<ProgramStyle *>(style));
        QCOMPARE(style->baseStyle()->name().toLower(), expectedStyle().toLower());
        // A chosen style's own palette; with no style chosen, or a platform theme that gives a
        // palette (gtk3), the desktop's.
        const bool styleChosen = expectedStyle() != QLatin1String("Windows")
            && !qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME");
        const QPalette chosen
            = styleChosen ? style->baseStyle()->standardPalette() : QApplication::palette();
        for (auto role : { QPalette::Window, QPalette::WindowText, QPalette::Button,
                 QPalette::ButtonText, QPalette::Base, QPalette::Text })
            QCOMPARE(QApplication::palette().color(QPalette::Active, role),
                chosen.color(QPalette::Active, role));
        if (qEnvironmentVariableIsSet("NULAJKA_EXPECT_DARK")) {
            QVERIFY(luminance(chosen.color(QPalette::Active, QPalette::Window).rgb()) < 0.2);
            QVERIFY(luminance(chosen.color(QPalette::Active, QPalette::WindowText).rgb()) > 0.5);
        }
        ScriptedDraw draw({ 128 });
        GameWindow game(draw);
        QCOMPARE(controlsOf(game).chooseLevelLabel->palette().color(QPalette::WindowText),
            chosen.color(QPalette::Active, QPalette::WindowText));
        QCOMPARE(controlsOf(game).gameArea->palette().color(QPalette::Window),
            chosen.color(QPalette::Active, QPalette::Window));
    }

    // What the game's own look adds stays on top of any style: the level buttons look the same
    // while their box is disabled, labels fill their rectangle with their parent's background,
    // and the clock bar is drawn in separate blocks.
    void ownLookKept()
    {
        ScriptedDraw draw({ 128, 7 });
        GameWindow game(draw);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        const auto &controls = controlsOf(game);
        // Without the focus frame, which leaves the level buttons when the game starts.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        const QImage enabled = controls.levelChoice->grab().toImage();
        controls.levelChoice->setEnabled(false);
        QCOMPARE(controls.levelChoice->grab().toImage(), enabled);
        controls.levelChoice->setEnabled(true);
        const QImage label = controls.chooseLevelLabel->grab().toImage();
        const QColor window
            = controls.chooseLevelLabel->parentWidget()->palette().color(QPalette::Window);
        QCOMPARE(label.pixelColor(label.width() - 1, label.height() - 1).rgb(), window.rgb());

        auto &rules = nulajka::testing::GameWindowProbe(game).rules();
        rules.chooseLevel(1);
        for (int tick = 0; tick < 10; ++tick)
            rules.tick();
        QProgressBar *bar = controls.clockBar;
        QCOMPARE(bar->value(), 10);
        const QImage picture = bar->grab().toImage();
        const QRgb fill = bar->palette().color(QPalette::Highlight).rgb();
        int blocks = 0;
        bool inBlock = false;
        const int middle = picture.height() / 2;
        for (int x = 0; x < picture.width(); ++x) {
            const bool filled = (picture.pixel(x, middle) | 0xff000000) == (fill | 0xff000000);
            blocks += filled && !inBlock;
            inBlock = filled;
        }
        QVERIFY2(blocks >= 3, qPrintable(QString::number(blocks)));
    }

    void textsReadable_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("start screen") << "start";
        QTest::newRow("game, level 1") << "level 1";
        QTest::newRow("end screen") << "end";
        QTest::newRow("About") << "about";
        QTest::newRow("help") << "help";
    }
    void textsReadable()
    {
        QFETCH(QString, window);
        ScriptedDraw draw({ 128, 7 });
        GameWindow game(draw);
        QStringList calls;
        AboutWindow about(&game);
        HelpWindow help(&game,
            [&calls](QWidget *parent) { return std::make_unique<StandInEngine>(parent, &calls); });
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        QWidget *shown = &game;
        auto &rules = nulajka::testing::GameWindowProbe(game).rules();
        if (window == QLatin1String("level 1") || window == QLatin1String("end"))
            rules.chooseLevel(1);
        if (window == QLatin1String("end"))
            rules.giveUp();
        if (window == QLatin1String("about"))
            shown = &about;
        if (window == QLatin1String("help"))
            shown = &help;
        if (shown != &game) {
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        }
        if (shown == &about)
            controlsOf(about).creditsText->setPlainText(QStringLiteral("POZOR: Bylo zjištěno"));
        int checked = 0;
        const QStringList faint = faintTexts(shown, &checked);
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
        QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));
    }
};

NULAJKA_TEST_MAIN(TestStyles)

#include "tst_styles.moc"
