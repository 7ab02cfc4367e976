#pragma once

#include <QString>

namespace testing {

// Makes a real symbolic link (QFile::link makes a .lnk shortcut on Windows). Empty when it was
// made, else why it could not be, for the test to skip with: Windows allows them only with
// Developer Mode or a privilege, and Wine's CreateSymbolicLinkW reports success but makes none.
QString makeSymbolicLink(const QString& target, const QString& link);

} // namespace testing
