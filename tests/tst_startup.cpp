// Catches faults in the program's start and end: a failure while the windows are created that
// crashes, shows the game window anyway or ends with the wrong exit code; a normal end by
// "Konec" that does not return 0.
#include <QProcess>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT

private:
    static QProcess *run(const QString &mode)
    {
        auto *probe = new QProcess;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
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
        QVERIFY2(out.contains(QStringLiteral("title=Nulajka 2: Fofrik\n")), qPrintable(out));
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
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
