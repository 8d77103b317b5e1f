// Start-up to the painted cover screen, as whole processes: the application
// with the sample restaurant stored (a tablet that has synced once and
// started once since) against
//   - the same start with the large generated menu (10,000 dishes) stored
//     (goal: within 2 x): the cover screen is painted before the stored
//     menu is read, so the start to the menu read is measured too;
//   - a floor program that paints the same cover picture and the same texts
//     in the fewest steps (startup/cover_floor.cpp; goal: within 1.3 x);
//   - a bare Qt window of the same size (the first round's floor).
// All on the same platform plugin. The time measured runs from starting the
// process to the paint it reports (teardown is not counted). Prints the
// ratios of the medians of interleaved repetitions.
//   bench_startup [--benchmark_repetitions=15]
//   bench_startup --seed-only DIR [large]  (seeds DIR for profiling by hand,
//       with the large menu when asked:
//       APP_MENU_BENCH_QUIT_ON_COVER=1 app_menu --root DIR; instruction
//       counts: valgrind --tool=callgrind app_menu --root DIR, after one
//       start that keeps the cover picture; the floor:
//       bench_cover_floor DIR/documents/vornelix/app_menu/config/VORN_首页.jpg
//       "版本号：1.0")
// Without a display the offscreen platform is used (QT_QPA_PLATFORM).
#include "BenchMedians.h"
#include "LargeMenu.h"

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

QString g_root;      // the sample restaurant stored
QString g_largeRoot; // the large generated menu stored
QString g_coverPicture;
QString g_versionText;
QProcessEnvironment g_env;

// A tablet that has synced the sample restaurant: settings, device tag, the
// base-data file and the pictures where a sync leaves them. The server
// address points at a closed port, so the sold-out refresh fails quickly.
bool seedRoot(const QString &root, bool largeMenu = false)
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
    if (largeMenu) {
        QString error;
        if (!possimgen::writeLargeMenu(MenuTools::getBaseDataDir(), possimgen::LargeMenuShape{}, &error)) {
            std::fprintf(stderr, "bench_startup: cannot write the large menu: %s\n", qPrintable(error));
            return false;
        }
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
// the moment it reports after marker ("painted at <monotonic ns>"), or a
// negative number.
double secondsTo(const char *marker, const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &env)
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
    const QByteArray key = QByteArray(marker) + ' ';
    const qsizetype at = out.indexOf(key);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || at < 0)
        return -1;
    const qint64 reported = out.mid(at + key.size()).split(' ').first().trimmed().toLongLong();
    return double(reported - started) / 1e9;
}

void measure(benchmark::State &state, const QString &program, const QStringList &arguments,
             const QProcessEnvironment &env, const char *marker = "painted at")
{
    for (auto _ : state) {
        const double seconds = secondsTo(marker, program, arguments, env);
        if (seconds <= 0) {
            state.SkipWithError("the program did not report its paint");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

QProcessEnvironment appEnvironment(const char *quitOn)
{
    QProcessEnvironment env = g_env;
    env.insert(QStringLiteral("APP_MENU_BENCH_QUIT_ON_COVER"), QLatin1String(quitOn));
    return env;
}

void BM_AppToCoverPaint(benchmark::State &state)
{
    measure(state, QStringLiteral(APP_MENU_PATH), {QStringLiteral("--root"), g_root}, appEnvironment("1"));
}

void BM_AppToCoverPaintLargeMenu(benchmark::State &state)
{
    measure(state, QStringLiteral(APP_MENU_PATH), {QStringLiteral("--root"), g_largeRoot}, appEnvironment("1"));
}

// The large menu is read right after the cover's first frame: the start to
// the end of that read.
void BM_AppToMenuReadLargeMenu(benchmark::State &state)
{
    measure(state, QStringLiteral(APP_MENU_PATH), {QStringLiteral("--root"), g_largeRoot}, appEnvironment("loaded"),
            "menu read at");
}

void BM_CoverFloorFirstPaint(benchmark::State &state)
{
    measure(state, QStringLiteral(COVER_FLOOR_PATH), {g_coverPicture, g_versionText}, g_env);
}

void BM_BareWindowFirstPaint(benchmark::State &state)
{
    measure(state, QStringLiteral(BARE_WINDOW_PATH), {}, g_env);
}

// Time from starting the process to its first painted frame (process start,
// libraries, Qt, and for the application everything before the cover).
BENCHMARK(BM_AppToCoverPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AppToCoverPaintLargeMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AppToMenuReadLargeMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_CoverFloorFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BareWindowFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// One start that is not measured: the tablet keeps its cover picture as it
// is drawn at its first start after a sync.
bool startOnce(const QString &root)
{
    return secondsTo("painted at", QStringLiteral(APP_MENU_PATH), {QStringLiteral("--root"), root},
                     appEnvironment("1"))
           > 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if ((arguments.size() == 3 || arguments.size() == 4) && arguments[1] == QLatin1String("--seed-only")) {
        QDir().mkpath(arguments[2]);
        const bool large = arguments.size() == 4 && arguments[3] == QLatin1String("large");
        return seedRoot(QDir(arguments[2]).absolutePath(), large) ? 0 : 1;
    }
    QTemporaryDir root, largeRoot;
    g_root = root.path();
    g_largeRoot = largeRoot.path();
    if (!seedRoot(g_largeRoot, true) || !seedRoot(g_root))
        return 1;
    g_coverPicture = MenuTools::getConfigDir() + QStringLiteral("VORN_首页.jpg");
    g_versionText = QStringLiteral("版本号：") + MenuTools::getAppVersionInfo().first;
    g_env = QProcessEnvironment::systemEnvironment();
    if (!g_env.contains(QStringLiteral("DISPLAY")) && !g_env.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && !g_env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        g_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!startOnce(g_root) || !startOnce(g_largeRoot)) {
        std::fprintf(stderr, "bench_startup: the application did not start\n");
        return 1;
    }

    const BenchMedians::Figures figures = BenchMedians::run(argc, argv, 15);
    const auto figure = [&figures](const char *name) {
        const auto found = figures.find(name);
        return found == figures.end() ? BenchMedians::Figure() : found->second;
    };
    std::printf("\n");
    BenchMedians::printRatio("start-up to the painted cover, large menu / sample restaurant",
                             figure("BM_AppToCoverPaintLargeMenu"), figure("BM_AppToCoverPaint"), "(goal <= 2)");
    BenchMedians::printRatio("start-up to the painted cover / the cover floor's first paint",
                             figure("BM_AppToCoverPaint"), figure("BM_CoverFloorFirstPaint"), "(goal <= 1.3)");
    BenchMedians::printRatio("start-up to the painted cover / bare window's first paint (the first round's floor)",
                             figure("BM_AppToCoverPaint"), figure("BM_BareWindowFirstPaint"));
    BenchMedians::printRatio("start-up to the large menu read / sample restaurant's painted cover",
                             figure("BM_AppToMenuReadLargeMenu"), figure("BM_AppToCoverPaint"));
    return 0;
}
