// One whole installation through the real home screen (drawn offscreen): from the press of
// "Download" until the screen offers "Start Tinkora" with the three directories in place. The home
// folder is made below the working directory, so that the archives and the unpacked files land on
// the same drive as the peer's. Prints, on a line of its own after what the launcher writes:
// seconds, presses of "Download" it took.
// With --presses N, an installation that stopped is pressed for again, as a user would, up to N
// presses in all (the default, 1, ends the run at the first failure).
// Usage: bench_install [--presses N] BASE_ADDRESS APPENGINE_ID APPENGINE_SHA256 BUILD_ID BUILD_SHA256
//                      BUILDSERVER_ID BUILDSERVER_SHA256
#include "base/installed.h"
#include "base/settings.h"
#include "home_page.h"
#include "platform/preferences.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    int presses = 1;
    if (args.size() > 1 && args[0] == QStringLiteral("--presses")) {
        presses = args[1].toInt();
        args = args.mid(2);
    }
    if (args.size() != 7 || presses < 1) {
        std::fprintf(stderr, "usage: bench_install [--presses N] BASE_ADDRESS APPENGINE_ID APPENGINE_SHA256 BUILD_ID "
                             "BUILD_SHA256 BUILDSERVER_ID BUILDSERVER_SHA256\n");
        return 2;
    }
    QTemporaryDir home(QDir::currentPath() + QStringLiteral("/home-XXXXXX"));
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    preferences::registerPlatformServices();
    settings::useValues({{QStringLiteral("downloadBaseAddress"), args[0]},
                         {QStringLiteral("versionBaseAddress"), args[0]},
                         {QStringLiteral("downloadApiKey"), QStringLiteral("BENCHabcdefghijklmnopqrstuvwxyz01234567")},
                         {QStringLiteral("appengineFileId"), args[1]},
                         {QStringLiteral("appengineSha256"), args[2]},
                         {QStringLiteral("buildFileId"), args[3]},
                         {QStringLiteral("buildSha256"), args[4]},
                         {QStringLiteral("buildserverFileId"), args[5]},
                         {QStringLiteral("buildserverSha256"), args[6]}},
                        QStringLiteral("the benchmark"));

    MyHomePage page(QStringLiteral("Tinkora Offline"));
    page.resize(720, 640);
    page.show();
    QApplication::processEvents();
    auto* button = page.findChild<QPushButton*>(QStringLiteral("mainButton"));
    MyHomePageState& state = page.state();
    QElapsedTimer clock;
    qint64 installedAfter = -1;
    int pressed = 0;
    const auto press = [&] {
        ++pressed;
        button->click();
    };
    bool pressing = false; // a press is on its way: the redraws before it must not ask again
    QObject::connect(&state, &MyHomePageState::snackBarRequested,
                     [](const QString& text) { std::fprintf(stderr, "snack bar: %s\n", qPrintable(text)); });
    // Connected after the page's own redraw, so the button already shows what the state holds.
    QObject::connect(&state, &MyHomePageState::redraw, [&] {
        if (state.downloadingState() || installedAfter >= 0)
            return;
        if (button->isVisible() && button->text() == QStringLiteral("Start Tinkora") && util::isDepsDownloaded()) {
            installedAfter = clock.elapsed();
            application.quit();
        } else if (pressing) {
            return;
        } else if (pressed < presses) {
            pressing = true;
            QTimer::singleShot(0, [&] {
                pressing = false;
                press();
            });
        } else {
            std::fprintf(stderr, "the installation stopped after %d presses of \"Download\"\n", pressed);
            application.exit(1);
        }
    });
    clock.start();
    press();
    const int code = application.exec();
    if (code == 0)
        std::printf("\n%.3f %d\n", installedAfter / 1000.0, pressed);
    return code;
}
