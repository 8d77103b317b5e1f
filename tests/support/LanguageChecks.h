#pragma once
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

// The words of text in Latin letters, two or more in a row: English that a
// text of the Chinese tablet should not hold.
inline QStringList latinWords(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    return words;
}

// Succeeds for a text with at least one Chinese character and no word in
// Latin letters.
inline testing::AssertionResult speaksChinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    const QStringList words = latinWords(text);
    if (text.contains(han) && words.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not Chinese"
                                       << (words.isEmpty() ? std::string() : ": " + words.join(u' ').toStdString());
}

} // namespace testsupport
