/*
 * Turns any caught exception into words for a person, and writes those that ended unawaited work
 * to standard error through console, which masks secrets.
 */
#include "ground/errors.h"

#include "ground/console.h"

Text describeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        // Caught before std::exception, its base, which would lose the translation.
        return failure.text();
    } catch (const std::exception& e) {
        return text::plain(QString::fromUtf8(e.what()));
    } catch (...) {
        return text::translate("errors", "unknown error");
    }
}

void reportUnhandledError(const std::exception_ptr& error) {
    reportUnhandledError(describeError(error).english);
}

void reportUnhandledError(const QString& message) {
    console::writeLine(console::Stream::error, QStringLiteral("Unhandled error: ") + message);
}
