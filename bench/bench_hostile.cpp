// What a compression bomb and a very large data file cost the transport.
//
//   - BM_ReaderGzipBomb: processor time of the reply reader fed a 1 MB gzip
//     body that inflates to 1 GB, under the data-file limit (256 MB), until
//     it fails the reply (Google Benchmark, in this process).
//   - Fresh processes, each making one data-file fetch (NetUtil::downloadFile)
//     from the simulator, which runs in the parent process so that its own
//     copies of the reply are not counted; each prints its processor time
//     (getrusage, user + system) and its peak resident size (VmHWM):
//       bomb:  the 1 MB gzip body sent as the data file;
//       file:  a 250 MB base-data file (GB 18030), sent as it is stored.
//
//   bench_hostile [google benchmark flags]   (a Release build; the bomb run
//       of the reader may be long: --benchmark_repetitions=1 keeps it short)
//   bench_hostile --once=bomb|file PORT DIR  one fetch in this process
#include "BenchMedians.h"
#include "PosSimServer.h"
#include "net/HttpWire.h"
#include "net/NetUtil.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 kBombPlain = qint64(1) << 30;     // 1 GB of zeros
constexpr qint64 kLargeFile = 250LL * 1000 * 1000; // 250 MB
const QString kBombName = QStringLiteral("bomb.txt");
const QString kLargeName = QStringLiteral("基础数据.txt");

// gzip of `size` zero bytes, made in pieces so the plain text is never held.
QByteArray gzipOfZeros(qint64 size)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray zeros(1 << 20, '\0');
    char buffer[1 << 16];
    qint64 left = size;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = std::min<qint64>(left, zeros.size());
        left -= n;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef *>(zeros.data());
        z.avail_in = uInt(n);
        do {
            z.next_out = reinterpret_cast<Bytef *>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, flush);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    return out;
}

QByteArray g_bomb;

QByteArray bombReply()
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Encoding: gzip\r\nContent-Length: "
           + QByteArray::number(g_bomb.size()) + "\r\n\r\n" + g_bomb;
}

void BM_ReaderGzipBomb(benchmark::State &state)
{
    const QByteArray reply = bombReply();
    for (auto _ : state) {
        httpwire::ReplyParser parser(NetUtil::fileLimits().maxReplyBytes);
        // In pieces of 64 KiB, as a socket hands them over.
        for (qsizetype at = 0; at < reply.size() && parser.state() == httpwire::ReplyParser::State::Reading;
             at += 65536)
            parser.feed(reply.mid(at, 65536));
        if (parser.state() != httpwire::ReplyParser::State::Failed)
            state.SkipWithError("the bomb was not refused");
    }
}
BENCHMARK(BM_ReaderGzipBomb)->Unit(benchmark::kMillisecond)->Iterations(1);

// A base-data-like text in GB 18030 of exactly `size` bytes.
bool writeLargeFile(const QString &path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    for (int i = 0; block.size() < (1 << 20); ++i)
        block += platform::encodeGb18030(
            QStringLiteral("{\"code\":\"%1\",\"name\":\"宫保鸡丁%1\",\"price\":\"28.00\",\"unit\":\"份\"},\r\n").arg(i));
    qint64 left = size;
    file.write("[");
    --left;
    while (left > 1) {
        const qint64 n = std::min<qint64>(left - 1, block.size());
        file.write(block.constData(), n);
        left -= n;
    }
    file.write("]");
    return file.error() == QFile::NoError;
}

long ownPeakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

double cpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// One data-file fetch in this process; prints its figures.
int runOnce(int argc, char **argv, const std::string &mode, quint16 port, const QString &dir)
{
    QCoreApplication app(argc, argv);
    platform::AppFolders::useBase(dir + QStringLiteral("/client"));
    platform::SettingsStore::reopen();
    platform::SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("127.0.0.1"));
    platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(port));
    const QString name = mode == "bomb" ? kBombName : kLargeName;
    const QString save = dir + QStringLiteral("/client/") + name;
    QDir().mkpath(dir + QStringLiteral("/client"));
    QFile::remove(save);

    const long peakBefore = ownPeakKilobytes();
    const double cpuBefore = cpuMilliseconds();
    QElapsedTimer wall;
    wall.start();
    int outcome = 0; // 1 success, 2 failure
    int code = 0;
    NetUtil::create()->downloadFile(
        name, QStringLiteral("basedata"), save, [&](const QString &) { outcome = 1; },
        [&](const NetError &e) {
            outcome = 2;
            code = e.code;
        });
    while (outcome == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    std::printf("peak_kb %ld cpu_ms %.0f wall_ms %lld before_kb %ld stored %lld %s %d\n", ownPeakKilobytes(),
                cpuMilliseconds() - cpuBefore, wall.elapsed(), peakBefore, QFileInfo(save).size(),
                outcome == 1 ? "success" : "failure", code);
    return 0;
}

struct OnceFigures
{
    double peakMb = -1;
    double cpuMs = -1;
    QByteArray line;
};

OnceFigures runFreshProcess(const char *mode, quint16 port, const QString &dir)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--once=%1").arg(QLatin1String(mode)), QString::number(port), dir});
    OnceFigures f;
    if (!process.waitForFinished(30 * 60 * 1000))
        return f;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith("peak_kb"))
            f.line = line.trimmed();
    }
    const QList<QByteArray> words = f.line.simplified().split(' ');
    if (words.size() >= 4 && words[0] == "peak_kb" && words[2] == "cpu_ms") {
        f.peakMb = words[1].toDouble() / 1024.0;
        f.cpuMs = words[3].toDouble();
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && std::strncmp(argv[1], "--once=", 7) == 0)
        return runOnce(argc, argv, argv[1] + 7, quint16(std::atoi(argv[2])), QString::fromLocal8Bit(argv[3]));

    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString served = work.path() + QStringLiteral("/served");
    QDir().mkpath(served);
    g_bomb = gzipOfZeros(kBombPlain);
    std::printf("gzip body: %lld bytes, inflating to %lld\n", qint64(g_bomb.size()), kBombPlain);
    if (!writeLargeFile(served + QLatin1Char('/') + kLargeName, kLargeFile)) {
        std::fprintf(stderr, "bench_hostile: cannot write the large file\n");
        return 1;
    }

    // The simulator answers on a thread of its own.
    QThread serverThread;
    serverThread.start();
    QObject anchor;
    anchor.moveToThread(&serverThread);
    possim::PosSimServer *server = nullptr;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new possim::PosSimServer;
            server->setDataDir(served);
            server->setKeptRequests(0);
            server->setIntercept([](const possim::SimRequest &r) -> std::optional<possim::SimReply> {
                if (r.path != kBombName)
                    return std::nullopt;
                possim::SimReply reply = possim::SimReply::bytes(g_bomb, "text/plain");
                reply.headers.append({QByteArray("Content-Encoding"), QByteArray("gzip")});
                return reply;
            });
            server->start(0);
            port = server->port();
        },
        Qt::BlockingQueuedConnection);
    if (port == 0) {
        std::fprintf(stderr, "bench_hostile: the simulator did not start\n");
        return 1;
    }

    BenchMedians::run(argc, argv, 3);

    std::printf("\none data-file fetch in a fresh process (the client alone)\n");
    for (const char *mode : {"bomb", "file"}) {
        const OnceFigures f = runFreshProcess(mode, port, work.path());
        std::printf("  %-5s processor %8.0f ms  peak %8.1f MB   [%s]\n", mode, f.cpuMs, f.peakMb, f.line.constData());
    }
    std::printf("  load average %s\n", BenchMedians::loadAverage().c_str());

    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
