#include "base/settings.h"
#include "console_capture.h"
#include "ground/console.h"
#include "ground/errors.h"

#include <QLoggingCategory>
#include <QTest>

// The console never shows the API key or the shutdown token, whichever way a line gets there.
namespace {

Q_LOGGING_CATEGORY(lcTest, "tinkora.test")

const QString apiKey = QStringLiteral("AbCdEfGhIjKlMnOpQrStUvWxYz0123456789abc");
const QString token = QStringLiteral("qwxyz");

} // namespace

class TestConsole : public QObject {
    Q_OBJECT

private slots:
    void init() { settings::useValues({{"downloadApiKey", apiKey}, {"shutdownToken", token}}, "test"); }
    void cleanupTestCase() { settings::useValues({}, "test"); }

    // A log line of the toolkit's message system, through the handler main() installs.
    void logLineIsMasked() {
        ConsoleCapture errors(stderr);
        const auto previous = console::installMessageHandler();
        qCWarning(lcTest).noquote() << "requested" << QStringLiteral("/files?key=%1&token=%2").arg(apiKey, token);
        qInstallMessageHandler(previous);
        const QByteArray text = errors.finish();

        QCOMPARE(text, QByteArray("tinkora.test: requested /files?key=********&token=********\n"));
    }

    // An unhandled error and a line on standard output, both written by the launcher itself.
    void writtenLinesAreMasked() {
        ConsoleCapture errors(stderr);
        reportUnhandledError(QStringLiteral("the server refused ") + apiKey);
        const QByteArray errorText = errors.finish();
        ConsoleCapture output(stdout);
        console::write(console::Stream::output, token.toUtf8() + " and " + token.toUtf8());
        const QByteArray outputText = output.finish();

        QCOMPARE(errorText, QByteArray("Unhandled error: the server refused ********\n"));
        QCOMPARE(outputText, QByteArray("******** and ********"));
    }

    // Other text is left exactly as it is, with no line end added where none was asked for.
    void otherTextIsUntouched() {
        settings::useValues({}, "test");
        ConsoleCapture output(stdout);
        console::write(console::Stream::output, QStringLiteral("/home/u/.tinkora"));
        console::writeLine(console::Stream::output, QStringLiteral(" qwxyz"));
        QCOMPARE(output.finish(), QByteArray("/home/u/.tinkora qwxyz\n"));
    }
};

QTEST_GUILESS_MAIN(TestConsole)
#include "test_console.moc"
