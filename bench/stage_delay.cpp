// The delay between the development server's port starting to listen and the next stage text
// ("Starting tinkora buildserver.." drawn): a stand-in server script listens after a pause that
// differs from run to run and records when its port was bound; the launcher starts the instance
// as on a press of "Start Tinkora". Uses the fixed port 8888: run it in a private network
// namespace. Prints each delay in ms, one a line.
//   bench_stage_delay [runs=9]
//   bench_stage_delay --listen FILE     (the stand-in server's role)
#include "base/port_probe.h"
#include "base/settings.h"
#include "ground/detached.h"
#include "home_page.h"
#include "instance/starter.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <ctime>

namespace {

qint64 wallNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

int listen(const QString& file) {
    QTcpServer server;
    if (!server.listen(QHostAddress::Any, 8888))
        return 1;
    const qint64 bound = wallNs();
    QSaveFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(QByteArray::number(bound));
    out.commit();
    QTimer::singleShot(20000, qApp, &QCoreApplication::quit); // if nobody stops it
    return qApp->exec();
}

void writeScript(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nsleep \"$BENCH_LISTEN_AFTER\"\nexec \"$BENCH_SELF\" --listen \"$BENCH_BOUND_FILE\"\n");
    script.setPermissions(script.permissions() | QFile::ExeOwner);
}

QCoro::Task<> measure(int runs, const QString& home) {
    MyHomePageState state;
    const QString boundFile = home + QStringLiteral("/bound");
    qputenv("BENCH_SELF", QCoreApplication::applicationFilePath().toUtf8());
    qputenv("BENCH_BOUND_FILE", boundFile.toUtf8());
    qint64 shownAt = 0;
    QObject::connect(&state, &MyHomePageState::redraw, [&] {
        if (!shownAt && state.startingStage() == QStringLiteral("Starting tinkora buildserver.."))
            shownAt = wallNs();
    });
    for (int run = 0; run < runs; ++run) {
        // Pauses spread over the 100 ms probe cycle, so the runs meet it at different phases.
        qputenv("BENCH_LISTEN_AFTER", QByteArray::number(0.5 + run * 0.037, 'f', 3));
        QFile::remove(boundFile);
        shownAt = 0;
        startDetached(starter::startTinkora(&state));
        for (int waited = 0; !shownAt && waited < 3000; ++waited)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        QFile bound(boundFile);
        if (!shownAt || !bound.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench_stage_delay: no stage text after the port opened (%s)\n",
                         qPrintable(state.startingStage()));
            QCoreApplication::exit(1);
            co_return;
        }
        std::printf("%.1f\n", (shownAt - bound.readAll().toLongLong()) / 1e6);
        std::fflush(stdout);
        co_await starter::killInstance(&state);
        while (!co_await util::isPortAvailable(8888))
            co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    }
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--listen") == 0)
        return listen(QString::fromLocal8Bit(argv[2]));
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString apps = home.path() + QStringLiteral("/.tinkora");
    writeScript(apps + QStringLiteral("/appengine/bin/dev_appserver.sh"));
    QDir().mkpath(apps + QStringLiteral("/build/build/war"));
    QDir().mkpath(apps + QStringLiteral("/buildserver")); // no build server in it: java ends at once
    settings::useValues({{QStringLiteral("shutdownToken"), QStringLiteral("bench")}}, QStringLiteral("the benchmark"));
    QTimer::singleShot(0, [&] { startDetached(measure(runs, home.path())); });
    return app.exec();
}
