#pragma once
#include <QString>

class QPushButton;
class QWidget;

// A button of the menus' dark red header bar (the page-mode menu and the
// kind-list menu): gold title and border, darker while pressed, and no
// keyboard focus.
QPushButton *headerBarButton(QWidget *parent, const QString &name, const QString &title);
