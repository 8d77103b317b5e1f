/*
 * Writes and reads typed settings through SettingsStore. Texts, ints and bools are stored as they
 * are, and floats as "%.9g" text. Reads parse the stored text back and accept Boolean words or
 * decimal text where a number is asked for. An absent key gives 0, false, the empty text or the
 * caller's default.
 */
#include "foundation/Preference.h"

#include "foundation/MenuTools.h"
#include "platform/SettingsStore.h"

#include <cmath>

using platform::SettingsStore;

void Preference::commitInfo(const QString &key, const QString &valueStr)
{
    SettingsStore::setValue(key, valueStr);
}

void Preference::commitInfo(const QString &key, const char *valueStr)
{
    commitInfo(key, QString::fromUtf8(valueStr));
}

void Preference::commitInfo(const QString &key, int valueInt)
{
    SettingsStore::setValue(key, valueInt);
}

void Preference::commitInfo(const QString &key, bool valueBool)
{
    SettingsStore::setValue(key, valueBool);
}

void Preference::commitInfo(const QString &key, float valueFloat)
{
    // Stored as text ("nan" and "inf" included) so it reads back alike in a
    // later run, whatever the INI format makes of a float.
    SettingsStore::setValue(key, MenuTools::formatNumber("%.9g", double(valueFloat)));
}

int Preference::getInfoInt(const QString &key)
{
    const QVariant value = SettingsStore::value(key);
    if (!value.isValid())
        return 0;
    const QString text = value.toString().trimmed();
    // A stored Boolean reads as 1 or 0, as the tablet's store reads it.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    // toInt rejects decimal text, so the str2Float fallback truncates it: "12.7" gives 12, and
    // text with no leading number such as "abc" gives 0.
    const int number = text.toInt(&ok);
    if (ok)
        return number;
    return int(MenuTools::str2Float(text));
}

QString Preference::getInfoStr(const QString &key)
{
    const QVariant value = SettingsStore::value(key);
    return value.isValid() ? value.toString() : QString();
}

bool Preference::getInfoBool(const QString &key)
{
    const QVariant value = SettingsStore::value(key);
    if (!value.isValid())
        return false;
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
        return true;
    // Numbers: any value other than zero is true.
    return MenuTools::str2Float(text) != 0.0f;
}

QString Preference::getInfoStr(const QString &key, const QString &defaultValue)
{
    const QVariant value = SettingsStore::value(key);
    return value.isValid() ? value.toString() : defaultValue;
}

float Preference::getInfo(const QString &key, float defValFloat)
{
    const QVariant value = SettingsStore::value(key);
    float number = 0.0f;
    if (value.isValid()) {
        // Lower-casing matches "NaN", "-Inf" or "Infinity" against the words below. These words
        // include what "%.9g" writes for non-finite floats.
        const QByteArray text = value.toString().trimmed().toLatin1().toLower();
        if (text == "nan" || text == "-nan")
            number = std::nanf("");
        else if (text == "inf" || text == "+inf" || text == "infinity")
            number = INFINITY;
        else if (text == "-inf" || text == "-infinity")
            number = -INFINITY;
        else
            number = MenuTools::str2Float(QString::fromLatin1(text));
    }
    // A NaN compares unequal to everything, zero included, so it needs its own test here. Stored
    // "nan", "0" and "-0" all give defValFloat.
    if (number == 0.0f || std::isnan(number))
        return defValFloat;
    return number;
}
