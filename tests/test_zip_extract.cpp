#include "platform/zip_extract.h"
#include "read_all.h"
#include "symbolic_link.h"
#include "zip_writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <stdexcept>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

using zip_writer::Compression;

// A parent folder holding the archive "a.zip" and the destination "dest", so that anything
// written outside the destination shows up in the parent's tree.
struct Site {
    QTemporaryDir parent;
    QString archive() const { return parent.filePath("a.zip"); }
    QString dest() const { return parent.filePath("dest"); }
    QString at(const QString& relative) const { return parent.filePath(relative); }

    // Every entry below the parent, links not followed, relative and sorted.
    QStringList tree() const {
        QStringList found;
        QDirIterator it(parent.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(parent.path()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    // Letters from a small alphabet: compressible, yet no long runs.
    for (char& byte : bytes)
        byte = char('a' + generator.bounded(6));
    return bytes;
}

// The process's open files where the system lists them (Linux); 0 elsewhere.
qsizetype openDescriptors() {
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System).size();
}

// A folder name of the given length.
QString longName(int length, char letter) {
    return QString(length, QLatin1Char(letter));
}

} // namespace

class TestZipExtract : public QObject {
    Q_OBJECT
private slots:
    void placesStayInsideTheDestination_data();
    void placesStayInsideTheDestination();
    void symbolicLinkEntriesAreSkipped();
    void existingLinksLeadingOutAreNotFollowed();
    void laterEntriesReplaceEarlierAndExistingFiles();
    void largeEntriesAreStreamedIntact();
    void disagreeingLocalHeaderIsStillRead();
    void unixPermissions_data();
    void unixPermissions();
    void deepEntriesPastTheOldPathLimit();
    void failuresNameTheArchive_data();
    void failuresNameTheArchive();
};

void TestZipExtract::placesStayInsideTheDestination_data() {
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("created"); // besides dest/ok.txt
    const QStringList none;
    const auto linux = HostSystem::linux;
    QTest::newRow("parent") << linux << QByteArray("../x") << none;
    QTest::newRow("parent, backslash") << linux << QByteArray("..\\x") << none;
    QTest::newRow("down then out") << linux << QByteArray("a/../../x") << none;
    QTest::newRow("rooted at the parent") << linux << QByteArray("{parent}/x") << none;
    QTest::newRow("drive letter") << linux << QByteArray("C:\\x") << none;
    QTest::newRow("the destination itself") << linux << QByteArray("a/..") << none;
    QTest::newRow("dot folder") << linux << QByteArray("./") << none;
    QTest::newRow("backslashes") << linux << QByteArray("dir\\sub\\f.txt")
                                 << QStringList{"dest/dir", "dest/dir/sub", "dest/dir/sub/f.txt"};
    QTest::newRow("dot segments") << linux << QByteArray("a/./b/../c.txt") << QStringList{"dest/a", "dest/a/c.txt"};
    QTest::newRow("folder entry") << linux << QByteArray("deep/er/") << QStringList{"dest/deep", "dest/deep/er"};
    QTest::newRow("letter case on windows")
        << HostSystem::windows << QByteArray("..\\DEST\\x") << QStringList{"dest/x"};
    QTest::newRow("same on linux is outside") << linux << QByteArray("../DEST/x") << none;
    // Names Windows cannot hold as written; under Wine and on Windows these meet the real system.
    const auto windows = HostSystem::windows;
    QTest::newRow("stream on windows") << windows << QByteArray("f.txt:s") << none;
    QTest::newRow("stream of the destination's file") << windows << QByteArray("ok.txt::$DATA") << none;
    QTest::newRow("drive letter on windows") << windows << QByteArray("C:\\x") << none;
    QTest::newRow("drive-relative on windows") << windows << QByteArray("C:x") << none;
    QTest::newRow("device") << windows << QByteArray("CON") << none;
    QTest::newRow("device with an extension") << windows << QByteArray("nul.txt") << none;
    QTest::newRow("device, space before the extension") << windows << QByteArray("LPT1 .log") << none;
    QTest::newRow("device as a folder") << windows << QByteArray("lib\\com1\\x.jar") << none;
    QTest::newRow("trailing dot") << windows << QByteArray("f.") << none;
    QTest::newRow("trailing space in a folder") << windows << QByteArray("dir /f.txt") << none;
    QTest::newRow("wildcard") << windows << QByteArray("what?.txt") << none;
    QTest::newRow("like a device, but not one")
        << windows << QByteArray("console.txt") << QStringList{"dest/console.txt"};
    QTest::newRow("COM10 is no device") << windows << QByteArray("lib/COM10")
                                        << QStringList{"dest/lib", "dest/lib/COM10"};
    QTest::newRow("backslashes on windows")
        << windows << QByteArray("dir\\sub\\f.txt") << QStringList{"dest/dir", "dest/dir/sub", "dest/dir/sub/f.txt"};
}

void TestZipExtract::placesStayInsideTheDestination() {
    QFETCH(HostSystem, system);
    QFETCH(QByteArray, name);
    QFETCH(QStringList, created);
    Site site;
    name.replace("{parent}", QFile::encodeName(site.parent.path()));
    QVERIFY(zip_writer::write(site.archive(), {{name, "x"}, {"ok.txt", "ok"}}, Compression::deflated));

    if (system == HostSystem::windows && created.isEmpty() && !name.contains(".."))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Skipped \"" + QRegularExpression::escape(name) +
                                                              "\" of a.zip: .*(Windows|device).*\\.$"));
    extractZip(site.archive(), site.dest(), system);

    QStringList expected = created + QStringList{"a.zip", "dest", "dest/ok.txt"};
    expected.sort();
    QCOMPARE(site.tree(), expected);
    QCOMPARE(readOrAbsent(site.at("dest/ok.txt")), QByteArray("ok"));
}

void TestZipExtract::symbolicLinkEntriesAreSkipped() {
    Site site;
    QVERIFY(zip_writer::write(site.archive(), {{"link", "../../etc/passwd", 0120777}, {"ok.txt", "x"}},
                              Compression::deflated));
    extractZip(site.archive(), site.dest(), HostSystem::linux);
    QCOMPARE(site.tree(), (QStringList{"a.zip", "dest", "dest/ok.txt"}));
}

void TestZipExtract::existingLinksLeadingOutAreNotFollowed() {
    Site site;
    QVERIFY(QDir().mkpath(site.at("outside")));
    QVERIFY(QDir().mkpath(site.at("dest/real")));
    writeText(site.at("outside/target.txt"), "untouched");
    for (const auto& [target, link] :
         {std::pair{"outside", "dest/out"}, {"outside/target.txt", "dest/file"}, {"dest/real", "dest/inner"}}) {
        if (const QString whyNot = testing::makeSymbolicLink(site.at(target), site.at(link)); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    }
    QVERIFY(zip_writer::write(
        site.archive(),
        {{"out/evil.txt", "x"}, {"out/sub/"}, {"out\\x", "x"}, {"file", "new"}, {"inner/f.txt", "inside"}},
        Compression::deflated));

    extractZip(site.archive(), site.dest());

    QCOMPARE(QDir(site.at("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target.txt"});
    QCOMPARE(readOrAbsent(site.at("outside/target.txt")), QByteArray("untouched"));
    QVERIFY(!QFileInfo(site.at("dest/file")).isSymLink());
    QCOMPARE(readOrAbsent(site.at("dest/file")), QByteArray("new"));
    QCOMPARE(readOrAbsent(site.at("dest/real/f.txt")), QByteArray("inside"));
}

void TestZipExtract::laterEntriesReplaceEarlierAndExistingFiles() {
    Site site;
    QVERIFY(QDir().mkpath(site.dest()));
    writeText(site.at("dest/keep.txt"), "kept");
    writeText(site.at("dest/f.txt"), "old and longer");
    writeText(site.at("dest/ro.txt"), "old");
    QVERIFY(QFile::setPermissions(site.at("dest/ro.txt"), QFileDevice::ReadOwner));
    QVERIFY(zip_writer::write(site.archive(),
                              {{"f.txt", "new"},
                               {"ro.txt", "new", 0100444},
                               {"same.txt", "first"},
                               {"d/../same.txt", "second"},
                               {"dir/x", "first"},
                               {"dir\\x", "second"}},
                              Compression::deflated));

    extractZip(site.archive(), site.dest(), HostSystem::linux);

    QCOMPARE(readOrAbsent(site.at("dest/keep.txt")), QByteArray("kept"));
    QCOMPARE(readOrAbsent(site.at("dest/f.txt")), QByteArray("new"));
    QCOMPARE(readOrAbsent(site.at("dest/ro.txt")), QByteArray("new"));
    QCOMPARE(readOrAbsent(site.at("dest/same.txt")), QByteArray("second"));
    QCOMPARE(readOrAbsent(site.at("dest/dir/x")), QByteArray("second"));
}

void TestZipExtract::largeEntriesAreStreamedIntact() {
    Site site;
    const QByteArray big = noise(1'500'000);
    QVERIFY(zip_writer::write(site.archive(),
                              {{"stored.bin", big, 0, ZIP_OPSYS_UNIX, Compression::stored}, {"deflated.bin", big}},
                              Compression::deflated));
    const QString dest = site.at("dest/not/yet");

    extractZip(site.archive(), dest, HostSystem::linux);

    QVERIFY(readOrAbsent(dest + "/stored.bin") == big);
    QVERIFY(readOrAbsent(dest + "/deflated.bin") == big);
}

void TestZipExtract::disagreeingLocalHeaderIsStillRead() {
    Site site;
    QVERIFY(zip_writer::write(site.archive(), {{"f.txt", "content"}}, Compression::deflated));
    QFile file(site.archive());
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The first local header's modification time, which the central directory records too.
    QVERIFY(file.seek(10));
    file.write("\x01\x02", 2);
    file.close();

    extractZip(site.archive(), site.dest(), HostSystem::linux);

    QCOMPARE(readOrAbsent(site.at("dest/f.txt")), QByteArray("content"));
}

void TestZipExtract::unixPermissions_data() {
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<uint>("opsys");
    QTest::addColumn<uint>("recorded");
    QTest::addColumn<uint>("expected"); // 0: the platform's default for a new file
    QTest::newRow("executable, setuid dropped") << HostSystem::linux << ZIP_OPSYS_UNIX << 0104755u << 0755u;
    QTest::newRow("private") << HostSystem::macos << ZIP_OPSYS_UNIX << 0100600u << 0600u;
    QTest::newRow("setgid and sticky dropped") << HostSystem::linux << ZIP_OPSYS_UNIX << 0103750u << 0750u;
    QTest::newRow("made on DOS") << HostSystem::linux << ZIP_OPSYS_DOS << 0100755u << 0u;
    QTest::newRow("windows rules") << HostSystem::windows << ZIP_OPSYS_UNIX << 0100755u << 0u;
}

void TestZipExtract::unixPermissions() {
#ifdef Q_OS_UNIX
    QFETCH(HostSystem, system);
    QFETCH(uint, opsys);
    QFETCH(uint, recorded);
    QFETCH(uint, expected);
    Site site;
    QVERIFY(zip_writer::write(site.archive(), {{"bin/run.sh", "#!/bin/sh\n", recorded, zip_uint8_t(opsys)}},
                              Compression::deflated));

    extractZip(site.archive(), site.dest(), system);

    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(site.at("dest/bin/run.sh")).constData(), &info), 0);
    QCOMPARE(uint(info.st_mode & 07777), expected ? expected : 0666u & ~mask);
#else
    QSKIP("Permission bits are applied on POSIX systems only");
#endif
}

// Paths well past Windows' old limit of 260 characters are written whole; a name longer than any
// file system holds is refused, naming the entry.
void TestZipExtract::deepEntriesPastTheOldPathLimit() {
    Site site;
    const QString dest = site.at("dest/" + longName(100, 'u') + "/AppData/Roaming/tinkora/build");
    QByteArray deep;
    for (char letter = 'a'; letter < 'h'; ++letter)
        deep += QFile::encodeName(longName(40, letter)) + '/';
    QVERIFY(zip_writer::write(site.archive(),
                              {{deep}, {deep + "deep.txt", "deep"}, {deep + "more/", {}}, {"top.txt", "top"}},
                              Compression::deflated));

    extractZip(site.archive(), dest);

    const QString file = dest + "/" + QString::fromUtf8(deep) + "deep.txt";
    QVERIFY2(file.size() > 400, qPrintable(QString::number(file.size())));
    QCOMPARE(readOrAbsent(file), QByteArray("deep"));
    QVERIFY(QFileInfo(dest + "/" + QString::fromUtf8(deep) + "more").isDir());
    QCOMPARE(readOrAbsent(dest + "/top.txt"), QByteArray("top"));

    QVERIFY(zip_writer::write(site.archive(), {{"lib/" + QFile::encodeName(longName(300, 'n')) + ".jar", "x"}},
                              Compression::deflated));
    try {
        extractZip(site.archive(), dest);
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("nnnn.jar\" of a.zip cannot be written"), error.what());
    }
}

void TestZipExtract::failuresNameTheArchive_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("not a zip") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("bad local header") << "signature";
    QTest::newRow("damaged deflated entry") << "deflated";
    QTest::newRow("damaged stored entry") << "stored";
    QTest::newRow("folder where a file goes") << "folder";
    QTest::newRow("file where a folder goes") << "file";
}

void TestZipExtract::failuresNameTheArchive() {
    QFETCH(QString, fault);
    Site site;
    const QString path = site.at("broken.zip");
    const QByteArray data = noise(100'000);
    const Compression compression = fault == "stored" ? Compression::stored : Compression::deflated;
    QVERIFY(zip_writer::write(path, {{"f.txt", data, 0, ZIP_OPSYS_UNIX, compression}, {"d/g.txt", "x"}},
                              Compression::deflated));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first local header starts the file: its data follows the name and the extra field.
    const auto field = [&](int at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; };
    const int dataStart = 30 + field(26) + field(28);
    if (fault == "text")
        bytes = "just some text\n";
    else if (fault == "empty")
        bytes.clear();
    else if (fault == "truncated")
        bytes.truncate(bytes.size() / 2);
    else if (fault == "signature")
        bytes[0] = 'X';
    else if (fault == "deflated" || fault == "stored")
        for (int at = dataStart + 1000; at < dataStart + 1016; ++at)
            bytes[at] = char(bytes[at] ^ 0x5a);
    else if (fault == "folder")
        QVERIFY(QDir().mkpath(site.at("dest/f.txt/inner")));
    else if (fault == "file" && QDir().mkpath(site.dest()))
        writeText(site.at("dest/d"), "in the way");
    file.resize(0);
    file.write(bytes);
    file.close();
    if (fault == "missing")
        QVERIFY(QFile::remove(path));
    const QStringList before = site.tree();
    const qsizetype descriptors = openDescriptors();

    try {
        extractZip(path, site.dest(), HostSystem::linux);
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains("broken.zip"), qPrintable(message));
    }

    QCOMPARE(openDescriptors(), descriptors);
    // Closed on Windows too: the archive can be deleted at once.
    QVERIFY(!QFile::exists(path) || QFile::remove(path));
    for (const QString& entry : site.tree())
        QVERIFY2(before.contains(entry) || entry == "dest" || entry.startsWith("dest/"), qPrintable(entry));
}

QTEST_GUILESS_MAIN(TestZipExtract)
#include "test_zip_extract.moc"
