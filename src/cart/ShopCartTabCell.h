#pragma once
#include "cart/ShopCartInfo.h"
#include "cart/ShopCartTabHeaderInterface.h"
#include "platform/FittingLabel.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// One cell of the pop-up cart's table: the header of a cart line (name,
// memo text, quantity with its one-less and one-more buttons, money total,
// remove button) or, with the buttons hidden, an indented set-meal item.
// Its name and memo end in "…" where they do not fit; its quantity and
// total show their numbers whole.
class ShopCartTabCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "ShopCartTabCell";
    // Tags the buttons report to shopCartTabHeaderInterface.
    static constexpr int TAG_SHOPCARTTAB_HEADER_ADD = 1;
    static constexpr int TAG_SHOPCARTTAB_HEADER_MUL = 2;
    static constexpr int TAG_SHOPCARTTAB_HEADER_ITEM = 3;
    static constexpr int TAG_SHOPCARTTAB_HEADER_CLEAR = 4;

    explicit ShopCartTabCell(QWidget *parent = nullptr);

    ShopCartInfoPtr shopCartInfo;
    QLabel *txtShopCartName = nullptr;
    QLabel *txtShopCartMemo = nullptr;
    platform::FittingLabel *txtShopCartTotal = nullptr;
    platform::FittingLabel *txtShopCartNum = nullptr;
    QPushButton *btnShopCartAdd = nullptr;
    QPushButton *btnShopCartMul = nullptr;
    QWidget *viewBottom = nullptr;
    QWidget *viewTop = nullptr;
    QPointer<ShopCartTabHeaderInterface> shopCartTabHeaderInterface;
    QPointer<QPushButton> clearButton;
    QPushButton *btnShopCartItem = nullptr; // the name area: opens the line

    // Each reports its tag with the cell's line; nothing without a receiver
    // or a line.
    void onBtnShopCartAddClick();
    void onBtnShopCartMulClick();
    void onBtnShopCartItemClick();
    void clearShopCartInfo();

    // A set-meal item's line ("    ┣name x 2") in the name label: a name too
    // long for it ends in "…" before its last keptEnd characters (the
    // count), which stay whole, also when the cell is laid out anew. A text
    // set on the name label directly ends this.
    void showItemLine(const QString &text, qsizetype keptEnd);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void report(int tag);
    void layoutCell();
    void fitItemLine();

    QString m_itemText;     // the item line's whole text; empty for a cart line
    qsizetype m_itemKept = 0;
    QString m_itemShown;    // what fitItemLine last set
};
