#include "ground/worker.h"
#include "install/downloader.h"
#include "temp_home.h"
#include "zip_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>

// Quitting the launcher while an archive unpacks: the step under way stops at its next entry on
// every thread that writes it, and its result says why. (Quitting is for good, hence a program
// of its own.)
class TestUnpackQuit : public QObject {
    Q_OBJECT

private slots:
    void quitDuringUnpacking() {
        TempHome home;
        QDir().mkpath(home.appDir());
        for (const char* name : {"appengine", "build", "buildserver"}) {
            QList<zip_writer::Entry> entries;
            for (int i = 0; i < 3000; ++i)
                entries.append({QByteArray(name) + "/file" + QByteArray::number(i), QByteArray(2000, 'x')});
            QVERIFY(zip_writer::write(home.appDir() + QStringLiteral("/%1.zip").arg(QLatin1String(name)), entries));
        }
        const QString appengine = home.appDir() + QStringLiteral("/appengine");
        const QString unpacking = appengine + QStringLiteral(".unpacking");
        const QString firstFile = unpacking + QStringLiteral("/appengine/file0");
        QFuture<void> step = worker::start(downloader::unpackAppengineFiles, 0).future();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, QCoreApplication::instance(), [&] {
            if (QFileInfo::exists(firstFile)) // the folders are made: the files are being written
                QCoreApplication::quit();
        });
        poll.start(1);
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::exec(); // returns once the quit has waited for the running step
        QVERIFY(step.isFinished());
        QVERIFY(worker::stopRequested());
        QVERIFY_THROWS_EXCEPTION(worker::Stopped, step.waitForFinished());
        // The step under way was cut short: its working folder stays for the next attempt to
        // clear, and nothing counts as installed.
        QVERIFY(!QFileInfo::exists(appengine));
        QVERIFY(QFileInfo(unpacking).isDir());
        const qsizetype written = QDir(unpacking + QStringLiteral("/appengine")).entryList(QDir::Files).size();
        QVERIFY2(written > 0 && written < 3000, qPrintable(QString::number(written)));
        QVERIFY(QFile::exists(home.appDir() + QStringLiteral("/appengine.zip")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/build")));
        QVERIFY(!QFile::exists(home.appDir() + QStringLiteral("/buildserver")));
        QVERIFY(QFile::exists(home.appDir() + QStringLiteral("/buildserver.zip")));
        qInfo("the quit took %lld ms, %lld of 3000 files written", clock.elapsed(), qint64(written));
    }
};

QTEST_GUILESS_MAIN(TestUnpackQuit)
#include "test_unpack_quit.moc"
