#pragma once

#include <QList>
#include <QString>
#include <optional>

// The test program doubles as the small helper programs that fake servers run, so the tests
// need nothing beyond a POSIX shell, or cmd.exe on Windows:
//   <test> --serve PORTS TEXT [--ignore-term] [--pid-file FILE] [--datastore FILE]
//       listens on every address at each port of the comma-separated list (0: any free port,
//       printed on standard output), writes TEXT to standard output and standard error, and
//       runs until it is stopped; with --ignore-term neither SIGTERM nor a console Ctrl+C
//       (Windows) stops it; with --pid-file its process identifier goes into FILE; with
//       --datastore it appends "TEXT started" to FILE at once and "TEXT saved" only when asked to
//       end gracefully (SIGTERM, or a console control event on Windows), then exits.
//   <test> --check-listening PORT...
//       prints "PORT listening" or "PORT free" for each port.
//   <test> --record PREFIX ARGUMENT...
//       adds each argument as a line to PREFIX.args (UTF-8) and writes the current directory,
//       with the system's separators, to PREFIX.cwd.
//   <test> --emit PIECE...
//       writes each piece in turn, flushed: "1:BYTES" to standard output, "2:BYTES" to standard
//       error (BYTES percent-encoded, passed unchanged, also on Windows); "pause" waits 250 ms.
namespace helpers {

// Runs the helper the arguments ask for and gives its exit code; none when they ask for none.
std::optional<int> runIfAsked(int argc, char** argv);

// A command line of the system's shell (sh, or cmd.exe on Windows) that runs this program as a
// helper with the given arguments.
QString selfCommand(const QStringList& arguments);

// Writes a script of the system's shell: an executable POSIX shell script, or on Windows a
// batch script (name it .cmd) with CRLF line ends that does not echo its commands. A batch
// body must be ASCII, as cmd reads it in the console's code page.
void writeScript(const QString& path, const QString& body);

// How a script passes on all of its own arguments: "$@" or %*.
QString scriptArguments();

// Wine's version when this runs under Wine.
std::optional<QString> wineVersion();

// True while the process exists (a reaped child no longer does).
bool processExists(qint64 pid);

} // namespace helpers

// main() of a test program that also serves as the helper programs above.
#define TINKORA_TEST_MAIN_WITH_HELPERS(TestObject)                                                                     \
    int main(int argc, char** argv) {                                                                                  \
        if (const auto code = helpers::runIfAsked(argc, argv))                                                         \
            return *code;                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
