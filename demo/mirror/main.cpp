// tinkora-mirror: publishes a dependency set as a static folder for the launcher, and serves it.

#include "fetch.h"
#include "pack.h"
#include "static_server.h"

#include "ground/console.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QUrl>
#include <cstdio>
#include <exception>

namespace {

// Command-line front end with three commands: one writes a mirror folder from local archives, one
// fills it from remote services, one serves it over HTTP or HTTPS. main takes the command word out
// of the argument list and hands the rest to that command's function, which declares its own
// options, parses them and returns the exit code. Wrong arguments are reported through complain
// before any work starts. Later failures travel as exceptions: main turns them into a message,
// except in fetch, whose coroutine has to catch its own.
const char* const usage = "usage:\n"
                          "  tinkora-mirror pack --appengine A.zip --build B.zip --buildserver C.zip\n"
                          "                      --launcher-version 1.0 --deps-version 2 --update-url URL\n"
                          "                      --out DIR [--base-address http://127.0.0.1:8765]\n"
                          "                      [--settings FILE (default DIR/settings.json)]\n"
                          "  tinkora-mirror fetch --from SETTINGS --out DIR [--base-address ORIGIN]\n"
                          "                      [--settings FILE (default DIR/settings.json)]\n"
                          "      fills DIR from the services SETTINGS names (a launcher's settings);\n"
                          "      run again, it fetches only what changed\n"
                          "  tinkora-mirror serve DIR [--port 8765] [--bind 127.0.0.1] [--cert C.pem --key K.pem]\n";

// The code also decides what complain prints: only a usage error is followed by the usage text, so
// a failed run leaves just its message. Success is 0.
constexpr int usageError = 2;
constexpr int runError = 1;

// Through the console, which masks the keys and tokens of the settings in use.
int complain(const QString& message, int code) {
    console::writeLine(console::Stream::error, QStringLiteral("tinkora-mirror: ") + message);
    if (code == usageError)
        std::fputs(usage, stderr);
    // Handed back unchanged so that a caller can report and leave in one statement.
    return code;
}

// Parses the command's own arguments; a missing value is a usage error.
bool parse(QCommandLineParser& parser, const QStringList& arguments, const QStringList& required, QString& error) {
    // parse() reports an unknown option by returning false, whereas process() would print its own
    // message and end the program, bypassing complain and the exit codes above.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    for (const QString& name : required) {
        // Tests the value, not whether the option was given, so --out "" is refused just like a
        // missing --out.
        if (parser.value(name).isEmpty()) {
            error = QStringLiteral("--%1 is required").arg(name);
            return false;
        }
    }
    return true;
}

// A command that writes a folder: its required options take a value, --settings is optional, and
// nothing else may follow.
bool parseWriting(QCommandLineParser& parser, const QStringList& arguments, const QStringList& required,
                  QString& error) {
    // The third field, the value's name, is what makes the parser expect a value after the option.
    // Options have to be added before parse() runs, so a caller adds its extra ones, such as
    // --base-address, before calling this.
    for (const QString& name : required)
        parser.addOption({name, name, QStringLiteral("value")});
    parser.addOption({QStringLiteral("settings"), QStringLiteral("settings file"), QStringLiteral("file")});
    if (!parse(parser, arguments, required, error))
        return false;
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
        return false;
    }
    return true;
}

int pack(const QStringList& arguments) {
    const QStringList required{QStringLiteral("appengine"),    QStringLiteral("build"),
                               QStringLiteral("buildserver"),  QStringLiteral("launcher-version"),
                               QStringLiteral("deps-version"), QStringLiteral("update-url"),
                               QStringLiteral("out")};
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("base-address"), QStringLiteral("origin"), QStringLiteral("origin"),
                      QStringLiteral("http://127.0.0.1:8765")});
    QString error;
    if (!parseWriting(parser, arguments, required, error))
        return complain(error, usageError);
    mirror::PackOptions options;
    options.appengine = parser.value(QStringLiteral("appengine"));
    options.build = parser.value(QStringLiteral("build"));
    options.buildserver = parser.value(QStringLiteral("buildserver"));
    options.launcherVersion = parser.value(QStringLiteral("launcher-version"));
    options.depsVersion = parser.value(QStringLiteral("deps-version"));
    options.updateUrl = parser.value(QStringLiteral("update-url"));
    options.baseAddress = parser.value(QStringLiteral("base-address"));
    options.out = parser.value(QStringLiteral("out"));
    options.settings = parser.value(QStringLiteral("settings"));
    // The returned path is what gets printed, because options.settings is empty when --settings
    // was not given.
    const QString settings = mirror::pack(options);
    std::printf("packed %s; the launcher's settings are in %s\n", qPrintable(options.out), qPrintable(settings));
    return 0;
}

// Reports the outcome through pointers into the caller's frame, so the caller must stay in its
// loop until done is true. Nothing awaits this task: an exception escaping it would not reach
// main, and done would stay false. That is why errors are caught here, and why done is set last,
// after code, on both paths.
QCoro::Task<> runFetch(mirror::FetchOptions options, int* code, bool* done) {
    try {
        QCoro::Task<mirror::Fetched> fetching = mirror::fetch(options);
        const mirror::Fetched fetched = co_await std::move(fetching);
        console::writeLine(
            console::Stream::output,
            fetched.changed
                ? QStringLiteral("fetched %1; the launcher's settings are in %2").arg(options.out, fetched.settings)
                : QStringLiteral("%1 is up to date; nothing was changed").arg(options.out));
        *code = 0;
    } catch (const std::exception& error) {
        *code = complain(QString::fromStdString(error.what()), runError);
    }
    *done = true;
}

int fetch(const QStringList& arguments) {
    const QStringList required{QStringLiteral("from"), QStringLiteral("out")};
    QCommandLineParser parser;
    // Unlike in pack, there is no default here: an empty value lets mirror::fetch keep the address
    // from the folder's earlier settings before it falls back on its own default.
    parser.addOption({QStringLiteral("base-address"), QStringLiteral("origin"), QStringLiteral("origin")});
    QString error;
    if (!parseWriting(parser, arguments, required, error))
        return complain(error, usageError);
    console::installMessageHandler();
    const mirror::FetchOptions options{parser.value(QStringLiteral("from")), parser.value(QStringLiteral("out")),
                                       parser.value(QStringLiteral("base-address")),
                                       parser.value(QStringLiteral("settings"))};
    int code = runError;
    bool done = false;
    QCoro::Task<> running = runFetch(options, &code, &done);
    // The coroutine starts running at the call above and may already be finished, for instance
    // when the settings file cannot be read. Testing done first avoids waiting for an event that
    // might not come. Otherwise each pass sleeps until there are events, handles them and tests
    // again.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    return code;
}

int serve(QCoreApplication& app, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("port"), QStringLiteral("port"), QStringLiteral("port"), QStringLiteral("8765")});
    parser.addOption(
        {QStringLiteral("bind"), QStringLiteral("address"), QStringLiteral("address"), QStringLiteral("127.0.0.1")});
    parser.addOption({QStringLiteral("cert"), QStringLiteral("certificate"), QStringLiteral("file")});
    parser.addOption({QStringLiteral("key"), QStringLiteral("private key"), QStringLiteral("file")});
    QString error;
    if (!parse(parser, arguments, {}, error))
        return complain(error, usageError);
    if (parser.positionalArguments().size() != 1)
        return complain(QStringLiteral("serve takes exactly one folder"), usageError);
    bool portOk = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    // The range is checked before the cast to quint16 below, which would turn 65536 into 0.
    // Negative numbers and other text already fail in toUInt.
    if (!portOk || port > 65535)
        return complain(QStringLiteral("--port must be a number from 0 to 65535"), usageError);
    const QString bindText = parser.value(QStringLiteral("bind"));
    // QHostAddress parses numeric addresses only and looks up no names, so localhost is translated
    // by hand; any other host name gives a null address and is refused below.
    const QHostAddress bind = bindText == u"localhost" ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(bindText);
    if (bind.isNull())
        return complain(QStringLiteral("--bind must be an IP address, not \"%1\"").arg(bindText), usageError);
    const QString certificate = parser.value(QStringLiteral("cert"));
    const QString key = parser.value(QStringLiteral("key"));
    // True when exactly one of the two is given: with --cert alone it compares false with true.
    // Past this point an empty certificate means there is no key either, so testing the
    // certificate is enough to choose plain HTTP.
    if (certificate.isEmpty() != key.isEmpty())
        return complain(QStringLiteral("--cert and --key go together"), usageError);

    const std::optional<QSslConfiguration> tls =
        certificate.isEmpty() ? std::nullopt : std::optional(mirror::loadTls(certificate, key));
    mirror::StaticServer server(parser.positionalArguments().first());
    server.listen(bind, quint16(port), tls);
    QUrl origin;
    origin.setScheme(tls ? QStringLiteral("https") : QStringLiteral("http"));
    origin.setHost(bind.toString());
    origin.setPort(server.port());
    std::printf("serving %s on %s\n", qPrintable(server.root()), qPrintable(origin.toString()));
    // Output to a pipe or file is buffered, and exec() does not return while serving, so without
    // the flush a script waiting for this line would not see it.
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    // value(1) gives an empty string when there is no argument, which falls through to the "no
    // command given" message.
    const QString command = arguments.value(1);
    // For "serve DIR" this leaves the program name and DIR. With the command still in the list,
    // serve would count two folders and the writing commands would reject their own name as an
    // unexpected argument.
    if (arguments.size() > 1)
        arguments.removeAt(1); // the parsers see the program name and the command's own arguments
    try {
        if (command == u"pack")
            return pack(arguments);
        if (command == u"fetch")
            return fetch(arguments);
        if (command == u"serve")
            return serve(app, arguments);
        // Help that was asked for goes to standard output with exit code 0; the same text after a
        // mistake goes to standard error with code 2.
        if (command == u"--help" || command == u"-h" || command == u"help") {
            std::fputs(usage, stdout);
            return 0;
        }
        return complain(command.isEmpty() ? QStringLiteral("no command given")
                                          : QStringLiteral("unknown command %1").arg(command),
                        usageError);
    } catch (const std::exception& error) {
        return complain(QString::fromStdString(error.what()), runError);
    }
}
