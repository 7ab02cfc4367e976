#pragma once

#include <QString>
#include <QStringList>

// The window's language: the setting `language`, else the system's user-interface languages. Its
// translation is embedded (:/translations/tinkora_NAME.qm, compiled from translations/*.ts); the
// sources' English needs none. Numbers follow the language, and Arabic lays the window out right
// to left. The console and the command-line modes install nothing and stay English.
namespace language {

// The translations embedded in the program: "ar", "de", "es"...
QStringList shipped();

// The translation for languages in order of preference ("pt-BR", "pt", "en-US"...): the first
// that is English or has one shipped, matched whole ("pt_BR") or by its language alone ("pt_PT"
// reads "pt_BR"); empty for English, also when none matches.
QString choose(const QStringList& preferred, const QStringList& available = shipped());

// Installs the translation of `name` (from choose(); empty for English) in place of the one
// before, and makes its locale the default for numbers. Layout direction follows at once.
void use(const QString& name);

// use() for the setting `language`, else for the system's languages; gives the name chosen.
QString useConfigured();

} // namespace language
