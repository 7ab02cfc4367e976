#include "platform/sha256.h"

#include <QTest>

// Both engines give the FIPS 180-4 digests, however the input is cut into pieces.
class TestSha256 : public QObject {
    Q_OBJECT

private slots:
    void knownDigests_data() {
        QTest::addColumn<Sha256::Engine>("engine");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("piece");
        QTest::addColumn<QByteArray>("digest");
        const QByteArray million(1000000, 'a');
        for (Sha256::Engine engine : {Sha256::Engine::best, Sha256::Engine::portable}) {
            const char* name = engine == Sha256::Engine::best ? "best" : "portable";
            QTest::addRow("%s: empty", name) << engine << QByteArray() << 1
                << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
            QTest::addRow("%s: abc", name) << engine << QByteArray("abc") << 1
                << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
            QTest::addRow("%s: a million a, odd pieces", name) << engine << million << 4093
                << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
        }
    }
    void knownDigests() {
        QFETCH(Sha256::Engine, engine);
        QFETCH(QByteArray, input);
        QFETCH(int, piece);
        QFETCH(QByteArray, digest);
        Sha256 hash(engine);
        for (qsizetype at = 0; at < input.size(); at += piece)
            hash.addData(QByteArrayView(input).sliced(at, qMin<qsizetype>(piece, input.size() - at)));
        QCOMPARE(hash.result().toHex(), digest);
    }

    void usesLibcryptoWhereItIs() {
#ifdef Q_OS_LINUX
        QVERIFY(Sha256().usesLibcrypto()); // libssl3 comes with Qt's network module
#endif
        QVERIFY(!Sha256(Sha256::Engine::portable).usesLibcrypto());
    }
};

QTEST_GUILESS_MAIN(TestSha256)
#include "test_sha256.moc"
