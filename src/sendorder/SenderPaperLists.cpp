// The send-order screen's lists: the totals and the select-all indicator,
// the two list tabs, select-all, and the serving modes.
#include "sendorder/SenderPaperViewCtl.h"

#include "cart/ServingModeChooser.h"
#include "cart/ShopCartOper.h"
#include "model/MenuData.h"
#include "platform/Alert.h"
#include "sendorder/SendOrderImages.h"
#include "sendorder/SendPaperShopCartTableDataSource.h"
#include "sendorder/SendPaperTableView.h"
#include "sendorder/SendPaperTotals.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

// May be null; every caller below checks before using the cart.
std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

} // namespace

void SenderPaperViewCtl::showSelectAll(const ShopCartOper &cart)
{
    const SendPaperTotals::SelectAll state = SendPaperTotals::selectAll(cart);
    // Without a tickable line the select-all button takes no touches and its label and tick are
    // hidden.
    allSelectOrClearButton->setEnabled(state.anyTickable);
    allSelectOrClearLabel->setVisible(state.anyTickable);
    allSelectOrClearImageView->setVisible(state.anyTickable);
    SendOrderImages::setTickImage(allSelectOrClearImageView,
                                  state.allTicked ? SendOrderImages::kTicked : SendOrderImages::kUnticked);
}

void SenderPaperViewCtl::updataShopCartInfo()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    showSelectAll(*cart);
    // Sorted before the reload so the data source reads the rows in the cart's order.
    cart->sortShopCart();
    tableShopCart->reloadData();
    txtTotalMondy->setText(SendPaperTotals::moneyText(*cart));
}

void SenderPaperViewCtl::updataShopCartLine(const ShopCartInfoPtr &line, bool tickChanged)
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    const auto path = SendPaperShopCartTableDataSource::indexPathOf(line);
    // A line the list no longer holds means the groups changed, so the whole list is drawn again.
    if (!path) {
        updataShopCartInfo();
        return;
    }
    // A tick changes no amount, a quantity no tick: the list keeps its order
    // either way (its sort keys are the dish and its kind).
    tableShopCart->reloadRows({*path});
    // A tick changes the select-all state and the section header's tick; a quantity change instead
    // changes the money line.
    if (tickChanged) {
        showSelectAll(*cart);
        tableShopCart->reloadSectionHeader(path->section);
    } else {
        txtTotalMondy->setText(SendPaperTotals::moneyText(*cart));
    }
}

void SenderPaperViewCtl::onBtnItemListClick()
{
    setListTabs(true);
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart()) {
        cart->orderClickMode = QStringLiteral("2");
        // Changing the list clears every tick, so no tick remains on a line the new list hides.
        cart->shopCartSelected.clear();
    }
    updataShopCartInfo();
}

void SenderPaperViewCtl::onBtnNoSendListClick()
{
    setListTabs(false);
    if (const std::shared_ptr<ShopCartOper> cart = sharedCart()) {
        cart->orderClickMode = QStringLiteral("1");
        cart->shopCartSelected.clear();
    }
    updataShopCartInfo();
}

void SenderPaperViewCtl::onBtnAllSelectOrClearClick()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    const bool notSentList = cart->orderClickMode == QLatin1String("1");
    // Acts as a toggle: when every tickable shown line is ticked, all ticks are cleared, ticks
    // outside the shown list included.
    if (SendPaperTotals::selectAll(*cart).allTicked) {
        cart->shopCartSelected.clear();
    } else {
        for (const ShopCartKindGroup &group : SendPaperTotals::shownGroups(*cart)) {
            for (const ShopCartInfoPtr &line : group.lines) {
                // Lines of a hidden dish kind are never ticked.
                if (!line || (line->foodItem && line->foodItem->fihidden == QLatin1String("2")))
                    continue;
                const bool sent = line->sendFlag == QLatin1String("2") || line->sendFlag == QLatin1String("3");
                // In the all-lines list sent lines are skipped.
                if (!notSentList && sent)
                    continue;
                // Checking first keeps a line from entering the ticks twice.
                if (!SendPaperTotals::isTicked(*cart, line))
                    cart->shopCartSelected.push_back(line);
            }
        }
    }
    tableShopCart->reloadData();
    // updataShopCartInfo also refreshes the select-all indicator and the money line.
    updataShopCartInfo();
}

void SenderPaperViewCtl::showQiCaiButton()
{
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart || !qicaiButton)
        return;
    for (const ShopCartKindGroup &group : SendPaperTotals::shownGroups(*cart)) {
        for (const ShopCartInfoPtr &line : group.lines) {
            // The button is shown as soon as one shown line has send flag "1"; otherwise this
            // leaves it as it was.
            if (line && line->sendFlag == QLatin1String("1")) {
                qicaiButton->show();
                return;
            }
        }
    }
}

void SenderPaperViewCtl::clickModeClick()
{
    // With no serving modes loaded there is nothing to choose from, and no alert opens.
    if (qicaifangshiArray.empty())
        return;
    const platform::AlertSpec spec = ServingModeChooser::alertSpec(qicaifangshiArray);
    const QPointer<SenderPaperViewCtl> self(this);
    // The modes are copied into the callback so the answer maps to the list as it was when the
    // alert opened.
    const std::vector<QcfsPtr> modes = qicaifangshiArray;
    platform::Alerts::show(spec, [self, modes](platform::AlertView *, int index) {
        // Index 0 and any index beyond the list change nothing; index n picks modes[n - 1], e.g.
        // index 1 picks the first mode.
        if (index < 1 || size_t(index) > modes.size())
            return;
        const QcfsPtr chosen = modes[size_t(index - 1)];
        // The lines get the mode even when the screen has gone meanwhile.
        if (const std::shared_ptr<ShopCartOper> cart = sharedCart()) {
            for (const ShopCartKindGroup &group : SendPaperTotals::shownGroups(*cart)) {
                for (const ShopCartInfoPtr &line : group.lines) {
                    if (line)
                        line->qcfs = chosen;
                }
            }
        }
        // The list is redrawn only while the screen still exists.
        if (self)
            self->tableShopCart->reloadData();
    });
}
