/*
 * Creates the button as a child of parent, with the object name and title given, and sets its look
 * through a style sheet on the button itself.
 */
#include "foundation/HeaderBarButton.h"

#include <QPushButton>

QPushButton *headerBarButton(QWidget *parent, const QString &name, const QString &title)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgb(131, 18, 10); color: rgb(240, 216, 168); border: 1px solid rgb(240, 216, "
        "168); border-radius: 8px; font-size: 20px; font-weight: bold; }"
        " QPushButton:pressed { background: rgb(90, 10, 5); }"));
    return button;
}
