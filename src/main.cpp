#include "app.h"
#include "base/settings.h"
#include "base/source.h"
#include "base/version.h"
#include "check/readiness.h"
#include "ground/console.h"
#include "ground/errors.h"
#include "home_page.h"
#include "install/install_for_everyone.h"
#include "language.h"
#include "platform/http_client.h"
#include "platform/preferences.h"
#include "single_instance.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <optional>

namespace {

// Read before the window system is reached, so --version and --help work without a display.
// Returns the exit status when the command line was all there is to do.
std::optional<int> handleCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Installs and runs a local copy of the Tinkora app-building service."));
    // Our own help option: the toolkit's adds --help-all for options the launcher does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays this help."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Checks whether this machine can install and start Tinkora, without "
                                                  "a window; exits with 0 only when it can."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  QStringLiteral("With --check: reports as one JSON document."));
    parser.addOptions({check, json});
    const QCommandLineOption kit(QStringLiteral("source"),
                                 QStringLiteral("Installs from the kit in <folder> (packed by tinkora-mirror), "
                                                "with no network."),
                                 QStringLiteral("folder"));
    parser.addOption(kit);
    const QCommandLineOption forEveryone(
        QStringLiteral("install-for-everyone"),
        QStringLiteral("As an administrator, without a window: installs or updates the dependency set every account "
                       "of this computer uses, from the settings' services or the kit given with --source."));
    parser.addOption(forEveryone);
    if (!parser.parse(arguments)) {
        console::writeLine(
            console::Stream::error,
            QStringLiteral("tinkora-offline: %1\nTry 'tinkora-offline --help'.").arg(parser.errorText()));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("tinkora-offline: unexpected argument '%1'\nTry 'tinkora-offline --help'.")
                               .arg(parser.positionalArguments().first()));
        return 2;
    }
    // Help and version go straight to standard output, as the toolkit's own parser prints them:
    // fixed texts that hold no setting.
    if (parser.isSet(help)) {
        // Without an application object yet, the parser cannot name the program itself.
        std::printf("%s", qPrintable(parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                               QStringLiteral("tinkora-offline"))));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("tinkora-offline %s\n", version::text);
        return 0;
    }
    if (parser.isSet(kit)) {
        const QFileInfo folder(parser.value(kit));
        if (!folder.isDir()) {
            console::writeLine(console::Stream::error,
                               QStringLiteral("tinkora-offline: the folder '%1' given with --source does not exist\n"
                                              "Try 'tinkora-offline --help'.")
                                   .arg(parser.value(kit)));
            return 2;
        }
        source::requestFolder(folder.absoluteFilePath());
    }
    if (parser.isSet(json) && !parser.isSet(check)) {
        console::writeLine(console::Stream::error,
                           QStringLiteral("tinkora-offline: --json goes with --check\nTry 'tinkora-offline --help'."));
        return 2;
    }
    if (parser.isSet(forEveryone)) {
        if (parser.isSet(check)) {
            console::writeLine(
                console::Stream::error,
                QStringLiteral(
                    "tinkora-offline: --install-for-everyone and --check go alone\nTry 'tinkora-offline --help'."));
            return 2;
        }
        QCoreApplication application(argc, argv);
        return install_for_everyone::runCommand();
    }
    if (parser.isSet(check)) {
        // No display needed, and no lock: it runs beside an open launcher, over ssh too.
        QCoreApplication application(argc, argv);
        return readiness::runCommand(parser.isSet(json));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[]) {
    console::installMessageHandler();
    QCoreApplication::setApplicationName(QStringLiteral("tinkora-offline"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(version::text));
    if (const auto status = handleCommandLine(argc, argv))
        return *status;
    QApplication application(argc, argv);
    // The window groups under the desktop entry's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tinkora.Offline"));
    try {
        preferences::registerPlatformServices();
    } catch (...) {
        // Already reported on standard output; the launcher goes on without a store.
    }
    // The settings name the language, which the messages below speak too.
    settings::load();
    language::useConfigured();
    SingleInstance instance(singleInstanceFolder());
    bool alone = false;
    try {
        alone = instance.acquire();
    } catch (...) {
        const Text text = describeError(std::current_exception());
        console::writeLine(console::Stream::error, text.english);
        QMessageBox box(QMessageBox::Critical, MyApp::title(), text.shown);
        box.addButton(QCoreApplication::translate("main", "OK"), QMessageBox::AcceptRole);
        // Shown under the application's own loop, which alone the first-frame quit can end.
        QObject::connect(&box, &QDialog::finished, &application, &QCoreApplication::quit);
        quitAfterFirstFrameIfAsked(&box);
        box.show();
        application.exec();
        return 1;
    }
    if (!alone) {
        const Text text = text::translate("main", "Tinkora Offline is already running.");
        console::writeLine(console::Stream::error, text.english);
        if (!instance.askFirstToRaise()) {
            QMessageBox box(QMessageBox::Information, MyApp::title(), text.shown);
            // Its button too in the window's language: Qt's own words are not translated.
            box.addButton(QCoreApplication::translate("main", "OK"), QMessageBox::AcceptRole);
            box.exec();
        }
        return 0;
    }
    http_client::useSystemProxy();
    const auto home = MyApp().build();
    instance.raiseOnRequest(home.get());
    home->resize(720, 640);
    quitAfterFirstFrameIfAsked(home.get());
    home->show();
    return application.exec();
}
