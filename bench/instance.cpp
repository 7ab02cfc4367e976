// The launcher's weight and CPU with the demo set, driven through the real home screen's buttons
// on whatever display Qt is given, so that it compares with minimal_qt on the same display.
// Settings come from TINKORA_OFFLINE_SETTINGS and the installation goes into HOME, as for the
// launcher itself. The servers' ports are fixed: run it in a private network namespace.
//   bench_instance install        presses "Download" and waits for the set; prints the seconds
//   bench_instance run [SECONDS]  prints resident KiB idle on the welcome panel, resident KiB once
//                                 the instance runs, and the CPU share of one core (percent) over
//                                 SECONDS (default 60) of running with no user action, then
//                                 the same share with the spinner hidden (a third as long)
#include "app.h"
#include "base/installed.h"
#include "base/settings.h"
#include "ground/detached.h"
#include "home_page.h"
#include "loop_watch.h"
#include "platform/preferences.h"

#include <QApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Polls, as a user watching the screen would; throws when the condition never comes.
QCoro::Task<> waitFor(const std::function<bool()>& condition, int seconds, const char* what) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > seconds * 1000)
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    }
}

void press(MyHomePage* home, const char* name) {
    auto* button = home->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button || !button->isVisible())
        throw std::runtime_error(std::string("no visible button ") + name);
    button->click();
}

QCoro::Task<> install(MyHomePage* home) {
    QElapsedTimer clock;
    clock.start();
    co_await QCoro::sleepFor(std::chrono::milliseconds(500));
    press(home, "mainButton");
    MyHomePageState& state = home->state();
    co_await waitFor([&] { return !state.downloadingState() && util::isDepsDownloaded(); }, 600, "the installation");
    std::printf("\nresult installed %.1f\n", clock.elapsed() / 1000.0);
}

QCoro::Task<> run(MyHomePage* home, int seconds) {
    co_await QCoro::sleepFor(std::chrono::seconds(3)); // shown, version check answered
    const long idle = residentKiB("VmRSS");
    press(home, "mainButton");
    MyHomePageState& state = home->state();
    co_await waitFor([&] { return state.runningState(); }, 180, "the running instance");
    co_await QCoro::sleepFor(std::chrono::seconds(2));
    const long running = residentKiB("VmRSS");
    QElapsedTimer wall;
    wall.start();
    const double before = cpuSeconds();
    co_await QCoro::sleepFor(std::chrono::seconds(seconds));
    const double share = 100.0 * (cpuSeconds() - before) / (wall.elapsed() / 1000.0);
    // The same with the spinner hidden, to tell its turning apart from the rest of the launcher.
    home->findChild<QWidget*>(QStringLiteral("spinner"))->hide();
    wall.restart();
    const double hiddenBefore = cpuSeconds();
    co_await QCoro::sleepFor(std::chrono::seconds(std::max(seconds / 3, 5)));
    const double withoutSpinner = 100.0 * (cpuSeconds() - hiddenBefore) / (wall.elapsed() / 1000.0);
    press(home, "closeInstanceButton");
    co_await QCoro::sleepFor(std::chrono::seconds(2)); // the servers' termination goes out
    std::printf("\nresult instance %ld %ld %.3f %.3f\n", idle, running, share, withoutSpinner);
}

int exitCode = 0;

QCoro::Task<> drive(MyHomePage* home, bool installing, int seconds) {
    try {
        if (installing)
            co_await install(home);
        else
            co_await run(home, seconds);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_instance: %s\n", error.what());
        exitCode = 1;
    }
    QApplication::quit();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    application.setApplicationName(QStringLiteral("tinkora-offline"));
    preferences::registerPlatformServices();
    settings::load();
    const auto home = MyApp().build();
    home->resize(720, 640);
    home->show();
    const bool installing = argc > 1 && qstrcmp(argv[1], "install") == 0;
    startDetached(drive(home.get(), installing, argc > 2 ? std::atoi(argv[2]) : 60));
    application.exec();
    return exitCode;
}
