/*
 * Builds the send-order list's section headers, the header and row heights, and the whole-group
 * tick, all from the groups SendPaperTotals::shownGroups gives for the shared cart. Each call
 * looks up the cart and the group afresh by section number, so a missing cart or an out-of-range
 * section falls back to defaults instead of failing. clickMe1 changes only the cart's
 * shopCartSelected list, then asks the controller to redraw the list so the rows and this header
 * pick up the new ticks.
 */
#include "sendorder/SendPaperShopCartTabDlg.h"

#include "model/MenuData.h"
#include "platform/ElidingLabel.h"
#include "sendorder/SendOrderImages.h"
#include "sendorder/SendPaperTotals.h"
#include "sendorder/SenderPaperViewCtl.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// Null when there is no cart or the section is negative or past the last shown group.
const ShopCartKindGroup *groupAt(int section)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    if (!cart)
        return nullptr;
    const auto &groups = SendPaperTotals::shownGroups(*cart);
    return section >= 0 && size_t(section) < groups.size() ? &groups[size_t(section)] : nullptr;
}

} // namespace

QWidget *SendPaperShopCartTabDlg::tableView_viewForHeaderInSection(SendPaperTableView *, int section)
{
    auto *header = new QWidget;
    header->resize(500, 50);
    auto *tick = new QPushButton(header);
    tick->setGeometry(3, 3, 44, 44);
    tick->setFlat(true);
    tick->setFocusPolicy(Qt::NoFocus);
    tick->setObjectName(QStringLiteral("headerTick"));
    tick->setProperty("section", section);
    // The section is read from the button's property at tap time, not captured here.
    QObject::connect(tick, &QPushButton::clicked, this, [this, tick] { clickMe1(tick); });
    auto *name = new platform::ElidingLabel(header);
    name->setGeometry(50, 3, 500, 44);
    name->setObjectName(QStringLiteral("headerName"));
    QFont font = name->font();
    font.setPixelSize(25);
    name->setFont(font);

    const ShopCartKindGroup *group = groupAt(section);
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    if (group && group->secondKind)
        name->setText(group->secondKind->name);
    // Only lines with sendFlag "1" decide the image; with none, allTicked stays true, but the tick
    // is hidden anyway. Example: lines with flags "1" (ticked) and "2" show the ticked image.
    bool anyUnsent = false;
    bool allTicked = true;
    if (group && cart) {
        for (const ShopCartInfoPtr &line : group->lines) {
            if (!line || line->sendFlag != QLatin1String("1"))
                continue;
            anyUnsent = true;
            if (!SendPaperTotals::isTicked(*cart, line))
                allTicked = false;
        }
    }
    SendOrderImages::setTickImage(tick, allTicked ? SendOrderImages::kTicked : SendOrderImages::kUnticked);
    const bool hiddenKind = group && group->secondKind && group->secondKind->skhidden == QLatin1String("2");
    tick->setVisible(anyUnsent && !hiddenKind);
    return header;
}

qreal SendPaperShopCartTabDlg::tableView_heightForHeaderInSection(SendPaperTableView *, int) { return 50; }

qreal SendPaperShopCartTabDlg::tableView_heightForRowAtIndexPath(SendPaperTableView *, int section, int row)
{
    const ShopCartKindGroup *group = groupAt(section);
    if (!group || row < 0 || size_t(row) >= group->lines.size() || !group->lines[size_t(row)])
        return 50;
    const size_t n = group->lines[size_t(row)]->selPackageItemArr.size();
    // The band under the row is one item taller than the items; for n = 2, 50 + 40 × 3 = 170.
    return n == 0 ? 50.0 : 50.0 + 40.0 * qreal(n + 1);
}

void SendPaperShopCartTabDlg::clickMe1(QAbstractButton *sender)
{
    const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper;
    const ShopCartKindGroup *group = sender ? groupAt(sender->property("section").toInt()) : nullptr;
    if (!cart || !group)
        return;
    const std::vector<ShopCartInfoPtr> lines = group->lines;
    // Unlike the header's image, every line of the group counts here, whatever its sendFlag.
    const bool allTicked = std::all_of(lines.begin(), lines.end(), [&](const ShopCartInfoPtr &line) {
        return SendPaperTotals::isTicked(*cart, line);
    });
    auto &ticks = cart->shopCartSelected;
    // Example: three lines with two ticked; allTicked is false, so only the third is appended, and
    // nothing is added twice. A second tap finds all three ticked and removes each.
    for (const ShopCartInfoPtr &line : lines) {
        const auto at = std::find(ticks.begin(), ticks.end(), line);
        if (allTicked && at != ticks.end())
            ticks.erase(at);
        else if (!allTicked && at == ticks.end())
            ticks.push_back(line);
    }
    // The whole list is redrawn so every row's tick and this header's image agree.
    if (controller)
        controller->updataShopCartInfo();
}
