#pragma once
#include "cart/ShopCartInfo.h"
#include "platform/FittingLabel.h"
#include "tables/GiftReturnRequest.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// One bill line on the return and gift screens: tick box, flag mark (gift,
// discount, change), dish code, name with its size, price, the reference
// quantity, and the quantity to act on with minus and plus. The row writes
// only the line's tdNum; whether it is ticked is the screen's, which it
// learns through the callbacks and shows on the tick box.
//
// Return mode (the default) bounds the quantity by the line's num; gift
// mode (isZC) by maxNumber, the most that may be given.
class TDItemCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "TDItemCell";
    using IndexPath = GiftReturnRequest::ItemPosition;

    explicit TDItemCell(QWidget *parent = nullptr);

    // The tick box, and minus bringing the quantity to 0: toggle the row.
    std::function<void(const IndexPath &)> callBack;
    // Plus while the quantity is 0: tick the row.
    std::function<void(const IndexPath &)> plusBack;
    // Minus leaving the quantity below the line's num: clear select-all.
    std::function<void()> hideAllselectedImage;
    QPointer<QLabel> flagLable;
    std::optional<IndexPath> nowIndexPath;
    QPushButton *checkBtn = nullptr;
    QLabel *itemIdLabel = nullptr;
    QLabel *itemNameLabel = nullptr;
    platform::FittingLabel *itemPriceLabel = nullptr;
    platform::FittingLabel *itemCountLabel = nullptr;
    QPushButton *minusBtn = nullptr;
    QLineEdit *itemCountTextField = nullptr;
    QPushButton *plusBtn = nullptr;
    ShopCartInfoPtr shopCartInfo; // shared with the cart
    bool isZC = false;

    // Fills the row from shopCartInfo and isZC.
    void updateCell();
    void minusClick();
    void plusClick();
    void checkboxClick();

    // The tick box's picture ("rememberPasswordSelected.png" or
    // "rememberPasswordNO.png"), as the screen set it.
    void setCheckImage(const QString &name);
    QString checkImage() const;

    // The background of the flag mark; transparent for none.
    QColor flagColor() const { return m_flagColor; }

private:
    // The quantity that bounds plus and is shown as the reference.
    float referenceQuantity() const;
    void showCount();
    QColor m_flagColor = Qt::transparent;
    QString m_checkImage;
};
