/*
 * Builds the English and shown forms of a Text together: translations differ by language, plain
 * words are identical, and numbers use the C locale and the default QLocale.
 */
#include "ground/text.h"

#include <QCoreApplication>
#include <QLocale>

namespace text {

Text translate(const char* context, const char* source) {
    return {QString::fromUtf8(source), QCoreApplication::translate(context, source)};
}

Text plain(const QString& words) {
    return {words, words};
}

Text number(qint64 value) {
    return {QString::number(value), QLocale().toString(value)};
}

Text number(double value, int decimals) {
    return {QString::number(value, 'f', decimals), QLocale().toString(value, 'f', decimals)};
}

} // namespace text
