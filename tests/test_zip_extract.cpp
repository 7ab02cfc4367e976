/*
 * Builds zip archives with zip_writer, unpacks them with extractZip() and compares what is on disk
 * with what should be there. The cases cover entry names that lead outside the destination, links,
 * permissions, damaged archives, long paths and unpacking with several threads; unpackedSize() is
 * checked at the end. Site gives a test its own temporary parent folder, and tree() or snapshot()
 * lists the results, so a stray file is noticed as well as a missing one. The HostSystem passed in
 * chooses the naming rules, which need not be those of the machine running the test.
 */
#include "platform/zip_extract.h"
#include "read_all.h"
#include "symbolic_link.h"
#include "zip_writer.h"

#include <QCryptographicHash>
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
    // The folder and all that is in it are deleted with the Site. The destination inside it is not
    // created here, so extractZip() has to make it unless a test has done so.
    QTemporaryDir parent;
    QString archive() const { return parent.filePath("a.zip"); }
    QString dest() const { return parent.filePath("dest"); }
    QString at(const QString& relative) const { return parent.filePath(relative); }

    // Every entry below the parent, links not followed, relative and sorted.
    QStringList tree() const {
        QStringList found;
        // The Hidden and System flags matter: without them names starting with a dot and links
        // whose target is missing would be left out, and a stray one could go unnoticed.
        QDirIterator it(parent.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(parent.path()).relativeFilePath(it.next());
        // The iterator promises no order, so sorting is what makes the lists comparable.
        found.sort();
        return found;
    }
};

// Has to return void, because QVERIFY leaves the function with a plain return. The data is flushed
// when the QFile goes out of scope.
void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray noise(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The fixed seed gives the same bytes on each run and in each call, so a shorter result is the
    // beginning of a longer one.
    QRandomGenerator generator(7);
    // Letters from a small alphabet: compressible, yet no long runs.
    for (char& byte : bytes)
        byte = char('a' + generator.bounded(6));
    return bytes;
}

// The process's open files where the system lists them (Linux); 0 elsewhere.
qsizetype openDescriptors() {
    // The count includes the descriptor opened to read this very folder. That cancels out as long
    // as two counts are compared with each other. The System flag keeps entries for pipes and
    // sockets, whose links point at no real path.
    return QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System).size();
}

// Every entry below the folder, links not followed, one line each: its place, its permissions
// and what it holds, so that two extractions can be compared whole.
QStringList snapshot(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QString what = QDir(folder).relativeFilePath(info.filePath()) + " " + QString::number(info.permissions(), 16);
        // The link test must come first, since isDir() follows a link and would report one to a
        // folder as a folder.
        if (info.isSymLink())
            what += " link to " + QDir(folder).relativeFilePath(info.symLinkTarget());
        else if (info.isDir())
            what += " folder";
        else
            what += " " + QCryptographicHash::hash(readAll(info.filePath()), QCryptographicHash::Sha256).toHex();
        found << what;
    }
    found.sort();
    return found;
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
    void severalThreadsWriteWhatOneWrites_data();
    void severalThreadsWriteWhatOneWrites();
    void firstErrorStopsEveryThread_data();
    void firstErrorStopsEveryThread();
    void unpackedSizeFromTheCentralDirectory();
};

void TestZipExtract::placesStayInsideTheDestination_data() {
    // Names the system whose rules apply, not the host. A row with nothing in "created" expects
    // the entry to be skipped without an error.
    QTest::addColumn<HostSystem>("system");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("created"); // besides dest/ok.txt
    const QStringList none;
    const auto linux = HostSystem::linux;
    QTest::newRow("parent") << linux << QByteArray("../x") << none;
    // Backslashes separate folders under the Linux rules too, so this counts as the parent folder
    // and not as an odd file name.
    QTest::newRow("parent, backslash") << linux << QByteArray("..\\x") << none;
    // Followed step by step: "a" enters a folder, the first ".." returns to the destination and
    // the second leaves it, so the entry is skipped.
    QTest::newRow("down then out") << linux << QByteArray("a/../../x") << none;
    QTest::newRow("rooted at the parent") << linux << QByteArray("{parent}/x") << none;
    QTest::newRow("drive letter") << linux << QByteArray("C:\\x") << none;
    // This resolves to the destination itself, which is no place for a file.
    QTest::newRow("the destination itself") << linux << QByteArray("a/..") << none;
    QTest::newRow("dot folder") << linux << QByteArray("./") << none;
    QTest::newRow("backslashes") << linux << QByteArray("dir\\sub\\f.txt")
                                 << QStringList{"dest/dir", "dest/dir/sub", "dest/dir/sub/f.txt"};
    QTest::newRow("dot segments") << linux << QByteArray("a/./b/../c.txt") << QStringList{"dest/a", "dest/a/c.txt"};
    QTest::newRow("folder entry") << linux << QByteArray("deep/er/") << QStringList{"dest/deep", "dest/deep/er"};
    // The name leaves the destination and comes back through its own name in capitals. Windows
    // treats DEST and dest as one folder, so the entry lands in dest/x; under the Linux rules of a
    // later row it is another folder and is skipped.
    QTest::newRow("letter case on windows")
        << HostSystem::windows << QByteArray("..\\DEST\\x") << QStringList{"dest/x"};
    QTest::newRow("same on linux is outside") << linux << QByteArray("../DEST/x") << none;
    // Names Windows cannot hold as written; under Wine and on Windows these meet the real system.
    const auto windows = HostSystem::windows;
    QTest::newRow("stream on windows") << windows << QByteArray("f.txt:s") << none;
    // On Windows this is another way to write the main content of ok.txt, so extracting it would
    // overwrite the file that the test reads back.
    QTest::newRow("stream of the destination's file") << windows << QByteArray("ok.txt::$DATA") << none;
    QTest::newRow("drive letter on windows") << windows << QByteArray("C:\\x") << none;
    // Without a backslash after the colon, Windows takes the path from the current folder of that
    // drive, which has nothing to do with the destination.
    QTest::newRow("drive-relative on windows") << windows << QByteArray("C:x") << none;
    QTest::newRow("device") << windows << QByteArray("CON") << none;
    QTest::newRow("device with an extension") << windows << QByteArray("nul.txt") << none;
    // Windows reserves device names even with an extension, and spaces before the extension do not
    // change that.
    QTest::newRow("device, space before the extension") << windows << QByteArray("LPT1 .log") << none;
    QTest::newRow("device as a folder") << windows << QByteArray("lib\\com1\\x.jar") << none;
    // Windows drops dots and spaces at the end of a name, so the file would appear under a name
    // other than the one in the archive.
    QTest::newRow("trailing dot") << windows << QByteArray("f.") << none;
    QTest::newRow("trailing space in a folder") << windows << QByteArray("dir /f.txt") << none;
    QTest::newRow("wildcard") << windows << QByteArray("what?.txt") << none;
    // This row and the next guard against a check that is too broad: "console" merely begins with
    // CON, and the reserved COM names have a single digit.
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
    // The temporary path is not known when the rows are built, so the placeholder is filled in
    // here.
    name.replace("{parent}", QFile::encodeName(site.parent.path()));
    // The harmless second entry shows that a skipped entry does not end the extraction.
    QVERIFY(zip_writer::write(site.archive(), {{name, "x"}, {"ok.txt", "ok"}}, Compression::deflated));

    // ignoreMessage() also fails the test when the message does not come, so a name refused by the
    // Windows rules must be reported with the entry, the archive and a reason.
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
    // The mode 0120777 marks a Unix symbolic link, whose content is the path it points to. The
    // entry must leave neither a link nor a plain file behind.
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
    // The three links cover a folder outside, a file outside and a folder inside the destination.
    // The first two must not be written through; the third may be.
    for (const auto& [target, link] :
         {std::pair{"outside", "dest/out"}, {"outside/target.txt", "dest/file"}, {"dest/real", "dest/inner"}}) {
        // Some systems or accounts cannot create links. The test is then skipped with the reason
        // instead of failing.
        if (const QString whyNot = testing::makeSymbolicLink(site.at(target), site.at(link)); !whyNot.isEmpty())
            QSKIP(qPrintable(whyNot));
    }
    QVERIFY(zip_writer::write(
        site.archive(),
        {{"out/evil.txt", "x"}, {"out/sub/"}, {"out\\x", "x"}, {"file", "new"}, {"inner/f.txt", "inside"}},
        Compression::deflated));

    extractZip(site.archive(), site.dest());

    // The three entries below "out" would have added evil.txt, sub and x here if the link had been
    // followed.
    QCOMPARE(QDir(site.at("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target.txt"});
    QCOMPARE(readOrAbsent(site.at("outside/target.txt")), QByteArray("untouched"));
    // The link is replaced by a real file, so the new content ends up in the destination while the
    // old target keeps its own.
    QVERIFY(!QFileInfo(site.at("dest/file")).isSymLink());
    QCOMPARE(readOrAbsent(site.at("dest/file")), QByteArray("new"));
    // An existing link that stays inside the destination is followed, so the file shows up in the
    // folder behind it.
    QCOMPARE(readOrAbsent(site.at("dest/real/f.txt")), QByteArray("inside"));
}

void TestZipExtract::laterEntriesReplaceEarlierAndExistingFiles() {
    Site site;
    QVERIFY(QDir().mkpath(site.dest()));
    writeText(site.at("dest/keep.txt"), "kept");
    // The old text is longer than the new one, so a file overwritten without being cut to length
    // would keep a visible tail.
    writeText(site.at("dest/f.txt"), "old and longer");
    writeText(site.at("dest/ro.txt"), "old");
    // A read-only file from an earlier extraction must still be replaceable; the archive in turn
    // marks its own copy read-only.
    QVERIFY(QFile::setPermissions(site.at("dest/ro.txt"), QFileDevice::ReadOwner));
    // The last two pairs name one file in two ways: "d/../same.txt" tidies to same.txt and "dir\x"
    // to dir/x. The entry that comes later in the archive has to win.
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
    // The same data is kept once as it is and once compressed, so both ways of reading an entry
    // handle 1.5 million bytes.
    QVERIFY(zip_writer::write(site.archive(),
                              {{"stored.bin", big, 0, ZIP_OPSYS_UNIX, Compression::stored}, {"deflated.bin", big}},
                              Compression::deflated));
    // Neither this folder nor the ones above it inside the parent exist yet, so the extraction has
    // to create the whole chain.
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
    // The leading 0100000 marks a regular file and 04000 is setuid, so of 0104755 just 0755 is
    // kept.
    QTest::newRow("executable, setuid dropped") << HostSystem::linux << ZIP_OPSYS_UNIX << 0104755u << 0755u;
    QTest::newRow("private") << HostSystem::macos << ZIP_OPSYS_UNIX << 0100600u << 0600u;
    // The 03000 in this mode is setgid (02000) plus sticky (01000); both go and 0750 remains.
    QTest::newRow("setgid and sticky dropped") << HostSystem::linux << ZIP_OPSYS_UNIX << 0103750u << 0750u;
    // The mode counts only if the entry says it was made on Unix. Here, and under the Windows
    // rules in the next row, the file gets the system's default.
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

    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info {};
    QCOMPARE(stat(QFile::encodeName(site.at("dest/bin/run.sh")).constData(), &info), 0);
    // The filter 07777 keeps the setuid, setgid and sticky bits in view, so one that was not
    // dropped fails the test. With no mode expected, the usual default applies: under a mask of
    // 022 that is 0666 reduced to 0644.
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
    // Seven folders, a to g, of 40 letters and a slash each make 287 characters. With the 135 of
    // "dest/..." and the file name, the path passes 400 even before the temporary folder is
    // counted, which is checked below.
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

    // The archive is written anew under the same name. A single name of over 300 characters
    // exceeds the usual limit of 255, however long the whole path may be.
    QVERIFY(zip_writer::write(site.archive(), {{"lib/" + QFile::encodeName(longName(300, 'n')) + ".jar", "x"}},
                              Compression::deflated));
    try {
        extractZip(site.archive(), dest);
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        // Just the end of the entry's name is compared, together with the archive's name and the
        // reason.
        QVERIFY2(QString::fromUtf8(error.what()).contains("nnnn.jar\" of a.zip cannot be written"), error.what());
    }
}

void TestZipExtract::failuresNameTheArchive_data() {
    QTest::addColumn<QString>("fault");
    // The short words in this column are matched one by one in the test, so a new row needs a
    // branch there.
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
    // The damaged entry comes first, so its local header starts at byte 0 and the offsets below
    // can be worked out from there.
    QVERIFY(zip_writer::write(path, {{"f.txt", data, 0, ZIP_OPSYS_UNIX, compression}, {"d/g.txt", "x"}},
                              Compression::deflated));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first local header starts the file: its data follows the name and the extra field.
    const auto field = [&](int at) { return uchar(bytes[at]) | uchar(bytes[at + 1]) << 8; };
    // The fixed part of the header is 30 bytes, with the length of the name at 26 and of the extra
    // field at 28. For "f.txt" without an extra field, the data starts at 30 + 5 + 0 = 35.
    const int dataStart = 30 + field(26) + field(28);
    // The faults strike at different stages. Text, an empty file and half an archive have no
    // usable central directory, which sits at the end. A wrong first byte leaves that directory
    // whole, so the trouble shows when the entry is read. Sixteen changed bytes in a stored entry
    // still read without trouble, and the checksum alone gives them away.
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
    // Shrinking the file also moves the position back from the end, where readAll() left it, so
    // the new bytes are written from the start.
    file.resize(0);
    file.write(bytes);
    file.close();
    // Done after the file is closed, because the steps above have just written it again.
    if (fault == "missing")
        QVERIFY(QFile::remove(path));
    // Taken once the damage is in place, so that obstacles made by the test itself do not count as
    // leftovers.
    const QStringList before = site.tree();
    const qsizetype descriptors = openDescriptors();

    try {
        extractZip(path, site.dest(), HostSystem::linux);
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        const QString message = QString::fromUtf8(error.what());
        QVERIFY2(message.contains("broken.zip"), qPrintable(message));
    }

    // The failed extraction must have closed the archive and its half-written file; where
    // descriptors cannot be listed, both counts are 0.
    QCOMPARE(openDescriptors(), descriptors);
    // Closed on Windows too: the archive can be deleted at once.
    QVERIFY(!QFile::exists(path) || QFile::remove(path));
    // Partial results may remain inside the destination, but nothing new may appear beside it.
    for (const QString& entry : site.tree())
        QVERIFY2(before.contains(entry) || entry == "dest" || entry.startsWith("dest/"), qPrintable(entry));
}

void TestZipExtract::severalThreadsWriteWhatOneWrites_data() {
    QTest::addColumn<HostSystem>("system");
    // On Windows itself the names only the Windows rules skip would meet the real system.
    if (runningSystem() != HostSystem::windows)
        QTest::newRow("linux rules") << HostSystem::linux;
    QTest::newRow("windows rules") << HostSystem::windows;
}

// The unsafe kinds of the cases above, spread among many files: four threads leave exactly what
// one leaves, and nothing outside the destination.
void TestZipExtract::severalThreadsWriteWhatOneWrites() {
    QFETCH(HostSystem, system);
    Site site;
    QList<zip_writer::Entry> entries;
    // The remainders spread 300 files over 21 folders, so threads often need the same folder at
    // the same time. Sizes run from 0 to 299 * 97 = 29,003 bytes, and modes and compression vary
    // as well.
    for (int i = 0; i < 300; ++i)
        entries.append({"pkg" + QByteArray::number(i % 7) + "/sub" + QByteArray::number(i % 3) + "/f" +
                            QByteArray::number(i) + ".txt",
                        noise(i * 97), i % 2 ? 0100750u : 0100640u, ZIP_OPSYS_UNIX,
                        i % 3 ? Compression::deflated : Compression::stored});
    const QList<zip_writer::Entry> unsafe = {{"../x", "x"},
                                             {"a/../../x", "x"},
                                             {QFile::encodeName(site.parent.path()) + "/x", "x"},
                                             {"C:\\x", "x"},
                                             {"./"},
                                             {"dir\\sub\\f.txt", "backslashes"},
                                             {"link", "../../etc/passwd", 0120777},
                                             {"nul.txt", "device"},
                                             {"what?.txt", "wildcard"},
                                             {"f.txt:s", "stream"},
                                             {"out/evil.txt", "x"},
                                             {"out\\x", "x"},
                                             {"file", "replaces the link"},
                                             {"same.txt", "first"},
                                             {"d/../same.txt", "second"},
                                             {"Case.txt", "upper"},
                                             {"case.txt", "lower"},
                                             {"ro.txt", "read-only", 0100444},
                                             {"x/../ro.txt", "read-only again", 0100444}};
    // Working upwards, each entry lands at index i * 16 and later ones go in behind it. This keeps
    // their order, on which "same.txt" and its second version depend.
    for (qsizetype i = 0; i < unsafe.size(); ++i)
        entries.insert(i * 16, unsafe[i]);
    // Side by side, so that two threads would write the one file at once if nothing kept them apart.
    for (int i = 0; i < 20; ++i) {
        const QByteArray name = "twice" + QByteArray::number(i) + ".txt";
        // Both names lead to the same file, and the second content is over 100,000 bytes longer,
        // so a mixture or the wrong winner changes the checksum in the snapshot.
        entries.insert(i * 15 + 7, {name, "first"});
        entries.insert(i * 15 + 8, {"d/../" + name, "second " + noise(100'000)});
    }
    QVERIFY(zip_writer::write(site.archive(), entries, Compression::deflated));
    QVERIFY(QDir().mkpath(site.at("outside")));
    writeText(site.at("outside/target.txt"), "untouched");
    for (const QString dest : {"one", "many"}) {
        QVERIFY(QDir().mkpath(site.at(dest)));
        // Where the system makes no links, the entries meet plain folders instead.
        testing::makeSymbolicLink(site.at("outside"), site.at(dest + "/out"));
        testing::makeSymbolicLink(site.at("outside/target.txt"), site.at(dest + "/file"));
    }

    // The last argument is the number of threads. The run with one thread sets the standard for
    // the run with four.
    extractZip(site.archive(), site.at("one"), system, 1);
    extractZip(site.archive(), site.at("many"), system, 4);

    const QStringList one = snapshot(site.at("one"));
    QCOMPARE(snapshot(site.at("many")), one);
    // Two empty folders would also compare equal, so this makes sure that the archive was really
    // unpacked.
    QVERIFY2(one.size() > 300, qPrintable(QString::number(one.size())));
    // The entries aimed at the parent folder would have left a file "x" here.
    QCOMPARE(QDir(site.parent.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"a.zip", "many", "one", "outside"}));
    QCOMPARE(QDir(site.at("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"target.txt"});
    QCOMPARE(readOrAbsent(site.at("outside/target.txt")), QByteArray("untouched"));
    // Archive order decides between entries for one file, even when different threads handle them.
    QCOMPARE(readOrAbsent(site.at("many/same.txt")), QByteArray("second"));
}

void TestZipExtract::firstErrorStopsEveryThread_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("damaged entry") << "damaged";
    QTest::newRow("folder where a file goes") << "folder";
}

// An entry early in a large archive fails: the others stop at their next entry, long before the
// end, and every file and handle of every thread is closed.
void TestZipExtract::firstErrorStopsEveryThread() {
    QFETCH(QString, fault);
    Site site;
    QList<zip_writer::Entry> entries;
    for (int i = 0; i < 600; ++i)
        entries.append(
            {"f" + QByteArray::number(i) + ".txt", "content of " + QByteArray::number(i) + ":" + noise(1000)});
    QByteArray bytes = zip_writer::bytes(entries);
    // The colon matters: "content of 40:" does not match entries 400 to 409, so entry 40 is the
    // one that is damaged.
    if (fault == "damaged")
        QVERIFY(zip_writer::damage(bytes, "content of 40:"));
    else
        QVERIFY(QDir().mkpath(site.at("dest/f40.txt/inner")));
    writeText(site.archive(), bytes);
    const qsizetype descriptors = openDescriptors();

    try {
        extractZip(site.archive(), site.dest(), HostSystem::linux, 4);
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        // The error must name the entry that failed first, not one that another thread gave up
        // because of it.
        QVERIFY2(QString::fromUtf8(error.what()).contains("\"f40.txt\" of a.zip"), error.what());
    }

    // Under Wine a joined thread's own descriptors close a moment after it ends, and Wine may close
    // handles of its own meanwhile: none may be left over, fewer is no leak.
    QTRY_VERIFY2_WITH_TIMEOUT(openDescriptors() <= descriptors,
                              qPrintable(QStringLiteral("%1 open, %2 before").arg(openDescriptors()).arg(descriptors)),
                              30000);
    QVERIFY(QFile::remove(site.archive()));
    // Counts plain files alone, so the folder f40.txt is left out. Failing at entry 40 of 600, the
    // four threads must stop well short of 500 files.
    const qsizetype written = QDir(site.dest()).entryList(QDir::Files).size();
    QVERIFY2(written < 500, qPrintable(QString::number(written)));
}

void TestZipExtract::unpackedSizeFromTheCentralDirectory() {
    Site site;
    QVERIFY(zip_writer::write(site.archive(),
                              {{"d/"},
                               {"a.txt", QByteArray(1000, 'a')},
                               {"d\\b.txt", QByteArray(5000, 'b')},
                               {"c.txt", QByteArray(300, 'c')},
                               {"big.bin", QByteArray(1'000'000, 0)}},
                              Compression::deflated));
    // The folder adds nothing: 1,000 + 5,000 + 300 + 1,000,000 = 1,006,300. The long runs of one
    // byte shrink greatly when compressed, so using the packed sizes would give a far smaller sum.
    QCOMPARE(unpackedSize(site.archive()), 1'006'300);

    // Over an existing directory a replaced file counts by what it adds, and never below nothing.
    QVERIFY(QDir().mkpath(site.at("dest/d")));
    writeText(site.at("dest/a.txt"), QByteArray(400, 'x'));
    writeText(site.at("dest/d/b.txt"), QByteArray(9000, 'x'));
    // a.txt grows from 400 to 1,000 bytes and adds 600. b.txt shrinks from 9,000 to 5,000 and
    // counts as 0, not as -4,000. The other two are new and count in full. For b.txt to be found
    // at all, the backslash in its entry name has to be read as a separator.
    QCOMPARE(unpackedSize(site.archive(), site.dest()), 600 + 300 + 1'000'000);

    try {
        // A missing archive raises an error naming it; a size of 0 would look like an archive with
        // nothing to unpack.
        unpackedSize(site.at("missing.zip"));
        QFAIL("No error was raised");
    } catch (const std::runtime_error& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains("missing.zip"), error.what());
    }
}

QTEST_GUILESS_MAIN(TestZipExtract)
#include "test_zip_extract.moc"
