#pragma once
#include <QDir>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// Where the screenshot tests write their pictures: <build>/screenshots, or
// with APP_MENU_UPDATE_DOCS=1 the docs/ folder of the sources. Made when
// missing. (Header only: MENU_SOURCE_DIR and MENU_BINARY_DIR are the test
// targets' own definitions.)
inline QString screenshotDir()
{
    const QString dir = qEnvironmentVariableIntValue("APP_MENU_UPDATE_DOCS") == 1
                            ? QStringLiteral(MENU_SOURCE_DIR "/docs")
                            : QStringLiteral(MENU_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace testsupport
