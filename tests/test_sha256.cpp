#include "platform/sha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// The libraries mapped into this process, by file.
QSet<QString> mappedLibraries() {
    QSet<QString> files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0)
            files.insert(QString::fromUtf8(line.mid(slash)));
    }
    return files;
}

#ifdef Q_OS_WIN
const QString planted = QStringLiteral("libcrypto-3-x64.dll");

// A real library of no use here (libzip, which the tests bring on PATH anyway), under the name
// that a search by bare name for libcrypto would take from the application's folder.
void plantBesideProgram() {
    const QString target = QDir(QCoreApplication::applicationDirPath()).filePath(planted);
    QFile::remove(target);
    for (const QString& folder : qEnvironmentVariable("PATH").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (QFile::copy(QDir(folder).filePath(QStringLiteral("libzip.dll")), target))
            return;
    }
    qFatal("no libzip.dll on PATH to plant");
}
#endif

} // namespace

// Every engine gives the FIPS 180-4 digests, however the input is cut into pieces.
class TestSha256 : public QObject {
    Q_OBJECT

    static std::unique_ptr<Sha256Engine> engineNamed(const QByteArray& name) {
        struct Whole final : Sha256Engine {
            explicit Whole(Sha256::Engine engine) : hash(engine) {}
            void addData(QByteArrayView data) override { hash.addData(data); }
            QByteArray result() override { return hash.result(); }
            Sha256 hash;
        };
        if (name == "system")
            return systemSha256();
        return std::make_unique<Whole>(name == "best" ? Sha256::Engine::best : Sha256::Engine::portable);
    }

    QSet<QString> librariesAtStart_;

private slots:
    void initTestCase() {
        librariesAtStart_ = mappedLibraries();
#ifdef Q_OS_WIN
        plantBesideProgram();
#endif
    }

    void cleanupTestCase() {
#ifdef Q_OS_WIN
        QFile::remove(QDir(QCoreApplication::applicationDirPath()).filePath(planted));
#endif
    }

    // Hashing loads no library found by name at run time, where a planted one could be taken:
    // the engine is the one linked in, there from the start.
    void noLibraryFoundByName() {
        Sha256 hash;
        hash.addData("abc");
        QCOMPARE(hash.result().toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
#if defined(Q_OS_LINUX)
        const QSet<QString> added = mappedLibraries() - librariesAtStart_;
        QVERIFY2(added.isEmpty(), qPrintable(QStringList(added.begin(), added.end()).join(u' ')));
        bool linked = false;
        for (const QString& file : librariesAtStart_)
            linked = linked || file.contains(QStringLiteral("libcrypto"));
        QVERIFY(linked);
#elif defined(Q_OS_WIN)
        QVERIFY(!GetModuleHandleW(reinterpret_cast<const wchar_t*>(planted.utf16())));
#endif
    }

    void knownDigests_data() {
        QTest::addColumn<QByteArray>("engine");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QByteArray>("digest");
        const QByteArray million(1000000, 'a');
        QList<QByteArray> engines{"best", "portable"};
        if (systemSha256())
            engines << "system";
        for (const QByteArray& engine : engines) {
            const char* name = engine.constData();
            QTest::addRow("%s: empty", name)
                << engine << QByteArray() << 1
                << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
            QTest::addRow("%s: abc", name)
                << engine << QByteArray("abc") << 1
                << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
            QTest::addRow("%s: two blocks", name)
                << engine << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq") << 7
                << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
            QTest::addRow("%s: a million a, odd pieces", name)
                << engine << million << 4093
                << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
        }
    }
    void knownDigests() {
        QFETCH(QByteArray, engine);
        QFETCH(QByteArray, input);
        QFETCH(int, piece);
        QFETCH(QByteArray, digest);
        const std::unique_ptr<Sha256Engine> hash = engineNamed(engine);
        QVERIFY(hash);
        for (qsizetype at = 0; at < input.size(); at += piece)
            hash->addData(QByteArrayView(input).sliced(at, qMin<qsizetype>(piece, input.size() - at)));
        QCOMPARE(hash->result().toHex(), digest);
    }

    // The best engine is never Qt's portable one where the system offers a faster one.
    void bestEngineOfTheSystem() {
#if defined(Q_OS_LINUX)
        QCOMPARE(Sha256().kind(), Sha256::Kind::system); // libcrypto, linked
        QVERIFY(systemSha256());
#elif defined(Q_OS_WIN)
        QVERIFY(systemSha256()); // CNG is part of every Windows the launcher runs on
        QCOMPARE(Sha256().kind(), Sha256::Kind::system);
#endif
        QCOMPARE(Sha256(Sha256::Engine::portable).kind(), Sha256::Kind::portable);
    }
};

QTEST_GUILESS_MAIN(TestSha256)
#include "test_sha256.moc"
