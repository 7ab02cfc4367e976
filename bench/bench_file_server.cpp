// Serves one file on a loopback port at /drive/v3/files/<id> until killed, for the download
// benchmark: the launcher and curl fetch the same file from this same server.
// Usage: bench_file_server FILE ID PORT_FILE
#include "http_fixture.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_file_server FILE ID PORT_FILE\n");
        return 2;
    }
    HttpFixture server;
    if (!server.listen())
        return 1;
    FixtureResponse response;
    response.bodyFile = QString::fromLocal8Bit(argv[1]);
    response.headers = {{"Content-Type", "application/zip"}};
    server.route(QStringLiteral("/drive/v3/files/") + QString::fromLocal8Bit(argv[2]), response);
    QFile portFile(QString::fromLocal8Bit(argv[3]));
    if (!portFile.open(QIODevice::WriteOnly) || portFile.write(QByteArray::number(server.port())) <= 0)
        return 1;
    portFile.close();
    return application.exec();
}
