#pragma once
#include <QString>

namespace platform {

// The tablet speaks simplified Chinese, and so do Qt's own texts that reach
// a user (a socket's error, a standard button): Qt's catalogue of them.
inline constexpr const char *QT_TRANSLATION = "qtbase_zh_CN";

// Qt's translations folder of this system.
QString qtTranslationsFolder();

// Installs Qt's Chinese catalogue from folder (Qt's translations folder
// when empty) in place of the one installed before. Without the file Qt
// speaks English again and false is returned: nothing else depends on it.
// Needs the application object.
bool installQtTranslations(const QString &folder = {});

} // namespace platform
