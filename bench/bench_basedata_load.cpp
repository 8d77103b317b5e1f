// Loading the base data of a large restaurant (10,000 dishes, 200 kinds, 500
// pages) into the data holder, against the floor of that work: reading the
// same file, decoding it from GB 18030 and parsing it with QJsonDocument.
// Goals: the load within 1.5 x decode+parse, under 150 MB resident after
// the load, and time growing linearly with the menu.
//
//   bench_basedata_load [google benchmark flags]
#include "LargeMenu.h"
#include "SampleRestaurant.h"
#include "basedata/T12BaseData.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>

namespace {

const int SIZES[] = {2500, 5000, 10000};

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString menuDir(int dishes)
{
    return workDir().path() + QStringLiteral("/menu-%1").arg(dishes);
}

void writeMenus()
{
    for (int dishes : SIZES) {
        QString error;
        if (!possimgen::writeLargeMenu(menuDir(dishes), possimgen::LargeMenuShape::scaled(dishes), &error)) {
            std::fprintf(stderr, "cannot write the large menu: %s\n", qPrintable(error));
            std::exit(1);
        }
    }
}

// Resident and peak resident memory of the process, in MB.
std::pair<double, double> residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts[0] == "VmRSS:")
                rss = parts[1].toDouble() / 1024.0;
            if (parts.size() >= 2 && parts[0] == "VmHWM:")
                peak = parts[1].toDouble() / 1024.0;
        }
    }
    return {rss, peak};
}

bool loadInto(MenuData &menu, int dishes)
{
    auto loader = std::make_shared<T12BaseData>(menu);
    loader->setBaseDataDir(menuDir(dishes));
    bool ok = false;
    loader->loadBaseData([&](int code, const QString &) { ok = code == 1; });
    return ok;
}

void BM_DecodeAndParse(benchmark::State &state)
{
    const int dishes = int(state.range(0));
    const QString path = menuDir(dishes) + QLatin1Char('/') + possimgen::BASE_DATA_FILE;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const std::optional<QString> text = platform::decodeGb18030(file.readAll());
        QJsonDocument document = QJsonDocument::fromJson(text.value_or(QString()).toUtf8());
        benchmark::DoNotOptimize(document);
        if (!document.isObject())
            state.SkipWithError("the large menu is not a JSON object");
    }
    state.counters["dishes"] = dishes;
}

void BM_Load(benchmark::State &state)
{
    const int dishes = int(state.range(0));
    MenuData menu;
    for (auto _ : state) {
        // Dropping the previous catalogue is not part of reading the file.
        state.PauseTiming();
        menu.clear();
        state.ResumeTiming();
        if (!loadInto(menu, dishes))
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(menu.foodInfoOper.get());
    }
    state.counters["dishes"] = dishes;
}

BENCHMARK(BM_DecodeAndParse)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Collects the mean real time of each run, for the summary.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times; // in the unit of the run (ms)
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the page layouts read the screen's scale
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    writeMenus();

    // Resident memory with the largest menu loaded, measured first, as in an
    // application that has just started: the heap the generator used is
    // handed back and the peak mark reset before the load.
    malloc_trim(0);
    QFile resetPeak(QStringLiteral("/proc/self/clear_refs"));
    if (resetPeak.open(QIODevice::WriteOnly))
        resetPeak.write("5");
    const auto before = residentMegabytes();
    const bool loaded = loadInto(MenuData::sharedInstance(), 10000);
    const auto after = residentMegabytes();

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\nsummary (mean real time per run)\n");
    std::printf("%8s %16s %12s %8s %18s\n", "dishes", "decode+parse ms", "load ms", "ratio", "load ms/1k dishes");
    for (int dishes : SIZES) {
        const auto parse = reporter.times.find("BM_DecodeAndParse/" + std::to_string(dishes));
        const auto load = reporter.times.find("BM_Load/" + std::to_string(dishes));
        if (parse == reporter.times.end() || load == reporter.times.end())
            continue;
        std::printf("%8d %16.2f %12.2f %8.2f %18.2f\n", dishes, parse->second, load->second,
                    load->second / parse->second, load->second / (dishes / 1000.0));
    }
    std::printf("\nresident memory: %.1f MB before the load, %.1f MB with 10,000 dishes loaded"
                " (peak during the load %.1f MB)%s\n",
                before.first, after.first, after.second, loaded ? "" : "  -- THE LOAD FAILED");
    benchmark::Shutdown();
    return loaded ? 0 : 1;
}
