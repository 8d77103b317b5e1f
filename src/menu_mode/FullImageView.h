#pragma once
#include "cart/MMShopCartManage.h"
#include "model/FoodItem.h"
#include "platform/FittingLabel.h"

#include <QWidget>
#include <functional>
#include <memory>

class MMImageView;
class MMShopCartInfo;
class MMTapRecognizer;
class QLabel;
class QPushButton;

// One dish's picture over the whole screen, with a top bar ("返回" and "已点"
// with the number of cart lines), the name, price and member price on a
// strip at the bottom and the add button with its badge. The owner keeps one
// and shows each dish in it; it takes itself off the screen when closed (the
// back button, a tap or a sideways swipe on the picture).
class FullImageView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal EDGE = 5;
    explicit FullImageView(const QRect &frame, QWidget *parent = nullptr);

    std::shared_ptr<MMShopCartManage> shopCartManage;
    std::function<void(const FoodItemPtr &)> foodFullImageAddClick;
    std::function<void()> foodFullImageReturnClick;
    std::function<void()> foodFullImageSelectedClick;
    std::function<void(const std::shared_ptr<MMShopCartInfo> &shopCart, bool hasItem)> openCustom;
    std::function<void(const FoodItemPtr &)> foodPackageClick;

    QWidget *topView = nullptr;
    MMImageView *topimageview = nullptr;
    QPushButton *returnButton = nullptr;
    MMImageView *returnImageView = nullptr;
    QLabel *returnLabel = nullptr;
    QPushButton *selectedButton = nullptr;
    MMImageView *selectedImageView = nullptr;
    QLabel *selectedLabel = nullptr;
    MMImageView *allItemCountImageView = nullptr;
    platform::FittingLabel *allItemCountLabel = nullptr;
    MMImageView *rootImageView = nullptr;
    QWidget *backView = nullptr;
    QLabel *nameLabel = nullptr;
    platform::FittingLabel *priceLabel = nullptr;
    QLabel *unitLabel = nullptr;
    QWidget *clickButton = nullptr;
    MMImageView *clickImage = nullptr;
    platform::FittingLabel *clickLabel = nullptr;
    MMImageView *aaImageView3 = nullptr;
    platform::FittingLabel *aaLabel3 = nullptr;
    platform::FittingLabel *vipLable = nullptr;

    void setFoodItem(const FoodItemPtr &foodItem);
    FoodItemPtr foodItem() const { return foodInfo; }
    void updateView();
    void updateAllItemCount();
    void imageHandleTapGesture(MMTapRecognizer *recognizer);
    void clickHandleTapGesture(MMTapRecognizer *recognizer);
    void returnClick();
    void selectedClick();
    // The file the picture came from ("" when "image_error.png" shows).
    QString picturePath() const { return m_picturePath; }
    // Takes the view off its owner's screen (it stays the owner's).
    void removeFromSuperview() { hide(); }

private:
    FoodItemPtr foodInfo;
    QString m_picturePath;
};
