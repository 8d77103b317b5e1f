// Reading numbers from texts, whatever the application locale.
#include "model/ModelText.h"

#include <QLocale>
#include <limits>
#include <gtest/gtest.h>

TEST(ModelText, WholeNumbers)
{
    // wholeNumber accepts only an optional sign followed by ASCII digits that fill the whole text,
    // and leading zeros are allowed. It gives nullopt one past either end of int, for blanks at
    // either side, for decimals or exponents, and for full-width or Arabic-Indic digits.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"0", 0}, {"12", 12}, {"+7", 7}, {"-7", -7}, {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt}, {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"1.0", std::nullopt}, {"1e3", std::nullopt}, {"--1", std::nullopt}, {"１２", std::nullopt}, {"٣", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(ModelText::wholeNumber(QString::fromUtf8(text)), expected) << text;
}

TEST(ModelText, DecimalsIgnoreTheLocale)
{
    // The saved default is restored at the end. A German default uses a comma as the decimal
    // separator, so "2,5" reading as 0 shows that decimalOrZero reads only a dot.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Unlike wholeNumber, surrounding spaces are accepted here. Trailing text, inf and nan all
    // read as 0.
    const std::pair<const char *, float> cases[] = {
        {"2.5", 2.5f}, {"3", 3.0f}, {" 4.25 ", 4.25f}, {"-1.5", -1.5f}, {"2,5", 0.0f},
        {"", 0.0f}, {"abc", 0.0f}, {"3元", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_FLOAT_EQ(ModelText::decimalOrZero(QString::fromUtf8(text)), expected) << text;
    QLocale::setDefault(saved);
}
