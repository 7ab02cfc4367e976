#include "helper_programs.h"
#include "util.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString local = QStringLiteral("http://localhost:8888");

} // namespace

// The openers are fake programs first on PATH that note each call: program, argument count,
// then each argument on a line of its own.
class TestOpenUrl : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QByteArray oldPath_;

    QString calls() const {
        QFile file(dir_.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    static QString call(const QString& opener, const QString& url) {
        return QStringLiteral("%1\n1\n%2\n").arg(opener, url);
    }

private slots:
    void initTestCase() {
        oldPath_ = qgetenv("PATH");
        for (const char* opener : {"x-www-browser", "open", "explorer"})
            helpers::writeScript(dir_.filePath(QString::fromLatin1(opener)),
                                 QStringLiteral("{ basename \"$0\"; echo $#; printf '%s\\n' \"$@\"; } >> '%1'")
                                     .arg(dir_.filePath(QStringLiteral("calls"))));
        qputenv("PATH", dir_.path().toUtf8() + ':' + oldPath_);
    }
    void cleanupTestCase() { qputenv("PATH", oldPath_); }
    void init() { QFile::remove(dir_.filePath(QStringLiteral("calls"))); }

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
        util::openUrl(local, system);
        QTRY_COMPARE(calls(), call(opener, local));
    }

    void addressReachesTheOpenerAsOneArgument() {
        const QString url = QStringLiteral("https://example.org/a b;echo $HOME|tee x&y='1' `z`");
        util::openUrl(url, HostSystem::linux);
        QTRY_COMPARE(calls(), call(QStringLiteral("x-www-browser"), url));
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
        util::openUrl(url, HostSystem::linux);
        // A good address afterwards shows that the refused one started nothing in between.
        util::openUrl(local, HostSystem::linux);
        QTRY_VERIFY(!calls().isEmpty());
        QTest::qWait(200);
        QCOMPARE(calls(), call(QStringLiteral("x-www-browser"), local));
    }

    void otherSystemsOpenNothing() {
        util::openUrl(local, HostSystem::other);
        QTest::qWait(300);
        QCOMPARE(calls(), QString());
    }

    void missingOpenerIsReportedAndTheCallerGoesOn() {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", "/nonexistent");
        util::openUrl(local, HostSystem::linux); // reported on standard error, no throw
        qputenv("PATH", path);
        QTest::qWait(200);
        QCOMPARE(calls(), QString());
    }
};

QTEST_GUILESS_MAIN(TestOpenUrl)
#include "test_open_url.moc"
