#include "async_wait.h"
#include "base/download_line.h"
#include "install/downloader.h"
#include "install_site.h"
#include "platform/zip_extract.h"
#include "test_bytes.h"
#include "zip_writer.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(DownloadFacts)

namespace {

using Samples = QList<std::pair<qint64, qint64>>; // (ms, bytes held)

DownloadFacts facts(int archive, qint64 done, qint64 total, std::optional<double> rate = std::nullopt) {
    DownloadFacts made;
    made.archive = archive;
    made.done = done;
    made.total = total;
    made.bytesPerSecond = rate;
    return made;
}

DownloadFacts with(DownloadFacts made, const std::function<void(DownloadFacts&)>& change) {
    change(made);
    return made;
}

// One megabyte a second for `seconds`, a sample every half second from `held`.
Samples steady(qint64 seconds, qint64 held = 0, qint64 fromMs = 0) {
    Samples samples;
    for (qint64 ms = 0; ms <= seconds * 1000; ms += 500)
        samples.append({fromMs + ms, held + ms * 1000});
    return samples;
}

// A static file host sending `content` in pieces of 32 kB every 100 ms (about 330 kB/s).
FixtureResponse slowHost(const QByteArray& content) {
    FixtureResponse host;
    host.body = content;
    host.headers = {{"Content-Type", "application/zip"}};
    host.ranges = true;
    host.etag = "\"v1\"";
    host.pieceSize = 32 * 1024;
    host.pauseMs = 100;
    return host;
}

// What the line said at every redraw of the first archive, in order.
struct Record {
    QList<DownloadFacts> facts;
    QStringList lines;
};

void record(InstallSite& site, Record& into) {
    QObject::connect(&site.state, &MyHomePageState::redraw, &site.state, [&site, &into] {
        const DownloadFacts& now = site.state.downloadFacts();
        if (now.archive == 1 && !now.unpacking && (into.facts.isEmpty() || !(into.facts.last() == now))) {
            into.facts.append(now);
            into.lines.append(downloadLine(now));
        }
    });
}

} // namespace

// The line under the stage text: its words from a table of facts, the smoothed speed from a table
// of samples, and what it says of a real download from a loopback host that throttles, breaks
// off, stalls and is taken up again.
class TestDownloadLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    void words_data() {
        QTest::addColumn<DownloadFacts>("facts");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("line");
        const DownloadFacts measured = facts(2, 12400000, 61200000, 3100000);
        QTest::newRow("nothing under way") << DownloadFacts{} << "en_US"
                                           << "";
        QTest::newRow("before the first byte") << facts(1, 0, -1) << "en_US"
                                               << "Archive 1 of 3";
        QTest::newRow("not yet measurable") << facts(2, 12400000, 61200000) << "en_US"
                                            << "Archive 2 of 3 · 12.4 MB of 61.2 MB";
        QTest::newRow("measured") << measured << "en_US"
                                  << "Archive 2 of 3 · 12.4 MB of 61.2 MB · 3.1 MB/s · about 20 s left";
        QTest::newRow("in another number format") << measured << "de_DE"
                                                  << "Archive 2 of 3 · 12,4 MB of 61,2 MB · 3,1 MB/s · about 20 s left";
        QTest::newRow("small sizes") << facts(1, 512, 2048, 100) << "en_US"
                                     << "Archive 1 of 3 · 512 bytes of 2.0 kB · 100 bytes/s · about 20 s left";
        QTest::newRow("unknown total") << facts(3, 500000, -1, 100000) << "en_US"
                                       << "Archive 3 of 3 · 500.0 kB so far · 100.0 kB/s";
        QTest::newRow("all there") << facts(1, 2000, 2000, 1000) << "en_US"
                                   << "Archive 1 of 3 · 2.0 kB of 2.0 kB · 1.0 kB/s";
        QTest::newRow("a few seconds") << facts(1, 0, 3000, 1000) << "en_US"
                                       << "Archive 1 of 3 · 0 bytes of 3.0 kB · 1.0 kB/s · about 3 s left";
        QTest::newRow("a minute") << facts(1, 0, 56000, 1000) << "en_US"
                                  << "Archive 1 of 3 · 0 bytes of 56.0 kB · 1.0 kB/s · about 1 min left";
        QTest::newRow("minutes") << facts(1, 0, 250000, 1000) << "en_US"
                                 << "Archive 1 of 3 · 0 bytes of 250.0 kB · 1.0 kB/s · about 4 min left";
        QTest::newRow("hours") << facts(1, 0, 4800000, 1000) << "en_US"
                               << "Archive 1 of 3 · 0 bytes of 4.8 MB · 1.0 kB/s · about 1 h 20 min left";
        QTest::newRow("whole hours") << facts(1, 0, 7200000, 1000) << "en_US"
                                     << "Archive 1 of 3 · 0 bytes of 7.2 MB · 1.0 kB/s · about 2 h left";
        QTest::newRow("days") << facts(1, 0, 100000000, 1000) << "en_US"
                              << "Archive 1 of 3 · 0 bytes of 100.0 MB · 1.0 kB/s · more than a day left";
        QTest::newRow("resumed")
            << with(measured, [](DownloadFacts& f) { f.continuedFrom = 12000000; }) << "en_US"
            << "Archive 2 of 3 · 12.4 MB of 61.2 MB · continued from 12.0 MB · 3.1 MB/s · about 20 s left";
        QTest::newRow("stalled") << with(measured, [](DownloadFacts& f) { f.waiting = true; }) << "en_US"
                                 << "Archive 2 of 3 · 12.4 MB of 61.2 MB · waiting for the server";
        QTest::newRow("unpacking") << with(facts(3, 140, 312), [](DownloadFacts& f) { f.unpacking = true; }) << "en_US"
                                   << "Archive 3 of 3 · 140 of 312 files unpacked";
        QTest::newRow("unpacking, files not yet counted")
            << with(facts(1, 0, -1), [](DownloadFacts& f) { f.unpacking = true; }) << "en_US"
            << "Archive 1 of 3 · 0 files unpacked";
    }
    void words() {
        QFETCH(DownloadFacts, facts);
        QFETCH(QString, locale);
        QFETCH(QString, line);
        QLocale::setDefault(QLocale(locale));
        const QString said = downloadLine(facts);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(said, line);
    }

    void smoothedSpeed_data() {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<double>("least"); // bytes a second; -1: none measured yet
        QTest::addColumn<double>("most");
        QTest::addColumn<bool>("waiting");
        QTest::newRow("first seconds") << steady(1) + Samples{{1900, 1900000}} << -1.0 << -1.0 << false;
        QTest::newRow("nothing arrived") << Samples{{0, 0}, {2500, 0}} << -1.0 << -1.0 << false;
        QTest::newRow("steady") << steady(10) << 999000.0 << 1001000.0 << false;
        // The bytes an earlier run left are not speed.
        QTest::newRow("resumed") << steady(10, 50000000) << 999000.0 << 1001000.0 << false;
        // Five megabytes in one second after ten at one: the speed moves a fifth of the way.
        QTest::newRow("a burst") << steady(10) + Samples{{11000, 15000000}} << 1700000.0 << 1800000.0 << false;
        // Chunks that come a few milliseconds apart weigh in together.
        QTest::newRow("close chunks") << steady(10) + Samples{{10010, 10500000}, {10020, 11000000}} << 999000.0
                                      << 1001000.0 << false;
        // Four seconds without a byte: waiting, and the speed has fallen by e^(-4/5).
        QTest::newRow("stalled") << steady(10) +
                                        Samples{
                                            {11000, 10000000}, {12000, 10000000}, {13000, 10000000}, {14000, 10000000}}
                                 << 440000.0 << 460000.0 << true;
        QTest::newRow("quiet less than three seconds")
            << steady(10) + Samples{{11000, 10000000}, {12500, 10000000}} << 0.0 << 1000000.0 << false;
    }
    void smoothedSpeed() {
        QFETCH(Samples, samples);
        QFETCH(double, least);
        QFETCH(double, most);
        QFETCH(bool, waiting);
        TransferRate rate;
        for (const auto& [ms, held] : samples)
            rate.add(ms, held);
        if (least < 0) {
            QVERIFY(!rate.bytesPerSecond());
        } else {
            QVERIFY(rate.bytesPerSecond());
            QVERIFY2(*rate.bytesPerSecond() >= least && *rate.bytesPerSecond() <= most,
                     qPrintable(QString::number(*rate.bytesPerSecond())));
        }
        QCOMPARE(rate.waiting(), waiting);
    }

    // Throttled to about 330 kB/s, broken off at 800 kB, stalled at 900 kB until the launcher
    // gives up on that answer, then sent to the end.
    void throttledBrokenAndStalled() {
        InstallSite site;
        site.serveGoodSet();
        const QByteArray content = zip_writer::bytes({{"appengine/blob.bin", noise(1200000, 3)}});
        FixtureResponse cut = slowHost(content), stalled = slowHost(content);
        cut.cutAfter = 800000;
        stalled.stallAfter = 100000;
        site.downloads.routeInTurn(InstallSite::filePath(QStringLiteral("appengine")),
                                   {cut, stalled, slowHost(content)});
        site.setSetting(QStringLiteral("appengineSha256"), sha256(content));
        Record seen;
        record(site, seen);
        testing::awaitTask(
            downloader::startDownloader(&site.state, {.connect = 5s, .stall = 4500ms, .retryPause = 20ms}));
        QCOMPARE(site.snackBars, QStringList());
        const auto lines = [&seen] { return seen.lines.join(u'\n'); };

        // Bytes never go back, and the size is told once the host has told it.
        qint64 done = 0;
        for (const DownloadFacts& now : seen.facts) {
            QVERIFY(now.done >= done);
            done = now.done;
            QVERIFY(now.total == -1 || now.total == content.size());
        }
        QCOMPARE(done, content.size());
        // The speed comes only after some bytes were told without it, and before the break.
        const auto firstMeasured = std::find_if(seen.facts.cbegin(), seen.facts.cend(), [](const DownloadFacts& now) {
            return now.bytesPerSecond.has_value();
        });
        QVERIFY2(firstMeasured != seen.facts.cend(), qPrintable(lines()));
        QVERIFY(firstMeasured - seen.facts.cbegin() >= 3);
        QVERIFY2(firstMeasured->done <= 800000 && firstMeasured->continuedFrom < 0, qPrintable(lines()));
        static const QRegularExpression measured(
            QStringLiteral("^Archive 1 of 3 · [0-9.]+ kB of 1\\.2 MB · [0-9.]+ kB/s · about [0-9]+ s left$"));
        QVERIFY2(measured.match(seen.lines.at(firstMeasured - seen.facts.cbegin())).hasMatch(), qPrintable(lines()));
        // Where the break and the stall were taken up again is said.
        for (const char* from : {"continued from 800.0 kB", "continued from 900.0 kB"})
            QVERIFY2(std::any_of(seen.lines.cbegin(), seen.lines.cend(),
                                 [&](const QString& line) { return line.contains(QLatin1String(from)); }),
                     qPrintable(from + (u'\n' + lines())));
        // The stall is said while it lasts, at the bytes it stopped at.
        QVERIFY2(seen.lines.contains(
                     QStringLiteral("Archive 1 of 3 · 900.0 kB of 1.2 MB · continued from 800.0 kB · waiting for "
                                    "the server")),
                 qPrintable(lines()));
    }

    // A download an earlier run left says where this one took it up, from the first line on.
    void laterRunSaysWhereItContinued() {
        InstallSite site;
        site.serveGoodSet();
        const QByteArray content = zip_writer::bytes({{"appengine/blob.bin", noise(600000, 4)}});
        FixtureResponse cut = slowHost(content);
        cut.pieceSize = 0;
        cut.cutAfter = 300000;
        site.downloads.routeInTurn(InstallSite::filePath(QStringLiteral("appengine")),
                                   {cut, FixtureResponse::text({}, 503)});
        site.setSetting(QStringLiteral("appengineSha256"), sha256(content));
        const TimeLimits limits{.connect = 5s, .stall = 500ms, .retryPause = 10ms};
        testing::awaitTask(downloader::startDownloader(&site.state, limits));
        QCOMPARE(site.snackBars.size(), 1); // the first run gave up and kept its 300 kB

        FixtureResponse whole = slowHost(content);
        whole.pieceSize = 0;
        site.downloads.route(InstallSite::filePath(QStringLiteral("appengine")), whole);
        Record seen;
        record(site, seen);
        testing::awaitTask(downloader::startDownloader(&site.state, limits));
        QCOMPARE(site.snackBars.size(), 1);
        const auto continued = std::find_if(seen.facts.cbegin(), seen.facts.cend(),
                                            [](const DownloadFacts& now) { return now.continuedFrom >= 0; });
        QVERIFY2(continued != seen.facts.cend(), qPrintable(seen.lines.join(u'\n')));
        QCOMPARE(continued->continuedFrom, 300000);
        QVERIFY(seen.lines.last().startsWith(u"Archive 1 of 3 · 600.1 kB of 600.1 kB · continued from 300.0 kB"));
    }

    // The unpacking counts the files it writes, and the line under "Unpacking Files.." names the
    // archive being unpacked.
    void unpackingCountsItsFiles() {
        QTemporaryDir work;
        QList<zip_writer::Entry> entries{{"many/", {}}};
        for (int i = 0; i < 40; ++i)
            entries.append({"many/" + QByteArray::number(i) + ".txt", "file " + QByteArray::number(i)});
        QVERIFY(zip_writer::write(work.filePath(QStringLiteral("many.zip")), entries));
        ExtractCount count;
        extractZip(work.filePath(QStringLiteral("many.zip")), work.filePath(QStringLiteral("out")), runningSystem(), 4,
                   &count);
        QCOMPARE(count.files.load(), 40);
        QCOMPARE(count.written.load(), 40);

        // All three are had first, so the line shows the unpacking of each from its start.
        InstallSite site;
        site.serveGoodSet();
        QList<DownloadFacts> unpacking;
        QObject::connect(&site.state, &MyHomePageState::redraw, &site.state, [&] {
            if (site.state.downloadFacts().unpacking)
                unpacking.append(site.state.downloadFacts());
        });
        downloader::Installation installation;
        installation.state = &site.state;
        installation.appDirectory = site.home.appDir();
        installation.beforeReplacing = []() -> QCoro::Task<> { co_return; };
        QVERIFY(QDir().mkpath(installation.appDirectory));
        testing::awaitTask(downloader::installArchives(installation));
        QCOMPARE(site.state.downloadingStage(), QStringLiteral("Unpacking Files.."));
        QVERIFY(!unpacking.isEmpty());
        QCOMPARE(unpacking.first().archive, 1);
        int archive = 1;
        for (const DownloadFacts& now : unpacking) {
            QVERIFY(now.archive >= archive && now.archive <= 3);
            archive = now.archive;
            QVERIFY(now.total == -1 || (now.done <= now.total && now.total == 2));
        }
    }
};

QTEST_MAIN(TestDownloadLine)
#include "test_download_line.moc"
