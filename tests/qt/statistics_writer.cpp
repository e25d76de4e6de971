// Records solved games into the statistics file given as its argument, one after another until it
// is killed, and prints "saved N" once the file holding N games is in place.
#include "statistics_store.hpp"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: statistics_writer FILE\n", stderr);
        return 2;
    }
    kintrel::qt::statistics_keeper keeper(QString::fromLocal8Bit(argv[1]),
                                          kintrel::session::language::en);
    for (std::int32_t n = 1;; ++n) {
        // Every level and a daily now and then: records of changing length.
        keeper.record(
            {n % 3, true, n % 997, n % 2, n % 5 == 0 ? std::optional(n / 5) : std::nullopt});
        std::int32_t played = 0;
        for (std::int32_t level = 0; level < 3; ++level)
            played += keeper.figures().figures(level, 0).played;
        std::printf("saved %d\n", static_cast<int>(played));
        std::fflush(stdout);
    }
}
