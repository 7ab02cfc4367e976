#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Tests that need the fixed ports 8888 and 9990 run in a private network namespace with only
// loopback up, so they never meet the machine's own servers and the machine never sees them.
namespace privateNetwork {

// In the first run: runs this whole program again inside a private network namespace
// (`unshare -rn`, else `unshare -n`, then `ip link set lo up`) and gives its exit code. None when
// this already is that run, or when the system does not permit it (see unavailableReason()).
std::optional<int> rerunInside(int argc, char** argv);

// Runs this whole program again through `unshare OPTION` with loopback up and the environment
// variable set to "1", and gives its exit code; rerunInside's second half, for a test that needs
// another kind of namespace.
int rerunThrough(const QString& option, const char* variable, int argc, char** argv);

// True inside the namespace.
bool inside();

// Why no namespace could be made; the tests skip with it.
QString unavailableReason();

// The ids of every process in the same network namespace as this one, this one included.
// Linux only: empty elsewhere.
QStringList processIds();

} // namespace privateNetwork

// main() of a test program that serves as the helper programs (helper_programs.h) and runs its
// tests inside a private network namespace; its tests skip when inside() is false.
#define TINKORA_TEST_MAIN_IN_PRIVATE_NETWORK(TestObject)                                                               \
    int main(int argc, char** argv) {                                                                                  \
        if (const auto code = helpers::runIfAsked(argc, argv))                                                         \
            return *code;                                                                                              \
        QApplication app(argc, argv);                                                                                  \
        if (const auto code = privateNetwork::rerunInside(argc, argv))                                                 \
            return *code;                                                                                              \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
