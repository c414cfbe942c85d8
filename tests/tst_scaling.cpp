// The game window (and the About window) on a 192 dpi display must be the 96 dpi window scaled
// as a whole, both with Qt's scale factor 2 and on an X display that says it has 192 dpi
// (Xft.dpi). Catches: a control placed or sized in device pixels rather than in layout pixels, a
// font that does not grow with the display (text clipped or a label that now overlaps its
// neighbour), and controls that render differently from their 1x picture. A label may be taller
// than its doubled self where its text needs it, as long as it covers nothing new. The windows are
// rendered by nulajka2-screenshots, in a process of its own for each display.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <utility>

namespace {

const QString Tool = QStringLiteral(NULAJKA_SCREENSHOT_TOOL);

struct Control
{
    QString parent;
    QString className;
    bool visible = false;
    QRect rect; // device pixels, relative to the window
};

struct Layout
{
    qreal ratio = 0;
    QSize size;
    std::map<QString, Control> controls;
    QImage image;
};

// The ink of a region: pixels that stand out from its most common colour (its background).
struct Ink
{
    QRect box; // bounding box of the ink pixels
    qint64 pixels = 0;
};

int luminance(QRgb rgb)
{
    return (qRed(rgb) * 299 + qGreen(rgb) * 587 + qBlue(rgb) * 114) / 1000;
}

Ink inkIn(const QImage &image, const QRect &area)
{
    std::map<QRgb, int> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++colours[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (const auto &[colour, count] : colours) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::abs(luminance(image.pixel(x, y)) - luminance(background)) > 96) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
        }
    }
    return ink;
}

QRect scaled(const QRect &rect, int factor)
{
    return QRect(rect.topLeft() * factor, rect.size() * factor);
}

} // namespace

class TestScaling : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutScalesAsOne_data();
    void layoutScalesAsOne();
    void pictureIsTheScaledPicture_data();
    void pictureIsTheScaledPicture();

private:
    bool render(const QString &display, const QString &program, const QStringList &arguments,
        const QProcessEnvironment &env);
    Layout load(const QString &display, const QString &screen);

    QTemporaryDir out_;
};

bool TestScaling::render(const QString &display, const QString &program,
    const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(program, arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit
        || tool.exitCode() != 0) {
        qWarning() << "rendering for" << display << "failed:" << tool.readAllStandardOutput();
        return false;
    }
    return true;
}

Layout TestScaling::load(const QString &display, const QString &screen)
{
    const QString base = out_.filePath(display + QLatin1Char('/') + screen);
    Layout layout;
    QFile file(base + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return layout;
    const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
    layout.ratio = json[QStringLiteral("devicePixelRatio")].toDouble();
    layout.size
        = QSize(json[QStringLiteral("width")].toInt(), json[QStringLiteral("height")].toInt());
    for (const QJsonValue &value : json[QStringLiteral("controls")].toArray()) {
        const QJsonObject c = value.toObject();
        layout.controls[c[QStringLiteral("name")].toString()]
            = { c[QStringLiteral("parent")].toString(), c[QStringLiteral("class")].toString(),
                  c[QStringLiteral("visible")].toBool(),
                  QRect(c[QStringLiteral("x")].toInt(), c[QStringLiteral("y")].toInt(),
                      c[QStringLiteral("width")].toInt(), c[QStringLiteral("height")].toInt()) };
    }
    layout.image = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    return layout;
}

void TestScaling::initTestCase()
{
    QVERIFY(out_.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
             "QT_ENABLE_HIGHDPI_SCALING", "QT_QPA_PLATFORM" })
        env.remove(QLatin1String(name));
    auto layout = [&](const QString &display) {
        return QStringList { QStringLiteral("layout"), out_.filePath(display) };
    };

    QProcessEnvironment plain = env;
    plain.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    QVERIFY2(render(QStringLiteral("96dpi"), Tool, layout(QStringLiteral("96dpi")), plain),
        "rendering at 96 dpi failed");

    QProcessEnvironment doubled = env;
    doubled.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    QVERIFY2(render(QStringLiteral("factor2"), Tool, layout(QStringLiteral("factor2")), doubled),
        "rendering with scale factor 2 failed");

    // A display of its own whose X resources say 192 dpi, as a desktop set up for a 192 dpi
    // monitor does; Qt derives the scale from Xft.dpi.
    const QString script = QStringLiteral("xprop -root -f RESOURCE_MANAGER 8s -set "
                                          "RESOURCE_MANAGER \"$(printf 'Xft.dpi:\\t192\\n')\" "
                                          "&& exec \"$0\" \"$@\"");
    QVERIFY2(render(QStringLiteral("xft192"), QStringLiteral("xvfb-run"),
                 QStringList { QStringLiteral("-a"), QStringLiteral("-s"),
                     QStringLiteral("-screen 0 1280x1024x24 -noreset"), QStringLiteral("sh"),
                     QStringLiteral("-c"), script, Tool }
                     + layout(QStringLiteral("xft192")),
                 env),
        "rendering on a 192 dpi X display failed");
}

void TestScaling::layoutScalesAsOne_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("screen");
    const std::pair<const char *, const char *> displays[]
        = { { "scale factor 2", "factor2" }, { "Xft.dpi 192", "xft192" } };
    const std::pair<const char *, const char *> screens[] = { { "start screen", "start" },
        { "game in progress", "game" }, { "end screen", "end" }, { "About window", "about" } };
    for (auto [displayName, display] : displays) {
        for (auto [screenName, screen] : screens) {
            QTest::addRow("%s, %s", displayName, screenName)
                << QString::fromLatin1(display) << QString::fromLatin1(screen);
        }
    }
}

void TestScaling::layoutScalesAsOne()
{
    QFETCH(QString, display);
    QFETCH(QString, screen);
    const Layout one = load(QStringLiteral("96dpi"), screen);
    const Layout two = load(display, screen);
    QCOMPARE(one.ratio, 1.0);
    QCOMPARE(two.ratio, 2.0);
    // Every control of the game window was described, the menu bar too.
    if (screen != QLatin1String("about")) {
        for (const char *name :
            { "menuBar", "GroupBox1", "Button4", "GroupBox2", "KPrevoduLabel", "btn1", "btn8",
                "ProgressBar1", "Button7", "Label11", "Label6", "Smajl", "nejskore" })
            QVERIFY2(one.controls.count(QLatin1String(name)), name);
    }
    QVERIFY(!one.controls.empty());
    QCOMPARE(two.size, one.size * 2);

    for (const auto &[name, atOne] : one.controls) {
        const auto found = two.controls.find(name);
        QVERIFY2(found != two.controls.end(), qPrintable(name));
        const Control &atTwo = found->second;
        QCOMPARE(atTwo.visible, atOne.visible);
        // Every rectangle doubled, to the pixel: nothing moved, grew or shrank on its own. Only
        // a label, which sizes itself to its text, may be taller than that where the finer
        // glyphs reach past its doubled line: by whole layout pixels, a quarter of its line at
        // most (accents and descenders, never another line). What it then covers is checked
        // below with the rest.
        const QRect expected = scaled(atOne.rect, 2);
        const bool label = atOne.className.endsWith(QLatin1String("OpaqueLabel"));
        const int taller = atTwo.rect.height() - expected.height();
        const bool fits = atTwo.rect == expected
            || (label && atTwo.rect.topLeft() == expected.topLeft()
                && atTwo.rect.width() == expected.width() && taller > 0 && taller % 2 == 0
                && taller <= expected.height() / 4);
        if (!fits) {
            QFAIL(qPrintable(QStringLiteral("%1 is %2,%3 %4x%5 at 192 dpi, expected %6,%7 %8x%9")
                                 .arg(name)
                                 .arg(atTwo.rect.x())
                                 .arg(atTwo.rect.y())
                                 .arg(atTwo.rect.width())
                                 .arg(atTwo.rect.height())
                                 .arg(atOne.rect.x() * 2)
                                 .arg(atOne.rect.y() * 2)
                                 .arg(atOne.rect.width() * 2)
                                 .arg(atOne.rect.height() * 2)));
        }
    }

    // No visible control now overlaps a sibling it did not overlap, or sticks out of its
    // parent where it did not.
    for (const auto &[name, a] : two.controls) {
        if (!a.visible)
            continue;
        const auto parent = two.controls.find(a.parent);
        if (parent != two.controls.end()) {
            const bool inside = parent->second.rect.contains(a.rect);
            const bool insideAtOne
                = one.controls.at(a.parent).rect.contains(one.controls.at(name).rect);
            QVERIFY2(
                inside == insideAtOne, qPrintable(name + QStringLiteral(" leaves its parent")));
        }
        for (const auto &[other, b] : two.controls) {
            if (other <= name || !b.visible || b.parent != a.parent)
                continue;
            const bool overlaps = a.rect.intersects(b.rect);
            const bool overlappedAtOne
                = one.controls.at(name).rect.intersects(one.controls.at(other).rect);
            QVERIFY2(overlaps == overlappedAtOne,
                qPrintable(name + QStringLiteral(" and ") + other
                    + (overlaps ? QStringLiteral(" overlap only at 192 dpi")
                                : QStringLiteral(" overlap only at 96 dpi"))));
        }
    }
}

void TestScaling::pictureIsTheScaledPicture_data()
{
    layoutScalesAsOne_data();
}

void TestScaling::pictureIsTheScaledPicture()
{
    QFETCH(QString, display);
    QFETCH(QString, screen);
    const Layout one = load(QStringLiteral("96dpi"), screen);
    const Layout two = load(display, screen);
    QVERIFY(!one.image.isNull());
    QVERIFY(!two.image.isNull());
    QCOMPARE(one.image.size(), one.size);
    QCOMPARE(two.image.size(), one.size * 2);

    // Every control shows the same thing, twice as large: its ink (text, frames, blocks) has
    // the doubled bounding box, give or take the finer drawing of glyph edges and accents,
    // and a label's text about four times the pixels. Text cut off at an edge, or moved, fails.
    constexpr int AcrossSlack = 3; // device pixels at 192 dpi, left and right
    constexpr int DownSlack = 8; // top and bottom: accents rise and sink with the finer drawing
    const QRect wholeOne(QPoint(0, 0), one.image.size());
    const QRect wholeTwo(QPoint(0, 0), two.image.size());
    for (const auto &[name, control] : one.controls) {
        if (!control.visible || (control.rect & wholeOne).isEmpty())
            continue;
        const Ink inkOne = inkIn(one.image, control.rect & wholeOne);
        const Ink inkTwo = inkIn(two.image, two.controls.at(name).rect & wholeTwo);
        QCOMPARE(inkTwo.pixels == 0, inkOne.pixels == 0);
        if (inkOne.pixels == 0)
            continue;
        const QRect expected = scaled(inkOne.box, 2);
        const QRect &actual = inkTwo.box;
        const int across = std::max(std::abs(actual.left() - expected.left()),
            std::abs(actual.x() + actual.width() - expected.x() - expected.width()));
        const int down = std::max(std::abs(actual.top() - expected.top()),
            std::abs(actual.y() + actual.height() - expected.y() - expected.height()));
        QVERIFY2(across <= AcrossSlack && down <= DownSlack,
            qPrintable(QStringLiteral("%1: ink box off by %2 across and %3 down")
                           .arg(name)
                           .arg(across)
                           .arg(down)));
        if (control.className.endsWith(QLatin1String("OpaqueLabel"))) {
            const double ratio = double(inkTwo.pixels) / double(inkOne.pixels);
            QVERIFY2(ratio > 2.5 && ratio < 6.0,
                qPrintable(
                    QStringLiteral("%1 has %2 times the ink at 192 dpi").arg(name).arg(ratio)));
        }
    }
}

QTEST_GUILESS_MAIN(TestScaling)
#include "tst_scaling.moc"
