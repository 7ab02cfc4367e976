// The last unpacking step on its worker, the event loop watched meanwhile. The archive is
// linked in as "buildserver.zip" (the step deletes its archive, here the link). Prints: seconds, longest
// event-loop stall in ms.
// Usage: bench_unpack ARCHIVE
#include "ground/worker.h"
#include "install/downloader.h"
#include "loop_watch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_unpack ARCHIVE\n");
        return 2;
    }
    QTemporaryDir home(QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath() + QStringLiteral("/home-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    QDir().mkpath(home.path() + QStringLiteral("/.tinkora"));
    if (!QFile::link(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(),
                     home.path() + QStringLiteral("/.tinkora/buildserver.zip")))
        return 1;

    LoopWatch watch;
    watch.start();
    QElapsedTimer clock;
    clock.start();
    QFutureWatcher<void> done;
    QFuture<void> chain = worker::start(downloader::unpackBuildServerFiles, 0).future();
    QObject::connect(&done, &QFutureWatcher<void>::finished, &application, &QCoreApplication::quit);
    done.setFuture(chain);
    application.exec();
    const double seconds = clock.elapsed() / 1000.0;
    try {
        chain.waitForFinished();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
    std::printf("%.3f %lld\n", seconds, watch.longestGapMs());
    return 0;
}
