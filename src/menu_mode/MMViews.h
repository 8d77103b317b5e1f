#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;
namespace platform {
class FittingLabel;
}

// Small helpers for views built in code, in the tablet's terms: fonts by
// family and point size (one point is one logical pixel of the 1024 x 768
// window), labels that show plain text and let touches through, colours.
namespace MMViews {

// The named family, or the system font when family is empty. A family the
// device lacks falls back through fontconfig.
QFont font(const QString &family, qreal size, bool bold = false);
inline QFont systemFont(qreal size, bool bold = false) { return font(QString(), size, bold); }

// A label with a clear background, plain text (texts from the server are
// never read as markup), one line unless told, and no touch handling. A text
// too long for it ends in "…" (platform::ElidingLabel).
QLabel *label(QWidget *parent, const QFont &font, const QColor &textColour, Qt::Alignment alignment);
// The same for a price, a total, a count or a quantity: the number shows
// whole, in a smaller font where it must (platform::FittingLabel).
platform::FittingLabel *fittingLabel(QWidget *parent, const QFont &font, const QColor &textColour,
                                     Qt::Alignment alignment);
void setTextColor(QLabel *label, const QColor &colour);
// Fills the widget with colour (clear = transparent: nothing painted).
void setBackgroundColor(QWidget *widget, const QColor &colour);
// The colour from components between 0 and 1.
inline QColor rgba(qreal r, qreal g, qreal b, qreal a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

} // namespace MMViews
