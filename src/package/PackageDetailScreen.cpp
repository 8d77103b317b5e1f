#include "package/PackageDetailScreen.h"

#include "foundation/MenuTools.h"
#include "package/PackageGridView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QStringList>
#include <QTextEdit>

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

PackageDetailScreen::PackageDetailScreen(QWidget *parent)
    : platform::Screen(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("PackageDetailScreen { background: #fbf7f1; }"));
    resize(1024, 768);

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

    foodName = new QLabel(scrollView);
    foodName->setObjectName(QStringLiteral("foodName"));
    foodName->setWordWrap(true);
    foodName->setStyleSheet(QStringLiteral("color: #333333; font-size: 26px; font-weight: bold;"));
    foodOtherName = new QLabel(scrollView);
    foodOtherName->setObjectName(QStringLiteral("foodOtherName"));
    foodOtherName->setWordWrap(true);
    foodOtherName->setStyleSheet(QStringLiteral("color: #8a8a8a; font-size: 17px;"));
    txtFoodPrice = new QLabel(scrollView);
    txtFoodPrice->setObjectName(QStringLiteral("txtFoodPrice"));
    txtFoodPrice->setStyleSheet(QStringLiteral("color: #d11717; font-size: 24px; font-weight: bold;"));
    foodDescribeLabel = new QTextEdit(scrollView);
    foodDescribeLabel->setObjectName(QStringLiteral("foodDescribeLabel"));
    foodDescribeLabel->setReadOnly(true);
    foodDescribeLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    foodDescribeLabel->setFrameShape(QFrame::NoFrame);
    foodDescribeLabel->setStyleSheet(QStringLiteral("color: #555555; font-size: 16px; background: transparent;"));

    btnMulNum = makeButton(scrollView, QStringLiteral("btnMulNum"), QStringLiteral("−"), false);
    txtShopCartNum = new QLabel(scrollView);
    txtShopCartNum->setObjectName(QStringLiteral("txtShopCartNum"));
    txtShopCartNum->setAlignment(Qt::AlignCenter);
    txtShopCartNum->setStyleSheet(QStringLiteral(
        "color: #333333; font-size: 24px; font-weight: bold; border: 1px solid #cccccc; border-radius: 6px;"
        " background: white;"));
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
    if (collPkgInfo && pkgView)
        collPkgInfo->setGeometry(pkgView->rect());
    layoutOwnButtons(sx, sy);
    if (atestView)
        atestView->setGeometry(rect());
}

void PackageDetailScreen::showDish(const FoodItem &dish, float singleTotal)
{
    foodDescribeLabel->setPlainText(describeText(dish.foodDescribe));
    foodDescribeLabel->verticalScrollBar()->setValue(0);
    foodName->setText(dish.name);
    foodOtherName->setText(dish.other_Name);
    txtFoodPrice->setText(priceText(dish, singleTotal));
}

QString PackageDetailScreen::describeText(const QString &foodDescribe)
{
    QString text = foodDescribe;
    const QString mark = QStringLiteral("<BR>");
    text.replace(QStringLiteral("\\n\\r"), mark);
    text.replace(QStringLiteral("<bR>"), mark);
    text.replace(QStringLiteral("<br>"), mark);
    text.replace(QStringLiteral("<Br>"), mark);
    QString joined;
    for (const QString &piece : text.split(mark))
        joined += piece + QLatin1Char('\n');
    qsizetype begin = 0;
    qsizetype end = joined.size();
    while (begin < end && isLineBreak(joined[begin]))
        ++begin;
    while (end > begin && isLineBreak(joined[end - 1]))
        --end;
    return joined.mid(begin, end - begin);
}

QString PackageDetailScreen::priceText(const FoodItem &dish, float singleTotal)
{
    if (dish.foodSpec.empty() || !dish.foodSpec.front())
        return QString();
    const FoodItemSpec &spec = *dish.foodSpec.front();
    const QString price = dish.isPackage ? MenuTools::floatStr(singleTotal) : spec.price;
    return QStringLiteral("￥") + price + QStringLiteral("/") + spec.unit;
}

QString PackageDetailScreen::quantityText(float num)
{
    return MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(num));
}

void PackageDetailScreen::createBlackBackView()
{
    if (atestView)
        delete atestView.data();
    auto *view = new QWidget(this);
    view->setObjectName(QStringLiteral("atestView"));
    view->setAttribute(Qt::WA_StyledBackground);
    view->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 128);"));
    view->setGeometry(rect());
    view->raise();
    view->show();
    atestView = view;
}

void PackageDetailScreen::destroyBlackBackView(bool animated)
{
    QWidget *view = atestView;
    if (!view)
        return;
    if (!animated) {
        atestView = nullptr;
        delete view;
        return;
    }
    // The animation belongs to the view: it goes with the view, and the
    // view with this screen.
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(1.0);
    view->setGraphicsEffect(effect);
    auto *steps = new QSequentialAnimationGroup(view);
    steps->addPause(100);
    auto *fade = new QPropertyAnimation(effect, "opacity", steps);
    fade->setDuration(500);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    steps->addAnimation(fade);
    QObject::connect(steps, &QAbstractAnimation::finished, view, [view] {
        view->hide();
        view->deleteLater();
    });
    steps->start(QAbstractAnimation::DeleteWhenStopped);
}

void PackageDetailScreen::closeSelf()
{
    if (platform::Screen *below = presentingScreen())
        below->dismiss(false);
}
