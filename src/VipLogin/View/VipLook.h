#pragma once
#include "platform/ElidingLabel.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

class QLabel;
class QPushButton;
class QWidget;
namespace platform {
class FittingLabel;
}

// The looks the member screens share: fonts, colours, labels, the veil
// behind them and the pictures drawn in code.
namespace VipLook {

// The system font at a size in points.
QFont font(int pixelSize, bool bold = false);
// A one-line label for a name or a caption: a text too long for it ends in
// "…" (a platform::ElidingLabel; text() stays whole).
platform::ElidingLabel *label(QWidget *parent, int pixelSize, const QColor &color, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
              bool bold = false);
// The same for an amount or a count: its number shows whole.
platform::FittingLabel *fittingLabel(QWidget *parent, int pixelSize, const QColor &color,
                                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);
// A flat button with a title; its looks come from the style sheet given.
QPushButton *button(QWidget *parent, const QString &title, const QString &objectName, const QString &styleSheet);
// The close button of the member screens' panels ("✕").
QPushButton *closeButton(QWidget *parent);

// The screens' own background: white level 0.2 at alpha 0.5.
QColor veil();
// The platform's light grey (borders).
QColor lightGray();
// The brand red of the member screens' buttons.
QColor red();

// The avatar the header shows: a round grey figure.
QPixmap avatar(int size);

// Fills the widget with the veil (in its paint event).
void paintVeil(QWidget *widget);
// The size of the main window: the member screens cover it.
QSize screenSize();
// A white panel with rounded corners, child of parent at rect.
QWidget *panel(QWidget *parent, const QRect &rect);
// A panel with a title at its top left and the close button at its top right.
struct TitledPanel
{
    QWidget *panel = nullptr;
    QPushButton *closeButton = nullptr;
};
TitledPanel titledPanel(QWidget *parent, const QRect &rect, const QString &title);

} // namespace VipLook
