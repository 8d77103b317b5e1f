// Loading the base data of a large restaurant (10,000 dishes, 200 kinds, 500
// pages: 13 MB of GB 18030) into a data holder, against two floors of that
// work on the same file, each reading the file and decoding it as the loader
// does (GB 18030 to UTF-8 with the line-break clean-up in the same scan):
//   - then QJsonDocument's parse (goal: the load within 1.0 x this floor, so
//     faster than Qt's own parse of the file alone),
//   - then the loader's own parse in place (goal: within 1.6 x).
// Ratios are of the medians of interleaved repetitions (BenchMedians.h);
// those loads repeat in one process, warm. The first load in a fresh
// process is measured too: its time, page faults and system time, over
// nine processes. Memory is the peak resident size of fresh processes that
// start a QApplication, as the application does, and then do one thing
// once: nothing, the load, or a floor (goal: at most 55 MB with the load).
// The peak is VmHWM; getrusage's ru_maxrss, also printed by --once, counts
// the resident size of the process it was forked from, which a shell keeps
// small. The load's goal in instructions (callgrind, below): 250 M.
//
//   bench_basedata_load [google benchmark flags]
//   bench_basedata_load --once=idle|load|qt-parse|parse DIR
//       one run in this process on DIR/基础数据.txt (make-large-menu DIR
//       writes it); prints the peak and resident sizes, the run's time, page
//       faults and system time. Instruction counts:
//       valgrind --tool=callgrind --collect-atstart=no
//         --toggle-collect='*measuredRun*' bench_basedata_load --once=load DIR
#include "BenchMedians.h"
#include "LargeMenu.h"
#include "SampleRestaurant.h"
#include "basedata/BaseDataDocument.h"
#include "basedata/BaseDataFields.h"
#include "basedata/T12BaseData.h"
#include "model/MenuData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int DISHES = 10000;

QString g_menuDir;

QString menuFile(const QString &dir)
{
    return dir + QLatin1Char('/') + possimgen::BASE_DATA_FILE;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool load(MenuData &menu, const QString &dir)
{
    auto loader = std::make_shared<T12BaseData>(menu);
    loader->setBaseDataDir(dir);
    bool ok = false;
    loader->loadBaseData([&](int code, const QString &) { ok = code == 1; });
    return ok;
}

void BM_DecodeAndQtParse(benchmark::State &state)
{
    const QString path = menuFile(g_menuDir);
    for (auto _ : state) {
        const std::optional<QByteArray> text = basedata::decodeCleanText(readFile(path));
        const QJsonDocument document = QJsonDocument::fromJson(text.value_or(QByteArray()));
        benchmark::DoNotOptimize(document);
        if (!document.isObject())
            state.SkipWithError("the large menu is not a JSON object");
    }
    state.counters["dishes"] = DISHES;
}

void BM_DecodeAndParse(benchmark::State &state)
{
    const QString path = menuFile(g_menuDir);
    for (auto _ : state) {
        const std::optional<BaseDataDocument> document = BaseDataDocument::read(path);
        benchmark::DoNotOptimize(document);
        if (!document)
            state.SkipWithError("the large menu is not a JSON object");
        else if (document->readByQt())
            state.SkipWithError("the own parser left the large menu to QJsonDocument");
    }
    state.counters["dishes"] = DISHES;
}

void BM_Load(benchmark::State &state)
{
    MenuData menu;
    for (auto _ : state) {
        // Dropping the previous catalogue is not part of reading the file.
        state.PauseTiming();
        menu.clear();
        state.ResumeTiming();
        if (!load(menu, g_menuDir))
            state.SkipWithError("the load failed");
        benchmark::DoNotOptimize(menu.foodInfoOper.get());
    }
    state.counters["dishes"] = DISHES;
}

BENCHMARK(BM_DecodeAndQtParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A figure of /proc/self/status in kB: VmHWM, the peak resident size of
// this process's own memory since it started (ru_maxrss also counts the
// resident size of the process this one was forked from, at the fork: a
// child of the benchmark inherits its 100 MB), or VmRSS, the resident size
// now.
long statusKilobytes(const char *field = "VmHWM:")
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
long ownPeakKilobytes()
{
    return statusKilobytes();
}

// The work of one --once run; callgrind's --toggle-collect names it.
__attribute__((noinline)) bool measuredRun(const std::string &mode, const QString &dir)
{
    static MenuData menu;
    static std::optional<QJsonDocument> qtDocument;
    static std::optional<BaseDataDocument> document;
    if (mode == "load")
        return load(menu, dir);
    if (mode == "qt-parse") {
        const std::optional<QByteArray> text = basedata::decodeCleanText(readFile(menuFile(dir)));
        qtDocument = QJsonDocument::fromJson(text.value_or(QByteArray()));
        return qtDocument->isObject();
    }
    if (mode == "parse") {
        document = BaseDataDocument::read(menuFile(dir));
        return document.has_value();
    }
    return mode == "idle";
}

double secondsOf(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

int runOnce(int argc, char **argv, const std::string &mode, const QString &dir)
{
    QApplication app(argc, argv); // as the application: the page layouts read the screen
    const long before = ownPeakKilobytes();
    rusage start{};
    getrusage(RUSAGE_SELF, &start);
    QElapsedTimer timer;
    timer.start();
    const bool ok = measuredRun(mode, dir);
    const qint64 ns = timer.nsecsElapsed();
    rusage end{};
    getrusage(RUSAGE_SELF, &end);
    std::printf("peak_kb %ld before_kb %ld after_kb %ld maxrss_kb %ld run_ms %.2f minflt %ld sys_ms %.2f %s\n",
                ownPeakKilobytes(), before, statusKilobytes("VmRSS:"), peakKilobytes(), double(ns) / 1e6,
                end.ru_minflt - start.ru_minflt, (secondsOf(end.ru_stime) - secondsOf(start.ru_stime)) * 1000,
                ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}

// What one --once=mode run in a fresh process reports: "name value" pairs.
std::map<std::string, double> freshProcess(const char *mode)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--once=%1").arg(QLatin1String(mode)), g_menuDir});
    std::map<std::string, double> figures;
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return figures;
    const QList<QByteArray> words = process.readAllStandardOutput().simplified().split(' ');
    for (qsizetype i = 0; i + 1 < words.size(); i += 2)
        figures[words[i].toStdString()] = words[i + 1].toDouble();
    return figures;
}

// Runs --once=mode in a fresh process; its peak resident size in MB, or -1.
double peakOfFreshProcess(const char *mode)
{
    const auto figures = freshProcess(mode);
    const auto peak = figures.find("peak_kb");
    return peak == figures.end() ? -1 : peak->second / 1024.0;
}

// The first load in fresh processes, one after another: its time, the page
// faults and the system time it takes (a fresh process maps and touches
// every page anew), as median and range.
void printFreshLoads(int runs)
{
    std::map<std::string, std::vector<double>> samples;
    for (int i = 0; i < runs; ++i) {
        for (const auto &[name, value] : freshProcess("load"))
            samples[name].push_back(value);
    }
    std::printf("\nfirst load in a fresh process (%d processes; load average %s)\n", runs,
                BenchMedians::loadAverage().c_str());
    for (const auto &[name, unit] : {std::pair{"run_ms", "ms  (wall)"}, std::pair{"minflt", "page faults"},
                                     std::pair{"sys_ms", "ms of system time"}, std::pair{"peak_kb", "kB peak"}}) {
        std::vector<double> &values = samples[name];
        if (values.empty()) {
            std::printf("  %s: no figures\n", name);
            continue;
        }
        std::sort(values.begin(), values.end());
        std::printf("  %-8s median %9.1f  min-max %.1f-%.1f  %s\n", name, values[values.size() / 2], values.front(),
                    values.back(), unit);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strncmp(argv[1], "--once=", 7) == 0)
        return runOnce(argc, argv, argv[1] + 7, QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    QTemporaryDir work;
    g_menuDir = work.path() + QStringLiteral("/menu");
    QString error;
    if (!possimgen::writeLargeMenu(g_menuDir, possimgen::LargeMenuShape::scaled(DISHES), &error)) {
        std::fprintf(stderr, "cannot write the large menu: %s\n", qPrintable(error));
        return 1;
    }

    const BenchMedians::Figures figures = BenchMedians::run(argc, argv);
    const auto figure = [&figures](const char *name) {
        const auto found = figures.find(name);
        return found == figures.end() ? BenchMedians::Figure() : found->second;
    };
    std::printf("\n");
    BenchMedians::printRatio("load / (decode + QJsonDocument parse)", figure("BM_Load"), figure("BM_DecodeAndQtParse"),
                             "(goal <= 1.0)");
    BenchMedians::printRatio("load / (decode + own parse)", figure("BM_Load"), figure("BM_DecodeAndParse"),
                             "(goal <= 1.6)");

    std::printf("\npeak resident size of a fresh process with a QApplication, in MB\n");
    const double idle = peakOfFreshProcess("idle");
    const double loaded = peakOfFreshProcess("load");
    std::printf("  nothing more            %7.1f\n", idle);
    std::printf("  load of %d dishes   %7.1f  (goal <= 55)\n", DISHES, loaded);
    std::printf("  decode + QJsonDocument  %7.1f\n", peakOfFreshProcess("qt-parse"));
    std::printf("  decode + own parse      %7.1f\n", peakOfFreshProcess("parse"));
    printFreshLoads(9);
    return loaded > 0 ? 0 : 1;
}
