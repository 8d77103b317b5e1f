/*
 * Shows one dish as a reusable table cell: thumbnail, name, price and unit, description, a "点选"
 * button and a badge with the cart count. The constructor builds the children once, layoutSubviews
 * places them from the cell's current size, and setItemData fills them in and ends with
 * updateView, which reads the cart on each call. A click on the button goes through DishAddRule
 * and then calls foodAddClick.
 */
#include "menu_mode/ItemCell.h"

#include "cart/MMShopCartInfo.h"
#include "foundation/MenuTools.h"
#include "menu_mode/DishAddRule.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/MenuModeImages.h"
#include "model/MenuData.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

ItemCell::ItemCell(const QString &reuseIdentifier, QWidget *parent)
    : MMTableViewCell(reuseIdentifier, parent)
    , shopCartManage(MenuData::sharedInstance().mmShopCartManage)
{
    backImage = new MMImageView(this);
    backImage->setBackgroundColor(QColor::fromRgbF(212 / 255.0f, 212 / 255.0f, 212 / 255.0f, 0.1f));
    feesImg = new MMImageView(this);
    feesImg->setContentMode(MMImageView::ContentMode::ScaleAspectFit);
    // A translucent red band over the thumbnail's bottom 25 points, placed in layoutSubviews; it
    // starts hidden.
    xianliangguqing = MMViews::label(feesImg, MMViews::font(QStringLiteral("Arial Rounded MT Bold"), 17), Qt::white,
                                     Qt::AlignHCenter);
    xianliangguqing->setAutoFillBackground(true);
    MMViews::setBackgroundColor(xianliangguqing, QColor::fromRgbF(1.0f, 0, 19 / 255.0f, 0.6f));
    xianliangguqing->hide();

    aaImageView3 = new MMImageView(this);
    aaImageView3->setImageNamed(QStringLiteral("redtwo.png"));
    aaLabel3 = MMViews::fittingLabel(aaImageView3, MMViews::systemFont(19, true), Qt::white, Qt::AlignHCenter);

    const QString chalkboard = QStringLiteral("Chalkboard SE");
    const QColor priceColour = QColor::fromRgbF(0.75f, 0.5625f, 0.3125f, 1.0f);
    labFeesName = MMViews::label(this, MMViews::font(chalkboard, 22), QColor::fromRgbF(0, 0.1f, 0, 1), Qt::AlignLeft);
    labfeesPice = MMViews::fittingLabel(this, MMViews::font(QStringLiteral("Futura"), 20), priceColour, Qt::AlignRight);
    labfeesd = MMViews::label(this, MMViews::font(chalkboard, 17), priceColour, Qt::AlignLeft);
    labfeesms = MMViews::label(this, MMViews::font(chalkboard, 14), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 0.9f),
                               Qt::AlignLeft);
    labfeesms->setWordWrap(true);
    labfeesms->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    clickImageView = new MMImageView(this);
    clickImageView->setImageNamed(QStringLiteral("floatingcellImage.png"));
    clickButton = new QPushButton(QStringLiteral("点选"), this);
    clickButton->setObjectName(QStringLiteral("clickButton"));
    clickButton->setFocusPolicy(Qt::NoFocus);
    clickButton->setFlat(true);
    // Disabled text turns grey, which is how a sold-out dish shows, since updateView disables the
    // button for it.
    clickButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; color: black;"
                                              " font-size: 18px; } QPushButton:disabled { color: #777777; }"));
    connect(clickButton, &QPushButton::clicked, this, [this] { selectClick(); });
    fengexian = new MMImageView(this);
    fengexian->setImageNamed(QStringLiteral("curvy-drop-shadow-bottom.png"));
}

// Every rectangle is worked out again from the cell's size. For example, with W = 600 and H = 90
// the thumbnail is 70×70 at (10, 10), the name runs from 87 to 458, the price from 458 to 548, the
// unit from 548 to 595, and the button from 500 to 585 at y 38.
void ItemCell::layoutSubviews()
{
    const int W = width();
    const int H = height();
    backImage->setGeometry(0, 0, W + 1, H);
    feesImg->setGeometry(10, 10, H - 20, H - 20);
    xianliangguqing->setGeometry(0, feesImg->height() - 25, feesImg->width(), 25);
    aaImageView3->setGeometry(58, 0, 35, 35);
    aaLabel3->setGeometry(0, -2, 35, 28);
    labFeesName->setGeometry(87, 4, W - 229, 30);
    labfeesPice->setGeometry(W - 142, 4, 90, 30);
    labfeesd->setGeometry(W - 52, 4, 47, 30);
    labfeesms->setGeometry(92, 35, W - 187, 45);
    clickButton->setGeometry(W - 100, 38, 85, 38);
    clickImageView->setGeometry(W - 100, 38, 85, 38);
    fengexian->setGeometry(10, 82, W + 5, 5);
}

// The trailing int is ignored. The background is reset on each call because a reused cell may
// still hold an earlier style. A null dish is stored and the method returns, leaving the earlier
// texts shown.
void ItemCell::setItemData(std::optional<int> indexrow_, const FoodItemPtr &foodItem, int)
{
    MMViews::setBackgroundColor(this, Qt::transparent);
    foodInfo = foodItem;
    indexrow = indexrow_;
    if (!foodInfo)
        return;
    // The reduced picture that the picture load leaves for every dish.
    const QString path = MenuModeImages::thumbnailPath(*foodInfo);
    const QPixmap picture = MenuModeImages::readPicture(path);
    m_picturePath = picture.isNull() ? QString() : path;
    feesImg->setImage(picture.isNull() ? MenuModeImages::named(QStringLiteral("image_error.png")) : picture);
    labFeesName->setText(foodInfo->name);
    // Price and unit are written only when the dish has a first spec.
    if (!foodInfo->foodSpec.empty() && foodInfo->foodSpec.front()) {
        labfeesPice->setText(foodInfo->foodSpec.front()->price);
        labfeesd->setText(QStringLiteral("/") + foodInfo->foodSpec.front()->unit);
    }
    labfeesms->setText(foodInfo->foodDescribe);
    updateView();
}

void ItemCell::updateView()
{
    if (!foodInfo)
        return;
    const MMShopCartInfoPtr line = shopCartManage ? shopCartManage->getShopCartInfoWithFoodItem(foodInfo) : nullptr;
    const DishAddRule::ButtonState state = DishAddRule::buttonState(*foodInfo, line.get());
    if (state.inCart)
        aaLabel3->setText(state.countText);
    aaImageView3->setVisible(state.countShown);
    aaLabel3->setVisible(state.countShown);
    clickButton->setText(state.title);
    // Only the Change look has its own picture; Add and SoldOut share the plain one, and SoldOut
    // disables the button instead.
    clickImageView->setImageNamed(state.look == DishAddRule::ButtonState::Look::Change
                                      ? QStringLiteral("floatingcellImage_.png")
                                      : QStringLiteral("floatingcellImage.png"));
    clickButton->setEnabled(state.look != DishAddRule::ButtonState::Look::SoldOut);
}

void ItemCell::selectClick()
{
    if (!foodInfo)
        return;
    const FoodItemPtr dish = foodInfo;
    // A set meal opens its chooser; with no chooser set it is not added as
    // a plain dish either (as on the tile and the picture).
    if (!DishAddRule::tapGoesOn(dish, foodPackageClick))
        return;
    // The QPointer turns null if the cell is destroyed during addOrCustomise. The cell is
    // refreshed only when addOrCustomise returns true, but foodAddClick runs whenever the cell
    // survives, whatever addOrCustomise returned.
    const QPointer<ItemCell> self(this);
    if (DishAddRule::addOrCustomise(dish, shopCartManage, openCustom, self.data()) && self)
        updateView();
    if (self && foodAddClick)
        foodAddClick(dish);
}
