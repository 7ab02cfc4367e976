/*
 * Checks upgrader::isNewer(), which reads two version texts as decimal numbers and tells whether
 * the first is greater than the second. One pair of slots covers texts that read as numbers,
 * including odd ones such as nan and inf; the other covers texts that do not, where a
 * std::runtime_error must quote the text at fault.
 */
#include "updates/upgrader.h"

#include <QTest>

#include <stdexcept>

// The comparison behind both update checks, on its own: no page, no server.
class TestVersionCompare : public QObject {
    Q_OBJECT

private slots:
    void isNewer_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("newer");
        QTest::newRow("higher whole number") << "2"
                                             << "1" << true;
        QTest::newRow("higher decimal") << "1.1"
                                        << "1.0" << true;
        QTest::newRow("equal") << "1.0"
                               << "1.0" << false;
        // Numbers are compared, not texts: "1" and "1.0" are the same value, so neither is newer.
        QTest::newRow("equal, written apart") << "1"
                                              << "1.0" << false;
        QTest::newRow("lower") << "0.9"
                               << "1.0" << false;
        // As a decimal, 1.10 is 1.1 and so below 1.9. Comparing part by part would set 10 against
        // 9 and call it newer.
        QTest::newRow("decimal, not dotted parts") << "1.10"
                                                   << "1.9" << false;
        QTest::newRow("negative") << "-1"
                                  << "1" << false;
        QTest::newRow("exponent") << "1e1"
                                  << "9" << true;
        QTest::newRow("a line break after it") << "3\n"
                                               << "2" << true;
        // A comparison with not-a-number is false whichever side it is on, so such a text never
        // announces an update, yet raises no error either.
        QTest::newRow("not-a-number candidate") << "nan"
                                                << "1" << false;
        QTest::newRow("not-a-number current") << "2"
                                              << "nan" << false;
        QTest::newRow("infinity") << "inf"
                                  << "1" << true;
        // These two rows hold while launcherVersion is at least 1.0 and below 1.5; raising it
        // beyond that means changing them too.
        QTest::newRow("the built-in version, a newer launcher") << "1.5" << upgrader::launcherVersion << true;
        QTest::newRow("the built-in version, the same") << "1.0" << upgrader::launcherVersion << false;
    }

    void isNewer() {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(bool, newer);
        QCOMPARE(upgrader::isNewer(candidate, current), newer);
    }

    void notANumber_data() {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("empty candidate") << ""
                                         << "1"
                                         << "\"\"";
        // The message puts its own quotes around the text as received, so a text that already has
        // quotes shows them doubled.
        QTest::newRow("quoted candidate") << "\"2\""
                                          << "1"
                                          << "\"\"2\"\"";
        QTest::newRow("an error page") << "<html>"
                                       << "1"
                                       << "\"<html>\"";
        QTest::newRow("version with two dots") << "1.2.3"
                                               << "1"
                                               << "\"1.2.3\"";
        QTest::newRow("bad current, good candidate") << "2"
                                                     << "null"
                                                     << "\"null\"";
        // With both texts bad, the message names y, the second argument. Reading the candidate
        // first would name x and fail this row.
        QTest::newRow("both bad: the current is read first") << "x"
                                                             << "y"
                                                             << "\"y\"";
    }

    void notANumber() {
        QFETCH(QString, candidate);
        QFETCH(QString, current);
        QFETCH(QString, quoted);
        try {
            // The answer is dropped because an exception is expected. An exception of a type other
            // than std::runtime_error would not be caught below and would fail the test.
            upgrader::isNewer(candidate, current);
            QFAIL("no error");
        } catch (const std::runtime_error& error) {
            // The whole message is compared, so a change to its wording has to be made here as
            // well.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("The version text %1 does not read as a number.").arg(quoted));
        }
    }
};

QTEST_GUILESS_MAIN(TestVersionCompare)
#include "test_version_compare.moc"
