// SPDX-License-Identifier: GPL-2.0-or-later
// The --films argument and usage messages shared by the catalogue benchmarks.
#include "bench_arguments.h"

namespace bench {

std::optional<int> parseBenchArguments(int argc, char** argv, const char* usage, int defaultFilms,
                                       qsizetype maxOperands, BenchArguments& out, const QStringList& flags)
{
    out.args = tool::parse(argc, argv, {QStringLiteral("--films")}, flags);
    const QString filmsText = tool::value(argc, argv, QStringLiteral("--films"));
    bool countOk = true;
    out.films = filmsText.isEmpty() ? defaultFilms : filmsText.toInt(&countOk);
    const bool usable = out.args.operands.size() <= maxOperands && countOk && out.films >= 1;
    return tool::earlyExit(out.args, usable, argv, usage, "Unknown option %s\n");
}

} // namespace bench
