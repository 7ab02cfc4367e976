#pragma once

#include <QLatin1String>
#include <QString>

// A sentence for a person in two forms: English for the console, the logs and the command-line
// tools, which scripts and administrators read, and in the user's language for the screen. Where
// no translation is installed (the command-line tools install none) the two are the same.
struct Text {
    QString english;
    QString shown;

    bool isEmpty() const { return english.isEmpty(); }

    // Fills %1, %2... of both forms at once: a Text gives each form its own words; a QString
    // (a path, a name, a number already formatted, a server's own words) is the same in both.
    template <typename... Args> Text arg(const Args&... args) const {
        return {fill(english, englishOf(args)...), fill(shown, shownOf(args)...)};
    }

    Text operator+(const Text& other) const { return {english + other.english, shown + other.shown}; }

private:
    static const QString& englishOf(const Text& text) { return text.english; }
    static const QString& shownOf(const Text& text) { return text.shown; }
    static QString englishOf(const QString& words) { return words; }
    static QString shownOf(const QString& words) { return words; }
    static QString englishOf(QLatin1String words) { return words; }
    static QString shownOf(QLatin1String words) { return words; }
    static QString fill(const QString& form, const QString& one) { return form.arg(one); }
    template <typename... Words> static QString fill(const QString& form, const Words&... words) {
        return form.arg(words...);
    }
};

namespace text {

// The source in English and as the installed translation has it. lupdate reads a call of this as
// it reads QCoreApplication::translate: the context is the module (`downloader`, `starter`...).
Text translate(const char* context, const char* source);

// Words that are the same in every language: a path, a name, a server's own message.
Text plain(const QString& words);

// A quantity as the console writes it (C locale) and as the user's language does (the default
// QLocale, which the window sets from the language): "1234.5" and "1.234,5".
Text number(qint64 value);
Text number(double value, int decimals);

} // namespace text
