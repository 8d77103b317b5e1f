#pragma once
#include <QPixmap>
#include <QString>

class QAbstractButton;
class QLabel;

// The send-order screen's small pictures, drawn in code: the tick boxes
// "rememberPasswordSelected" and "rememberPasswordNO" of the rows, the
// group headers and the select-all button, and the memo hint of a row.
namespace SendOrderImages {

inline const QString kTicked = QStringLiteral("rememberPasswordSelected");
inline const QString kUnticked = QStringLiteral("rememberPasswordNO");

QPixmap tick(bool ticked, int side);
QPixmap memoHint(int side);

// Sets the tick picture of the name on a button (its normal-state
// background) or a label, and records the name in the property "imageName".
void setTickImage(QAbstractButton *button, const QString &name);
void setTickImage(QLabel *label, const QString &name);
// The recorded name ("" when none was set).
QString imageName(const QObject *object);

} // namespace SendOrderImages
