#include "desktop_session.h"
#include "helper_programs.h"
#include "install_site.h"
#include "private_network.h"
#include "screen_reader.h"
#include "zip_writer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

namespace {

using Heard = ScreenReader::Heard;

QByteArray noise(qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

// Served in pieces with pauses, so that the download takes a few seconds.
FixtureResponse slowly(const QByteArray& content, int pieceSize) {
    FixtureResponse response;
    response.body = content;
    response.headers = {{"Content-Type", "application/zip"}};
    response.pieceSize = pieceSize;
    response.pauseMs = 50;
    return response;
}

std::function<bool(const Heard&)> focusOn(const QString& name, const QString& role = QStringLiteral("push button")) {
    return
        [name, role](const Heard& heard) { return heard.kind == u"focus" && heard.name == name && heard.role == role; };
}

} // namespace

// The launcher under Xvfb, read through the accessibility bus as a screen reader reads it and
// driven from the keyboard alone: what it announces during a throttled installation and a start,
// that nothing is announced again and again, and where the focus goes at each change of panel.
class TestScreenReader : public QObject {
    Q_OBJECT

    std::unique_ptr<desktop::Display> display_;
    std::unique_ptr<InstallSite> site_;
    ScreenReader reader_;
    QProcess launcher_;
    QString work_;
    QString outputDir_;

    QString at(const QString& name) const { return work_ + u'/' + name; }

    // Presses keys on the display, as a user at the keyboard does.
    void keys(const QStringList& names) {
        QProcess xdotool;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_->name());
        xdotool.setProcessEnvironment(environment);
        xdotool.start(QStringLiteral("xdotool"),
                      QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} + names);
        // The launcher answers from its own loop; the servers of this test answer from this one.
        QVERIFY2(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 10000),
                 "xdotool did not end");
        QVERIFY2(xdotool.exitCode() == 0, xdotool.readAllStandardError().constData());
    }

    void writeTranscript(const QString& name, const QStringList& lines) {
        QFile file(outputDir_ + u'/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.join(u'\n').toUtf8() + '\n');
    }

    // Nothing told twice in a row: for each object, two names in a row (each answered before the
    // object's next event) differ.
    void checkNoRepeats(qsizetype from) {
        QHash<QString, const Heard*> last;
        const QList<Heard>& heard = reader_.heard();
        for (qsizetype i = from; i < heard.size(); ++i) {
            const Heard& now = heard.at(i);
            if (now.kind != u"name" && now.kind != u"description")
                continue;
            const QString key = now.kind + now.object;
            if (const Heard* before = last.value(key); before && before->settled && now.settled)
                QVERIFY2(before->name != now.name ||
                             (now.kind == u"description" && before->description != now.description),
                         qPrintable(QStringLiteral("%1 told twice in a row: \"%2\"").arg(now.kind, now.name)));
            last.insert(key, &now);
        }
    }

private slots:
    void initTestCase() {
        outputDir_ = QCoreApplication::applicationDirPath() + QStringLiteral("/test-output/test_screen_reader");
        QVERIFY(QDir().mkpath(outputDir_));
        display_ = std::make_unique<desktop::Display>(1024, 800);
        QVERIFY2(!display_->name().isEmpty(), qPrintable(display_->why()));
        QString why;
        QVERIFY2(reader_.listen(why), qPrintable(why));

        site_ = std::make_unique<InstallSite>();
        work_ = site_->home.path() + QStringLiteral("/work");
        QVERIFY(QDir().mkpath(at(QStringLiteral("bin"))));
        // The development server and the build server: this program, listening on their ports.
        const QByteArray devServer =
            "#!/bin/sh\nexec " + helpers::selfCommand({"--serve", "8888", "dev server"}).toUtf8() + "\n";
        const QByteArray appengine = zip_writer::bytes(
            {{"bin/", {}}, {"bin/dev_appserver.sh", devServer, 0100755}, {"lib/blob.bin", noise(1 << 20)}});
        site_->serve(QStringLiteral("appengine"), slowly(appengine, 16 * 1024), appengine);
        helpers::writeScript(at(QStringLiteral("bin/java")),
                             "exec " + helpers::selfCommand({"--serve", "9990", "build server"}));
        helpers::writeScript(at(QStringLiteral("bin/x-www-browser")), QStringLiteral("exit 0"));
        const QByteArray build = zip_writer::bytes({{"build/war/", {}}, {"build/war/blob.bin", noise(200000)}});
        site_->serve(QStringLiteral("build"), slowly(build, 16 * 1024), build);
        site_->serve(QStringLiteral("buildserver"), InstallSite::goodArchive(QStringLiteral("buildserver")));
        site_->versions.route(QStringLiteral("/version.json"), FixtureResponse::text("2.0"));
        site_->writeSettingsFile(at(QStringLiteral("settings.json")));
    }

    void cleanupTestCase() {
        if (launcher_.state() != QProcess::NotRunning) {
            launcher_.terminate();
            if (!launcher_.waitForFinished(5000))
                launcher_.kill();
        }
    }

    // From the update dialog at the start to "Start Tinkora" after the installation.
    void installation() {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_->name());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("TINKORA_OFFLINE_SETTINGS"), at(QStringLiteral("settings.json")));
        environment.insert(QStringLiteral("PATH"), at(QStringLiteral("bin")) + u':' + environment.value("PATH"));
        launcher_.setProcessEnvironment(environment);
        launcher_.setProcessChannelMode(QProcess::ForwardedChannels);
        launcher_.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../tinkora-offline"));
        QVERIFY(launcher_.waitForStarted());
        const auto show = qScopeGuard([this] {
            reader_.settle(5000);
            writeTranscript(QStringLiteral("installation.txt"), reader_.transcript());
            if (QTest::currentTestFailed())
                qInfo().noquote() << reader_.transcript().join(u'\n');
        });

        // The newer launcher's dialog opens on its action; CANCEL gives the focus back to the window.
        const qsizetype dialog = reader_.waitFor(focusOn(QStringLiteral("Download")), 20000);
        QVERIFY(dialog >= 0);
        QCOMPARE(reader_.heard().at(dialog).description, "Opens the page of the new version in your browser.");
        QVERIFY(reader_.waitFor(
                    [](const Heard& heard) {
                        return heard.kind == u"shown" && heard.role == u"dialog" && heard.name == u"Update Tinkora?" &&
                               heard.description == u"A new version of tinkora is available.";
                    },
                    0) >= 0);
        keys({QStringLiteral("Tab"), QStringLiteral("space")});
        const qsizetype welcome = reader_.waitFor(focusOn(QStringLiteral("Download")), 10000, dialog + 1);
        QVERIFY(welcome >= 0);
        QCOMPARE(reader_.heard().at(welcome).description,
                 "Downloads and installs what Tinkora needs on this computer.");

        keys({QStringLiteral("space")});
        const qsizetype bar = reader_.waitFor(
            focusOn(QStringLiteral("Download progress"), QStringLiteral("progress bar")), 10000, welcome);
        QVERIFY(bar >= 0);
        const qsizetype done = reader_.waitFor(focusOn(QStringLiteral("Start Tinkora")), 60000, bar);
        QVERIFY(done >= 0);
        QVERIFY(reader_.settle(5000));

        QHash<QString, int> names, values;
        QStringList told;
        for (qsizetype i = welcome; i < reader_.heard().size(); ++i) {
            const Heard& heard = reader_.heard().at(i);
            if (heard.kind == u"name") {
                ++names[heard.object];
                told << heard.name;
            } else if (heard.kind == u"value") {
                ++values[heard.object];
            }
        }
        // The bar is told in tenths: eleven values an archive at most (the third, a single chunk,
        // goes from 100 to 100).
        QCOMPARE(values.size(), 1);
        QVERIFY2(values.begin().value() >= 11 && values.begin().value() <= 33,
                 qPrintable(QString::number(values.begin().value())));
        // The two texts under the bar follow it: at a new stage, archive or tenth, or when the
        // line gains the speed; every other text of the screen changes once at most.
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            QVERIFY2(it.value() <= (it.value() > 2 ? 3 * 14 : 2), qPrintable(QString::number(it.value())));
        QVERIFY(std::count_if(names.cbegin(), names.cend(), [](int count) { return count > 2; }) <= 2);
        checkNoRepeats(0);
        for (const QString& stage :
             {QStringLiteral("Downloading Appengine java SDK.. ("), QStringLiteral("Downloading Build Files.. ("),
              QStringLiteral("Archive 2 of 3 · "),
              QStringLiteral("Please click the following button to start tinkora."), QStringLiteral("Start Tinkora")})
            QVERIFY2(
                std::any_of(told.cbegin(), told.cend(), [&](const QString& text) { return text.startsWith(stage); }),
                qPrintable(stage));
        // The first archive takes more than the seconds a speed needs to be measured.
        QVERIFY(std::any_of(told.cbegin(), told.cend(), [](const QString& text) {
            return text.startsWith(u"Archive 1 of 3 · ") && text.contains(u"/s · about ");
        }));
    }

    // "Start Tinkora" to the running instance, "Copy Logs" and "Close Instance", from the keyboard.
    void start() {
        if (!privateNetwork::inside())
            QSKIP(qPrintable(privateNetwork::unavailableReason()));
        QVERIFY(launcher_.state() == QProcess::Running);
        const qsizetype from = reader_.heard().size();
        const auto show = qScopeGuard([this, from] {
            reader_.settle(5000);
            writeTranscript(QStringLiteral("start.txt"), reader_.transcript(from));
            if (QTest::currentTestFailed())
                qInfo().noquote() << reader_.transcript(from).join(u'\n');
        });
        keys({QStringLiteral("space")});
        const qsizetype starting = reader_.waitFor(focusOn(QStringLiteral("Copy Logs")), 10000, from);
        QVERIFY(starting >= 0);
        const auto named = [](const QString& text) {
            return [text](const Heard& heard) { return heard.kind == u"name" && heard.name == text; };
        };
        QVERIFY(reader_.waitFor(named(QStringLiteral("Tinkora Local Instance is running!")), 30000, starting) >= 0);
        const qsizetype running = reader_.waitFor(focusOn(QStringLiteral("Open Tinkora")), 10000, starting);
        QVERIFY(running >= 0);
        keys({QStringLiteral("Tab"), QStringLiteral("space")});
        const qsizetype alert = reader_.waitFor(
            [](const Heard& heard) {
                return heard.kind == u"shown" && heard.role.startsWith(u"alert") &&
                       heard.name == u"Logs copied to clipboard!";
            },
            10000, running);
        QVERIFY(alert >= 0);
        keys({QStringLiteral("Tab")});
        const qsizetype close = reader_.waitFor(focusOn(QStringLiteral("Close Instance")), 10000, alert);
        QVERIFY(close >= 0);
        keys({QStringLiteral("space")});
        QVERIFY(reader_.waitFor(focusOn(QStringLiteral("Start Tinkora")), 20000, close) >= 0);
        QVERIFY(reader_.settle(5000));
        checkNoRepeats(from);
        // The last stage and the alert are told once.
        const QStringList transcript = reader_.transcript(from);
        QCOMPARE(transcript.count(QStringLiteral("name: \"Tinkora Local Instance is running!\" (label)")), 1);
        QCOMPARE(transcript.count(QStringLiteral("alert message: \"Logs copied to clipboard!\"")), 1);
    }
};

int main(int argc, char** argv) {
    if (const auto code = helpers::runIfAsked(argc, argv))
        return *code;
    QApplication app(argc, argv);
    if (const auto code = privateNetwork::rerunInside(argc, argv))
        return *code;
    if (const auto code = desktop::rerunInSession(argc, argv))
        return *code;
    TestScreenReader test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_screen_reader.moc"
