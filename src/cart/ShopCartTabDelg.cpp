/*
 * Turns each line of the shared cart into a section header cell and carries out that cell's button
 * taps. Building a header reads the line and the one before it, fills the texts through the static
 * helpers, and makes this delegate the cell's receiver. onHeaderItemClick then routes each tag to
 * a step. Each step changes the line's num, hands the line back through the cart's insert, and
 * asks the owning pop-up to reload, which rebuilds every cell.
 */
#include "cart/ShopCartTabDelg.h"

#include "cart/MemoLabel.h"
#include "cart/PerTableLimit.h"
#include "cart/ShopCartOper.h"
#include "cart/ShopCartTabCell.h"
#include "cart/ShopCartTableView.h"
#include "cart/ShopCartViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/Alert.h"

#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace {

std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

} // namespace

// Example: a dish with two sizes whose chosen spec has unit 大 shows name[大]. With two sizes but no
// selSpec it shows name[]. With fewer than two sizes it shows just the name.
QString ShopCartTabDelg::nameText(const ShopCartInfo &line)
{
    if (!line.foodItem)
        return QString();
    if (line.foodItem->foodSpec.size() >= 2)
        return line.foodItem->name + QLatin1Char('[') + (line.selSpec ? line.selSpec->unit : QString())
            + QLatin1Char(']');
    return line.foodItem->name;
}

QString ShopCartTabDelg::numText(const ShopCartInfo &line) { return MenuTools::showNumStr(line.num); }

QString ShopCartTabDelg::totalText(ShopCartInfo &line)
{
    return QStringLiteral("￥") + MenuTools::showMoneyStr(line.getSelfTotal());
}

QString ShopCartTabDelg::memoText(const ShopCartInfo &line)
{
    // A dish with a request list shows only its selected request, or nothing when none is chosen;
    // its memos are not shown. Other dishes get MemoLabel's joined memo list and typed memo.
    if (line.foodItem && !line.foodItem->itemRequestList.empty())
        return line.selItemRequest ? MemoLabel::piece(*line.selItemRequest) : QString();
    return MemoLabel::listText(line.selMemoInfoArr, line.inputMemo);
}

ShopCartTabCell *ShopCartTabDelg::tableView_viewForHeaderInSection(ShopCartTableView *table, int section)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    // A missing table, a missing cart or an out-of-range section gives no header at all.
    if (!table || !cart || section < 0 || size_t(section) >= cart->shopCartArr.size())
        return nullptr;
    const ShopCartInfoPtr line = cart->shopCartArr[size_t(section)];
    const ShopCartInfoPtr previous = section > 0 ? cart->shopCartArr[size_t(section - 1)] : ShopCartInfoPtr();
    ShopCartTabCell *cell = table->dequeueReusableCell(QLatin1String(ShopCartTabCell::TAG));
    // An empty line pointer still returns the new cell, unfilled and without shopCartInfo, so its
    // taps report nothing.
    if (!cell || !line)
        return cell;
    cell->shopCartInfo = line;

    // A set meal has no bottom separator (its items follow it); the line
    // after a set meal has a top one.
    const bool isPackage = line->foodItem && line->foodItem->isPackage;
    // Example: for lines [dish A, set meal B, dish C], B hides its bottom separator because its
    // item rows follow. C shows a top separator to close B's rows off.
    cell->viewTop->setHidden(true);
    cell->viewBottom->setHidden(isPackage);
    if (previous && previous->foodItem && previous->foodItem->isPackage)
        cell->viewTop->setHidden(false);
    cell->btnShopCartAdd->setHidden(false);
    cell->btnShopCartMul->setHidden(false);

    cell->txtShopCartName->setText(nameText(*line));
    cell->txtShopCartNum->setText(numText(*line));
    cell->txtShopCartTotal->setText(totalText(*line));
    cell->txtShopCartMemo->setText(MemoLabel::oneLine(memoText(*line)));
    // The cell holds this receiver through a QPointer, so taps on a cell that outlives the
    // delegate go nowhere.
    cell->shopCartTabHeaderInterface = this;
    return cell;
}

int ShopCartTabDelg::tableView_heightForHeaderInSection(const ShopCartTableView *, int) const
{
    // Both heights come from a design of 60 for a header and 50 for a row, scaled by the vertical
    // screen factor.
    return qRound(60 * MenuTools::scaleY());
}

int ShopCartTabDelg::tableView_heightForRowAtIndexPath(const ShopCartTableView *, int, int) const
{
    return qRound(50 * MenuTools::scaleY());
}

void ShopCartTabDelg::onHeaderItemClick(int tag, const ShopCartInfoPtr &shopCartInfo)
{
    // Unknown tags fall through to default and do nothing.
    if (!shopCartInfo)
        return;
    switch (tag) {
    case ShopCartTabCell::TAG_SHOPCARTTAB_HEADER_ADD:
        addOne(shopCartInfo);
        break;
    case ShopCartTabCell::TAG_SHOPCARTTAB_HEADER_MUL:
        subOne(shopCartInfo);
        break;
    case ShopCartTabCell::TAG_SHOPCARTTAB_HEADER_ITEM:
        openLine(shopCartInfo);
        break;
    case ShopCartTabCell::TAG_SHOPCARTTAB_HEADER_CLEAR:
        removeLine(shopCartInfo);
        break;
    default:
        break;
    }
}

// Reloads through the pop-up rather than the table, so the count and total refresh too. A cart
// left without rows closes the pop-up.
void ShopCartTabDelg::reloadOwner()
{
    if (superController)
        superController->reloadData();
}

void ShopCartTabDelg::addOne(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    // What is already ordered, before this addition, against the limit.
    const float limit = PerTableLimit::limitOf(*cart, line->foodItem, line->selSpec);
    // The check counts what is already ordered, before this addition. Example: with a limit of 2
    // and 2 already ordered, the notice shows and num stays. With 1 ordered, num goes to 2. A
    // limit of 0 or less means no limit.
    if (limit > 0.0f && PerTableLimit::orderedOf(*cart, line->foodItem) >= limit) {
        platform::AlertSpec spec;
        spec.title = QStringLiteral("通知");
        spec.message = PerTableLimit::NOTICE;
        spec.otherButtons = {QStringLiteral("好的")};
        platform::Alerts::show(spec);
        return;
    }
    // num is changed on the shared line itself, and every step here then passes the line to
    // insert, so the cart sees each new quantity.
    line->num += 1.0f;
    cart->insert(line);
    reloadOwner();
}

void ShopCartTabDelg::subOne(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    // Only when MenuTools::isFloat returns 1 for num - 1 against 0 does one portion come off at
    // once. Any other result asks the delete question first.
    if (MenuTools::isFloat(line->num - 1.0f, 0.0f) == 1) {
        line->num -= 1.0f;
        cart->insert(line);
        reloadOwner();
        return;
    }
    // Kept weak: if the line is gone by the time the question is answered, the answer does
    // nothing.
    selShopInfo = line;
    platform::AlertSpec spec;
    spec.title = QStringLiteral("提示");
    spec.message = QStringLiteral("是否删除 ") + (line->foodItem ? line->foodItem->name : QString())
        + QStringLiteral("？");
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("确定")};
    // The alert may outlive this delegate; the QPointer test drops the answer then.
    const QPointer<ShopCartTabDelg> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *, int index) {
        if (self)
            self->alertView_willDismissWithButtonIndex(index);
    });
}

void ShopCartTabDelg::alertView_willDismissWithButtonIndex(int buttonIndex)
{
    // Index 1 is the first of otherButtons ("确定"). Cancel and any other index leave the line
    // unchanged.
    if (buttonIndex != 1)
        return;
    const ShopCartInfoPtr line = selShopInfo.lock();
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!line || !cart)
        return;
    // The confirmed answer takes off one portion, the same as the direct path, rather than setting
    // num to 0.
    line->num -= 1.0f;
    cart->insert(line);
    reloadOwner();
}

void ShopCartTabDelg::removeLine(const ShopCartInfoPtr &line)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    // Removal sets num to 0 and goes through insert like every other step. The line is not taken
    // out of shopCartArr here.
    line->num = 0;
    cart->insert(line);
    reloadOwner();
}

void ShopCartTabDelg::openLine(const ShopCartInfoPtr &line)
{
    if (!superController || !line->foodItem)
        return;
    const bool isPackage = line->foodItem->isPackage;
    // Set meals open the set-meal detail and other dishes the dish detail, both made by registry
    // name. A name the registry cannot make ends the step.
    platform::Screen *detail = platform::ScreenRegistry::create(
        isPackage ? QStringLiteral("MenuFoodInfoPakViewCtl") : QStringLiteral("MenuFoodInfoViewCtl"));
    if (!detail)
        return;
    // The detail screen receives the dish and this very cart line as named properties.
    detail->setProperty("foodInfo", QVariant::fromValue(line->foodItem));
    detail->setProperty("nowOperactionShopCartInfo", QVariant::fromValue(line));
    // Presented without animation. The pop-up's viewDidAppear reloads once the detail screen
    // closes.
    superController->present(detail, false);
}
