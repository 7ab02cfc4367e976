#pragma once

#include <QList>
#include <QString>
#include <optional>

// The test program doubles as the small helper programs that fake servers exec into, so the
// tests need nothing beyond a POSIX shell:
//   <test> --serve PORTS TEXT [--ignore-term]
//       listens on every address at each port of the comma-separated list (0: any free port,
//       printed on standard output), writes TEXT to standard output and standard error, and
//       runs until it is stopped; with --ignore-term SIGTERM does not stop it.
//   <test> --check-listening PORT...
//       prints "PORT listening" or "PORT free" for each port.
namespace helpers {

// Runs the helper the arguments ask for and gives its exit code; none when they ask for none.
std::optional<int> runIfAsked(int argc, char** argv);

// A shell command line that runs this program as a helper with the given arguments.
QString selfCommand(const QStringList& arguments);

// Writes an executable POSIX shell script.
void writeScript(const QString& path, const QString& body);

// True while the process exists (a reaped child no longer does).
bool processExists(qint64 pid);

} // namespace helpers

// main() of a test program that also serves as the helper programs above.
#define TINKORA_TEST_MAIN_WITH_HELPERS(TestObject)                                                              \
    int main(int argc, char** argv) {                                                                          \
        if (const auto code = helpers::runIfAsked(argc, argv))                                                 \
            return *code;                                                                                      \
        QApplication app(argc, argv);                                                                          \
        TestObject test;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                             \
        return QTest::qExec(&test, argc, argv);                                                                \
    }
