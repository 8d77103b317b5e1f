// Compressed replies from the simulator, through every kind of call: a gzip
// body of two members and a raw-deflate body too long for one read arrive
// whole; a gzip body whose last member is cut short, or which goes on with
// bytes that are no member, fails the call, reaches the server once and
// stores nothing.
#include "NetTestSupport.h"

#include "net/NetUtil.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using possim::SimReply;
using possim::SimRequest;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A good reply padded with letters that compress little, `size` bytes long.
QByteArray paddedReply(qsizetype size)
{
    QByteArray text = R"({"success_flag":"1","message":"","pad":")";
    quint32 x = 2463534242u;
    while (text.size() < size - 2) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        text += char('a' + x % 26);
    }
    return text + "\"}";
}

class CompressedReplyTest : public NetFixture
{
};

TEST_F(CompressedReplyTest, EveryCallGetsTheWholeBodyOrFails)
{
    const QByteArray small = paddedReply(91);
    const QByteArray twoMembers = gzip(small.left(40)) + gzip(small.mid(40));
    const QByteArray large = paddedReply(227 * 1024);
    const QByteArray raw = gzip(large, -15);
    ASSERT_GT(raw.size(), 64 * 1024);
    struct Case
    {
        const char *name;
        QByteArray coding;
        QByteArray coded;
        QByteArray plain; // empty: the call fails
    };
    const QList<Case> cases{
        {"gzip of two members", "gzip", twoMembers, small},
        {"raw deflate over 64 KB", "deflate", raw, large},
        {"gzip whose second member is cut short", "gzip", twoMembers.chopped(5), {}},
        {"gzip followed by bytes that are no member", "gzip", gzip(small) + "\r\n\r\n", {}},
    };
    const QByteArray old = R"({"item_list":["the old menu"]})";
    int n = 0;
    for (const Case &c : cases) {
        SimReply answer = SimReply::bytes(c.coded, "text/plain");
        answer.headers.append({QByteArray("Content-Encoding"), c.coding});
        const bool ok = !c.plain.isEmpty();
        for (const TransportCall &call : transportCalls()) {
            SCOPED_TRACE(std::string(call.name) + ", " + c.name);
            const QString name = call.fileName(++n);
            const bool keepsOld = call.storesFile && std::string(call.name) != "picture";
            if (keepsOld) {
                QFile f(savedPath(name));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(old);
            }
            sim->clearRequests();
            sim->setIntercept([&](const SimRequest &r) -> std::optional<SimReply> {
                return r.path == name ? answer : goodAnswer();
            });
            int successes = 0;
            int failures = 0;
            call.start(name, [&](bool good) { good ? ++successes : ++failures; });
            ASSERT_TRUE(testsupport::waitUntil([&] { return successes + failures > 0; }));
            settle(100);
            EXPECT_EQ(successes, ok ? 1 : 0);
            EXPECT_EQ(failures, ok ? 0 : 1);
            EXPECT_EQ(sim->uploadCount(name), 1);
            if (!call.storesFile)
                continue;
            const QByteArray stored = readFile(savedPath(name));
            if (ok) {
                EXPECT_TRUE(stored == c.plain) << "stored " << stored.size() << " of " << c.plain.size() << " bytes";
            } else if (keepsOld) {
                EXPECT_TRUE(stored == old) << "a cut reply replaced the stored file";
            } else {
                EXPECT_FALSE(QFileInfo::exists(savedPath(name))) << "a cut reply was stored";
            }
        }

        // The request text's reply is handed on whole, or not at all.
        SCOPED_TRACE(std::string("reply handed on, ") + c.name);
        sim->setIntercept([&](const SimRequest &) { return answer; });
        QString handedOn;
        int calls = 0;
        NetUtil::create()->upAndDownFile(
            QStringLiteral("DC_2024010512304567%1_001.TXT").arg(++n), QStringLiteral("tslog"), "{}\r\n",
            [&](const QString &reply) {
                handedOn = reply;
                ++calls;
            },
            [&] { ++calls; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return calls > 0; }));
        settle(100);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(handedOn.toUtf8() == c.plain) << "handed on " << handedOn.size() << " of " << c.plain.size();
    }
}

} // namespace
