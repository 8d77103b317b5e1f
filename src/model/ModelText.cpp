#include "model/ModelText.h"

#include <QJsonValue>
#include <QLocale>
#include <cmath>
#include <limits>

std::optional<int> ModelText::wholeNumber(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // An empty text or a lone sign has no digits, so it is not a number.
    if (i == n)
        return std::nullopt;
    qint64 value = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        // The running value may reach INT_MAX + 1 so that "-2147483648" still reads; "2147483648"
        // passes this check and is rejected after the sign is applied, and a longer digit run
        // stops here at once.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

float ModelText::decimalOrZero(const QString &text)
{
    bool ok = false;
    // QString::toDouble always reads the C locale and accepts surrounding blanks.
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0.0f;
    return float(value);
}

void ModelText::readText(const QJsonObject &obj, const char *key, QString &field)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    switch (value.type()) {
    case QJsonValue::String:
        field = value.toString();
        break;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole values below 2^53 print as integers, e.g. 3.0 gives "3" and not "3e+00"; others
        // print in the shortest form that reads back the same, e.g. 2.5 gives "2.5".
        if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
            field = QString::number(qint64(d));
        else
            field = QString::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case QJsonValue::Bool:
        field = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
    default:
        break;
    }
}

void ModelText::readFlag(const QJsonObject &obj, const char *key, bool &field)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    switch (value.type()) {
    case QJsonValue::Bool:
        field = value.toBool();
        break;
    case QJsonValue::Double:
        field = value.toDouble() != 0.0;
        break;
    case QJsonValue::String: {
        const QString s = value.toString().trimmed();
        // Any other text, including "0", "yes" or an empty string, sets the field to false rather
        // than leaving it unchanged.
        field = s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        break;
    }
    default:
        break;
    }
}
