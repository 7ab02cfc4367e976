#include "starter.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Starts a shell script as a server and captures its output; gives the process object, which
// deletes itself once the script has ended.
QPointer<QProcess> captureScript(const QString& script) {
    auto* process = new QProcess;
    process->start(QStringLiteral("sh"), {QStringLiteral("-c"), script});
    if (!process->waitForStarted())
        return nullptr;
    starter::captureOutput(process);
    return process;
}

// What the buffer gained since `before`.
QString gained(qsizetype before) { return starter::logs().mid(before); }

} // namespace

class TestLogCapture : public QObject {
    Q_OBJECT
private slots:
    void charactersSplitAcrossReads_data() {
        QTest::addColumn<QString>("first");  // printf octal escapes
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two bytes") << QStringLiteral("a\\303") << QStringLiteral("\\251b") << QStringLiteral("aéb");
        QTest::newRow("three bytes") << QStringLiteral("\\342\\202") << QStringLiteral("\\254") << QStringLiteral("€");
        QTest::newRow("four bytes")
            << QStringLiteral("x\\360") << QStringLiteral("\\237\\230\\200y") << QStringLiteral("x\U0001F600y");
    }
    void charactersSplitAcrossReads() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        const qsizetype before = starter::logs().size();
        // The pause makes the two halves arrive in two reads.
        QPointer<QProcess> process =
            captureScript(QStringLiteral("printf '%1'; sleep 0.3; printf '%2'").arg(first, second));
        QVERIFY(process);
        QTRY_VERIFY_WITH_TIMEOUT(!process, 10000);
        QCOMPARE(gained(before), expected);
    }

    void invalidByteEndsOnlyThatStream() {
        const qsizetype before = starter::logs().size();
        QPointer<QProcess> process = captureScript(QStringLiteral(
            "printf 'err-before\\n' >&2; sleep 0.2; printf 'bad \\377 byte\\n' >&2; sleep 0.2;"
            "printf 'out-after\\n'; sleep 0.2; printf 'err-after\\n' >&2; sleep 0.2; printf 'out-last\\n'"));
        QVERIFY(process);
        QTRY_VERIFY_WITH_TIMEOUT(!process, 10000);
        QCOMPARE(gained(before), QStringLiteral("err-before\nout-after\nout-last\n"));
    }

    void unfinishedCharacterAtTheEndIsAnError() {
        const qsizetype before = starter::logs().size();
        QPointer<QProcess> process = captureScript(QStringLiteral("printf 'ok\\n\\342\\202'"));
        QVERIFY(process);
        QTRY_VERIFY_WITH_TIMEOUT(!process, 10000);
        QCOMPARE(gained(before), QStringLiteral("ok\n"));
    }

    void streamsOfOneRunAndOfSuccessiveRunsGoInOrder() {
        const qsizetype before = starter::logs().size();
        QPointer<QProcess> first = captureScript(QStringLiteral("printf 'one-out '; sleep 0.2; printf 'one-err ' >&2"));
        QTRY_VERIFY_WITH_TIMEOUT(!first, 10000);
        QPointer<QProcess> second = captureScript(QStringLiteral("printf 'two-err ' >&2; sleep 0.2; printf 'two-out'"));
        QTRY_VERIFY_WITH_TIMEOUT(!second, 10000);
        QCOMPARE(gained(before), QStringLiteral("one-out one-err two-err two-out"));
    }

    void piecesAreAppendedUnchanged() {
        const qsizetype before = starter::logs().size();
        starter::appendToLogs(QStringLiteral("no line end"));
        starter::appendToLogs(QString());
        starter::appendToLogs(QStringLiteral(" \r\n"));
        QCOMPARE(gained(before), QStringLiteral("no line end \r\n"));
    }

    // Last, as it fills the buffer.
    void bufferKeepsTheNewestTextWithinItsLimit() {
        const QString block(1024 * 1024, u'a');
        for (qsizetype i = 0; i < starter::logLimit / block.size() + 3; ++i)
            starter::appendToLogs(block);
        starter::appendToLogs(QStringLiteral("the newest"));
        QVERIFY(starter::logs().size() <= starter::logLimit);
        QVERIFY(starter::logs().size() >= starter::logLimit / 2);
        QVERIFY(starter::logs().endsWith(QStringLiteral("aaathe newest")));

        // A character is never cut in half where the oldest text goes.
        const QString smile = QStringLiteral("\U0001F600");
        for (int round = 0; round < 6; ++round) {
            QString pairs = round % 2 ? QStringLiteral("b") : QString(); // shifts where pairs fall
            for (int i = 0; i < 3 * 1024 * 1024 + round; ++i)
                pairs += smile;
            starter::appendToLogs(pairs);
            QVERIFY(!starter::logs().front().isLowSurrogate());
            QVERIFY(starter::logs().size() <= starter::logLimit);
        }
    }
};

QTEST_MAIN(TestLogCapture)

#include "test_log_capture.moc"
