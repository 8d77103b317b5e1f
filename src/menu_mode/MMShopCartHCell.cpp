/*
 * The expanded cart row: the same line views as the collapsed row, with a font scaled by scaleX,
 * plus a second line of price label and buttons. Each button's click becomes one ItemOperaction,
 * passed with the row's stored line to shopCartInfoOperaction; the row itself never changes the
 * line. setMyShopCartInfo stores the line, fills the views and shows the price controls only for
 * dishes whose price may be changed.
 */
#include "menu_mode/MMShopCartHCell.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MMShopCartRowParts.h"

#include <QLabel>
#include <QPushButton>

using namespace MMShopCartRowParts;

MMShopCartHCell::MMShopCartHCell(const QString &reuseIdentifier, QWidget *parent)
    : MMShopCartTableCell(reuseIdentifier, parent)
{
    const float sx = MenuTools::scaleX();
    makeLineViews(17 * sx);
    auto button = [&](const char *name, const QString &title, const QFont &f) {
        QPushButton *b = makeButton(contentView(), title, f);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QFont plusFont; // the platform's system font
    // A pixel size must be positive, so a tiny scale still gives 1.
    plusFont.setPixelSize(qMax(1, qRound(23 * sx)));
    const QFont futura = buttonFont(23 * sx);
    addOneButton = button("addOneButton", QStringLiteral("＋1"), plusFont);
    subOneButton = button("subOneButton", QStringLiteral("-1"), futura);
    deleteButton = button("deleteButton", QStringLiteral(" 删 除 "), futura);
    alertButton = button("alertButton", QStringLiteral(" 修 改 "), futura);
    // Starts without a title; setMyShopCartInfo copies the serving mode label's text into it.
    servingModeButton = button("servingModeButton", QString(), futura);
    nowPriceLabel = makeFittingLabel(contentView(), labelFont(23 * sx), Qt::AlignHCenter);
    nowPriceLabel->setObjectName(QStringLiteral("nowPriceLabel"));
    setNameColour(nowPriceLabel, true);
    changeButton = button("changeButton", QStringLiteral("改价"), futura);
    connect(addOneButton, &QPushButton::clicked, this, [this] { addOneClick(); });
    connect(subOneButton, &QPushButton::clicked, this, [this] { subOneClick(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(alertButton, &QPushButton::clicked, this, [this] { alertClick(); });
    connect(servingModeButton, &QPushButton::clicked, this, [this] { servingModeClick(); });
    connect(changeButton, &QPushButton::clicked, this, [this] { changeClick(); });
}

void MMShopCartHCell::layoutSubviews()
{
    const float sx = MenuTools::scaleX();
    const float sy = MenuTools::scaleY();
    const int h = height();
    backImage->setGeometry(0, 0, width() + 1, h);
    feesImg->setGeometry(10, 10, h - 20, h - 20);
    auto frame = [](QWidget *view, float x, float y, float w, float hh) {
        view->setGeometry(qRound(x), qRound(y), qRound(w), qRound(hh));
    };
    // x and width scale by sx, most heights by sy, and every button height stays a fixed 50 while
    // its top scales; with sx 1.5 the +1 button starts at x 518 and is 90 wide.
    frame(nameLabel, 100 * sx, 0, 270 * sx, 40 * sx);
    frame(amountLabel, 370 * sx, 0, 85 * sx, 40 * sy);
    frame(unitLabel, 455 * sx, 0, 55 * sx, 40 * sy);
    frame(moneyLabel, 590 * sx, 0, 150 * sx, 40 * sy);
    frame(servingModeLabel, 740 * sx, 0, 70 * sx, 40 * sy);
    // The limit is the row's full width, where the collapsed row passes its width minus 10.
    placeRemark(remarkLabel, QRect(qRound(810 * sx), 0, qRound(224 * sx), qRound(40 * sy)), width());
    frame(nowPriceLabel, 105 * sx, 45 * sy, 100 * sx, 50 * sy);
    frame(changeButton, 225 * sx, 45 * sy, 80 * sx, 50);
    frame(addOneButton, 345 * sx, 45 * sy, 60 * sx, 50);
    frame(subOneButton, 410 * sx, 45 * sy, 60 * sx, 50);
    frame(servingModeButton, 614 * sx, 45 * sy, 100 * sx, 50);
    frame(alertButton, 730 * sx, 45 * sy, 100 * sx, 50);
    frame(deleteButton, 840 * sx, 45 * sy, 100 * sx, 50);
}

void MMShopCartHCell::setMyShopCartInfo(const MMShopCartInfoPtr &line)
{
    // Kept so that later button clicks report this line.
    shopCartInfo = line;
    fillLineViews(line.get(), line ? moneyText(*line) : QString());
    const FoodItem *dish = line ? line->foodItem.get() : nullptr;
    // A null line, a missing dish or a fixed price hides both price controls.
    if (dish && dish->canChgPrice) {
        setNameColour(nameLabel, true);
        // The changed price is read as a number, then written back through showNumStr.
        nowPriceLabel->setText(MenuTools::showNumStr(MenuTools::str2Float(line->chgPrice)));
        nowPriceLabel->show();
        changeButton->show();
    } else {
        nowPriceLabel->hide();
        changeButton->hide();
    }
    servingModeButton->setText(servingModeLabel->text());
}

void MMShopCartHCell::report(ItemOperaction itemOper)
{
    // A copy: the callback may reload the table, which may refill this row.
    const Operaction callback = shopCartInfoOperaction;
    const MMShopCartInfoPtr line = shopCartInfo;
    // Nothing is reported until both a callback and a line are set.
    if (callback && line)
        callback(line, itemOper);
}

// Each button maps to exactly one ItemOperaction.
void MMShopCartHCell::addOneClick() { report(ItemOperaction::AddOne); }
void MMShopCartHCell::subOneClick() { report(ItemOperaction::SubOne); }
void MMShopCartHCell::deleteClick() { report(ItemOperaction::Delete); }
void MMShopCartHCell::alertClick() { report(ItemOperaction::Alert); }
void MMShopCartHCell::servingModeClick() { report(ItemOperaction::ServingMode); }
void MMShopCartHCell::changeClick() { report(ItemOperaction::ChangePrice); }
