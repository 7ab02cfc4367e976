#pragma once

#include "ground/time_limits.h"
#include "platform/host_system.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

class MyHomePageState;
class QProcess;

// Starts the local instance (development server on 8888, build server on 9990), stops it by
// port, and keeps both servers' output for "Copy Logs".
namespace starter {

inline constexpr int devServerPort = 8888;
inline constexpr int buildServerPort = 9990;

// The local instance's address, opened in the browser once both servers listen.
inline const QString instanceAddress = QStringLiteral("http://localhost:8888");

// Opens the instance's address in the browser (at the end of a start, and "Open Tinkora"); when no
// browser can be started, a snack bar gives the address instead.
void openInBrowser(MyHomePageState* state);

// Starts the instance unless a start is already under way or a refresh runs. The flags and "Starting Tinkora.."
// are set before the first wait.
QCoro::Task<> startTinkora(MyHomePageState* state, TimeLimits limits = {});

// The press of "Stop Program": stops the other program that a start found on its port, then
// the start goes on. Nothing happens when no start is asking.
void stopOtherProgram();

// The build server's command line after "java", as the start runs it (its cache in the
// application directory and the shutdown token from the settings). Throws when either is unavailable.
QStringList buildServerArguments();

// The development server's command line after its script: the port, the address the setting
// devServerAddress names (0.0.0.0 for all, 127.0.0.1 for loopback), on the shared set the
// account's own datastore and blobstore (App Engine's system properties, so that nothing is written
// into the shared "build"), and the web application. Throws when a setting is malformed.
QStringList devServerArguments();

// Stops whatever listens on the port; returns at once, the lookup and termination follow.
void killProcessByPort(int port);
// The same, ending once the listing has been read and the termination issued.
QCoro::Task<> killProcessByPortAsync(int port);
// The same for a listener of ours only (see refersToAppDir); another program is left running.
QCoro::Task<> stopOursOnPort(int port);
// Stops what the current start began and whatever of ours listens on 9990 and 8888, and clears
// the flags before it returns.
QCoro::Task<> killInstance(MyHomePageState* state);

// Ends once every stop issued so far has seen its process end, or given up on it.
QCoro::Task<> settleKills();

// Stops the instance before the refresh moves or deletes anything of its directories, as
// killInstance does, and waits for the stops (a server the launcher started that does not end
// when asked is forced). False, with the reason in a snack bar, when nothing may be touched: a
// start is under way, or a server of Tinkora still runs (another program's is left as it is).
QCoro::Task<bool> stopInstanceForRemoval(QPointer<MyHomePageState> state);

// True when a command line names the application directory as a whole path or a path below it.
// Windows compares without case and takes "/" for "\".
bool refersToAppDir(const QString& commandLine, const QString& appDir, HostSystem system);

// The log buffer holds at most this many characters (32 MiB as UTF-16); past that the oldest
// text goes.
inline constexpr qsizetype logLimit = 16 * 1024 * 1024;

const QString& logs();
void appendToLogs(const QString& piece);
// Sends a started server's standard error and standard output to the log buffer, each decoded
// as strict UTF-8 on its own, and deletes the process object once the server has ended.
void captureOutput(QProcess* process);
// What "Copy Logs" puts on the clipboard: the whole log buffer. The screen owns the clipboard.
QString copyLogs();

} // namespace starter
