// One real installation run from the "Download" press to the moment the first archive has been
// saved and verified (the next archive's first text appears), with the home screen drawn
// offscreen. Prints: seconds, longest event-loop stall in ms, idle and peak resident KiB, and
// when the longest stall ended (ms after the press).
// Usage: bench_download BASE_ADDRESS APPENGINE_ID APPENGINE_SHA256
#include "base/settings.h"
#include "ground/detached.h"
#include "home_page.h"
#include "install/downloader.h"
#include "loop_watch.h"
#include "platform/preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_download BASE_ADDRESS APPENGINE_ID APPENGINE_SHA256\n");
        return 2;
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    preferences::registerPlatformServices();
    const QString zeros(64, QLatin1Char('0'));
    settings::useValues({{QStringLiteral("downloadBaseAddress"), QString::fromLocal8Bit(argv[1])},
                         {QStringLiteral("versionBaseAddress"), QString::fromLocal8Bit(argv[1])},
                         {QStringLiteral("downloadApiKey"), QStringLiteral("BENCHabcdefghijklmnopqrstuvwxyz01234567")},
                         {QStringLiteral("appengineFileId"), QString::fromLocal8Bit(argv[2])},
                         {QStringLiteral("appengineSha256"), QString::fromLocal8Bit(argv[3])},
                         {QStringLiteral("buildFileId"), QStringLiteral("build_file_identifier_00000000000")},
                         {QStringLiteral("buildSha256"), zeros},
                         {QStringLiteral("buildserverFileId"), QStringLiteral("buildserver_identifier_00000000000")},
                         {QStringLiteral("buildserverSha256"), zeros}},
                        QStringLiteral("the benchmark"));

    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.resize(720, 640);
    page.show();
    QApplication::processEvents();
    const long idle = residentKiB("VmRSS");

    MyHomePageState& state = page.state();
    QElapsedTimer clock;
    qint64 verifiedAfter = -1;
    QObject::connect(&state, &MyHomePageState::snackBarRequested, [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("build.zip"))) { // the first archive failed
            std::fprintf(stderr, "failed: %s\n", qPrintable(text));
            application.exit(1);
        }
    });
    QObject::connect(&state, &MyHomePageState::redraw, [&] {
        if (verifiedAfter < 0 && state.downloadingStage().startsWith(QStringLiteral("Downloading Build Files"))) {
            verifiedAfter = clock.elapsed();
            application.quit();
        }
    });
    LoopWatch watch;
    watch.start();
    clock.start();
    startDetached(downloader::startDownloader(&state));
    const int code = application.exec();
    std::printf("%.3f %lld %ld %ld %lld\n", verifiedAfter / 1000.0, watch.longestGapMs(), idle, residentKiB("VmHWM"),
                watch.longestGapAtMs());
    return code;
}
