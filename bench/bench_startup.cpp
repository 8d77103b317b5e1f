// Start-up to the painted cover screen, as whole processes: the application
// with the sample restaurant stored (a tablet that has synced once) against
// a bare Qt window of the same size, both on the same platform plugin.
// The time measured runs from starting the process to the paint it reports
// (teardown is not counted). Prints the ratio of the medians of interleaved
// repetitions.
//   bench_startup [--benchmark_repetitions=15]
//   bench_startup --seed-only DIR   (seeds DIR for profiling by hand:
//       APP_MENU_BENCH_QUIT_ON_COVER=1 app_menu --root DIR)
// Without a display the offscreen platform is used (QT_QPA_PLATFORM).
#include "BenchMedians.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <cstdio>
#include <ctime>

namespace {

QString g_root;
QProcessEnvironment g_env;

// A tablet that has synced the sample restaurant: settings, device tag, the
// base-data file and the pictures where a sync leaves them. The server
// address points at a closed port, so the sold-out refresh fails quickly.
bool seedRoot(const QString &root)
{
    platform::AppFolders::useBase(root);
    platform::SettingsStore::reopen();
    SysSetting firstUse; // writes the defaults of a new device
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 closedPort = probe.serverPort();
    probe.close();
    Preference::commitInfo(Constance::ISFIRSTUSE, true);
    Preference::commitInfo(QStringLiteral("hadData"), true);
    Preference::commitInfo(Constance::SYS_IP, QStringLiteral("127.0.0.1"));
    Preference::commitInfo(Constance::SYS_PORT, QString::number(closedPort));
    Preference::commitInfo(Constance::SYS_DEVNO, QStringLiteral("001"));
    VornsKeyChainHelper::ensureDeviceTag(true);

    const QDir sample(QStringLiteral(SAMPLE_RESTAURANT_DIR));
    const QString baseData = sample.filePath(Constance::E_JCSJ);
    if (!QFile::copy(baseData, MenuTools::getBaseDataDir() + Constance::E_JCSJ)) {
        std::fprintf(stderr, "bench_startup: no sample base data at %s (build the sample_restaurant target)\n",
                     qPrintable(baseData));
        return false;
    }
    // Stored as a sync stores them: "JPG" in a name becomes "jpg".
    for (const QString &name : sample.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.JPG")}, QDir::Files))
        QFile::copy(sample.filePath(name), MenuTools::getConfigDir() + QString(name).replace(QLatin1String("JPG"), QLatin1String("jpg")));
    platform::SettingsStore::reopen(); // flushed; the application opens it next
    return true;
}

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts a program and waits for it to end; the seconds from the start to
// the paint it reports ("painted at <monotonic ns>"), or a negative number.
double secondsToPaint(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 started = monotonicNs();
    process.start();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("painted at ");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || at < 0)
        return -1;
    const qint64 painted = out.mid(at + 11).split(' ').first().trimmed().toLongLong();
    return double(painted - started) / 1e9;
}

void measure(benchmark::State &state, const QString &program, const QStringList &arguments,
             const QProcessEnvironment &env)
{
    for (auto _ : state) {
        const double seconds = secondsToPaint(program, arguments, env);
        if (seconds <= 0) {
            state.SkipWithError("the program did not report its paint");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_AppToCoverPaint(benchmark::State &state)
{
    QProcessEnvironment env = g_env;
    env.insert(QStringLiteral("APP_MENU_BENCH_QUIT_ON_COVER"), QStringLiteral("1"));
    measure(state, QStringLiteral(APP_MENU_PATH), {QStringLiteral("--root"), g_root}, env);
}

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    measure(state, QStringLiteral(BARE_WINDOW_PATH), {}, g_env);
}

// Time from starting the process to its first painted frame (process start,
// libraries, Qt, and for the application everything before the cover).
BENCHMARK(BM_AppToCoverPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--seed-only")) {
        QDir().mkpath(arguments[2]);
        return seedRoot(QDir(arguments[2]).absolutePath()) ? 0 : 1;
    }
    QTemporaryDir root;
    g_root = root.path();
    if (!seedRoot(g_root))
        return 1;
    g_env = QProcessEnvironment::systemEnvironment();
    if (!g_env.contains(QStringLiteral("DISPLAY")) && !g_env.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && !g_env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        g_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    const BenchMedians::Figures figures = BenchMedians::run(argc, argv, 15);
    if (figures.count("BM_AppToCoverPaint") && figures.count("BM_BareWindowFirstPaint")) {
        std::printf("\n");
        BenchMedians::printRatio("start-up to the painted cover / bare window's first paint",
                                 figures.at("BM_AppToCoverPaint"), figures.at("BM_BareWindowFirstPaint"),
                                 "(goal <= 1.5)");
    }
    return 0;
}
