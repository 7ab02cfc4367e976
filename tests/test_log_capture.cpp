#include "helper_programs.h"
#include "instance/starter.h"

#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>

namespace {

// What a fake server writes: to which stream, which bytes; or a pause, so that what comes
// after it arrives in a read of its own.
QString out(const QByteArray& bytes) {
    return QStringLiteral("1:") + QString::fromLatin1(bytes.toPercentEncoding());
}
QString err(const QByteArray& bytes) {
    return QStringLiteral("2:") + QString::fromLatin1(bytes.toPercentEncoding());
}
const QString gap = QStringLiteral("pause");

// Starts this test program as a server that writes the pieces, and captures its output; gives
// the process object, which deletes itself once the server has ended.
QPointer<QProcess> captureServer(const QStringList& pieces) {
    auto* process = new QProcess;
    process->start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--emit")} + pieces);
    if (!process->waitForStarted())
        return nullptr;
    starter::captureOutput(process);
    return process;
}

// What the buffer gained since `before`.
QString gained(qsizetype before) {
    return starter::logs().mid(before);
}

} // namespace

class TestLogCapture : public QObject {
    Q_OBJECT
private:
    // What a server that writes the pieces and ends adds to the buffer.
    static QString captured(const QStringList& pieces) {
        const qsizetype before = starter::logs().size();
        QPointer<QProcess> process = captureServer(pieces);
        if (!process)
            return QStringLiteral("(the server did not start)");
        if (!QTest::qWaitFor([&] { return !process; }, 20000))
            return QStringLiteral("(the server did not end)");
        return gained(before);
    }

private slots:
    void charactersSplitAcrossReads_data() {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two bytes") << QByteArray("a\xc3")
                                   << QByteArray("\xa9"
                                                 "b")
                                   << QStringLiteral("a\u00e9b");
        QTest::newRow("three bytes") << QByteArray("\xe2\x82") << QByteArray("\xac") << QStringLiteral("\u20ac");
        QTest::newRow("four bytes") << QByteArray("x\xf0") << QByteArray("\x9f\x98\x80y")
                                    << QStringLiteral("x\U0001F600y");
    }
    void charactersSplitAcrossReads() {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QString, expected);
        QCOMPARE(captured({out(first), gap, out(second)}), expected);
    }

    // A server writing in the ANSI code page (a user named José) loses nothing but that byte.
    void invalidByteBecomesAReplacementAndCaptureGoesOn() {
        QCOMPARE(captured({err("err-before\n"), gap, err("Jos\xe9 "), gap, out("out-after\n"), gap, err("err-after\n"),
                           gap, out("out-last\n")}),
                 QStringLiteral("err-before\nJos\ufffd out-after\nerr-after\nout-last\n"));
    }

    void unfinishedCharacterAtTheEndBecomesAReplacement() {
        QCOMPARE(captured({out("ok\n\xe2\x82")}), QStringLiteral("ok\n\ufffd"));
    }

    // A Windows server ends its lines with CRLF; they reach the buffer as written.
    void lineEndsStayAsWritten() {
        QCOMPARE(captured({out("one\r\n"), gap, err("two\r\n"), gap, out("three\n")}),
                 QStringLiteral("one\r\ntwo\r\nthree\n"));
    }

    void streamsOfOneRunAndOfSuccessiveRunsGoInOrder() {
        const qsizetype before = starter::logs().size();
        captured({out("one-out "), gap, err("one-err ")});
        captured({err("two-err "), gap, out("two-out")});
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

TINKORA_TEST_MAIN_WITH_HELPERS(TestLogCapture)

#include "test_log_capture.moc"
