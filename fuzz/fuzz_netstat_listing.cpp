// A Windows network statistics listing ("netstat -ano") as input; the first two bytes choose the
// port. The parse either finds nothing, names an identifier taken from the line it chose, or
// throws the error it documents.
#include "fuzz_support.h"
#include "platform/port_owner.h"

#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int port = data[0] << 8 | data[1];
    const QString listing = QString::fromUtf8(fuzz::bytes(data + 2, size - 2));
    try {
        const std::optional<qint64> pid = platform::parseNetstatListing(listing, port);
        if (!pid)
            return 0;
        const QString portText = u':' + QString::number(port);
        const QString digits = QString::number(*pid).remove(u'-');
        bool found = false;
        for (QString line : listing.split(u'\n')) {
            if (!line.contains(portText) || !line.contains(QStringLiteral("LISTENING")))
                continue;
            line.remove(u' ');
            found = found || line.mid(line.indexOf(QStringLiteral("LISTENING"))).contains(digits);
        }
        FUZZ_CHECK(found, "the identifier comes from a listening line of the port");
    } catch (const std::runtime_error& error) {
        FUZZ_CHECK(QString::fromUtf8(error.what()).contains(QString::number(port)), "the error names the port");
    }
    return 0;
}
