#pragma once
#include "mainmenu/MainMenuFoodCollInteface.h"
#include "platform/FittingLabel.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class MainMenuPictureView;
class QLabel;
class QPushButton;

// What the two dish tiles of the kind-list menu share (the main grid's
// MainMenuFoodCollCell and the search grid's MainMenuSeachCollCell): the
// outlets both have, the tile's place, and the buttons. A press stamps the
// button's "tag" (1 details, also the size button; 2 add one; 3
// take one away) and reports it with the tile's place to the receiver,
// while the receiver still exists. Everything the tile shows is written by
// its grid's data source. Its texts end in "…" where they do not fit.
class MainMenuTileCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int BTN_MENUFOODCOLL_FOODINFO = 1;
    static constexpr int BTN_MENUFOODCOLL_ADD = 2;
    static constexpr int BTN_MENUFOODCOLL_MUL = 3;

    QPointer<QWidget> foodItemImgView;
    QPointer<MainMenuPictureView> foodItemImg;
    QPointer<platform::FittingLabel> foodSelloutLimitLabel;
    QPointer<QLabel> foodItemName;
    QPointer<platform::FittingLabel> foodItemSpec;
    QPointer<platform::FittingLabel> foodItemMemPri;
    QPointer<platform::FittingLabel> foodItemNum;
    QPointer<QPushButton> foodItemAdd;
    QPointer<QPushButton> foodItemMul;
    QPointer<QPushButton> foodItemMultiSpecification;
    QPointer<QLabel> foodItemMultiSpecificationLabel;
    QPushButton *btnFoodInfo = nullptr;
    std::weak_ptr<MainMenuFoodCollInteface> mainMenuFoodCollInterface;

    int indexFirstKind = 0;
    int indexSecondKind = 0;
    int indexItem = 0;

    void onBtnFoodInfoClick(QPushButton *sender);
    void onBtnFoodInfoMultiSpecificationClick(QPushButton *sender);
    void onBtnFoodItemAddClick(QPushButton *sender);
    void onBtnFoodIntoMulClick(QPushButton *sender);
    void onCellImgBtnClick(QPushButton *button, int indexFrst, int indexSec, int indexItem);

    // The tag a press stamped on a button (0 before any press).
    static int tagOf(const QAbstractButton *button);

protected:
    // name: the tile's class name (console lines and object names).
    MainMenuTileCell(const QString &name, QWidget *parent);
    // The look the tile has when loaded; the main tile also colours the price red.
    void awakeFromNib();
    // A console line for each press (the search tile writes them).
    virtual void traceAction(const QString &action) {}

private:
    void press(QPushButton *button, int tag, const QString &action);
};
