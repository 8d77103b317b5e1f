// Quantity, money and number texts, in the C locale whatever the process
// locale is, and the two colour readers.
#include "CommaLocale.h"
#include "foundation/MenuTools.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Both the plain test and the comma-locale test run these checks, so every expected text here must
// hold in either locale.
void expectNumberTexts()
{
    struct Text
    {
        float value;
        const char *num;
        const char *money;
        const char *plain;
    };
    // showNumStr prints whole values without decimals and others with one (2.96 gives "3.0",
    // 2.0004 counts as whole). showMoneyStr uses two decimals unless whole. floatStr keeps six
    // significant digits with at least one decimal, switching to exponent form for 1234567.
    const Text texts[] = {
        {0.0f, "0", "0", "0.0"},          {2.0f, "2", "2", "2.0"},
        {2.5f, "2.5", "2.50", "2.5"},     {2.0004f, "2", "2", "2.0004"},
        {2.96f, "3.0", "2.96", "2.96"},   {-1.5f, "-1.5", "-1.50", "-1.5"},
        {0.1f, "0.1", "0.10", "0.1"},     {9.999f, "10.0", "10.00", "9.999"},
        {12.345678f, "12.3", "12.35", "12.3457"}, {1234567.0f, "1234567", "1234567", "1.23457e+06"},
        {38.0f, "38", "38", "38.0"},
    };
    for (const Text &t : texts) {
        EXPECT_EQ(MenuTools::showNumStr(t.value), QString::fromLatin1(t.num)) << t.value;
        EXPECT_EQ(MenuTools::showMoneyStr(t.value), QString::fromLatin1(t.money)) << t.value;
        EXPECT_EQ(MenuTools::floatStr(t.value), QString::fromLatin1(t.plain)) << t.value;
    }
    EXPECT_EQ(MenuTools::floatStr(INFINITY), QStringLiteral("inf"));
    EXPECT_EQ(MenuTools::formatNumber("%f", 1.5), QStringLiteral("1.500000"));

    struct Read
    {
        const char *text;
        float value;
    };
    // str2Float reads a leading number and stops at the first character it cannot use. " 3kg"
    // gives 3, "12,5" gives 12 and "2e" gives 2. Texts it cannot read, including hex, give 0,
    // which is also the default passed here.
    const Read reads[] = {
        {"", 0.0f},   {"12.5", 12.5f}, {" 3kg", 3.0f}, {"abc", 0.0f}, {"-0.25", -0.25f},
        {"1e3", 1000.0f}, {"2e", 2.0f}, {"12,5", 12.0f}, {".5", 0.5f}, {"0x1A", 0.0f},
    };
    for (const Read &r : reads)
        EXPECT_EQ(MenuTools::str2Float(QString::fromLatin1(r.text), 0.0f), r.value) << r.text;
}

TEST(NumberTools, TextsOfQuantitiesMoneyAndPlainNumbers)
{
    expectNumberTexts();
}

TEST(NumberTools, AmountsCompareWithinTheTolerance)
{
    struct Case
    {
        float a, b;
        int expected;
    };
    // isFloat treats differences up to about 0.0005 as equal and returns 1 or -1 beyond that. A
    // NaN on either side gives -1.
    const Case cases[] = {
        {1.0004f, 1.0f, 0}, {1.0006f, 1.0f, 1}, {1.0f, 1.001f, -1}, {1.0005f, 1.0f, 0},
        {NAN, 1.0f, -1},    {1.0f, NAN, -1},    {5.0f, 5.0f, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuTools::isFloat(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(NumberTools, TrailingZerosOfTheDecimalPartGo)
{
    // Zeros after the point go, then the point itself if nothing follows it, so ".0" becomes
    // empty. Texts without a point, including exponent forms, stay as they are.
    const std::pair<const char *, const char *> cases[] = {
        {"12.50", "12.5"},  {"12.00", "12"},   {"100.00", "100"}, {"10.0", "10"}, {"0.00", "0"},
        {"100", "100"},     {"28.0000", "28"}, {"2.000000", "2"}, {".0", ""},     {"1e+06", "1e+06"},
        {"1.5e+10", "1.5e+10"}, {"1.500000", "1.5"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(MenuTools::quxiaoshudianhoudeling(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

class NumberTextsInACommaLocale : public foundationtest::CommaLocale
{
};

TEST_F(NumberTextsInACommaLocale, StayWithAPoint)
{
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    // Without this check the test could pass in a locale that never writes a comma, and so prove
    // nothing.
    ASSERT_STREQ(probe, "1,5"); // the process locale really writes a comma
    expectNumberTexts();
}

TEST(ColourTools, FourPartsAreRedBlueGreenAlpha)
{
    const QColor fallback(Qt::magenta);
    // The second argument feeds blue and the third green, so 0x33 comes out as green.
    const QColor c = MenuTools::colorFrom(QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("33"),
                                          QStringLiteral("44"), fallback);
    EXPECT_EQ(c.red(), 0x11);
    EXPECT_EQ(c.green(), 0x33);
    EXPECT_EQ(c.blue(), 0x22);
    EXPECT_EQ(c.alpha(), 0x44);
    EXPECT_EQ(MenuTools::colorFrom(QStringLiteral("53"), QStringLiteral("01"), QStringLiteral("01"),
                                   QStringLiteral("FF"), fallback),
              QColor(0x53, 0x01, 0x01, 0xFF));
    // Each part must be exactly two hex digits: an empty part, a non-hex digit, a trailing space
    // or a 0x prefix all give the fallback.
    for (const char *bad : {"", "G1", "1 ", "0x1"})
        EXPECT_EQ(MenuTools::colorFrom(QString::fromLatin1(bad), QStringLiteral("00"), QStringLiteral("00"),
                                       QStringLiteral("ff"), fallback),
                  fallback)
            << bad;
}

TEST(ColourTools, EightDigitTextIsAlphaRedGreenBlue)
{
    const QColor fallback(Qt::magenta);
    // The eight digits read as alpha, red, green, blue. Six digits, which carry no alpha, are
    // rejected.
    const QColor c = MenuTools::colorFrom(QStringLiteral("80FF2010"), fallback);
    EXPECT_EQ(c.alpha(), 0x80);
    EXPECT_EQ(c.red(), 0xFF);
    EXPECT_EQ(c.green(), 0x20);
    EXPECT_EQ(c.blue(), 0x10);
    EXPECT_EQ(MenuTools::colorFrom(QStringLiteral("ff00ff00"), fallback), QColor(0, 255, 0, 255));
    EXPECT_EQ(MenuTools::colorFrom(QStringLiteral("FF000000"), fallback), QColor(0, 0, 0, 255));
    for (const char *bad : {"GG000000", "FF0000", ""})
        EXPECT_EQ(MenuTools::colorFrom(QString::fromLatin1(bad), fallback), fallback) << bad;
}

} // namespace
