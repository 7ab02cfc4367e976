// The SHA-256 engines' speed on data in memory, fed in 1 MiB pieces as the downloader's join does.
// Prints one line per engine: name, MB/s, the median of the runs.
// Usage: bench_sha256 [MEBIBYTES [RUNS]]
#include "platform/sha256.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char* argv[]) {
    const int mebibytes = argc > 1 ? std::atoi(argv[1]) : 256;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    QByteArray piece(1 << 20, Qt::Uninitialized);
    for (qsizetype i = 0; i < piece.size(); ++i)
        piece[i] = char(i * 131 + 7);
    for (const auto& [name, engine] :
         {std::pair{"best", Sha256::Engine::best}, {"portable", Sha256::Engine::portable}}) {
        std::vector<double> rates;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            Sha256 hash(engine);
            for (int i = 0; i < mebibytes; ++i)
                hash.addData(piece);
            hash.result();
            rates.push_back(mebibytes * 1.048576 / (clock.nsecsElapsed() / 1e9));
        }
        std::sort(rates.begin(), rates.end());
        std::printf("%s %.0f\n", name, rates[rates.size() / 2]);
    }
    return 0;
}
