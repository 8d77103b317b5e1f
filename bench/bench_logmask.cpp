// Day-log masking of a reply with one long quoted value followed by its
// secrets: the time per character stays flat as the value grows (the scan
// is linear). Reports the complexity fitted over the lengths.
//   bench_logmask
#include "foundation/LogFile.h"

#include <benchmark/benchmark.h>

namespace {

QString replyWithLongValue(qsizetype length)
{
    return QStringLiteral(R"({"operation":"HYCX","note":"%1","number":"13800001234","card_no":"6222020012345678",)"
                          R"("user_password":"pw123456","auth_code":["8899"]})")
        .arg(QString(length, QLatin1Char('x')));
}

void BM_MaskLongValue(benchmark::State &state)
{
    const QString text = replyWithLongValue(qsizetype(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(LogFile::masked(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(qint64(state.iterations()) * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_MaskLongValue)->RangeMultiplier(4)->Range(10'000, 640'000)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
