// The process entry: one application loop with the 1024 x 768 main window.
#include <QApplication>
#include <QLabel>
#include <clocale>

#include "platform/Screen.h"

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("vornelix"));
    QApplication::setApplicationName(QStringLiteral("app_menu"));
    // Numbers in request texts and files are always written with a '.'.
    std::setlocale(LC_NUMERIC, "C");

    QWidget *window = platform::ScreenHost::window();
    window->setWindowTitle(QStringLiteral("点菜"));
    window->show();
    return app.exec();
}
