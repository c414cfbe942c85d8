// Catches faults in the program's start and end: a failure while the windows are created that
// crashes, shows the game window anyway or ends with the wrong exit code; a normal end by
// "Konec" that does not return 0; a start where no display can be opened that aborts or says
// nothing useful.
#include "app/product.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    static QProcessEnvironment offscreen()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }
    static QProcess *run(const QString &mode, const QProcessEnvironment &environment = offscreen())
    {
        auto *probe = new QProcess;
        probe->setProcessEnvironment(environment);
        probe->start(QStringLiteral(STARTUP_PROBE), { mode });
        return probe;
    }

private slots:
    void failureWhileCreatingWindowsEndsWithCodeOne()
    {
        std::unique_ptr<QProcess> probe(run(QStringLiteral("fail")));
        QVERIFY(probe->waitForFinished(30000));
        QCOMPARE(probe->exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe->exitCode(), 1);
        const QString out = QString::fromUtf8(probe->readAllStandardOutput());
        QVERIFY2(out.contains(
                     QStringLiteral("title=%1\n").arg(QString::fromUtf8(nulajka::product::Title))),
            qPrintable(out));
        QVERIFY(out.contains(QStringLiteral("icon=%1\n").arg(3))); // QMessageBox::Critical
        QVERIFY(out.contains(QStringLiteral("text=Okno nápovědy nelze vytvořit.\n")));
        QVERIFY(out.contains(QStringLiteral("other windows=0\n")));
    }

    void konecEndsTheProgramWithCodeZero()
    {
        std::unique_ptr<QProcess> probe(run(QStringLiteral("close")));
        QVERIFY(probe->waitForFinished(30000));
        QCOMPARE(probe->exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe->exitCode(), 0);
        QVERIFY(probe->readAllStandardOutput().contains("shown=1\n"));
    }

    // The start screen's first frame does not wait for the labels it does not show, and they
    // have their sizes as soon as it is out.
    void labelsOutOfSightAreMeasuredOnceTheFirstFrameIsOut()
    {
        std::unique_ptr<QProcess> probe(run(QStringLiteral("labels")));
        QVERIFY(probe->waitForFinished(30000));
        QCOMPARE(probe->exitCode(), 0);
        const QString out = QString::fromUtf8(probe->readAllStandardOutput());
        const QStringList lines = out.split(QLatin1Char('\n'));
        const QStringList atShowing = lines.filter(QStringLiteral("at first showing: "));
        QVERIFY2(atShowing.size() == 1, qPrintable(out));
        // The end screen's sad face and the game area's number to convert among them.
        for (const char *name : { " Smajl", " KPrevoduLabel", " nejskore" })
            QVERIFY2(atShowing.first().contains(QLatin1String(name)), qPrintable(out));
        QVERIFY2(lines.contains(QStringLiteral("after the first frame: none")), qPrintable(out));
    }

    void withoutADisplayEndsWithOneLine_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value; the others of these are unset
        QTest::addColumn<QString>("named");
        QTest::newRow("none set") << QStringList()
                                  << "není nastavena proměnná DISPLAY ani WAYLAND_DISPLAY";
        QTest::newRow("X display without a server")
            << QStringList { "DISPLAY=:64999" } << "DISPLAY=:64999";
        QTest::newRow("Wayland socket that is not there")
            << QStringList { "WAYLAND_DISPLAY=nulajka-none" } << "WAYLAND_DISPLAY=nulajka-none";
        QTest::newRow("X chosen by the user, none set")
            << QStringList { "QT_QPA_PLATFORM=xcb" }
            << "není nastavena proměnná DISPLAY ani WAYLAND_DISPLAY";
    }
    void withoutADisplayEndsWithOneLine()
    {
        QFETCH(QStringList, variables);
        QFETCH(QString, named);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            environment.remove(QString::fromLatin1(name));
        // The Wayland library has its own complaint about a missing runtime folder.
        QTemporaryDir runtime;
        QVERIFY(QFile::setPermissions(runtime.path(),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        for (const QString &variable : variables)
            environment.insert(
                variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        std::unique_ptr<QProcess> probe(run(QStringLiteral("close"), environment));
        QVERIFY(probe->waitForFinished(30000));
        const QString errors = QString::fromUtf8(probe->readAllStandardError());
        QCOMPARE(probe->exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe->exitCode(), 1);
        QVERIFY2(probe->readAllStandardOutput().isEmpty(), "no window was shown");
        QCOMPARE(errors.count(QLatin1Char('\n')), 1);
        QVERIFY2(errors.startsWith(QStringLiteral("Nulajka2: nelze otevřít displej (")),
            qPrintable(errors));
        QVERIFY2(errors.contains(named), qPrintable(errors));
        QVERIFY(errors.contains(QStringLiteral("grafickém sezení")));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
