#pragma once
#include <QJsonValue>
#include <QString>

class MenuData;

namespace testsupport {

// Every record the base-data reader fills into a data holder, one line per
// record with all its fields, in catalogue order: two holders read from the
// same file compare equal exactly when their dumps do. Shared by the
// base-data tests and the fuzz target (it needs no test framework).
QString dumpCatalogue(const MenuData &menuData);

// A JSON value as a program sees it through QJsonValue: texts as
// toString() gives them (every UTF-16 unit, lone surrogates included),
// numbers with the type toVariant() gives them (integer or double), objects
// by key. QJsonObject's own == compares what QJsonDocument stored, which
// can differ for equal texts (a text that is only a byte order mark).
QString canonicalJson(const QJsonValue &value);

} // namespace testsupport
