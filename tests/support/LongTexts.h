#pragma once
#include <QChar>
#include <QJsonObject>
#include <QString>

namespace testsupport {

// Long names, as a restaurant may really have them: the screens must end
// them in "…", never cut them at an edge.

// The "…" a shortened name ends in.
inline constexpr QChar kEllipsis{0x2026};

// A text of exactly length characters that starts with start: start, then
// filler characters up to the length (start cut when it is longer). The
// filler is Chinese unless given: no digit in it, nor a sign the screens
// read.
QString longText(const QString &start, int length = 30, const QString &filler = QString());

// The base data (the simulator's sample restaurant as UTF-8 JSON) with every
// name a guest or waiter reads made 30 characters long, each starting with
// its own name: dishes and their other names (every dish has one), units
// and sizes, kinds and kind groups, memo kinds and memos, serving modes,
// set-meal groups, customer types, tables, table groups and states, and the
// reasons of returns and gifts. Codes, prices and pictures stay as they are.
// The names are filled up with filler (as longText).
QJsonObject longTextBaseData(const QJsonObject &sample, int length = 30, const QString &filler = QString());

// Stores the base data as a sync leaves it and loads it into the data
// holder in place of what it held (the carts emptied too), with the
// resized pictures made from those in the configuration folder. Fails the
// test (fatally) when it does not load.
void loadBaseData(const QJsonObject &document);

} // namespace testsupport
