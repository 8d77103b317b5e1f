#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1String>
#include <QString>
#include <optional>

// The common reading rule of the base-data lists.
//
// A list is read only when the document holds it as an array with at least
// one element; an element that is not an object is passed over. A value is
// taken only when it is a JSON string, exactly as written; any other value
// (number, boolean, null, array, object) counts as absent. A required key
// that is absent or empty skips its element.
namespace basedata {

// The elements of a list, or an empty array when the key is absent or does
// not hold an array. Const, so that a loop over it shares the document's
// array instead of detaching a copy.
const QJsonArray listOf(const QJsonObject &document, QLatin1String key);

// The text of a key; nothing when it is absent or not a JSON string.
std::optional<QString> textOf(const QJsonObject &element, QLatin1String key);

// The text of an optional key: the fallback when it is absent.
QString optionalText(const QJsonObject &element, QLatin1String key, const QString &fallback = QString());

// The text of an optional key whose empty value also takes the fallback.
QString textOrDefault(const QJsonObject &element, QLatin1String key, const QString &fallback);

// Reads the required keys of an element in order; false as soon as one is
// absent or empty (the element is then skipped).
class Required
{
public:
    explicit Required(const QJsonObject &element) : m_element(element) {}
    // Reads key into target; once a key has failed, nothing more is read.
    Required &operator()(QLatin1String key, QString &target);
    bool ok() const { return m_ok; }

private:
    const QJsonObject &m_element;
    bool m_ok = true;
};

// The clean-up the server's files need before parsing, as
// MenuTools::clearJsonErrWorld does it (CR LF pairs, then LF, then tabs,
// then the escaped line breaks backslash-r-backslash-n, then LF CR pairs
// removed), in one pass over the text's own storage: the base-data file runs
// to megabytes and is loaded on the main thread.
void cleanJsonText(QString &text);
// The same over UTF-8 bytes.
void cleanJsonText(QByteArray &utf8);

// Numbers held in texts, read strictly: the whole text is one number in
// decimal or exponent notation ("2", "0.5", "-1", "1e3"), ASCII only, no
// blank anywhere; anything else gives nothing. Independent of the locale.
std::optional<float> strictFloat(const QString &text);
// A whole number: an optional sign and decimal digits, within 32 bits.
std::optional<int> strictInt(const QString &text);

} // namespace basedata
