#pragma once

#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// A property that an input broke: say which, then abort so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                                    \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "Broken: %s (%s)\n", what, #condition);                                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (0)

namespace fuzz {

// One application object for the whole run (files, the event loop and the settings lookup need
// one), with our own modules' log lines off: a skipped entry is logged, and they would drown
// libFuzzer's output.
inline void startApplication() {
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("tinkora.*=false"));
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace fuzz
