// Writes a real-sized test archive, shaped like an SDK: ENTRIES files in nested folders, about
// MIB mebibytes in all, two thirds text-like (deflated), one third already compressed (stored,
// like the classes inside jars). With "random", every entry is random bytes, stored, so that the
// archive is as large as its contents. Usage: bench_make_archive PATH ENTRIES MIB [random]
#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <cstdio>
#include <vector>
#include <zip.h>

int main(int argc, char* argv[]) {
    const bool allRandom = argc == 5 && qstrcmp(argv[4], "random") == 0;
    if (argc != 4 && !allRandom) {
        std::fprintf(stderr, "usage: bench_make_archive PATH ENTRIES MIB [random]\n");
        return 2;
    }
    const int entries = std::atoi(argv[2]);
    const qint64 total = qint64(std::atoll(argv[3])) * 1024 * 1024;
    QRandomGenerator random(20240611);
    const char* words[] = {"public",    "class",  "return",  "import", "static",  "void", "string", "tinkora",
                           "appengine", "server", "request", "final",  "private", "new",  "int",    "if"};
    int error = 0;
    zip_t* archive = zip_open(argv[1], ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return 1;
    std::vector<QByteArray> contents; // libzip reads the buffers when the archive is closed
    contents.reserve(entries);
    const qint64 average = total / entries;
    for (int i = 0; i < entries; ++i) {
        const qint64 size = qMax<qint64>(1, qint64(average * (0.2 + 1.6 * random.generateDouble())));
        const bool compressed = allRandom || i % 3 == 2;
        QByteArray data;
        data.reserve(size);
        if (compressed) {
            data.resize(size);
            random.fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
        } else {
            while (data.size() < size)
                data += words[random.bounded(16)], data += (random.bounded(8) == 0 ? '\n' : ' ');
            data.truncate(size);
        }
        contents.push_back(data);
        const QByteArray name = "sdk/lib" + QByteArray::number(i % 40) + "/pkg" + QByteArray::number(i % 7) + "/file" +
                                QByteArray::number(i) + (compressed ? ".class" : ".java");
        zip_source_t* source = zip_source_buffer(archive, contents.back().constData(), contents.back().size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return 1;
        zip_set_file_compression(archive, index, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    if (zip_close(archive) != 0) {
        std::fprintf(stderr, "%s\n", zip_strerror(archive));
        return 1;
    }
    return 0;
}
