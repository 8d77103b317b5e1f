#include "platform/TextCodec.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
QByteArray bytes(const char *data, qsizetype size) { return QByteArray(data, size); }
} // namespace

TEST(TextCodec, Gb18030EncodesKnownBytes)
{
    // Two-byte characters and four-byte ones (outside the BMP).
    EXPECT_EQ(encodeGb18030(QStringLiteral("通知")), bytes("\xCD\xA8\xD6\xAA", 4));
    EXPECT_EQ(encodeGb18030(QStringLiteral("A1.5")), QByteArray("A1.5"));
    EXPECT_EQ(encodeGb18030(QString::fromUtf8("\xF0\x9F\x98\x80")), bytes("\x94\x39\xFC\x36", 4));
    EXPECT_TRUE(encodeGb18030(QString()).isEmpty());
    // U+E78D has no GB 18030 form in glibc: only that character is replaced.
    EXPECT_EQ(encodeGb18030(QStringLiteral("备注") + QChar(0xE78D) + QStringLiteral("A")),
              encodeGb18030(QStringLiteral("备注")) + QByteArray("?A"));
    // Character by character too, a leading U+FEFF is a character like any other.
    EXPECT_EQ(encodeGb18030(QString(QChar(0xFEFF)) + QChar(0xE78D) + QString::fromUtf8("\xF0\x9F\x98\x80")),
              bytes("\x84\x31\x95\x33?\x94\x39\xFC\x36", 9));
}

TEST(TextCodec, Gb18030RoundTripsChineseText)
{
    const QString texts[] = {
        QStringLiteral("正在下单，请稍后..."),
        QStringLiteral("宫保鸡丁 x2 ￥38.50\r\n备注：少辣"),
        QString::fromUtf8("\xF0\xA0\x80\x80 \xE2\x82\xAC \xC3\xA9"), // U+20000, euro, é
        QStringLiteral("基础数据.txt"),
    };
    for (const QString &text : texts) {
        const QByteArray encoded = encodeGb18030(text);
        ASSERT_FALSE(encoded.isEmpty()) << text.toStdString();
        EXPECT_NE(encoded, text.toUtf8()) << text.toStdString();
        const auto decoded = decodeGb18030(encoded);
        ASSERT_TRUE(decoded.has_value()) << text.toStdString();
        EXPECT_EQ(*decoded, text);
    }
}

TEST(TextCodec, InvalidGb18030IsRejected)
{
    const QByteArray bad[] = {
        bytes("\x81", 1),                     // lead byte cut off at the end
        bytes("\xCD\xA8\xD6", 3),             // second character cut off
        bytes("ok\x81\x20", 4),               // lead byte followed by a space
        bytes("\xFF\xFF", 2),                 // not a lead byte
        bytes("\x80", 1),
        bytes("\x81\x30\x81", 3),             // four-byte form cut off
        bytes("\x84\x31\xA5\x30", 4),         // beyond the last four-byte code
    };
    for (const QByteArray &b : bad)
        EXPECT_FALSE(decodeGb18030(b).has_value()) << b.toHex().toStdString();
    EXPECT_EQ(decodeGb18030(QByteArray()), QString());
}

TEST(TextCodec, StrictUtf8)
{
    EXPECT_EQ(decodeUtf8(QStringLiteral("下单成功").toUtf8()), QStringLiteral("下单成功"));
    EXPECT_FALSE(decodeUtf8(bytes("\xE4\xB8", 2)).has_value()); // truncated
    EXPECT_FALSE(decodeUtf8(bytes("\xC0\xAF", 2)).has_value()); // overlong
    EXPECT_FALSE(decodeUtf8(encodeGb18030(QStringLiteral("点菜失败"))).has_value());
}

TEST(TextCodec, ReplyIsUtf8FirstThenGb18030)
{
    const QString json = QStringLiteral("{\"message\":\"点菜失败\"}");
    // UTF-8 wins when the bytes are valid UTF-8.
    EXPECT_EQ(decodeReply(json.toUtf8()), json);
    // Otherwise GB 18030.
    EXPECT_EQ(decodeReply(encodeGb18030(json)), json);
    // Bytes valid in neither give nothing.
    EXPECT_FALSE(decodeReply(bytes("{\"a\":\"\xFF\xFF\"}", 10)).has_value());
    EXPECT_EQ(decodeReply(QByteArray()), QString());
}

// Decoding straight to UTF-8 gives the UTF-8 of the decoded text: long ASCII
// runs, two- and four-byte characters (one with a digit as second byte) at
// every position around the block boundaries, and refuses what the text
// decoding refuses.
TEST(TextCodec, Gb18030ToUtf8MatchesTheTextDecoding)
{
    const QString pieces[] = {
        QStringLiteral("{\"name\": \"a\"}\r\n"), QStringLiteral("宫保鸡丁"), QStringLiteral("x"),
        QString::fromUtf8("\xF0\xA0\x80\x80"), QString::fromUtf8("\xC2\x80"), QStringLiteral("€"),
        QStringLiteral("0123456789abcdefghij"),
    };
    for (int i = 0; i < 200; ++i) {
        QString text;
        for (int p = 0; p < 12; ++p)
            text += pieces[(i * 7 + p * (i % 5 + 1)) % std::size(pieces)];
        const QByteArray encoded = encodeGb18030(text);
        const auto utf8 = gb18030ToUtf8(encoded);
        ASSERT_TRUE(utf8.has_value()) << text.toStdString();
        EXPECT_EQ(*utf8, text.toUtf8());
        // A broken character in the middle of a long text is refused.
        EXPECT_FALSE(gb18030ToUtf8(encoded + bytes("\xCD ", 2) + encoded).has_value());
    }
    const QByteArray bad[] = {
        bytes("\x81", 1), bytes("\xCD\xA8\xD6", 3), bytes("ok\x81\x20", 4), bytes("\xFF\xFF", 2),
        bytes("\x80", 1), bytes("\x81\x30\x81", 3), bytes("\x84\x31\xA5\x30", 4),
    };
    for (const QByteArray &b : bad) {
        EXPECT_FALSE(gb18030ToUtf8(b).has_value()) << b.toHex().toStdString();
        EXPECT_FALSE(gb18030ToUtf8(QByteArray(40, 'a') + b).has_value()) << b.toHex().toStdString();
    }
    EXPECT_EQ(gb18030ToUtf8(QByteArray()), QByteArray());
}
