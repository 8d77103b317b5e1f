#pragma once
#include <QJsonObject>
#include <QString>
#include <optional>

// Number reading and JSON field filling shared by the records of the data model.
// Everything here works in the C locale, whatever the application locale is.
class ModelText
{
public:
    // A whole decimal number: an optional "+" or "-" followed by ASCII digits
    // only, within the signed 32-bit range; anything else is not a number.
    static std::optional<int> wholeNumber(const QString &text);

    // A decimal number such as "2.5", "3" or "-1.25" (surrounding blanks
    // allowed); 0 when the text does not read as a finite number.
    static float decimalOrZero(const QString &text);

    // Reply values for text and flag fields. A key that is absent or null
    // leaves the field as it is; numbers become their shortest decimal text,
    // true/false become "true"/"false"; arrays and objects are ignored.
    static void readText(const QJsonObject &obj, const char *key, QString &field);
    // true, a non-zero number, or the texts "1"/"true" (any case) give true.
    static void readFlag(const QJsonObject &obj, const char *key, bool &field);
};
