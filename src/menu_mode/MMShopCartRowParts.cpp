/*
 * Helpers that the cart rows call. They pick a line's total by member login, format it as money,
 * load the dish picture, make fonts and create labels and buttons. They also place the memo label
 * and build the set-meal item list. Every widget they create belongs to the parent passed in, and
 * they keep no state of their own. fillPackageView builds the list while the row is filled.
 * fitPackageView stretches it again at layout, once the row has its width.
 */
#include "menu_mode/MMShopCartRowParts.h"

#include "foundation/MenuTools.h"
#include "menu_mode/MenuModeImages.h"
#include "model/UserInfoModel.h"
#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QLabel>
#include <QPushButton>

namespace MMShopCartRowParts {

namespace {
// Where an item's count starts in the set-meal item list.
constexpr int kPackageCountX = 373;
} // namespace

QColor purple() { return QColor::fromRgbF(0.5f, 0.0f, 0.5f, 1.0f); }

bool memberLoggedIn()
{
    const auto member = UserInfoModel::shareInstance();
    // A missing shared record counts as logged out, and so does an empty card number.
    return member && !member->card_no.isEmpty();
}

float lineTotal(const MMShopCartInfo &line)
{
    // The login is checked on every call, so a login or logout changes the totals at the next
    // filling.
    return memberLoggedIn() ? line.getSelfVipTotal() : line.getSelfTotal();
}

QString moneyText(const MMShopCartInfo &line)
{
    return QStringLiteral("¥") + MenuTools::floatStr(lineTotal(line));
}

QString trimmedMoneyText(const MMShopCartInfo &line)
{
    return QStringLiteral("¥") + MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(lineTotal(line)));
}

QPixmap dishPicture(const FoodItem *dish)
{
    // A null dish passes an empty path.
    return MenuModeImages::dishPicture(dish ? MenuModeImages::thumbnailPath(*dish) : QString());
}

QFont labelFont(qreal pointSize)
{
    QFont font(QStringLiteral("Chalkboard SE"));
    // The size is set in pixels, rounded and at least 1. For example, 17.5 becomes 18 and 0.3
    // becomes 1.
    font.setPixelSize(qMax(1, qRound(pointSize)));
    return font;
}

QFont buttonFont(qreal pointSize)
{
    QFont font(QStringLiteral("Futura"));
    font.setPixelSize(qMax(1, qRound(pointSize)));
    return font;
}

QLabel *makeLabel(QWidget *parent, const QFont &font, Qt::Alignment alignment, bool clearBackground)
{
    auto *label = new platform::ElidingLabel(parent);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    // The label fills its background only when clearBackground is false.
    label->setAutoFillBackground(!clearBackground);
    return label;
}

platform::FittingLabel *makeFittingLabel(QWidget *parent, const QFont &font, Qt::Alignment alignment)
{
    auto *label = new platform::FittingLabel(parent);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QPushButton *makeButton(QWidget *parent, const QString &title, const QFont &font)
{
    // One of them shows the line's serving mode, a name from the base data.
    auto *button = new platform::ElidingButton(title, parent);
    button->setFont(font);
    // The buttons never take keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    // The button pictures "ChooseFeesHightCell1/2.png": a dark red plate,
    // darker while pressed.
    button->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; background: #7a1a1a; border: 1px solid #530101; border-radius: 6px; }"
        " QPushButton:pressed { background: #3a0000; }"));
    return button;
}

void placeRemark(QLabel *remarkLabel, const QRect &frame, int right)
{
    QRect placed = frame;
    // The width is clamped between 0 and the frame's width. With right 1024 and frame x 810, width
    // 224, the width becomes 214. With right 800 it becomes 0.
    placed.setWidth(qBound(0, right - frame.x(), frame.width()));
    remarkLabel->setGeometry(placed);
}

void setNameColour(QLabel *label, bool purpleName)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, purpleName ? purple() : QColor(Qt::black));
    label->setPalette(pal);
}

void fillPackageView(QWidget *packageView, const MMShopCartInfo &line, int nameX, int rowWidth)
{
    // Rebuilt from nothing at every filling; no label is reused.
    qDeleteAll(packageView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    const auto &items = line.selPackageItemArr;
    const int n = int(items.size());
    // With no items the list is left empty and keeps its old frame.
    if (n == 0)
        return;
    // The list starts 40 below the row's top and is 30 high per item. Three items give a height of
    // 90.
    packageView->setGeometry(0, 40, rowWidth, 30 * n);
    const QFont font = labelFont(17);
    for (int i = 0; i < n; ++i) {
        const int y = 30 * i;
        const SelPkgItemInfo *chosen = items[size_t(i)].get();
        const PackageItem *item = chosen ? chosen->packageItem.get() : nullptr;
        auto *name = makeLabel(packageView, font, Qt::AlignLeft);
        name->setObjectName(QStringLiteral("packageName"));
        // Its "…" ends before the count, also where the list starts further right.
        name->setGeometry(nameX, y, qBound(0, kPackageCountX - nameX, 263), 30);
        name->setText(QStringLiteral(">") + (item ? item->foodItemName : QString()));
        auto *count = makeFittingLabel(packageView, font, Qt::AlignRight);
        count->setObjectName(QStringLiteral("packageCount"));
        count->setGeometry(kPackageCountX, y, 80, 30);
        // A null item counts as 0. An item chosen 2 times per meal, on a line of 3 meals, shows 6.
        const float quantity = (chosen ? chosen->num : 0.0f) * line.num;
        count->setText(MenuTools::quxiaoshudianhoudeling(MenuTools::floatStr(quantity)));
        auto *unit = makeLabel(packageView, font, Qt::AlignLeft);
        unit->setObjectName(QStringLiteral("packageUnit"));
        unit->setGeometry(453, y, 100, 30);
        unit->setText(item ? item->unitName : QString());
        // Children added to a parent that is already visible stay hidden until they are shown.
        name->show();
        count->show();
        unit->show();
    }
}

void fitPackageView(QWidget *packageView, int rowWidth)
{
    // x, y and height are kept from fillPackageView, and only the width follows the row.
    if (packageView->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
        return;
    packageView->setGeometry(packageView->x(), packageView->y(), rowWidth, packageView->height());
}

} // namespace MMShopCartRowParts
