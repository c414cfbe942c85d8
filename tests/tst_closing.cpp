// Ending the program at any moment, as a player or a desktop session does: the game window's
// close box (through the window manager) and SIGTERM, on the start screen, in a round, with the
// About or help window or an error box up, and while the help page is still loading. Catches a
// crash or a non-zero exit, a sanitizer report, a web engine process left running, and a close
// box that ends the program while a modal window should keep the game window from taking input.
#include "tests/support/x11desktop.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <csignal>

namespace x11 = nulajka::testing::x11;

namespace {

// Every process below `pid`, read from /proc.
QList<qint64> descendants(qint64 pid)
{
    QMultiHash<qint64, qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 child = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (name) state ppid ...: the name may hold blanks, so read after its last ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children.insert(fields[1].toLongLong(), child);
    }
    QList<qint64> all;
    QList<qint64> pending { pid };
    while (!pending.isEmpty()) {
        const QList<qint64> next = children.values(pending.takeFirst());
        all += next;
        pending += next;
    }
    return all;
}

bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

} // namespace

class TestClosing : public QObject
{
    Q_OBJECT

    std::unique_ptr<x11::WindowManager> manager;

private slots:
    void initTestCase() { manager = x11::requireWindowManager(); }
    void cleanupTestCase() { manager.reset(); }

    void endsCleanly_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("how"); // "close": the game window's close box; "term": SIGTERM
        QTest::addColumn<bool>("engine"); // the help window's engine has started
        const char *states[] = { "start", "round", "about", "help", "helpclosed", "error" };
        for (const char *state : states) {
            const bool engine = QByteArray(state).startsWith("help");
            QTest::addRow("%s, SIGTERM", state) << state << "term" << engine;
            QTest::addRow("%s, close box", state) << state << "close" << engine;
        }
    }
    void endsCleanly()
    {
        QFETCH(QString, state);
        QFETCH(QString, how);
        QFETCH(bool, engine);
        // The About and help windows and the error box are modal: the game window takes no
        // input while one is up, its close box included.
        const bool modal = state == "about" || state == "help" || state == "error";

        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(STARTUP_PROBE), { QStringLiteral("hold"), state });
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            program.canReadLine() || program.state() != QProcess::Running, 30000);
        const QByteArray line = program.readLine().trimmed();
        QVERIFY2(line.startsWith("ready 0x"), line.constData());
        const QString window = QString::fromLatin1(line.mid(6));
        QList<qint64> helpers;
        if (engine)
            QTRY_VERIFY_WITH_TIMEOUT(
                !(helpers = descendants(program.processId())).isEmpty(), 30000);

        if (how == "close") {
            x11::run(QStringLiteral("wmctrl"), { "-i", "-c", window });
            if (modal) {
                x11::waitQuietPeriod();
                QCOMPARE(program.state(), QProcess::Running); // refused
                program.terminate();
            }
        } else {
            program.terminate();
        }
        QVERIFY(program.waitForFinished(30000));
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(errors));
        QVERIFY2(!errors.contains(QLatin1String("Sanitizer"))
                && !errors.contains(QLatin1String("runtime error")),
            qPrintable(errors));
        for (qint64 helper : helpers)
            QTRY_VERIFY2_WITH_TIMEOUT(
                !running(helper), qPrintable(QStringLiteral("process %1 left").arg(helper)), 10000);
    }
};

// With widgets: the window manager is up once it frames a window the test shows it.
QTEST_MAIN(TestClosing)
#include "tst_closing.moc"
