// The send-order screen's requests: the bill query "ZDCX" (appearance,
// refresh, add dishes), the order "DC" and the permission check "QXJY".
#include "sendorder/SenderPaperViewCtl.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/NetUtil.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "sendorder/SendPaperOrder.h"
#include "sendorder/SendPaperTableView.h"
#include "tables/OrderRequest.h"
#include "tables/PermissionCheck.h"

namespace {

// Returns the catalogue's shared waiter cart, which can be null; every caller in this file checks
// it before use.
std::shared_ptr<ShopCartOper> sharedCart() { return MenuData::sharedInstance().shopCartOper; }

// Uploads a request body under the operation's request-file name.
void upload(const QString &fileName, const QByteArray &body, NetUtil::TextCallback success,
            NetUtil::FailureCallback failure)
{
    // The reply arrives as text in the success callback; the failure callback gets no argument, so
    // each caller supplies its own failure text.
    NetUtil::create()->upAndDownFile(fileName, Constance::DOWN_FILE_TSLOG, body, std::move(success),
                                     std::move(failure));
}

// Writes one progress entry to the log folder, only when the query's policy turns the day log on.
void dayLog(bool on, const QString &entry)
{
    if (on)
        LogFile::writeLog(LogFile::folderPath(), entry);
}

} // namespace

// ---- The bill query ------------------------------------------------------------------------

void SenderPaperViewCtl::updateZDCX() { queryBill(BillQuery::Policy::sendOrderScreen()); }

// Runs the same query as updateZDCX but with the bill-check policy, whose ending opens the menu
// instead of redrawing the screen.
void SenderPaperViewCtl::checkUpdateBillState() { queryBill(BillQuery::Policy::billCheck()); }

void SenderPaperViewCtl::queryBill(const BillQuery::Policy &policy)
{
    // With no cart there is nothing to fill: no overlay is shown and no request is sent.
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    // The previous bill's lines leave now, whatever the answer.
    const int turn = BillQuery::startCartQuery(*cart);
    showHud(BillQuery::waitingText());
    // Four entries are read, at 0 to 3, one per step of the request, so sendLogEntries must return
    // at least four.
    const QStringList entries = BillQuery::sendLogEntries();
    dayLog(policy.dayLog, entries.at(0));
    // The identity is taken before the request is built and handed to readReply, which checks that
    // the reply answers this request.
    const RequestIdentity sent = RequestIdentity::current(BillQuery::kOperation);
    const QString fileName = MenuTools::makeFileName(BillQuery::kOperation);
    const SeatInfoPtr table = cart->seatInfoSelected;
    dayLog(policy.dayLog, entries.at(1));
    // The selected seat may be null, and then buildRequest receives nullptr; the shared pointer
    // keeps the seat alive until buildRequest returns.
    const QStringList lines = BillQuery::buildRequest(sent, table.get());
    dayLog(policy.dayLog, entries.at(2));

    // Every callback can run after the screen is gone; this QPointer becomes null then, and each
    // callback checks it first.
    const QPointer<SenderPaperViewCtl> self(this);
    MenuTools::makeData(
        lines,
        [self, turn] {
            // A request that could not be built still ends the overlay and shows an alert, tagged
            // 0.
            if (self)
                self->billQueryFailed(BillQuery::buildFailedText(), 0, turn);
        },
        [self, sent, policy, fileName, turn, entries](const QByteArray &body) {
            dayLog(policy.dayLog, entries.at(3));
            upload(
                fileName, body,
                [self, sent, policy, turn](const QString &replyText) {
                    if (self) {
                        // With the screen alive, billQueryReply makes the turn check itself.
                        self->billQueryReply(replyText, sent, policy, turn);
                        return;
                    }
                    // The screen has gone: a good bill still goes into the cart.
                    if (!BillQuery::cartQueries().isLatest(turn))
                        return;
                    const BillQuery::Result result = BillQuery::readReply(replyText, sent, policy);
                    const std::shared_ptr<ShopCartOper> cart = sharedCart();
                    // With no screen, isUpdate cannot be read, so false is passed.
                    if (result.status == BillQuery::Result::Status::Accepted && cart)
                        BillQuery::putIntoCart(result.reply, *cart, MenuData::sharedInstance(), policy, false);
                },
                [self, turn] {
                    if (self)
                        self->billQueryFailed(BillQuery::transferFailedText(), TAG_QUERY_FAILED, turn);
                });
        });
}

void SenderPaperViewCtl::billQueryReply(const QString &replyText, const RequestIdentity &sent,
                                        const BillQuery::Policy &policy, int turn)
{
    // A later query has emptied the bill's lines again and fills them itself.
    if (!BillQuery::cartQueries().isLatest(turn))
        return;
    // The overlay is removed only here, after the turn check, so a stale reply never takes away
    // the overlay of the query still running.
    removeHud();
    const BillQuery::Result result = BillQuery::readReply(replyText, sent, policy);
    if (result.status != BillQuery::Result::Status::Accepted) {
        // An answer that is not accepted and carries no message shows nothing, and the cart keeps
        // the lines as startCartQuery left them.
        if (!result.message.isEmpty())
            MenuTools::showAlertView(this, result.message);
        return;
    }
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    if (!cart)
        return;
    // isUpdate is true once the refresh button has been pressed on this screen, so putIntoCart can
    // tell a user refresh from the screen's appearance.
    BillQuery::putIntoCart(result.reply, *cart, MenuData::sharedInstance(), policy, isUpdate);
    // The add-dishes query only needs the memo up to date before the menu covers the screen; the
    // header and lists are not redrawn.
    if (policy.ending == BillQuery::Ending::OpenMenu) {
        updataMemo();
        openMenu();
        return;
    }
    // Header first, then memo, then the select-all indicator, list and money line, and last the
    // table rows themselves.
    updataView();
    updataMemo();
    updataShopCartInfo();
    tableShopCart->reloadData();
}

void SenderPaperViewCtl::billQueryFailed(const QString &message, int tag, int turn)
{
    // Stale failures are dropped just like stale replies, so they neither remove a newer query's
    // overlay nor show an alert for it.
    if (!BillQuery::cartQueries().isLatest(turn))
        return;
    removeHud();
    platform::AlertView *alert = MenuTools::showAlertDialog(this, message);
    alert->setTag(tag);
}

void SenderPaperViewCtl::openMenu()
{
    // The menu's back action does nothing of its own here: it is left unset.
    platform::Screen *menu = platform::ScreenRegistry::create(QStringLiteral("MainMenuViewCtl"));
    // With no menu registered under that name, only a console message is written and nothing
    // opens.
    if (!menu) {
        appConsole(QStringLiteral("no kind-list menu registered"));
        return;
    }
    present(menu, false);
}

// ---- The order ---------------------------------------------------------------------------

void SenderPaperViewCtl::sendPaperInController(platform::Screen *, std::function<void(const QString &)> success,
                                               std::function<void(const QString &)> failed)
{
    // With no cart, an empty Request is built and its lines are passed on unchanged.
    const std::shared_ptr<ShopCartOper> cart = sharedCart();
    const RequestIdentity sent = RequestIdentity::current(OrderRequest::kOperation);
    const std::shared_ptr<UserInfoModel> member = UserInfoModel::shareInstance();
    const SendPaperOrder::Request request =
        cart ? SendPaperOrder::buildRequest(sent, *cart, member.get()) : SendPaperOrder::Request();
    const QPointer<SenderPaperViewCtl> self(this);
    MenuTools::makeData(
        request.lines, [failed] { failed(OrderRequest::buildFailedText()); },
        [self, sent, success, failed, lineOfItem = request.lineOfItem](const QByteArray &body) {
            upload(
                MenuTools::makeFileName(OrderRequest::kOperation), body,
                [self, sent, success, lineOfItem](const QString &replyText) {
                    // The overlay goes first for every reply, accepted or not; a failed transfer
                    // leaves it to sendFoodFailed.
                    if (self)
                        self->removeHud();
                    const OrderRequest::Result result = OrderRequest::readReply(replyText, sent);
                    // Colours only from a reply that answers this request.
                    const std::shared_ptr<ShopCartOper> cart = sharedCart();
                    // The colours go into the shared cart even when the screen has gone.
                    if (result.hasRepeatList && cart)
                        SendPaperOrder::applyRepeatColours(result.repeatItems, lineOfItem, *cart);
                    switch (result.status) {
                    case OrderRequest::Result::Status::Accepted:
                        // An accepted order returns here, so result.message is never shown as an
                        // alert; the success callback receives acceptedMessage instead.
                        success(result.acceptedMessage);
                        return;
                    case OrderRequest::Result::Status::Refused:
                        if (self)
                            self->tableShopCart->reloadData();
                        break;
                    case OrderRequest::Result::Status::Unreadable:
                    case OrderRequest::Result::Status::EchoMismatch:
                        break;
                    }
                    // Unreadable, mismatched and refused replies do not call failed, so no retry
                    // alert appears; only their message is shown, if any.
                    if (self && !result.message.isEmpty())
                        MenuTools::showAlertView(self, result.message);
                },
                [failed] { failed(OrderRequest::transferFailedText()); });
        });
}

// ---- The permission check ---------------------------------------------------------------

void SenderPaperViewCtl::authorityQuery(const QString &moduleId)
{
    // Any earlier overlay is replaced, because showHud removes it first.
    showHud(PermissionCheck::waitingText());
    const RequestIdentity sent = RequestIdentity::current(PermissionCheck::kOperation);
    const QString fileName = MenuTools::makeFileName(PermissionCheck::kOperation);
    const QPointer<SenderPaperViewCtl> self(this);
    MenuTools::makeData(
        PermissionCheck::buildRequest(sent, moduleId),
        [self] {
            if (!self)
                return;
            self->removeHud();
            // A request that could not be built shows its text with no tag, and the return-items
            // screen is not opened.
            MenuTools::showAlertDialog(self, PermissionCheck::buildFailedText());
        },
        [self, sent, fileName](const QByteArray &body) {
            upload(
                fileName, body,
                [self, sent](const QString &replyText) {
                    if (!self)
                        return;
                    const PermissionCheck::Result result = PermissionCheck::readReply(replyText, sent);
                    // The first 200 characters of an unreadable reply go to the console; the reply
                    // then counts as not granted unless granted() decides otherwise.
                    if (result.status == PermissionCheck::Result::Status::Unreadable)
                        appConsole(QStringLiteral("loading--->json error:") + replyText.left(200));
                    self->removeHud();
                    if (!result.granted()) {
                        if (!result.message.isEmpty())
                            MenuTools::showAlertView(self, result.message);
                        return;
                    }
                    // The return-items screen is looked up by tag; a missing registration only
                    // writes to the console.
                    platform::Screen *returns =
                        platform::ScreenRegistry::create(QLatin1String(SendOrderLink::RETURN_ITEMS_TAG));
                    if (!returns) {
                        appConsole(QStringLiteral("no return-items screen registered"));
                        return;
                    }
                    self->present(returns, false);
                },
                [self] {
                    if (!self)
                        return;
                    self->removeHud();
                    // The transfer failure's alert is tagged TAG_QUERY_FAILED, like the bill
                    // query's.
                    MenuTools::showAlertDialog(self, PermissionCheck::transferFailedText())->setTag(TAG_QUERY_FAILED);
                });
        });
}
