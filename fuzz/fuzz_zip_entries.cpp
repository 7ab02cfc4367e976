// Entry names and kinds as input, made into a well-formed archive with libzip and extracted into
// a sandbox (zip_sandbox.h). Raw archive bytes (fuzz_zip_extract) rarely get past the checksums
// to the names; here every input is a readable archive, so the search goes to the place rules.
// Input: one entry per line, a kind byte and then the name's bytes as stored.
//   kind % 4: 0 a file, 1 a folder, 2 a Unix symbolic link, 3 a Unix file with the mode bits of
//   the kind byte.
#include "zip_sandbox.h"

#include <zip.h>

namespace {
ZipSandbox* sandbox = nullptr;
constexpr int maxEntries = 64;

bool addEntry(zip_t* archive, const QByteArray& line) {
    const auto kind = std::uint8_t(line[0]);
    const QByteArray name = line.mid(1);
    if (name.isEmpty() || name.contains('\0'))
        return true;
    zip_int64_t index = -1;
    if (kind % 4 == 1) {
        index = zip_dir_add(archive, name.constData(), ZIP_FL_ENC_RAW);
    } else {
        // The content is the name: small, and it differs between entries.
        zip_source_t* source = zip_source_buffer(archive, line.constData() + 1, zip_uint64_t(name.size()), 0);
        if (!source)
            return false;
        index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_RAW);
        if (index < 0)
            zip_source_free(source);
    }
    if (index < 0)
        return true; // libzip refuses some names (a duplicate, for one): the entry is left out
    if (kind % 4 >= 2) {
        const zip_uint32_t mode = kind % 4 == 2 ? 0120777 : 0100000 | (kind * 13u & 0777);
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, mode << 16);
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::startApplication();
    static ZipSandbox made; // removed again when the run ends
    sandbox = &made;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const QByteArray path = sandbox->archive().toUtf8();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    FUZZ_CHECK(archive, "an archive can be made");
    const QList<QByteArray> lines = input.split('\n');
    for (qsizetype i = 0; i < lines.size() && i < maxEntries; ++i)
        FUZZ_CHECK(lines[i].isEmpty() || addEntry(archive, lines[i]), "an entry can be added");
    // An archive without entries is not written at all; the sandbox's archive must stay.
    if (zip_get_num_entries(archive, 0) == 0) {
        zip_discard(archive);
        return 0;
    }
    FUZZ_CHECK(zip_close(archive) == 0, "the archive can be written");
    sandbox->extractAndCheck();
    return 0;
}
