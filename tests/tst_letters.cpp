// Whole letters in every window: each control that shows text (labels, buttons, group box
// titles, the address box) is rendered on its own and its ink compared with the same text drawn
// unclipped in the same font. Catches accents cut off above the capitals (Ú, Č), the tops of
// lower-case accents and descenders lost at a control's edge, and text cut short at its end.
// Run with the faces the program asks for and with their fall-backs, at 96 and at 192 dpi
// (QT_SCALE_FACTOR=2; see tests/CMakeLists.txt).
#include "app/identity.h"
#include "framework/application.h"
#include "framework/fonts.h"
#include "framework/opaquelabel.h"
#include "framework/windowlayout.h"
#include "game/gamewindow.h"
#include "info/aboutwindow.h"
#include "info/helpwindow.h"
#include "tests/support/gamewindowprobe.h"
#include "tests/support/scripteddraw.h"
#include "tests/support/standinengine.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace nulajka;
using nulajka::testing::ScriptedDraw;
using nulajka::testing::StandInEngine;

namespace {

// The rows and columns of a picture that hold ink.
struct InkBox
{
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;

    bool empty() const { return top < 0; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
    int width() const { return empty() ? 0 : right - left + 1; }
    void add(int x, int y)
    {
        if (empty()) {
            top = bottom = y;
            left = right = x;
            return;
        }
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
    }
};

bool fallbackFaces()
{
    return qEnvironmentVariableIsSet("NULAJKA_FALLBACK_FACES");
}

QString shownText(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return QString(button->text()).remove(QLatin1Char('&'));
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    return {};
}

// The control drawn without its children, its text in the given colour.
QImage renderedWithText(QWidget *control, const QColor &colour)
{
    const QPalette original = control->palette();
    QPalette palette = original;
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        for (auto role : { QPalette::WindowText, QPalette::ButtonText, QPalette::Text })
            palette.setColor(group, role, colour);
    control->setPalette(palette);
    const qreal ratio = control->devicePixelRatioF();
    QImage picture(control->size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    control->render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    control->setPalette(original);
    return picture;
}

// The text's ink inside the control: the pixels that change with the text's colour.
InkBox inkInControl(QWidget *control)
{
    const QImage red = renderedWithText(control, Qt::red);
    const QImage blue = renderedWithText(control, Qt::blue);
    InkBox box;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            if (red.pixel(x, y) != blue.pixel(x, y))
                box.add(x, y);
    return box;
}

// The same text in the same font, with room all around: set on its baseline, or, for a label,
// from the top of its line as a label sets it, so that at a fractional baseline (192 dpi) the
// glyphs fall on the same device pixel rows as in the label.
InkBox inkUnclipped(const QString &text, const QFont &font, qreal ratio, bool fromLineTop)
{
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    const QSize size(metrics.horizontalAdvance(text) + 2 * margin, 3 * metrics.height());
    QImage picture(size * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(Qt::black);
        if (fromLineTop)
            painter.drawText(
                QRect(margin, margin, metrics.horizontalAdvance(text), metrics.height()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
        else
            painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
    }
    InkBox box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                box.add(x, y);
    return box;
}

// Every shown control of the window with text, and the ones whose ink falls short.
QStringList cutTexts(QWidget *window, int *checked)
{
    QStringList cut;
    QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString text = shownText(control);
        if (text.trimmed().isEmpty() || !control->isVisibleTo(window))
            continue;
        // A label under a shown control is not seen, and draws no text.
        if (auto *label = qobject_cast<OpaqueLabel *>(control); label && label->isCovered())
            continue;
        ++*checked;
        const InkBox whole = inkUnclipped(text, control->font(), control->devicePixelRatioF(),
            qobject_cast<QLabel *>(control) != nullptr);
        const InkBox seen = inkInControl(control);
        // An edit box scrolls its text sideways; only its height is its own to keep. The
        // widths were laid out for the faces the program asks for: a wider fall-back face may
        // run past a control's end, but must keep every letter whole in height.
        const bool sideways = !qobject_cast<QLineEdit *>(control) && !fallbackFaces();
        if (seen.height() < whole.height() || (sideways && seen.width() < whole.width() - 1))
            cut << QStringLiteral("%1 \"%2\" (%3): ink %4×%5 of %6×%7 px")
                        .arg(control->objectName(), text, QFontInfo(control->font()).family())
                        .arg(seen.width())
                        .arg(seen.height())
                        .arg(whole.width())
                        .arg(whole.height())
                    + QStringLiteral(", rows %1–%2 of 0–%3")
                          .arg(seen.top)
                          .arg(seen.bottom)
                          .arg(control->height() * control->devicePixelRatioF() - 1);
    }
    return cut;
}

// The label's ink as it is seen among its siblings, in its parent's picture: the pixels of the
// parent that change with the label's text colour, in the label's own coordinates.
InkBox inkAmongSiblings(QWidget *label)
{
    QWidget *parent = label->parentWidget();
    const QPalette original = label->palette();
    auto rendered = [&](const QColor &colour) {
        QPalette palette = original;
        for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            palette.setColor(group, QPalette::WindowText, colour);
        label->setPalette(palette);
        const qreal ratio = parent->devicePixelRatioF();
        QImage picture(parent->size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        parent->render(
            &picture, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        return picture;
    };
    const QImage red = rendered(Qt::red);
    const QImage blue = rendered(Qt::blue);
    label->setPalette(original);
    const QPoint origin = label->pos() * label->devicePixelRatioF();
    InkBox box;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            if (red.pixel(x, y) != blue.pixel(x, y))
                box.add(x - origin.x(), y - origin.y());
    return box;
}

} // namespace

class TestLetters : public QObject
{
    Q_OBJECT

    // Plays the window into a row's screen: 0 the start, 1 to 4 a game on that level, -1 the end.
    static void playInto(GameWindow &game, int level)
    {
        if (level == 0)
            return;
        auto &rules = nulajka::testing::GameWindowProbe(game).rules();
        rules.chooseLevel(level > 0 ? level : 1);
        if (level < 0)
            rules.giveUp();
    }

private slots:
    void gameWindow_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("start") << 0;
        QTest::newRow("level 1") << 1; // every box of the game area shown
        QTest::newRow("level 4") << 4; // the difficulty stage shown
        QTest::newRow("end") << -1; // the sad face and the best score over the start sentences
    }
    void gameWindow()
    {
        QFETCH(int, level);
        ScriptedDraw draw({ 128, 7 });
        GameWindow game(draw);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        playInto(game, level);
        int checked = 0;
        const QStringList cut = cutTexts(&game, &checked);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
        QVERIFY2(checked >= (level > 0 ? 20
                         : level < 0   ? 10
                                       : 8),
            qPrintable(QString::number(checked)));
    }

    // Every label of the game window keeps all its letters among its siblings (a second line
    // set close under a first, as in "Motivace", hides none of the first line's descenders),
    // and none reaches the frame of the box it stands in.
    void labelsWholeAmongTheirSiblings_data() { gameWindow_data(); }
    void labelsWholeAmongTheirSiblings()
    {
        QFETCH(int, level);
        ScriptedDraw draw({ 128, 7 });
        GameWindow game(draw);
        game.show();
        QVERIFY(QTest::qWaitForWindowExposed(&game));
        playInto(game, level);
        QStringList cut;
        int checked = 0;
        for (OpaqueLabel *label : game.findChildren<OpaqueLabel *>()) {
            if (!label->isVisibleTo(&game) || label->isCovered() || label->text().isEmpty())
                continue;
            ++checked;
            const InkBox alone = inkInControl(label);
            const InkBox seen = inkAmongSiblings(label);
            const QString name = label->objectName() + QStringLiteral(" \"") + label->text()
                + QStringLiteral("\"");
            if (seen.height() < alone.height() || seen.width() < alone.width())
                cut << QStringLiteral("%1: ink %2×%3 among its siblings, %4×%5 alone")
                           .arg(name)
                           .arg(seen.width())
                           .arg(seen.height())
                           .arg(alone.width())
                           .arg(alone.height());
            if (auto *box = qobject_cast<QGroupBox *>(label->parentWidget())) {
                // The box's frame is its outermost two pixel columns; a pixel's gap before it.
                const qreal ratio = label->devicePixelRatioF();
                const int inkRight = int((label->x() * ratio + seen.right) / ratio);
                if (!seen.empty() && inkRight >= box->width() - 3)
                    cut << QStringLiteral("%1 reaches the frame of %2 (ink to x %3 of %4)")
                               .arg(name, box->objectName())
                               .arg(inkRight)
                               .arg(box->width());
            }
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
        QVERIFY(checked >= 4);
    }

    // A self-sizing label holds every letter of its caption, also where accents of capitals
    // rise above the font's ascent (they do in the window font, even at 96 dpi) and in the
    // sizes the game's number and message labels use.
    void labelsHoldTheirWholeCaption_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("caption");
        QTest::newRow("window font, capitals")
            << windowFont() << QStringLiteral("ÚČÝŽ Ďáblův šťovík");
        QTest::newRow("window font, descenders") << windowFont() << QStringLiteral("gjpqy, Tým");
        QTest::newRow("Arial 11, capitals")
            << pixelFont(QStringLiteral("Arial"), 11) << QStringLiteral("ÚČÝŽ Ďáblův šťovík");
        QTest::newRow("Arial 27, message")
            << pixelFont(QStringLiteral("Arial"), 27) << QStringLiteral("Nejlepší skóre je 254!");
        QTest::newRow("Arial 47, number")
            << pixelFont(QStringLiteral("Arial"), 47) << QStringLiteral("254");
        // Letters the face lacks come from another face, and are measured as drawn.
        QTest::newRow("Arial 27, letters from other faces")
            << pixelFont(QStringLiteral("Arial"), 27) << QStringLiteral("Šipky ⇑┃ ✓");
    }
    void labelsHoldTheirWholeCaption()
    {
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        QWidget window;
        window.resize(800, 200);
        layout::label(&window, "caption", { 8, 8 }, caption, font);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int checked = 0;
        const QStringList cut = cutTexts(&window, &checked);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
        QCOMPARE(checked, 1);
    }

    // A label given its caption out of sight (the end screen's, while a game runs) holds it
    // whole as it is shown, in the size a label given it in sight takes.
    void labelsGivenTheirCaptionOutOfSight_data() { labelsHoldTheirWholeCaption_data(); }
    void labelsGivenTheirCaptionOutOfSight()
    {
        QFETCH(QFont, font);
        QFETCH(QString, caption);
        QWidget window;
        window.resize(800, 200);
        OpaqueLabel *inSight = layout::label(&window, "inSight", { 8, 8 }, QString(), font);
        OpaqueLabel *label = layout::label(&window, "caption", { 8, 100 }, QString(), font);
        label->hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        inSight->setCaption(caption);
        label->setCaption(caption);
        label->show();
        QCOMPARE(label->size(), inSight->size());
        inSight->hide();
        int checked = 0;
        const QStringList cut = cutTexts(&window, &checked);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
        QCOMPARE(checked, 1);
    }

    // A window dragged to a screen of another pixel ratio: its labels fit their text there,
    // and take their old size again when it comes back. Needs two such screens (see
    // tests/CMakeLists.txt); skipped elsewhere.
    void labelsFollowTheScreensPixelRatio()
    {
        QScreen *one = nullptr;
        QScreen *two = nullptr;
        for (QScreen *screen : QGuiApplication::screens())
            (screen->devicePixelRatio() == 1.0 ? one : two) = screen;
        if (!one || !two || two->devicePixelRatio() != 2.0)
            QSKIP("needs a screen at 96 dpi and one at 192 dpi");
        QWidget window;
        window.resize(400, 100);
        auto *label = layout::label(
            &window, "caption", { 8, 8 }, QStringLiteral("Tým autorů hry Nulajka 2"), windowFont());
        const QSize atOne = label->size();
        window.move(one->geometry().topLeft() + QPoint(100, 100));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QScreen *screen : { two, one }) {
            window.windowHandle()->setScreen(screen);
            window.move(screen->geometry().topLeft() + QPoint(100, 100));
            QTRY_COMPARE(label->devicePixelRatioF(), screen->devicePixelRatio());
            int checked = 0;
            const QStringList cut = cutTexts(&window, &checked);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
            QCOMPARE(checked, 1);
        }
        QCOMPARE(label->size(), atOne);
    }

    void aboutAndHelpWindows()
    {
        QStringList calls;
        AboutWindow about(nullptr);
        HelpWindow help(nullptr,
            [&calls](QWidget *parent) { return std::make_unique<StandInEngine>(parent, &calls); });
        for (QWidget *window : std::initializer_list<QWidget *> { &about, &help }) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            int checked = 0;
            const QStringList cut = cutTexts(window, &checked);
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String("\n"))));
            QVERIFY2(checked >= 4, qPrintable(QString::number(checked)));
            window->hide();
        }
    }
};

int main(int argc, char **argv)
{
    ProgramIdentity identity = programIdentity();
    // With NULAJKA_FALLBACK_FACES set, every face the windows ask for becomes its second
    // choice, and Tahoma is not loaded from its file.
    if (fallbackFaces()) {
        identity.fontFiles.clear();
        for (FontSubstitute &substitute : identity.fontSubstitutes)
            substitute.substitutes.removeFirst();
    }
    Application application(argc, argv, identity);
    TestLetters test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_letters.moc"
