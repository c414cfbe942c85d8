#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <memory>

// Reading and driving the X server from outside, as a desktop would.
namespace nulajka::testing::x11 {

// How long a test waits to see that something does not happen after a request to the X server
// or the window manager (a maximise refused, a window that stays in front, a close box that
// is refused). The answer takes milliseconds on a quiet machine; a check that relies on this
// wait misses an answer that comes later than this, so it is generous for a loaded one.
inline constexpr int QuietPeriodMs = 500;

inline void waitQuietPeriod()
{
    QTest::qWait(QuietPeriodMs);
}

inline QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The values of a window's property as xprop prints them ("root" for the root window).
inline QStringList property(const QString &window, const char *name)
{
    const QStringList target = window == QLatin1String("root")
        ? QStringList { QStringLiteral("-root") }
        : QStringList { QStringLiteral("-id"), window };
    const QString out
        = run(QStringLiteral("xprop"), target + QStringList { QString::fromLatin1(name) });
    // NAME(TYPE) = values, or NAME(TYPE): window id # value
    static const QRegularExpression line(QStringLiteral("^\\S+\\(\\w+\\)(?: =|:) (.*)$"));
    const QRegularExpressionMatch match = line.match(out.trimmed());
    if (!match.hasMatch())
        return {};
    QStringList values = match.captured(1).split(QLatin1Char(','));
    for (QString &value : values)
        value = value.trimmed();
    return values;
}

inline QString id(const QWidget *window)
{
    return QStringLiteral("0x%1").arg(window->winId(), 0, 16);
}

// left, top, right, bottom as a window manager gives them, from _NET_FRAME_EXTENTS.
inline QMargins frameExtents(const QWidget *window)
{
    const QStringList values = property(id(window), "_NET_FRAME_EXTENTS");
    if (values.size() != 4)
        return {};
    return { values[0].toInt(), values[2].toInt(), values[1].toInt(), values[3].toInt() };
}

// Window ids from the bottom of the stack to the top.
inline QList<quint64> stacking()
{
    QList<quint64> ids;
    const QStringList values = property(QStringLiteral("root"), "_NET_CLIENT_LIST_STACKING");
    for (const QString &value : values) {
        const QString hex = value.section(QLatin1Char(' '), -1);
        ids << hex.mid(2).toULongLong(nullptr, 16);
    }
    return ids;
}

inline quint64 activeWindow()
{
    const QStringList values = property(QStringLiteral("root"), "_NET_ACTIVE_WINDOW");
    if (values.isEmpty())
        return 0;
    return values[0].section(QLatin1Char(' '), -1).mid(2).toULongLong(nullptr, 16);
}

// openbox, started on the test's X server and running until the object goes.
class WindowManager
{
public:
    WindowManager()
    {
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    }
    ~WindowManager()
    {
        process_.terminate();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    // Whether openbox is up and through its start-up, within 20 s each. Up: the root window names
    // a child of the manager, which names itself (a property left behind by an earlier manager
    // names a window that is gone). Through its start-up: a window shown to it gets its frame.
    // openbox names itself before that, and a window shown in between can wait seconds for its
    // frame, longer than the program waits before it places a window.
    bool waitUntilUp()
    {
        if (!process_.waitForStarted(10000))
            return false;
        const bool named = QTest::qWaitFor(
            [] {
                const QStringList child
                    = property(QStringLiteral("root"), "_NET_SUPPORTING_WM_CHECK");
                if (child.isEmpty())
                    return false;
                const QString window = child[0].section(QLatin1Char(' '), -1);
                return property(window, "_NET_SUPPORTING_WM_CHECK") == child;
            },
            20000);
        if (!named)
            return false;
        // A window shown while openbox is still starting may never be managed: each try shows
        // a new one.
        return QTest::qWaitFor(
            [] {
                QWidget probe;
                probe.setWindowTitle(QStringLiteral("openbox probe"));
                probe.resize(40, 30);
                probe.show();
                return QTest::qWaitFor([&] { return !frameExtents(&probe).isNull(); }, 1000);
            },
            20000);
    }

private:
    QProcess process_;
};

// For a test's initTestCase(): skips the whole test where the program runs on no X server, else
// starts openbox and fails the test unless it comes up. Gives nothing when it skipped or failed,
// so that the caller returns.
[[nodiscard]] inline std::unique_ptr<WindowManager> requireWindowManager()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QTest::qSkip("needs an X server (run under xvfb-run)", __FILE__, __LINE__);
        return nullptr;
    }
    auto manager = std::make_unique<WindowManager>();
    if (!QTest::qVerify(manager->waitUntilUp(), "manager->waitUntilUp()", "openbox did not start",
            __FILE__, __LINE__))
        return nullptr;
    return manager;
}

} // namespace nulajka::testing::x11
