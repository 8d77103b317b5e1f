#pragma once
#include "model/FoodItem.h"
#include "platform/FittingLabel.h"
#include "platform/Screen.h"

#include <QPointer>
#include <QString>

class MenuData;
class PackageGridView;
class QLabel;
class QPushButton;
class QTextEdit;

// What the two set-meal screens (MenuFoodInfoPakViewCtl, MMPackageViewCtl)
// share: the set meal's name, other name, price and description on the
// left, its quantity with minus, plus and a tap on the number for the
// keypad, the item grid on the right, a close button, and the dimming
// view. Laid out on the 1024 x 768 design, scaled to the screen's size.
class PackageDetailScreen : public platform::Screen
{
    Q_OBJECT
    // Set by the kind-list presenters; nothing here depends on them.
    Q_PROPERTY(int firstKindIndex MEMBER firstKindIndex)
    Q_PROPERTY(int secondKindIndex MEMBER secondKindIndex)
    Q_PROPERTY(int itemIndex MEMBER itemIndex)
public:
    ~PackageDetailScreen() override;

    QLabel *foodName = nullptr;
    QLabel *foodOtherName = nullptr;
    QTextEdit *foodDescribeLabel = nullptr;
    platform::FittingLabel *txtFoodPrice = nullptr;
    platform::FittingLabel *txtShopCartNum = nullptr; // the line's quantity
    QPushButton *btnAddNum = nullptr;  // plus
    QPushButton *btnMulNum = nullptr;  // minus
    QPushButton *btnChgNum = nullptr;  // over the quantity: type it on the keypad
    QPushButton *btnClose = nullptr;
    QWidget *scrollView = nullptr;     // the content area
    QWidget *pkgView = nullptr;        // the set-meal area
    PackageGridView *collPkgInfo = nullptr;
    QPointer<QWidget> atestView;       // the dimming view
    MenuData *menuData = nullptr;
    int firstKindIndex = 0;
    int secondKindIndex = 0;
    int itemIndex = 0;
    int tranlation = 0;
    int TRANLATION_LEFT = 1;
    int TRANLATION_RIGHT = -1;

    // A view over the whole screen, black at half opacity, on top of it
    // (a previous one is removed first).
    Q_INVOKABLE void createBlackBackView();
    // Removes the dimming view: at once, or animated by fading it out over
    // 0.5 s after 0.1 s (ease-out) and removing it when the fade ends.
    Q_INVOKABLE void destroyBlackBackView(bool animated);

    // The description as shown (DishDescription::describeText): the
    // line-break marks of the base data (backslash "n" backslash "r", "<BR>",
    // "<bR>", "<br>", "<Br>") turned into line feeds, line breaks trimmed
    // from both ends.
    static QString describeText(const QString &foodDescribe);
    // "￥" + the unit price + "/" + the first size's unit: for a set meal
    // the default float text of singleTotal (38 -> "38.0"), for another
    // dish the first size's price as stored. Empty without a size.
    static QString priceText(const FoodItem &dish, float singleTotal);
    // A quantity as the screens show it: 2 -> "2", 1.5 -> "1.5".
    static QString quantityText(float num);

protected:
    explicit PackageDetailScreen(QWidget *parent = nullptr);

    // Names, description and price of the dish.
    void showDish(const FoodItem &dish, float singleTotal);
    // Places a screen's own buttons; frames on the design, given the scale.
    virtual void layoutOwnButtons(float sx, float sy) {}
    // Lays the whole screen out again (a screen calls it once its own
    // buttons exist).
    void layoutView();
    // A push button of the screen's style.
    QPushButton *makeButton(QWidget *parent, const QString &name, const QString &text, bool primary);
    // Dismisses this screen and whatever it still presents.
    void closeSelf();

    void resizeEvent(QResizeEvent *event) override;
};
