/*
 * Packs archives with the mirror program, serves the packed folder and checks what comes back over
 * HTTP and HTTPS, on the command line and in the program's output. initTestCase builds the shared
 * state that the tests read: the archives, the folder, its settings, a running server and a
 * certificate. Data rows carry placeholders such as {buildFileId}, which the test bodies turn into
 * real values through expand. Requests go out either through raw_http or, where extra header
 * fields are needed, through fetch. main first tries to run the whole program again in a private
 * mount namespace; without one, the exFAT test is skipped and the others run.
 */
#include "base/settings.h"
#include "demo_build.h"
#include "mirror_tool.h"
#include "raw_http.h"
#include "zip_writer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

namespace {

// Set in the environment of the second run that main starts. That run finds it and goes straight
// to the tests; without it the program would start itself again without end.
const char* const insideMarker = "TINKORA_MIRROR_MOUNT_NAMESPACE";
QString noMountNamespace; // why this run cannot mount a stick's image; empty inside the namespace

// Runs a system tool (some live in sbin, which a user's PATH may lack); empty when it succeeded,
// else what went wrong.
QString runTool(const QString& name, const QStringList& arguments) {
    // The user's PATH comes first, so the sbin folders matter just for tools such as mount or mkfs
    // that PATH does not reach.
    QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty())
        return name + QStringLiteral(" is not installed");
    QProcess tool;
    // Merges the error stream into standard output, so that the readAll below picks up the tool's
    // complaint as well.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    // waitForFinished is false both when the tool could not start and when it ran past 60 seconds.
    // The exit status is tested before the code because the code means nothing after a crash.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QStringLiteral("`%1 %2` failed: %3")
            .arg(name, arguments.join(u' '), QString::fromLocal8Bit(tool.readAll()).trimmed());
    return {};
}

} // namespace

// tinkora-mirror run as the program it is: a packed folder checked against the launcher's own
// settings rules, a real server answering raw HTTP and HTTPS requests, and refusals of bad input.
class TestMirror : public QObject {
    Q_OBJECT
private:
    QTemporaryDir work_; // archives, the packed folder, a file outside it, a certificate
    // The folder that pack fills and server_ serves. It lies inside work_, so ".." from it reaches
    // outside.txt.
    QString folder_;
    // The settings.json that pack wrote, read back once. Its ids, hashes and keys are new to this
    // run, so tests look them up here or through expand and cannot spell them out.
    QJsonObject settings_;
    // Declared after work_, so it is destroyed before the temporary folder it serves is removed.
    mirror_tool::Server server_;
    // Stays 0 until initTestCase has asked the running server; expand, fetch and the raw requests
    // depend on it.
    quint16 port_ = 0;
    QByteArray ranged_; // the bytes of ranged.bin in the served folder

    QString path(const QString& name) const { return work_.filePath(name); }

    // Gives an empty array both for an empty file and for one that cannot be opened.
    static QByteArray fileBytes(const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // WriteOnly cuts an existing file to nothing first, and the file is closed on return, so
    // another process then sees the whole new content.
    static bool writeFile(const QString& file, const QByteArray& bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    }

    // A GET or HEAD of a served file with more header fields, by Qt's own HTTP client.
    raw_http::Answer fetch(const QByteArray& method, const QString& name,
                           const QList<std::pair<QByteArray, QByteArray>>& fields) const {
        // A manager for this one call, so no connection or cache is shared between two fetches. It
        // is declared before the reply and therefore outlives it.
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/%2").arg(port_).arg(name)));
        for (const auto& [field, value] : fields)
            request.setRawHeader(field, value);
        // Anything but "HEAD" is sent as a GET.
        std::unique_ptr<QNetworkReply> reply(method == "HEAD" ? manager.head(request) : manager.get(request));
        // The reply reports its end through the event loop, which first runs in wait below, so the
        // spy is in place before the signal can come.
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        raw_http::Answer answer;
        if (!finished.wait(30000)) {
            answer.error = QStringLiteral("no answer in time");
            return answer;
        }
        // The reply's own error is not copied into the answer: a 416 is a result the tests want to
        // inspect. If no HTTP answer came at all, the attribute is missing and the status is 0,
        // which fails the caller's comparison.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Header names are case-insensitive, so they are stored in lower case and the tests look
        // up "etag" or "content-range".
        for (const auto& [field, value] : reply->rawHeaderPairs())
            answer.headers.insert(field.toLower(), value);
        answer.body = reply->readAll();
        return answer;
    }

    // A complete, valid command line for pack. Each option is directly followed by its value,
    // which pack_refusesBadInput relies on when it replaces or removes a pair. The base address
    // and the settings path are left out, so pack's defaults apply.
    QStringList packArguments(const QString& out) const {
        return {QStringLiteral("pack"),
                QStringLiteral("--appengine"),
                path(QStringLiteral("appengine.zip")),
                QStringLiteral("--build"),
                path(QStringLiteral("build.zip")),
                QStringLiteral("--buildserver"),
                path(QStringLiteral("buildserver.zip")),
                QStringLiteral("--launcher-version"),
                QStringLiteral("1.0"),
                QStringLiteral("--deps-version"),
                QStringLiteral("2"),
                QStringLiteral("--update-url"),
                QStringLiteral("https://example.org/tinkora/update"),
                QStringLiteral("--out"),
                out};
    }

    // Replaces {folder}, {work}, {serving} and {settingName} in a text.
    QString expand(QString text) const {
        // Works on the copy passed in, and replaces each occurrence. With port_ at 40000, "--port
        // {serving}" would become "--port 40000".
        text.replace(QStringLiteral("{folder}"), folder_)
            .replace(QStringLiteral("{work}"), work_.path())
            .replace(QStringLiteral("{serving}"), QString::number(port_));
        // Every key of the settings file is a placeholder too: "/drive/v3/files/{buildFileId}"
        // becomes the path of the packed build archive. A name in braces that matches no key stays
        // as it is.
        for (auto it = settings_.begin(); it != settings_.end(); ++it)
            text.replace(u'{' + it.key() + u'}', it.value().toString());
        return text;
    }

private slots:
    // Qt Test runs this once before the tests, and a failure here keeps them from running. The
    // order matters: archives, then pack, then the links to packed files, then the server.
    void initTestCase() {
        QVERIFY2(QFile::exists(demoBuildPath(QStringLiteral("tinkora-mirror"))), "tinkora-mirror was not built");
        // The first archive is large enough to need many chunks on its way out.
        QByteArray large(6 * 1024 * 1024, Qt::Uninitialized);
        // The fixed seed gives the same bytes in each run, and random bytes hardly compress, so
        // the archive stays near 6 MiB. The size is a multiple of four, so the 32-bit fill
        // overwrites the whole uninitialized array.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(large.data()), large.size() / 4);
        // The name ending in a slash, with no bytes, is a directory entry.
        QVERIFY(zip_writer::write(path(QStringLiteral("appengine.zip")), {{"bin/", {}}, {"bin/large", large}}));
        QVERIFY(zip_writer::write(path(QStringLiteral("build.zip")), {{"build/war/index.html", "<p>hello</p>"}}));
        QVERIFY(zip_writer::write(path(QStringLiteral("buildserver.zip")), {{"buildserver.jar", "jar"}}));
        // Lies next to the served folder. Its text is what serve_answers looks for in answers that
        // must not contain it, and other tests pass the file as something that is neither a zip, a
        // folder nor a PEM file.
        QFile outside(path(QStringLiteral("outside.txt")));
        QVERIFY(outside.open(QIODevice::WriteOnly) && outside.write("not for the web\n") > 0);
        // Writes the buffered text to disk before another process reads the file.
        outside.close();

        folder_ = path(QStringLiteral("mirror"));
        const mirror_tool::Outcome packed = mirror_tool::run(packArguments(folder_));
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        // A missing or malformed file gives an empty object, which the next line catches.
        settings_ = QJsonDocument::fromJson(fileBytes(folder_ + QStringLiteral("/settings.json"))).object();
        QVERIFY(!settings_.isEmpty());
        // The first argument is stored as the link's target and resolved from the link's own
        // folder, so leak.txt leads to outside.txt in work_ and has to be refused with 403.
        QVERIFY(QFile::link(QStringLiteral("../outside.txt"), folder_ + QStringLiteral("/leak.txt")));
        // A link whose target stays inside the folder, which the server is expected to follow.
        QVERIFY(QFile::link(QStringLiteral("version.json"), folder_ + QStringLiteral("/alias.json")));
        // Stays inside the folder as well, but ends at the settings file, so the expected answer
        // is 404 and not the file.
        QVERIFY(QFile::link(QStringLiteral("./settings.json"), folder_ + QStringLiteral("/settings-link.json")));
        // A hard link has no target path to resolve: copy.json is the settings file itself under a
        // second name, so comparing names or resolved paths cannot reveal it. Unlike QFile::link,
        // this call throws on failure.
        std::filesystem::create_hard_link(QFile::encodeName(folder_ + QStringLiteral("/settings.json")).toStdString(),
                                          QFile::encodeName(folder_ + QStringLiteral("/copy.json")).toStdString());
        // More than the server queues at once, so ranges are streamed in several chunks.
        ranged_.resize(300000);
        // 300000 bytes are exactly 75000 32-bit numbers, so no byte is left unset. Random content
        // makes a range taken from the wrong offset show up in the comparison.
        QRandomGenerator(11).fillRange(reinterpret_cast<quint32*>(ranged_.data()), ranged_.size() / 4);
        QVERIFY(writeFile(folder_ + QStringLiteral("/ranged.bin"), ranged_));

        // Port 0 lets the system choose a free port, so runs side by side do not collide.
        QVERIFY2(server_.start({folder_, QStringLiteral("--port"), QStringLiteral("0")}), server_.output().constData());
        // The program prints the folder with symbolic links resolved, so the expected text is
        // built from the canonical path; the temporary folder may itself be reached through a
        // link.
        QVERIFY2(server_.output().startsWith("serving " + QFile::encodeName(QFileInfo(folder_).canonicalFilePath()) +
                                             " on http://127.0.0.1:"),
                 server_.output().constData());
        port_ = server_.port();
        QVERIFY(port_ != 0);

        const QStringList ca{QStringLiteral("req"),
                             QStringLiteral("-x509"),
                             QStringLiteral("-newkey"),
                             QStringLiteral("ec"),
                             QStringLiteral("-pkeyopt"),
                             QStringLiteral("ec_paramgen_curve:prime256v1"),
                             QStringLiteral("-nodes"),
                             QStringLiteral("-keyout"),
                             path(QStringLiteral("key.pem")),
                             QStringLiteral("-out"),
                             path(QStringLiteral("cert.pem")),
                             QStringLiteral("-days"),
                             QStringLiteral("2"),
                             QStringLiteral("-subj"),
                             QStringLiteral("/CN=localhost"),
                             QStringLiteral("-addext"),
                             QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1")};
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), ca);
        // A missing openssl also ends up here, since waiting for a process that did not start
        // returns false.
        QVERIFY2(openssl.waitForFinished(60000) && openssl.exitCode() == 0, "openssl could not make a certificate");
    }

    // Checks the packed files byte by byte, then feeds the settings to the launcher's own code.
    // The launcher version is a quoted JSON string, while the dependency-set version is a bare
    // number.
    void pack_writesWhatTheLauncherReads() {
        QCOMPARE(fileBytes(folder_ + QStringLiteral("/version.json")), QByteArray("\"1.0\""));
        QCOMPARE(fileBytes(folder_ + QStringLiteral("/depsVersion.json")), QByteArray("2"));
        QCOMPARE(fileBytes(folder_ + QStringLiteral("/updateURL.json")),
                 QByteArray("\"https://example.org/tinkora/update\""));

        // Puts the packed values in force in this process, so that settings::value below can be
        // compared with what pack wrote.
        settings::useValues(settings_, folder_ + QStringLiteral("/settings.json"));
        for (const char* key :
             {"versionBaseAddress", "downloadBaseAddress", "downloadApiKey", "appengineFileId", "buildFileId",
              "buildserverFileId", "appengineSha256", "buildSha256", "buildserverSha256", "shutdownToken"}) {
            const QString name = QString::fromLatin1(key);
            QVERIFY2(settings_.value(name).isString(), key);
            // checkForm gives an empty text for a value whose form it accepts.
            QVERIFY(settings::checkForm(name, settings_.value(name).toString()).isEmpty());
            QCOMPARE(settings::value(name), settings_.value(name).toString());
        }
        // The address pack writes when no --base-address is given. It is unrelated to port_, on
        // which this test's server listens.
        QCOMPARE(settings_.value(QStringLiteral("versionBaseAddress")).toString(),
                 QStringLiteral("http://127.0.0.1:8765"));

        // Each archive must be stored unchanged under the id named in the settings, and the
        // recorded hash must be that of the source file, in lower-case hexadecimal.
        for (const char* archive : {"appengine", "build", "buildserver"}) {
            const QString name = QString::fromLatin1(archive);
            const QByteArray source = fileBytes(path(name + QStringLiteral(".zip")));
            const QString id = settings_.value(name + QStringLiteral("FileId")).toString();
            QCOMPARE(fileBytes(folder_ + QStringLiteral("/drive/v3/files/") + id), source);
            QCOMPARE(settings_.value(name + QStringLiteral("Sha256")).toString().toLatin1(),
                     QCryptographicHash::hash(source, QCryptographicHash::Sha256).toHex());
        }
        // Clears the bits for reading and writing by the owner and expects nothing to remain: mode
        // 0600 passes, while 0640 would leave ReadGroup and fail. Qt reports the owner's rights
        // also as those of the current user, so both sets are masked.
        const auto permissions = QFile::permissions(folder_ + QStringLiteral("/settings.json"));
        QCOMPARE(permissions & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
    }

    // A second pack into another folder, which leaves the served one alone and lets the two
    // results be compared.
    void pack_takesBaseAddressAndSettingsPath() {
        QStringList arguments = packArguments(path(QStringLiteral("other")));
        arguments << QStringLiteral("--base-address") << QStringLiteral("https://mirror.example:8443/")
                  << QStringLiteral("--settings") << path(QStringLiteral("other-settings.json"));
        const mirror_tool::Outcome packed = mirror_tool::run(arguments);
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        // With --settings given, no copy may be left in the output folder.
        QVERIFY(!QFile::exists(path(QStringLiteral("other/settings.json"))));
        const QJsonObject other =
            QJsonDocument::fromJson(fileBytes(path(QStringLiteral("other-settings.json")))).object();
        // The slash at the end of the given address is dropped, so that paths can be appended to
        // it.
        QCOMPARE(other.value(QStringLiteral("downloadBaseAddress")).toString(),
                 QStringLiteral("https://mirror.example:8443"));
        // The key must differ from one pack to the next, even for the same archives.
        QVERIFY(other.value(QStringLiteral("downloadApiKey")) != settings_.value(QStringLiteral("downloadApiKey")));
        // The key and the token belong in the settings file and must not show up in what pack
        // prints. The check for emptiness comes first, because any text contains the empty string.
        for (const char* secret : {"downloadApiKey", "shutdownToken"}) {
            const QString value = other.value(QString::fromLatin1(secret)).toString();
            QVERIFY(!value.isEmpty() && !packed.out.contains(value) && !packed.err.contains(value));
        }
    }

    void pack_refusesBadInput_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("value"); // empty: the option is left out
        QTest::addColumn<QString>("message");
        QTest::newRow("missing archive") << "--build"
                                         << "{work}/nothing.zip"
                                         << "cannot be read";
        QTest::newRow("not a zip") << "--buildserver"
                                   << "{work}/outside.txt"
                                   << "is not a zip archive";
        // The quotation marks are part of the argument itself, as a shell would pass them if they
        // were escaped.
        QTest::newRow("quoted dependency-set version") << "--deps-version"
                                                       << "\"2\""
                                                       << "--deps-version must be a decimal number";
        QTest::newRow("launcher version with words") << "--launcher-version"
                                                     << "1.0-beta"
                                                     << "--launcher-version must be";
        QTest::newRow("plain http elsewhere") << "--base-address"
                                              << "http://mirror.example"
                                              << "plain http only for a loopback";
        QTest::newRow("base with a path") << "--base-address"
                                          << "https://mirror.example/files"
                                          << "must be an origin";
        QTest::newRow("update page not on the web") << "--update-url"
                                                    << "ftp://example.org/x"
                                                    << "--update-url must be";
        // The empty value makes the test remove --out together with its folder.
        QTest::newRow("no folder") << "--out"
                                   << ""
                                   << "--out is required";
    }

    // Changes one thing in a valid command line, so that a refusal can be put down to that change.
    void pack_refusesBadInput() {
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, message);
        const QString out = path(QStringLiteral("refused"));
        QStringList arguments = packArguments(out);
        // Three cases. --build is found at index 3, so index 4 gets the new value. --out with an
        // empty value is found at 13, and entries 13 and 14 are removed. --base-address is not in
        // the list, gives -1 and is appended with its value.
        const qsizetype at = arguments.indexOf(option);
        if (at < 0)
            arguments << option << expand(value);
        else if (value.isEmpty())
            arguments.remove(at, 2);
        else
            arguments[at + 1] = expand(value);
        const mirror_tool::Outcome refused = mirror_tool::run(arguments);
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // Refused input must not leave a settings file behind. The rows share this folder, so a
        // file left by one row would make the later ones fail too.
        QVERIFY(!QFile::exists(out + QStringLiteral("/settings.json")));
    }

    // The refusals differ on purpose: 403 for a path that leads out of the folder, 404 for what is
    // missing, a directory or the settings file, so an answer does not reveal that the settings
    // file is there.
    void serve_answers_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("file"); // whose bytes the body must be; empty: not checked
        QTest::newRow("launcher version") << QByteArray("GET") << "/version.json" << 200 << "version.json";
        QTest::newRow("large archive, query ignored")
            << QByteArray("GET") << "/drive/v3/files/{appengineFileId}?alt=media&key={downloadApiKey}" << 200
            << "drive/v3/files/{appengineFileId}";
        QTest::newRow("small archive") << QByteArray("GET") << "/drive/v3/files/{buildserverFileId}?alt=media" << 200
                                       << "drive/v3/files/{buildserverFileId}";
        QTest::newRow("head") << QByteArray("HEAD") << "/depsVersion.json" << 200 << "depsVersion.json";
        QTest::newRow("link inside") << QByteArray("GET") << "/alias.json" << 200 << "version.json";
        QTest::newRow("missing") << QByteArray("GET") << "/drive/v3/files/nothing" << 404 << "";
        QTest::newRow("directory") << QByteArray("GET") << "/drive/v3/files/" << 404 << "";
        QTest::newRow("settings file") << QByteArray("GET") << "/settings.json" << 404 << "";
        // %73 is the letter s, so this becomes /./settings.json once decoded; the name has to be
        // compared after decoding.
        QTest::newRow("settings file, encoded") << QByteArray("GET") << "/./%73ettings.json" << 404 << "";
        QTest::newRow("settings file, symbolic link") << QByteArray("GET") << "/settings-link.json" << 404 << "";
        QTest::newRow("settings file, hard link") << QByteArray("GET") << "/copy.json" << 404 << "";
        QTest::newRow("settings file, other case") << QByteArray("GET") << "/SETTINGS.JSON" << 404 << "";
        QTest::newRow("dot-dot") << QByteArray("GET") << "/../outside.txt" << 403 << "";
        QTest::newRow("encoded dot-dot") << QByteArray("GET") << "/%2e%2E/outside.txt" << 403 << "";
        // %2f is a slash. Split at plain slashes, the part after drive looks like one odd file
        // name; decoded, it climbs three levels from a folder one level deep.
        QTest::newRow("encoded slashes") << QByteArray("GET") << "/drive/..%2f..%2f..%2foutside.txt" << 403 << "";
        QTest::newRow("link leading outside") << QByteArray("GET") << "/leak.txt" << 403 << "";
        QTest::newRow("other method") << QByteArray("POST") << "/version.json" << 405 << "";
    }

    // For a row without a file just the status, the length and the absence of the outside text are
    // checked.
    void serve_answers() {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QString, file);
        const raw_http::Answer answer =
            raw_http::request(QStringLiteral("127.0.0.1"), port_, expand(target).toUtf8(), method);
        QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
        QCOMPARE(answer.status, status);
        // The default of -1 makes a missing Content-Length fail, as no file or body has that size.
        const qint64 length = answer.headers.value("content-length", "-1").toLongLong();
        if (method == "HEAD") {
            // A HEAD answer announces the length a GET would have, yet carries no body. This
            // branch needs a file in the row, since the expected length is read from it.
            QCOMPARE(length, QFileInfo(folder_ + u'/' + expand(file)).size());
            QVERIFY(answer.body.isEmpty());
            return;
        }
        QCOMPARE(length, answer.body.size());
        if (!file.isEmpty())
            QVERIFY(answer.body == fileBytes(folder_ + u'/' + expand(file)));
        QVERIFY(!answer.body.contains("not for the web"));
    }

    // The query holds the download key, so the log line has to stop at the path.
    void serve_logsPathsWithoutQuery() {
        const QString target = expand(QStringLiteral("/drive/v3/files/{buildFileId}?alt=media&key={downloadApiKey}"));
        QCOMPARE(raw_http::request(QStringLiteral("127.0.0.1"), port_, target.toUtf8()).status, 200);
        // The line comes from another process and may arrive after the answer, so the output is
        // polled. Once it is there, the check below that the key is absent has something to bite
        // on.
        QTRY_VERIFY(
            server_.output().contains(expand(QStringLiteral("GET /drive/v3/files/{buildFileId} 200")).toUtf8()));
        QVERIFY(!server_.output().contains(settings_.value(QStringLiteral("downloadApiKey")).toString().toUtf8()));
    }

    // Starts a second server on the same folder with a port of its own; server_ keeps running
    // beside it.
    void serve_overHttps() {
        mirror_tool::Server server;
        QVERIFY2(
            server.start({folder_, QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--cert"),
                          path(QStringLiteral("cert.pem")), QStringLiteral("--key"), path(QStringLiteral("key.pem"))}),
            server.output().constData());
        QVERIFY(server.origin().startsWith(QStringLiteral("https://127.0.0.1:")));
        const QByteArray target =
            "/drive/v3/files/" + settings_.value(QStringLiteral("appengineFileId")).toString().toLatin1();
        // The certificate signed itself, so it also serves as the authority the client is told to
        // accept.
        const auto trusted = QSslCertificate::fromPath(path(QStringLiteral("cert.pem")));
        const raw_http::Answer answer =
            raw_http::request(QStringLiteral("127.0.0.1"), server.port(), target, "GET", trusted);
        QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
        QCOMPARE(answer.status, 200);
        // Compares with the archive given to pack, so packing and the encrypted transfer of some 6
        // MiB are covered together.
        QVERIFY(answer.body == fileBytes(path(QStringLiteral("appengine.zip"))));
    }

    // The file has 300000 bytes, so its last position is 299999. A range that cannot be met gives
    // 416; one that is malformed, of another unit or a list of several is ignored, and the whole
    // file comes with 200.
    void serve_answersRanges_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("range");   // empty: no Range header
        QTest::addColumn<QByteArray>("ifRange"); // empty: no If-Range; {etag} and {date} are the file's
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("first"); // the file's bytes the body holds, for 200 and 206
        QTest::addColumn<qint64>("last");
        // The default of -1 for both positions is for the 416 rows, where the test returns before
        // it uses them.
        const auto row = [](const char* name, const QByteArray& range, const QByteArray& ifRange, int status,
                            qint64 first = -1, qint64 last = -1, const QByteArray& method = "GET") {
            QTest::newRow(name) << method << range << ifRange << status << first << last;
        };
        row("no range", "", "", 200, 0, 299999);
        row("open range", "bytes=100000-", "", 206, 100000, 299999);
        row("closed range", "bytes=1000-70999", "", 206, 1000, 70999);
        // The end is cut back to the last byte, so ten bytes come, 299990 to 299999.
        row("closed range past the end", "bytes=299990-400000", "", 206, 299990, 299999);
        row("one byte", "bytes=0-0", "", 206, 0, 0);
        row("unit in capitals", "BYTES=5-9", "", 206, 5, 9);
        // A suffix counts from the end: 300000 - 500 = 299500 is the first byte.
        row("suffix", "bytes=-500", "", 206, 299500, 299999);
        row("suffix longer than the file", "bytes=-400000", "", 206, 0, 299999);
        row("starts at the end", "bytes=300000-", "", 416);
        // The number does not fit into 64 bits. It still has to count as a position past the end
        // and not as a malformed range, which would give 200.
        row("starts far past the end", "bytes=99999999999999999999999-", "", 416);
        row("empty suffix", "bytes=-0", "", 416);
        row("If-Range with the ETag", "bytes=10-19", "{etag}", 206, 10, 19);
        row("If-Range with the date", "bytes=10-19", "{date}", 206, 10, 19);
        row("If-Range with another ETag", "bytes=10-19", "\"493e0-1\"", 200, 0, 299999);
        // If-Range calls for a strong match, so even the file's own tag no longer fits once it is
        // marked weak.
        row("If-Range with the ETag marked weak", "bytes=10-19", "W/{etag}", 200, 0, 299999);
        row("If-Range with another date", "bytes=10-19", "Thu, 01 Jan 1970 00:00:00 GMT", 200, 0, 299999);
        // If-Range is decided before the range is looked at: the stale tag discards the range, so
        // the answer is 200 where the range alone would give 416.
        row("If-Range past the end, stale", "bytes=300000-", "\"493e0-1\"", 200, 0, 299999);
        row("backwards", "bytes=20-10", "", 200, 0, 299999);
        row("no numbers", "bytes=-", "", 200, 0, 299999);
        row("words", "bytes=ten-twenty", "", 200, 0, 299999);
        row("other unit", "items=0-9", "", 200, 0, 299999);
        row("several ranges", "bytes=0-9,20-29", "", 200, 0, 299999);
        row("HEAD ignores the range", "bytes=0-9", "", 200, 0, 299999, "HEAD");
    }

    // Asks for the file's tag and date with a HEAD first, puts them into the row's If-Range and
    // then compares status, headers and body with the row.
    void serve_answersRanges() {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, range);
        QFETCH(QByteArray, ifRange);
        QFETCH(int, status);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const QString name = QStringLiteral("ranged.bin");
        const raw_http::Answer head = raw_http::request(QStringLiteral("127.0.0.1"), port_, "/ranged.bin", "HEAD");
        const QByteArray etag = head.headers.value("etag");
        const QByteArray date = head.headers.value("last-modified");
        QVERIFY2(etag.size() > 2 && etag.startsWith('"') && etag.endsWith('"'), etag.constData());
        QVERIFY2(date.endsWith(" GMT"), date.constData()); // the HTTP date is RFC 2822's, zone named
        // Qt's RFC 2822 parser wants a numeric zone, so " GMT" is cut off and " +0000" appended:
        // "Thu, 01 Jan 1970 00:00:00 GMT" becomes "Thu, 01 Jan 1970 00:00:00 +0000".
        const QString zoned = QString::fromLatin1(date.chopped(4)) + QStringLiteral(" +0000");
        // Compared in whole seconds, since an HTTP date holds no fractions while the file's time
        // may.
        QCOMPARE(QDateTime::fromString(zoned, Qt::RFC2822Date).toSecsSinceEpoch(),
                 QFileInfo(folder_ + u'/' + name).lastModified().toSecsSinceEpoch());
        QList<std::pair<QByteArray, QByteArray>> fields;
        if (!range.isEmpty())
            fields.append({"Range", range});
        // The replacement works on a copy. W/{etag} keeps its prefix and gets the real tag behind
        // it; a row with a fixed tag or date passes through unchanged.
        if (!ifRange.isEmpty())
            fields.append({"If-Range", QByteArray(ifRange).replace("{etag}", etag).replace("{date}", date)});

        const raw_http::Answer answer = fetch(method, name, fields);
        QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.headers.value("accept-ranges"), QByteArray("bytes"));
        QCOMPARE(answer.headers.value("etag"), etag);
        QCOMPARE(answer.headers.value("last-modified"), date);
        const QByteArray contentRange = answer.headers.value("content-range");
        if (status == 416) {
            // When no byte can be sent, the header names just the full size, from which a client
            // can correct its request.
            QCOMPARE(contentRange, QByteArray("bytes */300000"));
            return;
        }
        // Both ends are included, so 1000 to 70999 are 70000 bytes.
        const qint64 length = last - first + 1;
        QCOMPARE(answer.headers.value("content-length").toLongLong(), length);
        // A 206 has to say which part it holds, such as "bytes 1000-70999/300000"; with 200 the
        // header must be missing, which reads as an empty value here.
        QCOMPARE(contentRange, status == 206
                                   ? "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) + "/300000"
                                   : QByteArray());
        QVERIFY(answer.body == (method == "HEAD" ? QByteArray() : ranged_.mid(first, length)));
    }

    // Both contents are ten bytes long, so a tag made from the size alone would not change and the
    // test would fail.
    void serve_changedFileGetsNewTag() {
        const QString name = QStringLiteral("changing.bin");
        QVERIFY(writeFile(folder_ + u'/' + name, "first copy"));
        const QByteArray before = fetch("HEAD", name, {}).headers.value("etag");
        QTest::qWait(50); // a file system's clock ticks a few milliseconds apart
        QVERIFY(writeFile(folder_ + u'/' + name, "other copy"));
        // Resumes with the old tag. Had the range been honoured, the body would be "copy", the
        // tail of the new content, which a client would append to the first six bytes of the old.
        const raw_http::Answer after = fetch("GET", name, {{"Range", "bytes=6-"}, {"If-Range", before}});
        QVERIFY(!before.isEmpty());
        QVERIFY(after.headers.value("etag") != before);
        QCOMPARE(after.status, 200); // a download resumed across the change starts again
        QCOMPARE(after.body, QByteArray("other copy"));
    }

    // A stick formatted exFAT opens a file under any spelling of its name: the settings file is
    // still never handed out, and every file answers only as the folder spells it.
    void serve_refusesSettingsOnExfat() {
        if (!noMountNamespace.isEmpty())
            QSKIP(qPrintable(noMountNamespace));
        const QString image = path(QStringLiteral("stick.img"));
        const QString stick = path(QStringLiteral("stick"));
        QFile imageFile(image);
        // Sets the size without writing data; mkfs.exfat then formats the 32 MiB as if they were a
        // device.
        QVERIFY(imageFile.open(QIODevice::WriteOnly) && imageFile.resize(32 * 1024 * 1024));
        imageFile.close();
        QVERIFY(QDir().mkpath(stick));
        // A missing or failing tool says nothing about the mirror, so the test is skipped and not
        // failed, here and at the mount below.
        if (const QString problem = runTool(QStringLiteral("mkfs.exfat"), {image}); !problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("no exFAT image can be made here: ") + problem));
        // The loop option lets an ordinary file be mounted like a disk.
        const QStringList mount{QStringLiteral("-o"),
                                QStringLiteral("loop"),
                                QStringLiteral("-t"),
                                QStringLiteral("exfat-fuse"),
                                image,
                                stick};
        if (const QString problem = runTool(QStringLiteral("mount"), mount); !problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("an exFAT image cannot be mounted here: ") + problem));
        // The destructor unmounts on each way out of the function, including the early return of a
        // failed QVERIFY. It is declared before the server, so the server object is destroyed
        // first and the stick is unmounted after it.
        const struct Unmount {
            QString at;
            ~Unmount() { runTool(QStringLiteral("umount"), {at}); }
        } unmount{stick};

        const QString folder = stick + QStringLiteral("/mirror");
        const mirror_tool::Outcome packed = mirror_tool::run(packArguments(folder));
        QVERIFY2(packed.code == 0, qPrintable(packed.err));
        // Confirms the premise: without a file system that ignores case, the spellings below would
        // be 404 for the simple reason that no such file exists.
        QVERIFY(QFile::exists(folder + QStringLiteral("/SETTINGS.JSON"))); // the file system ignores case
        mirror_tool::Server server;
        QVERIFY2(server.start({folder, QStringLiteral("--port"), QStringLiteral("0")}), server.output().constData());
        // %53 is a capital S. VERSION.JSON names a file that may be served, but not under this
        // spelling, so it gets 404 too.
        for (const char* target : {"/settings.json", "/SETTINGS.JSON", "/Settings.json", "/./settings.JSON",
                                   "/%53ETTINGS.json", "/VERSION.JSON"}) {
            const raw_http::Answer answer = raw_http::request(QStringLiteral("127.0.0.1"), server.port(), target);
            QVERIFY2(answer.error.isEmpty(), qPrintable(answer.error));
            QVERIFY2(answer.status == 404, target);
            QVERIFY(!answer.body.contains("downloadApiKey"));
        }
        // The exact spelling must still work, or a server that refuses everything would pass the
        // loop above.
        const raw_http::Answer version = raw_http::request(QStringLiteral("127.0.0.1"), server.port(), "/version.json");
        QCOMPARE(version.status, 200);
        QCOMPARE(version.body, QByteArray("\"1.0\""));
    }

    // curl resumes a broken download: it asks for the rest and appends it.
    void serve_resumesCurlDownload() {
        if (QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty())
            QSKIP("curl is not installed");
        const QString out = path(QStringLiteral("resumed.bin"));
        // Stands for a download that broke off after 123457 of the 300000 bytes.
        QVERIFY(writeFile(out, ranged_.left(123457)));
        QProcess curl;
        // With "-C -" curl takes the offset from the size of the existing file and asks for the
        // 176543 bytes that are missing. -f turns an HTTP error into a failing exit code, and
        // --noproxy keeps a configured proxy out of the way.
        curl.start(QStringLiteral("curl"), {QStringLiteral("-sSf"), QStringLiteral("--noproxy"), QStringLiteral("*"),
                                            QStringLiteral("-C"), QStringLiteral("-"), QStringLiteral("-o"), out,
                                            QStringLiteral("http://127.0.0.1:%1/ranged.bin").arg(port_)});
        QVERIFY(curl.waitForFinished(60000));
        QVERIFY2(curl.exitCode() == 0, curl.readAllStandardError().constData());
        QVERIFY(fileBytes(out) == ranged_);
        // The equal content alone would not show that curl resumed; the 206 in the server's log
        // does.
        QTRY_VERIFY(server_.output().contains("GET /ranged.bin 206"));
    }

    // The first column is the whole command line, with placeholders that the test expands; the
    // second is a part of the expected message.
    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList{} << "no command given";
        QTest::newRow("unknown command") << QStringList{"publish"} << "unknown command publish";
        QTest::newRow("missing folder") << QStringList{"serve", "{work}/nowhere"} << "cannot read the folder";
        QTest::newRow("file for a folder") << QStringList{"serve", "{work}/outside.txt"} << "cannot read the folder";
        // {serving} is the port that server_ still holds, so listening on it a second time must
        // fail.
        QTest::newRow("port in use") << QStringList{"serve", "{folder}", "--port", "{serving}"}
                                     << "cannot listen on 127.0.0.1 port";
        // Ports end at 65535.
        QTest::newRow("bad port") << QStringList{"serve", "{folder}", "--port", "70000"} << "--port must be";
        QTest::newRow("bad bind") << QStringList{"serve", "{folder}", "--bind", "mirror.example"}
                                  << "--bind must be an IP address";
        QTest::newRow("certificate alone")
            << QStringList{"serve", "{folder}", "--cert", "{work}/cert.pem"} << "--cert and --key go together";
        // The key is valid here and the certificate is not; the next row has it the other way
        // round, so each message is tied to its own file.
        QTest::newRow("no certificate in file")
            << QStringList{"serve", "{folder}", "--cert", "{work}/outside.txt", "--key", "{work}/key.pem"}
            << "no PEM certificate";
        QTest::newRow("no key in file") << QStringList{"serve",           "{folder}", "--cert",
                                                       "{work}/cert.pem", "--key",    "{work}/outside.txt"}
                                        << "no unencrypted PEM private key";
    }

    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Taken by reference, so the fetched list itself is changed before it is passed on.
        for (QString& argument : arguments)
            argument = expand(argument);
        const mirror_tool::Outcome refused = mirror_tool::run(arguments);
        QVERIFY(refused.code != 0);
        QVERIFY2(refused.err.startsWith(QStringLiteral("tinkora-mirror: ")) && refused.err.contains(message),
                 qPrintable(refused.err));
        // The refusal has to come before the program announces that it serves.
        QVERIFY(!refused.out.contains(QStringLiteral("serving")));
    }
};

// The whole program runs again in a mount namespace of its own (`unshare -m`), where it may mount
// a stick's image without touching the machine's mounts.
int main(int argc, char** argv) {
    // Needed before the first runTool, which uses QProcess, and for the arguments and the path of
    // this program used below.
    QCoreApplication application(argc, argv);
    if (!qEnvironmentVariableIsSet(insideMarker)) {
        // Tries the namespace with the harmless command true first, so that a refusal is noticed
        // here and can be told from a failure of the tests themselves.
        noMountNamespace = runTool(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("true")});
        if (noMountNamespace.isEmpty()) {
            QProcess again;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(insideMarker), QStringLiteral("1"));
            again.setProcessEnvironment(environment);
            // The second run writes straight to this process's output, so its test report appears
            // as if it had been printed here.
            again.setProcessChannelMode(QProcess::ForwardedChannels);
            // mid(1) drops the program's name and hands on the rest, so a choice of single tests
            // or an output option reaches the second run.
            again.start(QStringLiteral("unshare"),
                        QStringList{QStringLiteral("-m"), application.applicationFilePath()} +
                            application.arguments().mid(1));
            // -1 waits without a limit, as the full set of tests may take longer than the usual 30
            // seconds. If the second run did not start or crashed, its exit code means nothing, so
            // 1 is returned.
            if (!again.waitForFinished(-1) || again.exitStatus() != QProcess::NormalExit)
                return 1;
            // The tests have already run in the namespace; returning their result here keeps them
            // from running twice.
            return again.exitCode();
        }
        // Reached when the namespace was refused. The tests then run in this process, and the text
        // becomes the reason given for skipping the exFAT test.
        noMountNamespace = QStringLiteral("no private mount namespace is permitted here: ") + noMountNamespace;
    }
    TestMirror test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_mirror.moc"
