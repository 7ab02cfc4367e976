// Archive bytes as input, extracted into a sandbox (zip_sandbox.h): damaged archives are refused
// with an error, and nothing is ever written outside the destination.
#include "zip_sandbox.h"

#include <QFile>

namespace {
ZipSandbox* sandbox = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    static ZipSandbox made; // removed again when the run ends
    sandbox = &made;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QFile file(sandbox->archive());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the archive can be written");
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    sandbox->extractAndCheck();
    return 0;
}
