#pragma once
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The look the waiter pop-ups share: a white card, a bold title, captions,
// value labels and the two button kinds (the primary one red).
namespace WaiterPopupStyle {

void apply(QWidget *popup);
QLabel *title(const QString &text, QWidget *parent);
QLabel *caption(const QString &text, QWidget *parent);
QLabel *value(QWidget *parent, const QString &objectName);
QPushButton *button(const QString &text, bool primary, QWidget *parent);

} // namespace WaiterPopupStyle
