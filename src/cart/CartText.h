#pragma once
#include <QString>

// Text order of the carts' sorts: code-point order, which is byte order for
// two ASCII texts (a text that begins a longer one comes first). Two texts
// are equal only when they hold the same characters.
namespace CartText {
int compare(const QString &a, const QString &b);
inline bool less(const QString &a, const QString &b) { return compare(a, b) < 0; }
} // namespace CartText
