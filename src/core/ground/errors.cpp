#include "ground/errors.h"

#include "ground/console.h"

QString describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void reportUnhandledError(const std::exception_ptr& error) {
    reportUnhandledError(describeError(error));
}

void reportUnhandledError(const QString& message) {
    console::writeLine(console::Stream::error, QStringLiteral("Unhandled error: ") + message);
}
