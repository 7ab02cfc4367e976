#pragma once

#include <QString>

namespace testing {

// Makes, with openssl, in `folder`: ca.pem (a certificate authority named `authorityName`) and
// server.pem with server.key, a certificate it signed for localhost, 127.0.0.1 and
// `extraAddress` when one is given, valid from now for `serverDays` days (a negative number: it
// expired that many days ago). False, with openssl's words as a warning, when it failed.
bool makeAuthority(const QString& folder, const QString& authorityName, const QString& extraAddress = {},
                   int serverDays = 2);

} // namespace testing
