#pragma once
#include "menu_mode/MenuModeImages.h"
#include "cart/MMShopCartManage.h"
#include "model/FoodItem.h"
#include "model/MMPage.h"
#include "platform/FittingLabel.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class MMImageView;
class MMTapRecognizer;
class QLabel;
class MMShopCartInfo;

// One dish in one frame of a menu page: its picture, name, price and member
// price on a strip across the bottom, an add button with its label and a
// badge with the quantity already in the cart. A frame whose picture area
// (height less 10) is under 100 points gives a row tile instead: a white
// text row that is the add button as a whole. Everything it shows of the
// cart is read from the cart at each updateView.
class FeesItemView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal EDGE = 5;

    explicit FeesItemView(const QRectF &frame, QWidget *parent = nullptr);

    // The pictures the tiles of a page show, as setFoodItem reads them, with
    // the size of their picture views (for MenuModeImages::prefetchPictures).
    static QList<MenuModeImages::PictureRequest> pictureRequests(const MMPagePtr &page);

    std::shared_ptr<MMShopCartManage> shopCartManage;
    std::function<void(const FoodItemPtr &)> foodAddClick;
    std::function<void(const FoodItemPtr &)> foodImageClick;
    std::function<void(const std::shared_ptr<MMShopCartInfo> &shopCart, bool hasItem)> openCustom;
    std::function<void(const FoodItemPtr &)> foodPackageClick;

    MMImageView *rootImageView = nullptr;
    QWidget *backView = nullptr;
    QLabel *nameLabel = nullptr;
    platform::FittingLabel *priceLabel = nullptr;
    QWidget *clickButton = nullptr;
    MMImageView *clickImage = nullptr; // under clickButton, in the tile
    platform::FittingLabel *clickLabel = nullptr;
    MMImageView *aaImageView3 = nullptr;
    platform::FittingLabel *aaLabel3 = nullptr;
    platform::FittingLabel *vipPriceLable = nullptr;

    // Makes the dish the tile's dish, fills name, picture and prices for
    // the page's layout, then updateView.
    void setFoodItem(const FoodItemPtr &foodItem, const MMPagePtr &page);
    // Shows the dish's cart, sold-out and remaining-count state.
    void updateView();
    void rootHandleTapGesture(MMTapRecognizer *recognizer);
    void clickHandleTapGesture(MMTapRecognizer *recognizer);

    FoodItemPtr foodItem() const { return foodInfo; }
    bool isRowTile() const { return m_rowTile; }
    // The file the picture came from ("" when "image_error.png" shows).
    QString picturePath() const { return m_picturePath; }

private:
    // The button's picture at frame, given in clickButton's coordinates.
    void placeClickImage(const QRect &frame);
    // The name in its room, up to where a price on its line begins.
    void placeName();

    FoodItemPtr foodInfo;
    bool m_rowTile = false;
    QString m_picturePath;
    QRect m_nameRoom; // the name's room on the tile's layout
};
