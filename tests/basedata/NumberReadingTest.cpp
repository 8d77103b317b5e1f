// The strict reading of numbers held in texts, and the clean-up of the text.
#include "basedata/BaseDataFields.h"
#include "foundation/MenuTools.h"

#include <QRandomGenerator>

#include <QLocale>
#include <gtest/gtest.h>

using basedata::strictFloat;
using basedata::strictInt;

TEST(StrictNumbers, FloatsAcceptOnlyWholeAsciiNumbers)
{
    const struct { const char *text; std::optional<float> value; } cases[] = {
        {"2", 2.0f},        {"0.5", 0.5f},       {"-1", -1.0f},      {"1e3", 1000.0f},
        {"+4", 4.0f},       {"1.", 1.0f},        {".5", 0.5f},       {"2.5E-1", 0.25f},
        {"", std::nullopt}, {" 2", std::nullopt}, {"2 ", std::nullopt}, {"1,5", std::nullopt},
        {"abc", std::nullopt}, {"1e", std::nullopt}, {"e3", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e39", std::nullopt}, {"-", std::nullopt},
        {"２", std::nullopt}, // a full-width digit is not ASCII
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strictFloat(QString::fromUtf8(c.text)), c.value);
    }
}

// Plain decimals (prices, amounts) read exactly as the general conversion
// reads them, to the last bit, up to the longest and the most decimals.
TEST(StrictNumbers, PlainDecimalsReadAsTheGeneralConversion)
{
    QStringList texts = {QStringLiteral("0.1"),  QStringLiteral("12.34"), QStringLiteral("999999999999999"),
                         QStringLiteral("0.000000000000001"), QStringLiteral("99999999.9999999"),
                         QStringLiteral("16777217"), QStringLiteral("0.30000001192092896"),
                         QStringLiteral("1234567890123456"), QStringLiteral("00000000000012.5"), QStringLiteral(".")};
    QRandomGenerator random(7);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = 1 + int(random.bounded(16));
        const int point = int(random.bounded(length + 1));
        for (int j = 0; j < length; ++j)
            text += j == point ? QLatin1Char('.') : QLatin1Char(char('0' + random.bounded(10)));
        texts << text;
    }
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        bool ok = false;
        const double general = text.toDouble(&ok);
        const std::optional<float> read = strictFloat(text);
        ASSERT_EQ(read.has_value(), ok);
        if (ok)
            EXPECT_EQ(*read, static_cast<float>(general));
    }
}

TEST(StrictNumbers, FloatsIgnoreTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(strictFloat(QStringLiteral("0.5")), 0.5f);
    EXPECT_EQ(strictFloat(QStringLiteral("0,5")), std::nullopt);
    QLocale::setDefault(saved);
}

TEST(StrictNumbers, IntegersTakeASignAndDigits)
{
    const struct { const char *text; std::optional<int> value; } cases[] = {
        {"3", 3},          {"-2", -2},           {"+7", 7},           {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt},
        {"1e2", std::nullopt}, {" 1", std::nullopt}, {"+", std::nullopt}, {"x", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strictInt(QString::fromUtf8(c.text)), c.value);
    }
}

// The one-pass clean-up of the base-data text gives exactly what the
// foundation's clean-up gives, on texts made of the characters that matter.
TEST(JsonTextCleanUp, MatchesTheFoundationsCleanUp)
{
    const QString alphabet = QStringLiteral("\r\n\t\\rn\"x");
    std::vector<QString> texts = {QStringLiteral("a\r\nb"), QStringLiteral("\r\r\n"), QStringLiteral("\\r\t\\n"),
                                  QStringLiteral("\\r\n\\n"), QStringLiteral("\\r\\\\r\\n\\n"), QStringLiteral("\n\r\r\n"),
                                  QStringLiteral("\\r\\n\\r\\n"), QStringLiteral("\\\\r\\nn"), QString()};
    QRandomGenerator random(42);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int length = int(random.bounded(12));
        for (int c = 0; c < length; ++c)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        texts.push_back(text);
    }
    for (const QString &text : texts) {
        QString cleaned = text;
        basedata::cleanJsonText(cleaned);
        ASSERT_EQ(cleaned, MenuTools::clearJsonErrWorld(text)) << text.toStdString();
    }
}

// The clean-up over UTF-8 bytes gives the UTF-8 of the foundation's result,
// also on texts long enough to be scanned in blocks and holding multi-byte
// characters next to the characters that matter.
TEST(JsonTextCleanUp, Utf8BytesMatchTheFoundationsCleanUp)
{
    const QString alphabet = QStringLiteral("\r\n\t\\rn\"x 汉");
    QRandomGenerator random(7);
    for (int i = 0; i < 5000; ++i) {
        QString text;
        const int length = int(random.bounded(80));
        for (int c = 0; c < length; ++c) {
            // Mostly plain characters, so that long plain runs occur.
            text += random.bounded(4) == 0 ? alphabet.at(int(random.bounded(alphabet.size())))
                                           : QChar(random.bounded(2) ? u'a' : u'鱼');
        }
        QByteArray cleaned = text.toUtf8();
        basedata::cleanJsonText(cleaned);
        ASSERT_EQ(cleaned, MenuTools::clearJsonErrWorld(text).toUtf8()) << text.toStdString();
    }
}
