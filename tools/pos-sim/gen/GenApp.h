#pragma once
#include <QByteArray>
#include <QGuiApplication>
#include <memory>

namespace possimgen {

// The generators draw text, so they need a GUI application; offscreen, so
// that they run on a build machine without a display.
inline std::unique_ptr<QGuiApplication> makeOffscreenApp(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace possimgen
