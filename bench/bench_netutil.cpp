// Request-text throughput of NetUtil against the POS simulator on loopback,
// next to raw QNetworkAccessManager posts of the same bytes at the same
// concurrency (3 at a time). Prints the ratio of the medians of interleaved
// repetitions (NetUtil's throughput relative to raw Qt's).
//   bench_netutil [--benchmark_repetitions=9] [--benchmark_out=FILE]
#include "BenchMedians.h"
#include "PosSimServer.h"
#include "SimOperations.h"
#include "foundation/MenuTools.h"
#include "net/NetUtil.h"
#include "platform/AppFolders.h"
#include "platform/SettingsStore.h"
#include "platform/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <deque>

namespace {

// Each benchmark iteration posts this many requests and waits for every one to end, so items
// processed per iteration grow by 200.
constexpr int kBatch = 200; // requests per benchmark iteration
// Only BM_RawQnam uses this cap. Its first three posts start together, and each finished reply
// starts the next until 200 have been started.
constexpr int kConcurrency = 3;

// Set on the server thread while main waits. If it is still 0 afterwards, the simulator did not
// start and main exits with 1.
quint16 g_port = 0;
// Built once in main before any benchmark runs, so both benchmarks post the same bytes.
QByteArray g_body;

const QString kFileName = QStringLiteral("DC_20240105123045678_001.TXT");

QByteArray requestBody()
{
    QStringList lines{QStringLiteral("{"), QStringLiteral("\"operation\":\"DC\","), QStringLiteral("\"code\":\"001\","),
                      QStringLiteral("\"machine_no\":\"00ABCDEF12\","), QStringLiteral("\"table\":\"A01\","),
                      QStringLiteral("\"items\":[")};
    // Twenty item objects with codes 1000 to 1019, each ending in a comma.
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("{\"code\":\"%1\",\"name\":\"宫保鸡丁\",\"count\":\"1\",\"memo\":\"少辣\"},").arg(1000 + i);
    // The empty object after the last comma closes the item array. The lines are joined with CRLF,
    // a final CRLF is added, and the text is encoded as GB18030.
    lines << QStringLiteral("{}]") << QStringLiteral("}");
    return platform::encodeGb18030(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Each round waits up to 50 ms for events, so reply callbacks run on this thread. It returns only
// once done() holds, so every request must end in one of its callbacks.
void spinUntil(const std::function<bool()> &done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void BM_NetUtil(benchmark::State &state)
{
    qint64 total = 0;
    for (auto _ : state) {
        int done = 0;
        int failed = 0;
        for (int i = 0; i < kBatch; ++i) {
            // All 200 requests are started without waiting. How many run at once is up to NetUtil.
            // Both callbacks count toward done, and the failure callback also counts failed.
            NetUtil::create()->upAndDownFile(kFileName, QStringLiteral("tslog"), g_body,
                                             [&](const QString &) { ++done; }, [&] { ++done; ++failed; });
        }
        spinUntil([&] { return done == kBatch; });
        if (failed)
            state.SkipWithError("a request failed");
        total += kBatch;
    }
    state.SetItemsProcessed(total);
}

// The same bytes, headers and concurrency through a bare QNetworkAccessManager.
void BM_RawQnam(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // A redirect is not followed. It ends as a non-2xx status and is counted as failed.
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/%2").arg(g_port).arg(kFileName));
    auto makeRequest = [&] {
        QNetworkRequest request(url);
        // Keeps these posts on HTTP/1.1 with the Keep-Alive header below.
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        // A reply stalled for 10 s ends with an error, so it still reaches the finished handler
        // and done.
        request.setTransferTimeout(10000);
        request.setRawHeader("action", "upfile");
        request.setRawHeader("filename", kFileName.toUtf8());
        request.setRawHeader("filetype", "tslog");
        request.setRawHeader("devicetype", "iosMenu");
        request.setRawHeader("Connection", "Keep-Alive");
        request.setRawHeader("Charset", "UTF-8");
        request.setRawHeader("Content-Type", "multipart/form-data; boundary=Boundary+0123456789ABCDEF");
        return request;
    };

    qint64 total = 0;
    for (auto _ : state) {
        int started = 0;
        int done = 0;
        int failed = 0;
        // Held in a std::function so the finished handler can call it again.
        std::function<void()> startOne = [&] {
            ++started;
            QNetworkReply *reply = manager.post(makeRequest(), g_body);
            // deleteLater only takes effect once control returns to the event loop, so the reply
            // can still be read below it.
            QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                reply->deleteLater();
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
                    ++failed;
                else
                    benchmark::DoNotOptimize(QString::fromUtf8(reply->readAll()));
                ++done;
                // Trace: 3 start, and each of the first 197 finishes starts one more, reaching 200
                // started. The last three finishes start none.
                if (started < kBatch)
                    startOne();
            });
        };
        for (int i = 0; i < kConcurrency && started < kBatch; ++i)
            startOne();
        spinUntil([&] { return done == kBatch; });
        if (failed)
            state.SkipWithError("a request failed");
        total += kBatch;
    }
    state.SetItemsProcessed(total);
}

// Real time, because the requests wait on the event loop and the server thread, which CPU time of
// this thread would not show.
BENCHMARK(BM_NetUtil)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawQnam)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir base;
    // Settings and app folders live under a temporary directory for this run. reopen makes the
    // settings store use it.
    platform::AppFolders::useBase(base.path());
    platform::SettingsStore::reopen();

    // The simulator answers on a thread of its own, as a real server would.
    QThread serverThread;
    serverThread.start();
    possim::PosSimServer *server = nullptr;
    QObject anchor;
    // The lambda queued on anchor runs on serverThread, so the server is created there. The
    // blocking connection holds main until g_port is set.
    anchor.moveToThread(&serverThread);
    QMetaObject::invokeMethod(
        &anchor,
        [&] {
            server = new possim::PosSimServer;
            server->setHandler(QStringLiteral("DC"),
                               [](const possim::SimRequest &r) { return possim::SimReply::json(possim::envelope(r, true)); });
            server->setKeptRequests(0);
            server->start(0);
            g_port = server->port();
        },
        Qt::BlockingQueuedConnection);
    if (g_port == 0) {
        std::fprintf(stderr, "bench_netutil: the simulator did not start\n");
        return 1;
    }
    // The simulator's loopback address is stored before any benchmark runs.
    platform::SettingsStore::setValue(QStringLiteral("SYS_IP"), QStringLiteral("127.0.0.1"));
    platform::SettingsStore::setValue(QStringLiteral("SYS_PORT"), QString::number(g_port));
    g_body = requestBody();

    // The ratio is raw time over NetUtil time. For example, raw 100 ms and NetUtil 105 ms give
    // 0.95, just at the goal.
    const BenchMedians::Figures figures = BenchMedians::run(argc, argv);
    if (figures.count("BM_NetUtil") && figures.count("BM_RawQnam")) {
        std::printf("\n");
        BenchMedians::printRatio("throughput NetUtil / raw QNetworkAccessManager (raw time / NetUtil time)",
                                 figures.at("BM_RawQnam"), figures.at("BM_NetUtil"), "(goal >= 0.95)");
    }

    // The server is deleted on the thread that made it, before that thread's loop is quit.
    QMetaObject::invokeMethod(&anchor, [&] { delete server; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
