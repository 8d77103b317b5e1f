#pragma once
#include <QString>

// A dish's description as the detail screens (dish and set meal) show it.
namespace DishDescription {

// The written four characters "\n\r" and the tags "<bR>", "<br>", "<Br>"
// become "<BR>" (exact, case-sensitive, in that order); the pieces between
// "<BR>" each end in a line break; line breaks at both ends are removed.
QString describeText(const QString &foodDescribe);

} // namespace DishDescription
