/*
 * Runs a shell script that has openssl create a throwaway certificate authority and a server
 * certificate signed by it. The values that vary reach the script as positional arguments, not as
 * text pasted into it, so they need no quoting.
 */
#include "test_authority.h"

#include <QProcess>
#include <QtGlobal>

namespace testing {

bool makeAuthority(const QString& folder, const QString& authorityName, const QString& extraAddress, int serverDays) {
    const QString addresses = QStringLiteral("DNS:localhost,IP:127.0.0.1") +
                              (extraAddress.isEmpty() ? QString() : QStringLiteral(",IP:") + extraAddress);
    // The argument after the script becomes $0, so the authority's name is $1, the addresses $2
    // and the days $3. Option -e stops at the first failing command, so exit code 0 means that
    // each step worked.
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // The subject and the addresses come from the test itself, as the script's arguments.
    openssl.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-ec"), QStringLiteral(R"(
        ec="-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        openssl req -x509 $ec -keyout ca.key -out ca.pem -days 2 -subj "$1" \
            -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign
        openssl req $ec -keyout server.key -out server.csr -subj /CN=localhost
        printf 'basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\nsubjectAltName=%s\n' "$2" > server.ext
        openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days "$3" \
            -extfile server.ext -out server.pem)"),
                   QStringLiteral("authority"), authorityName, addresses, QString::number(serverDays)});
    const bool made = openssl.waitForFinished(60000) && openssl.exitCode() == 0;
    if (!made)
        qWarning("%s", openssl.readAll().constData());
    return made;
}

} // namespace testing
