// The permission check "QXJY" before opening a table or returning dishes,
// and the bill load "ZDCX" before ordering, of the waiter main screen.
#include "waiter/WaiterMainViewCtrl.h"

#include "cart/ShopCartOper.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "tables/BillQuery.h"
#include "tables/PermissionCheck.h"
#include "waiter/WaiterRequest.h"
#include "waiter/WaiterScreens.h"

// Asks the server whether the user may use module moduleId, under a progress overlay. Each of the
// three callbacks closes its own overlay. The first shows the build-failure text and the last the
// transfer-failure text. A granted reply for kModuleOpenTable opens the open-table screen. Any
// other granted module opens the return-items screen by its tag.
void WaiterMainViewCtrl::authorityQuery(const QString &moduleId)
{
    const QPointer<platform::ProgressOverlay> overlay = showProgress(PermissionCheck::waitingText());
    const RequestIdentity sent = RequestIdentity::current(PermissionCheck::kOperation);
    // Each callback first checks this guarded pointer and returns early if the screen was
    // destroyed while the request ran.
    const QPointer<WaiterMainViewCtrl> self(this);
    WaiterRequest::send(
        sent.operation, PermissionCheck::buildRequest(sent, moduleId),
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            MenuTools::showAlertView(self, PermissionCheck::buildFailedText());
        },
        [self, overlay, sent, moduleId](const QString &replyText) {
            if (!self)
                return;
            self->closeProgress(overlay);
            const PermissionCheck::Result result = PermissionCheck::readReply(replyText, sent);
            if (!result.granted()) {
                // A refusal without a message leaves the screen without any notice.
                if (!result.message.isEmpty())
                    MenuTools::showAlertView(self, result.message);
                return;
            }
            if (moduleId == PermissionCheck::kModuleOpenTable) {
                self->gotoKTController();
            } else if (platform::Screen *returns = waiterscreens::createByTag(QStringLiteral("WaiterFunctionTDCtl"))) {
                self->present(returns, false);
            }
        },
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            MenuTools::showAlertView(self, PermissionCheck::transferFailedText());
        });
}

// Loads the selected table's bill into the shared cart and, on an accepted reply, opens the menu
// screen marked as reached from the main screen.
void WaiterMainViewCtrl::updateBillState()
{
    ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    // The previous bill's lines leave now, whatever the answer.
    const int turn = BillQuery::startCartQuery(cart);
    const QPointer<platform::ProgressOverlay> overlay = showProgress(BillQuery::waitingText());
    const RequestIdentity sent = RequestIdentity::current(BillQuery::kOperation);
    const QPointer<WaiterMainViewCtrl> self(this);
    WaiterRequest::send(
        sent.operation, BillQuery::buildRequest(sent, cart.seatInfoSelected.get()),
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            MenuTools::showAlertView(self, BillQuery::buildFailedText());
        },
        [self, overlay, sent, turn](const QString &replyText) {
            // The bill is for this screen's menu: a late answer is dropped.
            if (!self)
                return;
            self->closeProgress(overlay);
            // A later bill query, of any screen, fills the cart itself.
            if (!BillQuery::cartQueries().isLatest(turn))
                return;
            // The same waiter-ordering policy is used both to read the reply and to put it into
            // the cart.
            const BillQuery::Policy policy = BillQuery::Policy::waiterOrdering();
            const BillQuery::Result result = BillQuery::readReply(replyText, sent, policy);
            // Any status other than Accepted stops here, with a notice only if the reply carried a
            // message.
            if (result.status != BillQuery::Result::Status::Accepted) {
                if (!result.message.isEmpty())
                    MenuTools::showAlertView(self, result.message);
                return;
            }
            ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
            BillQuery::putIntoCart(result.reply, cart, MenuData::sharedInstance(), policy, false);
            platform::Screen *menu = waiterscreens::createByTag(QStringLiteral("MainMenuViewCtl"));
            // The cart is already filled when no menu screen can be made, and nothing is presented
            // then.
            if (!menu)
                return;
            // isFromMain is set on both the new screen and the cart before the screen is
            // presented.
            menu->setProperty("isFromMain", true);
            cart.isFromMain = true;
            self->present(menu, false);
        },
        [self, overlay] {
            if (!self)
                return;
            self->closeProgress(overlay);
            MenuTools::showAlertView(self, BillQuery::transferFailedText());
        });
}
