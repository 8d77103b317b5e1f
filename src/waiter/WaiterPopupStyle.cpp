/*
 * Builds the widgets the waiter pop-ups share. apply styles the card itself, while title, caption,
 * value and button each create a new child of parent with its own style sheet and return it for
 * the caller's layout.
 */
#include "waiter/WaiterPopupStyle.h"

#include "platform/ElidingLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace WaiterPopupStyle {

void apply(QWidget *popup)
{
    // Without WA_StyledBackground a plain QWidget does not paint a style-sheet background, so the
    // white rounded card would not show.
    popup->setAttribute(Qt::WA_StyledBackground, true);
    // The rule selects by the pop-up's object name, so it reaches the card and not its children;
    // the name has to be set before this call.
    popup->setStyleSheet(QStringLiteral("#%1 { background: white; border-radius: 12px; }").arg(popup->objectName()));
}

QLabel *title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("popupTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #3b2a20; font-size: 24px; font-weight: bold;"));
    return label;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #6b5a4e; font-size: 18px;"));
    return label;
}

QLabel *value(QWidget *parent, const QString &objectName)
{
    // A table's name wider than the card ends in "…": the layout gives it
    // the room left beside its caption, not the whole name's width.
    auto *label = new platform::ElidingLabel(parent);
    label->setObjectName(objectName);
    // A minimum width of 1 lets the layout shrink the label below its text's width, so eliding
    // takes over.
    label->setMinimumWidth(1);
    label->setStyleSheet(QStringLiteral("color: #5a1e14; font-size: 22px; font-weight: bold;"));
    return label;
}

QPushButton *button(const QString &text, bool primary, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setMinimumHeight(46);
    // primary picks the red style and otherwise the grey one; each has its own pressed colour.
    button->setStyleSheet(primary ? QStringLiteral("QPushButton { background: #d11717; color: white; border: none;"
                                                   " border-radius: 6px; font-size: 19px; }"
                                                   " QPushButton:pressed { background: #a50f0f; }")
                                  : QStringLiteral("QPushButton { background: #eeeeee; color: #333333; border: none;"
                                                   " border-radius: 6px; font-size: 19px; }"
                                                   " QPushButton:pressed { background: #d6d6d6; }"));
    return button;
}

} // namespace WaiterPopupStyle
