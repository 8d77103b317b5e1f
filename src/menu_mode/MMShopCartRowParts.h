#pragma once
#include "cart/MMShopCartInfo.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
namespace platform {
class FittingLabel;
}

// What the four rows of the page-mode cart share: the texts they show of a
// line, the dish picture, fonts, colours and the set-meal item list.
namespace MMShopCartRowParts {

// The platform's purple (red 0.5, green 0, blue 0.5).
QColor purple();

// Whether a member is logged in (the shared member record has a card number).
bool memberLoggedIn();

// The line's total as the rows count it: the member total while a member is
// logged in, else the ordinary one.
float lineTotal(const MMShopCartInfo &line);
// "¥" (U+00A5) and the plain text of lineTotal (36 -> "¥36.0").
QString moneyText(const MMShopCartInfo &line);
// The same with trailing zeros and point dropped (36 -> "¥36"), as the
// collapsed set-meal row shows it.
QString trimmedMoneyText(const MMShopCartInfo &line);

// The dish's thumbnail "ff" + name + ".jpg" in the configuration folder, or
// "image_error.png" when that file gives no picture. A name that is no
// single file name gives the error picture too.
QPixmap dishPicture(const FoodItem *dish);

// "Chalkboard SE" (the platform's default face where it is missing) in
// points, and "Futura" for the buttons.
QFont labelFont(qreal pointSize);
QFont buttonFont(qreal pointSize);

// A label of the row: font, alignment, clear background unless asked not to;
// a text too long for it ends in "…".
QLabel *makeLabel(QWidget *parent, const QFont &font, Qt::Alignment alignment, bool clearBackground = true);
// The same for a quantity or an amount: its number shows whole.
platform::FittingLabel *makeFittingLabel(QWidget *parent, const QFont &font, Qt::Alignment alignment);
// An edit button of the expanded rows: centred white title on the button
// picture, drawn in the cart's dark red; a title too wide ends in "…".
QPushButton *makeButton(QWidget *parent, const QString &title, const QFont &font);

// The memo label's frame, ending at `right` at the latest: the design's memo
// column runs 10 points past the row's right edge, where the end of a
// long memo and its "…" would fall off the screen.
void placeRemark(QLabel *remarkLabel, const QRect &frame, int right);

// The name label's colour: purple when purpleName, else black.
void setNameColour(QLabel *label, bool purpleName);

// The set-meal item list: empties packageView; with items, sets its frame to
// (0, 40, rowWidth, 30 x n) and adds per chosen item three labels at y = 30 x i:
// ">" + name at (nameX, y, 263, 30), ending before the count (373) where
// that is nearer, the item's count times the line's
// quantity at (373, y, 80, 30) right-aligned (trimmed plain number text), the
// unit at (453, y, 100, 30).
void fillPackageView(QWidget *packageView, const MMShopCartInfo &line, int nameX, int rowWidth);

// Keeps a list of items as wide as its row. A row is filled before the
// table has laid it out, when it may have no width yet; its list then takes
// the width the row gets. An empty list keeps its frame.
void fitPackageView(QWidget *packageView, int rowWidth);

} // namespace MMShopCartRowParts
