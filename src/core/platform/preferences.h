#pragma once

#include "platform/host_system.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>
#include <optional>

// The per-user key-value store of text values. On Windows and Linux it keeps one JSON object in
// `preferences.json`; on macOS it uses the system's user defaults. Every key is stored behind
// the prefix "tinkora.".
class PreferenceStore {
public:
    // The store of this run, loaded at the first request. Fails when the store was not
    // registered or its file is not valid JSON (left untouched; the next request tries again).
    static QCoro::Task<PreferenceStore*> getInstance();

    std::optional<QString> getString(const QString& key) const;
    // Updates memory, then replaces the file atomically. False (and a console line) when the
    // file cannot be written; the value stays in memory.
    QCoro::Task<bool> setString(const QString& key, const QString& value);

    // The data file on Windows and Linux; empty on macOS.
    static QString filePath();

    // Forgets the loaded values so the next request loads again (tests; register again first
    // when the environment changed).
    static void resetForTesting();

private:
    QJsonObject values_;
};

namespace preferences {
// Registers the directory locator, then the store, for the running system. A failed
// registration prints one line on standard output; the store then stays unavailable.
void registerPlatformServices(HostSystem system = runningSystem());
} // namespace preferences
