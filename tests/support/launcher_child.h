#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// The launcher run in a child process, so that a test can capture its standard streams, kill it
// or give it a mount namespace of its own. The test program is started again with
// "--launcher-child REPORT STEP..."; it sets the launcher up as its main() does (preference store
// of HOME, settings from TINKORA_OFFLINE_SETTINGS), shows the real home screen and presses its
// buttons, one step after another:
//   download   "Download", then waits until the welcome panel is back
//   start      "Start Tinkora", then waits until "Close Instance" shows
//   copy       "Copy Logs", then waits for its snack bar
//   update     "Update Tinkora", then waits for a snack bar
//   close      "Close Instance", then waits until ports 8888 and 9990 are free
//   hold:PATH  waits until PATH exists (the test's cue)
//   sh:CMD     runs CMD with /bin/sh
// After every step it rewrites REPORT, a JSON object: "done" (the steps done), "failed" (the step
// that did not finish), "after" (for each step run: "step", the "panels" on screen, the
// "mainButton" label and "appDir", the entries of the application directory), and everything
// shown so far: "downloadingStages", "startingStages", "snackBars", "logs" (the log buffer) and
// "clipboard".
namespace launcherChild {

// Runs the child when the arguments ask for it and gives its exit code (0: every step done).
// Needs the QApplication.
std::optional<int> runIfAsked(int argc, char** argv);

// The arguments that start this program as such a child.
QStringList arguments(const QString& report, const QStringList& steps);

// The report as last written; empty when there is none.
QJsonObject readReport(const QString& path);

// A child run in a mount namespace of its own ("unshare -m"), so that its steps may mount a
// tmpfs where the launcher works, with the settings file named; the event loop runs meanwhile.
struct MountedRun {
    QJsonObject report;
    int exitCode = -1;
    QByteArray output; // standard output and error
    // Its first step could not mount: this machine permits no private mount namespace.
    bool mountRefused() const { return report.value(QStringLiteral("failed")).toString().startsWith(u"sh:mount"); }
};
MountedRun runWithOwnMounts(const QString& settingsFile, const QString& report, const QStringList& steps,
                            int ms = 60000);

} // namespace launcherChild

// main() of a test program in a private network namespace (private_network.h) that can also be
// a launcher child or a helper program (helper_programs.h).
#define TINKORA_TEST_MAIN_WITH_LAUNCHER_CHILD(TestObject)                                                              \
    int main(int argc, char** argv) {                                                                                  \
        if (const auto code = helpers::runIfAsked(argc, argv))                                                         \
            return *code;                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        if (const auto code = launcherChild::runIfAsked(argc, argv))                                                   \
            return *code;                                                                                              \
        if (const auto code = privateNetwork::rerunInside(argc, argv))                                                 \
            return *code;                                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
