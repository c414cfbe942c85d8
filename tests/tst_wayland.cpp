// The program on a Wayland desktop (Debian's weston with its headless backend and Xwayland,
// started by the test): catches a program that picks its window system by accident of the
// installed Qt packages instead of running through Xwayland, that does not start or cannot play
// a round there, or whose About and help windows do not open and close, or whose help engine
// misses the OpenGL context the program shares with it; and the same where the session offers no
// X server and the program runs as a native Wayland client, where About and the help must name
// the game window as their parent.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestWayland : public QObject
{
    Q_OBJECT

    QTemporaryDir runtime;
    QString socket;
    QString xDisplay;
    QProcess weston;

private slots:
    void initTestCase()
    {
        QVERIFY(runtime.isValid());
        QVERIFY(QFile::setPermissions(runtime.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        socket = QStringLiteral("nulajka-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        weston.setProcessEnvironment(environment);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.start(QStringLiteral("weston"),
            { QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socket,
                QStringLiteral("--xwayland"), QStringLiteral("--width=1280"),
                QStringLiteral("--height=1024") });
        QVERIFY2(weston.waitForStarted(10000), "weston did not start");
        // Weston names the X display it keeps for Xwayland, which it starts at the first client.
        QString log;
        static const QRegularExpression listening(QStringLiteral("listening on display (:\\d+)"));
        QTRY_VERIFY_WITH_TIMEOUT(
            (log += QString::fromUtf8(weston.readAll()), listening.match(log).hasMatch())
                || weston.state() != QProcess::Running,
            20000);
        QVERIFY2(weston.state() == QProcess::Running, qPrintable(log));
        xDisplay = listening.match(log).captured(1);
        QTRY_VERIFY(QFile::exists(runtime.filePath(socket)));
    }

    void cleanupTestCase()
    {
        weston.terminate();
        if (!weston.waitForFinished(10000))
            weston.kill();
    }

    void playsAndOpensItsWindows_data()
    {
        QTest::addColumn<bool>("xwayland");
        QTest::addColumn<QString>("platform");
        QTest::newRow("Wayland desktop with Xwayland") << true << "xcb";
        QTest::newRow("Wayland without an X server") << false << "wayland";
    }
    void playsAndOpensItsWindows()
    {
        QFETCH(bool, xwayland);
        QFETCH(QString, platform);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        if (xwayland)
            environment.insert(QStringLiteral("DISPLAY"), xDisplay);
        // The client's protocol messages, to see which window each dialog says it belongs to.
        if (!xwayland)
            environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(STARTUP_PROBE), { QStringLiteral("play") });
        QVERIFY(program.waitForFinished(120000));
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString errors = QString::fromUtf8(program.readAllStandardError());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, qPrintable(errors.right(4000)));
        // The help's engine finds the OpenGL context the program shares with it (made late, as a
        // native Wayland client draws the page with OpenGL), or draws in software; it says so on
        // the console when it finds neither.
        QVERIFY2(!errors.contains(QLatin1String("AA_ShareOpenGLContexts")),
            qPrintable(errors.right(4000)));
        const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QStringLiteral("platform=") + platform);
        QVERIFY2(
            lines.value(1).startsWith(QLatin1String("score=")) && lines.value(1).mid(6).toInt() > 0,
            qPrintable(out));
        QCOMPARE(lines.mid(2, 4),
            QStringList(
                { "AboutForm=shown", "AboutForm=closed", "HelpForm=shown", "HelpForm=closed" }));
        // Through Xwayland the game window is active again; a native client's focus is the
        // compositor's to give.
        if (xwayland)
            QCOMPARE(lines.value(6), QStringLiteral("active=1"));
        // A native client: About and the help each tell the compositor they belong to the game
        // window's surface, so that it keeps them over it and gives them the focus.
        if (!xwayland) {
            static const QRegularExpression toplevel(QStringLiteral(
                R"(-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\))"));
            static const QRegularExpression parent(
                QStringLiteral(R"(-> xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\))"));
            QStringList toplevels;
            for (const QRegularExpressionMatch &match : toplevel.globalMatch(errors))
                toplevels << match.captured(2);
            QVERIFY2(toplevels.size() >= 3, qPrintable(toplevels.join(' ')));
            // The game window's is the first; each later window names it as its parent.
            QStringList parents;
            for (const QRegularExpressionMatch &match : parent.globalMatch(errors))
                if (match.captured(2) == toplevels[0])
                    parents << match.captured(1);
            QVERIFY2(parents.size() >= 2,
                qPrintable(QStringLiteral("toplevels %1, with the game's as parent: %2")
                               .arg(toplevels.join(' '), parents.join(' '))));
        }
    }
};

QTEST_GUILESS_MAIN(TestWayland)
#include "tst_wayland.moc"
