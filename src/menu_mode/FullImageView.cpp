/*
 * Shows one dish's picture over the view, with a top bar holding the back and "已点" buttons, a
 * translucent strip of name and prices, and an add button with a cart badge. The constructor
 * builds every child once. setFoodItem fills in the name, picture and prices, then calls
 * updateView and updateAllItemCount; both read the cart again on each call, so the badges show the
 * cart as it stands at that moment. Taps on the add button pass first through
 * DishAddRule::tapGoesOn and then through addOrCustomise. Closing, by the back button or by a tap
 * or swipe on the picture, only hides the view and then calls foodFullImageReturnClick.
 */
#include "menu_mode/FullImageView.h"

#include "cart/MMShopCartInfo.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "menu_mode/DishAddRule.h"
#include "menu_mode/MMGestures.h"
#include "menu_mode/MMImageView.h"
#include "menu_mode/MMViews.h"
#include "menu_mode/MenuModeImages.h"
#include "model/MenuData.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Builds a flat, borderless button at frame, with a 32-point icon above a one-line title. The icon
// view and the label are returned through image and label, so both pointers must be valid. With a
// 56-point frame, the icon at x 12 is centred: 12 + 32 + 12 = 56.
QPushButton *barButton(QWidget *parent, const QRect &frame, const QString &icon, const QString &title,
                       MMImageView **image, QLabel **label)
{
    auto *button = new QPushButton(parent);
    // Keeps the keyboard focus off the bar buttons, so it stays with the view, which takes
    // StrongFocus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    button->setGeometry(frame);
    *image = new MMImageView(button);
    (*image)->setGeometry(12, 0, 32, 32);
    (*image)->setImageNamed(icon);
    *label = MMViews::label(button, MMViews::systemFont(15), Qt::white, Qt::AlignHCenter);
    (*label)->setGeometry(0, 30, 56, 20);
    (*label)->setText(title);
    return button;
}

} // namespace

FullImageView::FullImageView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , shopCartManage(MenuData::sharedInstance().mmShopCartManage)
{
    setGeometry(frame);
    MMViews::setBackgroundColor(this, Qt::white);
    // Keys go to the picture while it shows, not to the pages beneath.
    setFocusPolicy(Qt::StrongFocus);
    const int w = frame.width();
    const int h = frame.height();

    topView = new QWidget(this);
    topView->setGeometry(0, 0, w, 60);
    topimageview = new MMImageView(topView);
    topimageview->setGeometry(0, -1, w, 61);
    topimageview->setImageNamed(QStringLiteral("pagesettingtopimage111.png"));
    returnButton = barButton(topView, QRect(0, 0, 56, 60), QStringLiteral("aButton77.png"), QStringLiteral("返回"),
                             &returnImageView, &returnLabel);
    connect(returnButton, &QPushButton::clicked, this, [this] { returnClick(); });
    selectedButton = barButton(topView, QRect(80, 0, 56, 60), QStringLiteral("aButton33.png"),
                               QStringLiteral("已点"), &selectedImageView, &selectedLabel);
    connect(selectedButton, &QPushButton::clicked, this, [this] { selectedClick(); });

    // The badge is a child of the view, not of topView, and is created after topView, so it draws
    // over the bar. At x 103 it sits 23 points into the "已点" button, which starts at x 80 and is
    // 56 points wide.
    allItemCountImageView = new MMImageView(this);
    allItemCountImageView->setGeometry(103, -2, 35, 28);
    allItemCountImageView->setImageNamed(QStringLiteral("redtwo.png"));
    allItemCountImageView->hide();
    allItemCountLabel = MMViews::fittingLabel(allItemCountImageView, MMViews::systemFont(19), Qt::white, Qt::AlignCenter);
    allItemCountLabel->setGeometry(0, -2, 35, 28);
    allItemCountLabel->hide();

    rootImageView = new MMImageView(this);
    rootImageView->setGeometry(0, 60, w, h - 60);
    rootImageView->setUserInteractionEnabled(true);
    auto *recognizer = new MMTapRecognizer(rootImageView, [this](MMTapRecognizer *r) { imageHandleTapGesture(r); });
    // A swipe closes the view in the same way a tap does; the swipe's int argument is ignored.
    recognizer->swipe = [this](MMTapRecognizer *r, int) { imageHandleTapGesture(r); };

    backView = new QWidget(this);
    backView->setGeometry(0, h - 55, w, 60);
    MMViews::setBackgroundColor(backView, MMViews::rgba(0, 0, 0, 0.6));
    // Mouse events pass through the strip to the picture beneath it, so a tap on the strip also
    // closes the view.
    backView->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // The strip is split by fractions of its width. For example, with W = 1024 the name runs from
    // 5 to 645, the price from 640 to 896 and the unit from 896 to 1024.
    const qreal W = backView->width();
    const QString chalkboard = QStringLiteral("Chalkboard SE");
    nameLabel = MMViews::label(backView, MMViews::font(chalkboard, 22), Qt::white, Qt::AlignLeft);
    nameLabel->setGeometry(5, 0, qRound(W * 5 / 8), 30);
    priceLabel = MMViews::fittingLabel(backView, MMViews::font(QStringLiteral("Futura"), 20), Qt::white, Qt::AlignRight);
    priceLabel->setGeometry(qRound(W * 5 / 8), 0, qRound(W / 4), 30);
    unitLabel = MMViews::label(backView, MMViews::font(chalkboard, 17), Qt::white, Qt::AlignLeft);
    unitLabel->setGeometry(qRound(W * 7 / 8), 0, qRound(W / 8), 30);
    vipLable = MMViews::fittingLabel(backView, MMViews::font(chalkboard, 17), Qt::white, Qt::AlignRight);
    // Stays hidden until setFoodItem meets a dish that has a member price.
    vipLable->hide();

    const int P = rootImageView->width();
    clickButton = new QWidget(this);
    // The button sits right under the 60-point bar, and its 72-point width reaches 7 points past
    // the picture's right edge. The badge at P - 33, y 50 is created later, so it lies over the
    // button's top-right corner.
    clickButton->setGeometry(P - 65, 60, 72, 72);
    new MMTapRecognizer(clickButton, [this](MMTapRecognizer *r) { clickHandleTapGesture(r); });
    clickImage = new MMImageView(clickButton);
    clickImage->setGeometry(0, 0, 70, 70);
    clickLabel = MMViews::fittingLabel(clickButton, MMViews::systemFont(19), Qt::white, Qt::AlignRight);
    clickLabel->setGeometry(0, 19, 60, 30);

    aaImageView3 = new MMImageView(this);
    aaImageView3->setGeometry(P - 33, 50, 35, 28);
    aaImageView3->setImageNamed(QStringLiteral("redtwo.png"));
    aaImageView3->hide();
    aaLabel3 = MMViews::fittingLabel(aaImageView3, MMViews::systemFont(19), Qt::white, Qt::AlignCenter);
    aaLabel3->setGeometry(0, -2, 35, 28);
    aaLabel3->hide();
}

// A null dish is stored and the method returns at once, leaving the previous dish's texts and
// picture on screen; updateView then does nothing either.
void FullImageView::setFoodItem(const FoodItemPtr &foodItem)
{
    foodInfo = foodItem;
    if (!foodInfo)
        return;
    nameLabel->setText(foodInfo->name);

    const QString &H = foodInfo->horizontal_picture;
    const QString &V = foodInfo->vertical_picture;
    QString name;
    // When the dish has both pictures, the view's shape chooses between them: width at least equal
    // to height takes the horizontal one. For example, 1024×708 gives the horizontal picture. When
    // only one exists, that one is used; when neither exists, the name and the path stay empty.
    if (!H.isEmpty() && !V.isEmpty())
        name = rootImageView->width() >= rootImageView->height() ? H : V;
    else
        name = H.isEmpty() ? V : H;
    // The picture file is named in full by the dish; a name that is not a
    // plain file name of the configuration folder shows no picture.
    const QString path = name.isEmpty() ? QString() : MenuTools::joinFileName(MenuTools::getConfigDir(), name);
    appConsole(path);
    const QPixmap picture = MenuModeImages::readPicture(path);
    // Stays empty when the read fails, so picturePath tells the error picture apart from a real
    // file.
    m_picturePath = picture.isNull() ? QString() : path;
    rootImageView->setContentMode(MMImageView::ContentMode::ScaleAspectFit);
    rootImageView->setImage(picture.isNull() ? MenuModeImages::named(QStringLiteral("image_error.png")) : picture);

    if (!foodInfo->foodSpec.empty() && foodInfo->foodSpec.front()) {
        const FoodItemSpec &spec = *foodInfo->foodSpec.front();
        priceLabel->setText(spec.price);
        unitLabel->setText(QStringLiteral("/") + spec.unit);
        // With a member price, the price and unit shrink to 20-point rows in smaller fonts. The
        // member price goes below them, 40 points right of where the price starts and 5 points
        // under it. For example, with W = 1024 the price sits at (640, 0, 256×20) and the member
        // price at (680, 25, 256×20).
        if (!spec.vipPrice.isEmpty()) {
            const qreal W = backView->width();
            priceLabel->setGeometry(qRound(W * 5 / 8), 0, qRound(W / 4), 20);
            priceLabel->setFont(MMViews::font(QStringLiteral("Futura"), 17));
            unitLabel->setGeometry(qRound(W * 7 / 8), 0, qRound(W / 8), 20);
            unitLabel->setFont(MMViews::font(QStringLiteral("Futura"), 15));
            vipLable->setGeometry(priceLabel->x() + 40, priceLabel->y() + priceLabel->height() + 5,
                                  priceLabel->width(), 20);
            vipLable->setText(QStringLiteral("会员价 ") + spec.vipPrice + QStringLiteral("/") + spec.unit);
            vipLable->show();
            priceLabel->setText(QStringLiteral("原价 ") + spec.price);
        } else {
            vipLable->hide();
        }
    }
    updateView();
    updateAllItemCount();
}

// Looks up the dish's cart line on every call; DishAddRule::buttonState turns the dish and that
// line, which may be null, into the button's title, its picture and the badge.
void FullImageView::updateView()
{
    if (!foodInfo)
        return;
    const MMShopCartInfoPtr line = shopCartManage ? shopCartManage->getShopCartInfoWithFoodItem(foodInfo) : nullptr;
    const DishAddRule::ButtonState state = DishAddRule::buttonState(*foodInfo, line.get());
    // The badge text changes only while the dish is in the cart. Whether the badge shows depends
    // only on countShown.
    if (state.inCart)
        aaLabel3->setText(state.countText);
    aaImageView3->setVisible(state.countShown);
    aaLabel3->setVisible(state.countShown);
    clickLabel->setText(state.title);
    switch (state.look) {
    case DishAddRule::ButtonState::Look::Add:
        clickImage->setImageNamed(QStringLiteral("clickFeesImage.png"));
        break;
    case DishAddRule::ButtonState::Look::Change:
        clickImage->setImageNamed(QStringLiteral("clickFeesImageChange.png"));
        break;
    case DishAddRule::ButtonState::Look::SoldOut:
        clickImage->setImageNamed(QStringLiteral("clickFeesImage_.png"));
        break;
    }
}

// Reads the cart that MenuData shares, not shopCartManage, so this badge follows the shared cart
// even if the owner sets another manager. No cart, or a total of 0 or less, hides the badge.
void FullImageView::updateAllItemCount()
{
    const auto cart = MenuData::sharedInstance().mmShopCartManage;
    const float n = cart ? cart->getShopCartTotal() : 0;
    if (n > 0) {
        allItemCountImageView->show();
        allItemCountLabel->show();
        allItemCountLabel->setText(MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(n)));
    } else {
        allItemCountImageView->hide();
        allItemCountLabel->hide();
    }
}

void FullImageView::returnClick()
{
    removeFromSuperview();
    if (foodFullImageReturnClick)
        foodFullImageReturnClick();
}

void FullImageView::imageHandleTapGesture(MMTapRecognizer *)
{
    // Refreshes the bar's count before hiding, so the count is current when the view is next
    // shown.
    updateAllItemCount();
    removeFromSuperview();
    if (foodFullImageReturnClick)
        foodFullImageReturnClick();
}

void FullImageView::selectedClick()
{
    if (foodFullImageSelectedClick)
        foodFullImageSelectedClick();
}

// Only recognizers that need a single tap get past the first check. tapGoesOn can end the tap
// here, for example to hand a set meal to foodPackageClick.
void FullImageView::clickHandleTapGesture(MMTapRecognizer *recognizer)
{
    if (!recognizer || recognizer->numberOfTapsRequired != 1 || !foodInfo)
        return;
    const FoodItemPtr dish = foodInfo;
    if (!DishAddRule::tapGoesOn(dish, foodPackageClick))
        return;
    // The QPointer turns null if the view is destroyed during addOrCustomise, so no member is
    // touched after that.
    const QPointer<FullImageView> self(this);
    // When addOrCustomise returns false, the view is not refreshed, but the owner is still told of
    // the tap as long as the view still exists.
    if (!DishAddRule::addOrCustomise(dish, shopCartManage, openCustom, self.data())) {
        if (self && foodFullImageAddClick)
            foodFullImageAddClick(dish);
        return;
    }
    if (!self)
        return;
    updateView();
    updateAllItemCount();
    if (foodFullImageAddClick)
        foodFullImageAddClick(dish);
}
