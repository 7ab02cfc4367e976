// tinkora-mirror: publishes a dependency set as a static folder for the launcher, and serves it.

#include "pack.h"
#include "static_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>
#include <exception>

namespace {

const char* const usage = "usage:\n"
                          "  tinkora-mirror pack --appengine A.zip --build B.zip --buildserver C.zip\n"
                          "                      --launcher-version 1.0 --deps-version 2 --update-url URL\n"
                          "                      --out DIR [--base-address http://127.0.0.1:8765]\n"
                          "                      [--settings FILE (default DIR/settings.json)]\n"
                          "  tinkora-mirror serve DIR [--port 8765] [--bind 127.0.0.1] [--cert C.pem --key K.pem]\n";

constexpr int usageError = 2;
constexpr int runError = 1;

int complain(const QString& message, int code) {
    std::fprintf(stderr, "tinkora-mirror: %s\n", qPrintable(message));
    if (code == usageError)
        std::fputs(usage, stderr);
    return code;
}

// Parses the command's own arguments; a missing value is a usage error.
bool parse(QCommandLineParser& parser, const QStringList& arguments, const QStringList& required, QString& error) {
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return false;
    }
    for (const QString& name : required) {
        if (parser.value(name).isEmpty()) {
            error = QStringLiteral("--%1 is required").arg(name);
            return false;
        }
    }
    return true;
}

int pack(const QStringList& arguments) {
    const QStringList required{QStringLiteral("appengine"),    QStringLiteral("build"),
                               QStringLiteral("buildserver"),  QStringLiteral("launcher-version"),
                               QStringLiteral("deps-version"), QStringLiteral("update-url"),
                               QStringLiteral("out")};
    QCommandLineParser parser;
    for (const QString& name : required)
        parser.addOption({name, name, QStringLiteral("value")});
    parser.addOption({QStringLiteral("base-address"), QStringLiteral("origin"), QStringLiteral("origin"),
                      QStringLiteral("http://127.0.0.1:8765")});
    parser.addOption({QStringLiteral("settings"), QStringLiteral("settings file"), QStringLiteral("file")});
    QString error;
    if (!parse(parser, arguments, required, error))
        return complain(error, usageError);
    if (!parser.positionalArguments().isEmpty())
        return complain(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()), usageError);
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
    const QString settings = mirror::pack(options);
    std::printf("packed %s; the launcher's settings are in %s\n", qPrintable(options.out), qPrintable(settings));
    return 0;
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
    if (!portOk || port > 65535)
        return complain(QStringLiteral("--port must be a number from 0 to 65535"), usageError);
    const QString bindText = parser.value(QStringLiteral("bind"));
    const QHostAddress bind = bindText == u"localhost" ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(bindText);
    if (bind.isNull())
        return complain(QStringLiteral("--bind must be an IP address, not \"%1\"").arg(bindText), usageError);
    const QString certificate = parser.value(QStringLiteral("cert"));
    const QString key = parser.value(QStringLiteral("key"));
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
    std::fflush(stdout);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments();
    const QString command = arguments.value(1);
    if (arguments.size() > 1)
        arguments.removeAt(1); // the parsers see the program name and the command's own arguments
    try {
        if (command == u"pack")
            return pack(arguments);
        if (command == u"serve")
            return serve(app, arguments);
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
