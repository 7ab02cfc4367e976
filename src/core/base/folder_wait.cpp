#include "base/folder_wait.h"

#include "ground/errors.h"
#include "platform/native_path.h"

#include <QCoroTimer>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace util {
namespace {

// Often enough that a directory is noticed soon after it appears, seldom enough to cost nothing.
constexpr std::chrono::milliseconds testInterval{100};

// True when the path is a directory; throws when the file system cannot answer (e.g. a parent
// that may not be searched), since waiting would then never end.
bool isDirectory(const QString& path) {
    std::error_code error;
    const bool directory = std::filesystem::is_directory(nativePath(path), error);
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        fail(text::translate("util", "Cannot tell whether %1 exists: %2.")
                 .arg(path, QString::fromStdString(error.message())));
    return directory;
}

} // namespace

QCoro::Task<bool> waitUntilFolderIsavailable(QString path) {
    while (!isDirectory(path))
        co_await QCoro::sleepFor(testInterval);
    co_return true;
}

void renameFolderPatiently(const QString& from, const QString& to, std::chrono::milliseconds timeLimit) {
    const auto end = std::chrono::steady_clock::now() + timeLimit;
    for (;;) {
        std::error_code error;
        std::filesystem::rename(nativePath(from), nativePath(to), error);
        if (!error)
            return;
        if (std::chrono::steady_clock::now() >= end)
            fail(text::translate("util", "The folder %1 could not be renamed to %2: %3.")
                     .arg(from, to, QString::fromStdString(error.message())));
        std::this_thread::sleep_for(testInterval);
    }
}

} // namespace util
