/*
 * Chooses one embedded translation and installs it for the whole application. useConfigured()
 * gathers the wanted languages, choose() matches them against the names that shipped() reads from
 * the resources, and use() swaps the translator and the default locale. The translator in use is
 * kept in a variable of this file, so that the next use() can take it out again. An empty name
 * means English throughout.
 */
#include "language.h"

#include "base/settings.h"
#include "ground/console.h"
#include "ground/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace language {
namespace {

// Qt lays the window out right to left when the installed translation gives "RTL" for this.
// Named here so that lupdate puts it in every translation: "LTR" in all but Arabic.
[[maybe_unused]] const char* const layoutDirection[] =
    QT_TRANSLATE_NOOP3("QGuiApplication", "QT_LAYOUT_DIRECTION",
                       "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
                       "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.");

// Owned here, not by the application; null while the sources' English is shown.
QTranslator* installed = nullptr;

QString languageOf(const QString& name) {
    return name.section(u'_', 0, 0).toLower();
}

} // namespace

QStringList shipped() {
    QStringList names;
    // Cuts 8 characters off the front and 3 off the end: "tinkora_pt_BR.qm" gives "pt_BR".
    for (const QString& file : QDir(QStringLiteral(":/translations")).entryList({QStringLiteral("tinkora_*.qm")}))
        names << file.mid(int(qstrlen("tinkora_"))).chopped(int(qstrlen(".qm")));
    return names;
}

QString choose(const QStringList& preferred, const QStringList& available) {
    for (QString name : preferred) {
        name.replace(u'-', u'_');
        const QString wanted = languageOf(name);
        // English ends the search even when a later language has a translation: "en-GB", "de"
        // gives empty, not "de".
        if (wanted == u"en")
            return {};
        for (const QString& one : available)
            if (one.compare(name, Qt::CaseInsensitive) == 0)
                return one;
        // Only after no whole name matched, so "pt_BR" is preferred to another "pt"; among several
        // of one language the first in `available` wins.
        for (const QString& one : available)
            if (languageOf(one) == wanted)
                return one;
    }
    return {};
}

void use(const QString& name) {
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
    // English gets a fixed locale, so that numbers do not follow the system's language beside
    // English texts.
    QLocale::setDefault(name.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(name));
    auto translator = std::make_unique<QTranslator>();
    if (!name.isEmpty() && translator->load(QStringLiteral(":/translations/tinkora_") + name + QStringLiteral(".qm")) &&
        QCoreApplication::installTranslator(translator.get()))
        installed = translator.release();
    // The application sets the layout direction as it handles this: now, before the first frame.
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::LanguageChange);
}

QString useConfigured() {
    QStringList preferred = QLocale::system().uiLanguages();
    try {
        // The setting replaces the system's list instead of leading it: a setting that matches
        // nothing gives English.
        if (const QString setting = settings::valueOr(settings::key::language, QString()); !setting.isEmpty())
            preferred = {setting};
    } catch (...) {
        console::writeLine(console::Stream::error, describeError(std::current_exception()).english +
                                                       QStringLiteral(" The system's language is used."));
    }
    const QString name = choose(preferred);
    use(name);
    return name;
}

} // namespace language
