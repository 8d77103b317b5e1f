/*
 * Builds the shared widgets of a set-meal screen, places them, and fills in the dish's name, other
 * name, price and description. Placement scales frames from the 1024 x 768 design to the current
 * size. The constructor only creates widgets; positions come from layoutView, which resizeEvent
 * calls. layoutView ends by letting a derived screen place its own buttons through
 * layoutOwnButtons and by stretching the dimming view over the screen. Widgets inside scrollView
 * are framed relative to scrollView, not to the screen.
 */
#include "package/PackageDetailScreen.h"

#include "foundation/BlackBackView.h"
#include "foundation/DishDescription.h"
#include "foundation/MenuTools.h"
#include "package/PackageGridView.h"
#include "platform/ElidingLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>

PackageDetailScreen::PackageDetailScreen(QWidget *parent)
    : platform::Screen(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("PackageDetailScreen { background: #fbf7f1; }"));
    // Starts at the design size, where both scale factors are 1.
    resize(1024, 768);

    // The bar is no member; layoutView finds it again by its object name among direct children.
    auto *topBar = new QWidget(this);
    topBar->setObjectName(QStringLiteral("topBar"));
    topBar->setAttribute(Qt::WA_StyledBackground);
    topBar->setStyleSheet(QStringLiteral("background: #530101;"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFocusPolicy(Qt::NoFocus);
    btnClose->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: transparent; border: 1px solid white; border-radius: 6px;"
        " font-size: 18px; } QPushButton:pressed { background: #7a1a1a; }"));

    scrollView = new QWidget(this);
    scrollView->setObjectName(QStringLiteral("scrollView"));

    // A name longer than its lines shows the lines that stand whole and
    // ends the last in "…".
    foodName = new platform::ElidingLabel(scrollView);
    foodName->setObjectName(QStringLiteral("foodName"));
    foodName->setWordWrap(true);
    foodName->setStyleSheet(QStringLiteral("color: #333333; font-size: 26px; font-weight: bold;"));
    foodOtherName = new platform::ElidingLabel(scrollView);
    foodOtherName->setObjectName(QStringLiteral("foodOtherName"));
    foodOtherName->setWordWrap(true);
    foodOtherName->setStyleSheet(QStringLiteral("color: #8a8a8a; font-size: 17px;"));
    txtFoodPrice = new platform::FittingLabel(scrollView);
    txtFoodPrice->setObjectName(QStringLiteral("txtFoodPrice"));
    txtFoodPrice->setStyleSheet(QStringLiteral("color: #d11717; font-size: 24px; font-weight: bold;"));
    foodDescribeLabel = new QTextEdit(scrollView);
    foodDescribeLabel->setObjectName(QStringLiteral("foodDescribeLabel"));
    foodDescribeLabel->setReadOnly(true);
    foodDescribeLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    foodDescribeLabel->setFrameShape(QFrame::NoFrame);
    foodDescribeLabel->setStyleSheet(QStringLiteral("color: #555555; font-size: 16px; background: transparent;"));

    btnMulNum = makeButton(scrollView, QStringLiteral("btnMulNum"), QStringLiteral("−"), false);
    txtShopCartNum = new platform::FittingLabel(scrollView);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    txtShopCartNum->setStyleSheet(QStringLiteral(
        "color: #333333; font-size: 24px; font-weight: bold; border: 1px solid #cccccc; border-radius: 6px;"
        " background: white;"));
    // A flat, transparent button with the same frame as txtShopCartNum; it is created after the
    // label, so it lies on top and takes the taps on the number.
    btnChgNum = new QPushButton(scrollView);
    btnChgNum->setObjectName(QStringLiteral("btnChgNum"));
    btnChgNum->setFocusPolicy(Qt::NoFocus);
    btnChgNum->setFlat(true);
    btnChgNum->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    btnAddNum = makeButton(scrollView, QStringLiteral("btnAddNum"), QStringLiteral("+"), false);

    pkgView = new QWidget(scrollView);
    pkgView->setObjectName(QStringLiteral("pkgView"));
    pkgView->setAttribute(Qt::WA_StyledBackground);
    pkgView->setStyleSheet(QStringLiteral("QWidget#pkgView { background: #f3ece2; }"));
    collPkgInfo = new PackageGridView(pkgView);

    // Sends the bar to the bottom of the stacking order, so btnClose, created later in the same
    // parent, stays visible above it.
    topBar->lower();
}

PackageDetailScreen::~PackageDetailScreen() = default;

QPushButton *PackageDetailScreen::makeButton(QWidget *parent, const QString &name, const QString &text, bool primary)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(primary
                              ? QStringLiteral("QPushButton { background: #d11717; color: white; border: none;"
                                               " border-radius: 8px; font-size: 20px; font-weight: bold; }"
                                               " QPushButton:pressed { background: #a30f0f; }")
                              : QStringLiteral("QPushButton { background: white; color: #d11717; border: 2px solid"
                                               " #d11717; border-radius: 8px; font-size: 22px; font-weight: bold; }"
                                               " QPushButton:pressed { background: #fbe3e3; }"));
    return button;
}

void PackageDetailScreen::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    layoutView();
}

void PackageDetailScreen::layoutView()
{
    // Scale factors from the design: a 1280 x 800 screen gives sx 1.25 and sy about 1.04, so
    // btnClose's frame (16, 12, 90, 40) becomes (20, 13, 113, 42).
    const float sx = width() / 1024.0f;
    const float sy = height() / 768.0f;
    const auto frame = [&](QWidget *view, float x, float y, float w, float h) {
        if (view)
            view->setGeometry(qRound(x * sx), qRound(y * sy), qRound(w * sx), qRound(h * sy));
    };
    if (QWidget *bar = findChild<QWidget *>(QStringLiteral("topBar"), Qt::FindDirectChildrenOnly))
        frame(bar, 0, 0, 1024, 64);
    frame(btnClose, 16, 12, 90, 40);
    frame(scrollView, 0, 64, 1024, 704);
    frame(foodName, 20, 16, 300, 40);
    frame(foodOtherName, 20, 58, 300, 26);
    frame(txtFoodPrice, 20, 90, 300, 36);
    frame(foodDescribeLabel, 20, 134, 300, 370);
    frame(btnMulNum, 20, 524, 56, 52);
    frame(txtShopCartNum, 86, 524, 124, 52);
    frame(btnChgNum, 86, 524, 124, 52);
    frame(btnAddNum, 220, 524, 56, 52);
    frame(pkgView, 330, 0, 694, 704);
    // The grid takes pkgView's whole area in pkgView's own coordinates, after pkgView's frame is
    // set.
    if (collPkgInfo && pkgView)
        collPkgInfo->setGeometry(pkgView->rect());
    // Runs after the shared frames, so a screen's own buttons are placed on the same scale; the
    // base version does nothing.
    layoutOwnButtons(sx, sy);
    // While the dimming view exists, it covers the whole screen and follows each resize.
    if (atestView)
        atestView->setGeometry(rect());
}

void PackageDetailScreen::showDish(const FoodItem &dish, float singleTotal)
{
    foodDescribeLabel->setPlainText(describeText(dish.foodDescribe));
    // Scrolls back to the top after the text changes, so a new dish's description starts at its
    // first line.
    foodDescribeLabel->verticalScrollBar()->setValue(0);
    foodName->setText(dish.name);
    foodOtherName->setText(dish.other_Name);
    txtFoodPrice->setText(priceText(dish, singleTotal));
}

QString PackageDetailScreen::describeText(const QString &foodDescribe)
{
    return DishDescription::describeText(foodDescribe);
}

QString PackageDetailScreen::priceText(const FoodItem &dish, float singleTotal)
{
    // Without a first size, or with a null one, there is no unit to show, so the text is empty.
    if (dish.foodSpec.empty() || !dish.foodSpec.front())
        return QString();
    const FoodItemSpec &spec = *dish.foodSpec.front();
    // A set meal's price is the caller's singleTotal, not the stored price.
    const QString price = dish.isPackage ? MenuTools::floatStr(singleTotal) : spec.price;
    return QStringLiteral("￥") + price + QStringLiteral("/") + spec.unit;
}

QString PackageDetailScreen::quantityText(float num)
{
    return MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(num));
}

void PackageDetailScreen::createBlackBackView() { BlackBackView::create(this, atestView); }

void PackageDetailScreen::destroyBlackBackView(bool animated) { BlackBackView::destroy(atestView, animated); }

void PackageDetailScreen::closeSelf()
{
    // Asks the screen below to dismiss what it presents, without animation; with no presenting
    // screen, nothing happens.
    if (platform::Screen *below = presentingScreen())
        below->dismiss(false);
}
