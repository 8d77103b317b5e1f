#pragma once
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>

// XML property lists: string, real, integer, true/false, date, data, array
// (QVariantList) and dict (QVariantMap). Reading never fetches anything
// from outside the file. Texts come back as written, carriage returns
// included.
namespace PropertyList {

// Arrays and dicts nested deeper than this make the document unreadable.
inline constexpr int MAX_DEPTH = 64;

// The document's root value; nothing when the bytes are no XML property list.
std::optional<QVariant> parse(const QByteArray &xml);
std::optional<QVariant> readFile(const QString &path);

// The XML form of a value (a QVariantList, QVariantMap, QString, double or
// float, integer, bool, QDateTime or QByteArray).
QByteArray serialize(const QVariant &root);
// Writes atomically: a reader never sees half a file, and a failed write
// leaves the earlier file as it was.
bool writeFile(const QString &path, const QVariant &root);

} // namespace PropertyList
