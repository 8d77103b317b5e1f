// Display width, padding, cutting, patterns, Base64, JSON clean-up and the
// random characters of MenuTools.
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Chinese characters count 2 and ASCII characters 1, so 中文AB is 2 + 2 + 1 + 1 = 6.
TEST(TextWidth, ChineseCountsTwoOthersOne)
{
    EXPECT_EQ(MenuTools::stringLength(QString()), 0);
    EXPECT_EQ(MenuTools::stringLength(QStringLiteral("AB")), 2);
    EXPECT_EQ(MenuTools::stringLength(QStringLiteral("中文AB")), 6);
    EXPECT_EQ(MenuTools::stringLength(QStringLiteral("￥é")), 3); // full-width 3 bytes, é 2 bytes
}

TEST(TextPadding, PadsOrCutsToTheWidth)
{
    struct Case
    {
        QString text;
        int length;
        QString fill;
        QString side;
        QString expected;
    };
    // Only the first character of the fill is used, and an empty fill pads with spaces. "LEFT" is
    // matched without regard to case; any other side pads on the right. Longer text is cut to the
    // width. A length of 0 leaves the text unchanged.
    const Case cases[] = {
        {"A3C9X", 10, "0", "LEFT", "00000A3C9X"},
        {"7", 3, "0", "LEFT", "007"},
        {"K7Q2M9X4D1", 10, "0", "LEFT", "K7Q2M9X4D1"},
        {"ABCDEFGHIJKL", 10, "0", "LEFT", "ABCDEFGHIJ"},
        {"中", 4, "0", "RIGHT", "中00"},
        {"12", 5, "", "RIGHT", "12   "},
        {"12", 4, "xy", "left", "xx12"},
        {"12", 4, "0", "", "1200"},
        {"A", 3, "中", "LEFT", "中中A"}, // each fill counts one repetition
        {" ABC", 4, "0", "LEFT", "ABC"},  // as wide as asked: cut and trimmed, not padded again
        {"中文A", 4, "0", "LEFT", "中文"},
        {"abc", 0, "0", "LEFT", "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuTools::stringComplete(c.text, c.length, c.fill, c.side), c.expected)
            << c.text.toStdString() << " " << c.length;
    // U+FEFF is a character like any other, also as the fill.
    const QString bom(QChar(0xFEFF));
    // U+FEFF is neither trimmed nor dropped when padding.
    EXPECT_EQ(MenuTools::stringComplete(QStringLiteral("A"), 3, bom, QStringLiteral("LEFT")), bom + bom + "A");
    EXPECT_EQ(MenuTools::stringBySubString(bom + "AB", 1, 3), bom + "A");
}

// Positions count from 1, in display columns. A character is taken when its last column falls
// between begin and begin + count - 1, and the result is trimmed. In A中B, 中 covers columns 2 to 3,
// so (2, 2) takes it and (1, 2) takes only A.
TEST(TextCutting, TakesCharactersEndingInTheRange)
{
    struct Case
    {
        QString text;
        int begin;
        int count;
        QString expected;
    };
    const Case cases[] = {
        {"FF336699", 1, 2, "FF"}, {"FF336699", 3, 2, "33"}, {"FF336699", 5, 2, "66"}, {"FF336699", 7, 2, "99"},
        {"中文AB", 1, 2, "中"},    {"中文AB", 3, 2, "文"},    {"A中B", 2, 2, "中"},      {"A中B", 1, 2, "A"},
        {"AB", 5, 2, ""},          {"A BC", 1, 3, "A B"},     {" AB", 1, 3, "AB"},       {"", 1, 2, ""},
        {"中A", 2, 0, "中"}, // count 0 still takes the character ending on the first position
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuTools::stringBySubString(c.text, c.begin, c.count), c.expected)
            << c.text.toStdString() << " " << c.begin << "," << c.count;
}

TEST(TextShortName, ALongNameKeepsItsStartAndEndsInAnEllipsis)
{
    // This character takes two UTF-16 units.
    const QString clef = QString::fromUcs4(U"\U0001D11E");
    // A name no longer than longest is kept. A longer one keeps the leading characters that fit in
    // longest - 1 units, then adds "…". So 成人长名称 at 4 keeps 3 characters, and a name with the
    // two-unit character keeps 成 plus that character, or stops at 成人 when it would not fit. A
    // longest of 1 leaves only "…", and 0 leaves the name unchanged.
    const struct
    {
        QString name;
        qsizetype longest;
        QString expected;
    } cases[] = {
        {QStringLiteral("成人"), 4, QStringLiteral("成人")},
        {QStringLiteral("成人儿童"), 4, QStringLiteral("成人儿童")},
        {QStringLiteral("成人长名称"), 4, QStringLiteral("成人长…")},
        {QString(), 4, QString()},
        // A character outside the basic plane is kept whole or left out.
        {QStringLiteral("成") + clef + QStringLiteral("人长名"), 4, QStringLiteral("成") + clef + QStringLiteral("…")},
        {QStringLiteral("成人") + clef + QStringLiteral("长名"), 4, QStringLiteral("成人…")},
        {QStringLiteral("成人长名称"), 1, QStringLiteral("…")},
        {QStringLiteral("成人长名称"), 0, QStringLiteral("成人长名称")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MenuTools::shortName(c.name, c.longest), c.expected) << c.name.toStdString() << " " << c.longest;
}

TEST(TextPatterns, WholeTextMatchesWithAsciiDigits)
{
    struct Case
    {
        QString text;
        QString pattern;
        bool expected;
    };
    const QString arabicDigits = QStringLiteral("١٢٣");
    // Per these cases: an IP octet may go up to 255; a port may go up to 65535 with no leading
    // zero; NUM allows at most one decimal, which must not be 0; DEVNO accepts the empty string.
    const Case cases[] = {
        {"192.168.1.100", Constance::RULE_PATTERN_IP, true},
        {"255.255.255.255", Constance::RULE_PATTERN_IP, true},
        {"256.1.1.1", Constance::RULE_PATTERN_IP, false},
        {"1.2.3.4 ", Constance::RULE_PATTERN_IP, false},
        {"x1.2.3.4", Constance::RULE_PATTERN_IP, false},
        {"65535", Constance::RULE_PATTERN_PORT, true},
        {"65536", Constance::RULE_PATTERN_PORT, false},
        {"036006", Constance::RULE_PATTERN_PORT, false},
        {"12.5", Constance::RULE_PATTERN_NUM, true},
        {"12.0", Constance::RULE_PATTERN_NUM, false},
        {"12.55", Constance::RULE_PATTERN_NUM, false},
        {"", Constance::RULE_PATTERN_DEVNO, true},
        {"007", Constance::RULE_PATTERN_DEVNO, true},
        {arabicDigits, Constance::RULE_PATTERN_DEVNO, false},
        {arabicDigits, "\\d+", false},
        {"abc", "b", false}, // a partial match is no match
        {"abc", "(", false}, // an invalid pattern matches nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuTools::checkRegex(c.text, c.pattern), c.expected) << c.text.toStdString();

    // Digits and dots in any order pass, and an empty string passes too.
    EXPECT_TRUE(MenuTools::onlyInputTheNumber(QString()));
    EXPECT_TRUE(MenuTools::onlyInputTheNumber(QStringLiteral("1.2.")));
    EXPECT_FALSE(MenuTools::onlyInputTheNumber(QStringLiteral("1a")));
    EXPECT_TRUE(MenuTools::onlyInputTheNumberAndLetter(QString()));
    EXPECT_TRUE(MenuTools::onlyInputTheNumberAndLetter(QStringLiteral("Ab.9")));
    // A space, a minus sign or a Chinese character each fail.
    for (const char *bad : {"A B", "-1", "中"})
        EXPECT_FALSE(MenuTools::onlyInputTheNumberAndLetter(QString::fromUtf8(bad))) << bad;
}

TEST(TextBase64, LinesAreJoinedAndStrictlyDecoded)
{
    const QString text = QStringLiteral("基础数据 basedata 2024");
    const QString encoded = MenuTools::base64Encode(text);
    EXPECT_EQ(MenuTools::base64Decode(encoded), text);
    // A CR LF inserted into the Base64 text is ignored, but a bare LF makes decoding fail.
    EXPECT_EQ(MenuTools::base64Decode(encoded.left(8) + "\r\n" + encoded.mid(8)), text);
    EXPECT_EQ(MenuTools::base64Decode(encoded.left(8) + "\n" + encoded.mid(8)), QString());
    // Decoding also fails, giving an empty string, when the bytes are not UTF-8 or the input has
    // characters outside Base64.
    EXPECT_EQ(MenuTools::base64Decode(QStringLiteral("/w==")), QString()); // 0xFF is not UTF-8
    EXPECT_EQ(MenuTools::base64Decode(QStringLiteral("中文")), QString());
}

TEST(TextJsonCleanUp, RemovesLineBreaksTabsAndEscapedBreaks)
{
    // CR LF, LF, tabs and the escaped \r\n inside the value are removed. The lone CR before z
    // stays.
    EXPECT_EQ(MenuTools::clearJsonErrWorld(QStringLiteral("{\r\n\t\"a\":\"x\\r\\ny\"\n}\rz")),
              QStringLiteral("{\"a\":\"xy\"}\rz"));
}

TEST(TextRandom, DrawsEveryCharacterOfTheAlphabetOnly)
{
    QSet<QString> seen;
    // Over 5000 draws, each result must be one character from the 32 listed, and all 32 must
    // appear.
    for (int i = 0; i < 5000; ++i) {
        const QString c = MenuTools::randomStr();
        ASSERT_EQ(c.size(), 1);
        ASSERT_TRUE(QStringLiteral("345689ABCDEFGHIJKLMNOPQRSTUVWXYZ").contains(c)) << c.toStdString();
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 32);
}

} // namespace
