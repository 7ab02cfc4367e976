/*
 * Checks which program util::openUrl starts for an address and which addresses it turns down, with
 * no real browser involved. initTestCase writes a recording script for each opener name and puts
 * their folder first on PATH; a script started by openUrl leaves its call in calls.args, and
 * calls() reads that back for comparison with the text call() builds. The opener is a separate
 * process, so tests poll for an expected call, and wait a fixed time before concluding that none
 * came.
 */
#include "base/open_url.h"
#include "helper_programs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString local = QStringLiteral("http://localhost:8888");

} // namespace

// The openers are fake programs first on PATH (shell scripts, or batch scripts on Windows, where
// a bare name is looked up on PATH alone) that note each call through this test program: the
// opener's name, then each argument, a line each.
class TestOpenUrl : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QByteArray oldPath_;

    // A file that does not exist yet reads as an empty string, so tests can poll from the start
    // and compare with QString() when no opener ran.
    QString calls() const {
        QFile file(dir_.filePath(QStringLiteral("calls.args")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QString call(const QString& opener, const QString& url) {
        return QStringLiteral("%1\n%2\n").arg(opener, url);
    }
    static QString ownOpener() {
        return runningSystem() == HostSystem::windows ? QStringLiteral("explorer") : QStringLiteral("x-www-browser");
    }

private slots:
    void initTestCase() {
        oldPath_ = qgetenv("PATH");
        const QString suffix = runningSystem() == HostSystem::windows ? QStringLiteral(".cmd") : QString();
        // All three are written on every system, because openerBySystem asks for the openers of
        // other systems too.
        for (const char* opener : {"x-www-browser", "open", "explorer"}) {
            const QString name = QString::fromLatin1(opener);
            helpers::writeScript(
                dir_.filePath(name + suffix),
                helpers::selfCommand({QStringLiteral("--record"),
                                      QDir::toNativeSeparators(dir_.filePath(QStringLiteral("calls"))), name}) +
                    u' ' + helpers::scriptArguments());
        }
        qputenv("PATH",
                QDir::toNativeSeparators(dir_.path()).toLocal8Bit() + QDir::listSeparator().toLatin1() + oldPath_);
    }
    void cleanupTestCase() { qputenv("PATH", oldPath_); }
    // Qt Test runs this before each test and each data row, so a call recorded earlier cannot
    // satisfy a later comparison.
    void init() { QFile::remove(dir_.filePath(QStringLiteral("calls.args"))); }

    void openerBySystem_data() {
        QTest::addColumn<HostSystem>("system");
        QTest::addColumn<QString>("opener");
        QTest::newRow("linux") << HostSystem::linux << QStringLiteral("x-www-browser");
        QTest::newRow("macos") << HostSystem::macos << QStringLiteral("open");
        QTest::newRow("windows") << HostSystem::windows << QStringLiteral("explorer");
    }
    void openerBySystem() {
        QFETCH(HostSystem, system);
        QFETCH(QString, opener);
        QVERIFY(util::openUrl(local, system));
        QTRY_COMPARE_WITH_TIMEOUT(calls(), call(opener, local), 30000);
    }

    void addressReachesTheOpenerAsOneArgument_data() {
        QTest::addColumn<QString>("url");
        // A shell that parsed this text would split it at spaces and operators and replace $HOME;
        // the record must show it unchanged.
        QTest::newRow("operators") << QStringLiteral("https://example.org/a b;echo $HOME|tee x&y='1' `z` ^& !x! (1)");
        QTest::newRow("variables") << QStringLiteral("https://example.org/?q=%PATH%&r=100%");
    }
    void addressReachesTheOpenerAsOneArgument() {
        QFETCH(QString, url);
        if (url.contains(u'%') && helpers::wineVersion())
            QSKIP("Under Wine the fake opener, a batch script, cannot show the address: Wine's cmd expands "
                  "%NAME% again in what %* puts into a script, which Windows does not.");
        util::openUrl(url);
        QTRY_COMPARE_WITH_TIMEOUT(calls(), call(ownOpener(), url), 30000);
    }

    void onlyWebAddressesAreOpened_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("file path") << QStringLiteral("/usr/bin/xterm");
        QTest::newRow("windows path") << QStringLiteral("C:\\Windows\\System32\\calc.exe");
        QTest::newRow("file address") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("option") << QStringLiteral("-new-window");
        QTest::newRow("option before an address") << QStringLiteral("--http://localhost:8888");
        QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        QTest::newRow("no host") << QStringLiteral("http:relative");
        QTest::newRow("leading space") << QStringLiteral(" http://localhost:8888");
        QTest::newRow("empty") << QString();
    }
    void onlyWebAddressesAreOpened() {
        QFETCH(QString, url);
        QVERIFY(!util::openUrl(url));
        // A good address afterwards shows that the refused one started nothing in between.
        util::openUrl(local);
        QTRY_VERIFY_WITH_TIMEOUT(!calls().isEmpty(), 30000);
        // calls() stops being empty at the first recorded call; the pause gives a second one time
        // to show up as extra lines.
        QTest::qWait(200);
        QCOMPARE(calls(), call(ownOpener(), local));
    }

    void otherSystemsOpenNothing() {
        QVERIFY(!util::openUrl(local, HostSystem::other));
        QTest::qWait(300);
        QCOMPARE(calls(), QString());
    }

    void missingOpenerIsReportedAndTheCallerGoesOn() {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        const bool opened = util::openUrl(local); // reported on standard error, no throw
        // Put back before the check, since a failing QVERIFY returns at once and would leave later
        // tests without the fake openers.
        qputenv("PATH", path);
        QVERIFY(!opened); // the caller can tell the user where to go instead
        QTest::qWait(200);
        QCOMPARE(calls(), QString());
    }
};

TINKORA_TEST_MAIN_WITH_HELPERS(TestOpenUrl)
#include "test_open_url.moc"
