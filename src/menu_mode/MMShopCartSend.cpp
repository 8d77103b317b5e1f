// The page-mode cart screen's requests: the table states for the picker
// ("BFZT"), the send road (checks, waiter login, "KT" for a free table,
// "DC") and the order's outcome.
#include "menu_mode/MMShopCartViewCtl.h"

#include "cart/WaiterLoginLink.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "menu_mode/MMOrderRequest.h"
#include "menu_mode/MMSendRoad.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/NetUtil.h"
#include "net/ReplyCheck.h"
#include "platform/Alert.h"
#include "platform/ProgressOverlay.h"
#include "tables/OpenTable.h"
#include "tables/TableStates.h"

#include <QLineEdit>

namespace {

MMShopCartManage &cart() { return *MenuData::sharedInstance().mmShopCartManage; }

// Uploads a request text as the screens do: the body from makeData (no
// body: noBody), a new NetUtil, the request-file name of the operation.
void send(const QString &operation, const QStringList &lines, const std::function<void()> &noBody,
          NetUtil::TextCallback success, NetUtil::FailureCallback failure)
{
    MenuTools::makeData(lines, noBody, [&](const QByteArray &body) {
        NetUtil::create()->upAndDownFile(MenuTools::makeFileName(operation), Constance::DOWN_FILE_TSLOG, body,
                                         std::move(success), std::move(failure));
    });
}

// What an accepted order does to the cart at once: nothing of it may be
// sent again, so the saved cart file holds no line from here on; the
// whole-order memos are emptied and the member logged out.
void orderAcceptedInCart()
{
    MMShopCartManage().writePList();
    cart().tableMemoArr.clear();
    if (const auto member = UserInfoModel::shareInstance())
        member->clearUserInfo();
}

// The rest of the reset after an accepted order: no table, no head-count,
// no memo text, no line; saved.
void resetCartAfterOrder()
{
    MMShopCartManage &c = cart();
    c.seatInfoSelected = std::make_shared<SeatInfo>();
    c.perNum.clear();
    c.custInputMemo.clear();
    c.clear(true);
}

} // namespace

void MMShopCartViewCtl::removeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void MMShopCartViewCtl::showHud(const QString &text)
{
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, text, true);
}

void MMShopCartViewCtl::showSendAlert(const QString &message)
{
    platform::AlertSpec spec;
    spec.title = QStringLiteral("发送");
    spec.message = message;
    spec.cancelButton = QStringLiteral("好的");
    platform::Alerts::show(spec);
}

// ---- Table states ------------------------------------------------------------

void MMShopCartViewCtl::updateTableState()
{
    showHud(TableStates::waitingText());
    const RequestIdentity sent = RequestIdentity::current(TableStates::kOperation);
    const QPointer<MMShopCartViewCtl> self(this);
    send(
        sent.operation, TableStates::buildRequest(sent),
        [self] {
            if (!self)
                return;
            self->removeHud();
            MenuTools::showAlertView(self, TableStates::retryText());
        },
        [self, sent](const QString &replyText) {
            if (!self)
                return;
            const TableStates::Result result = TableStates::readReply(replyText, sent);
            if (!result.message.isEmpty())
                MenuTools::showAlertView(self, result.message);
            const auto groups =
                TableStates::pickerGroups(result, *MenuData::sharedInstance().seatInfoOper, self->seatArray);
            if (groups) {
                self->seatGroupArray = *groups;
                self->seatGroupColl->reloadData();
                self->seatGroupView->show();
                self->seatGroupView->raise();
            }
            self->removeHud();
        },
        [self] {
            if (!self)
                return;
            self->removeHud();
            MenuTools::showAlertView(self, TableStates::retryText());
        });
}

// ---- The send road ---------------------------------------------------------------

void MMShopCartViewCtl::sendClick()
{
    // The field's own check runs first; its refusal is not shown twice.
    const bool wasEditing = m_headCountEditing;
    endHeadCountEditing();
    const bool fieldRefused = wasEditing && !onlyInputTheNumber(manCountTextField->text());

    MMShopCartManage &c = cart();
    const QString headCount = manCountTextField->text();
    const QString refusal = MMSendRoad::sendCheck(c.getShopCartTotal(), selectSeatinfo.get(), headCount);
    if (!refusal.isEmpty()) {
        if (!(fieldRefused && refusal == MMSendRoad::headCountDigitsText()))
            showSendAlert(refusal);
        return;
    }
    // A free table is opened for the head-count checked here.
    if (selectSeatinfo->stateInfo && selectSeatinfo->stateInfo->stateName == MMSendRoad::kFree)
        c.perNum = headCount;
    c.seatInfoSelected = selectSeatinfo;

    const QPointer<MMShopCartViewCtl> self(this);
    WaiterLoginLink::present(this, false, false, [self](const QString &waiterCode, const QString &waiterName) {
        // The waiter is recorded even when the screen has gone meanwhile.
        cart().userCode = waiterCode;
        cart().userName = waiterName;
        if (self)
            self->afterWaiterLogin(waiterCode, waiterName);
    });
}

void MMShopCartViewCtl::afterWaiterLogin(const QString &waiterCode, const QString &waiterName)
{
    MMShopCartManage &c = cart();
    c.userCode = waiterCode;
    c.userName = waiterName;
    // The table's state as it stands now, after the login.
    const QString stateName = selectSeatinfo && selectSeatinfo->stateInfo ? selectSeatinfo->stateInfo->stateName
                                                                           : QString();
    switch (MMSendRoad::afterLogin(stateName)) {
    case MMSendRoad::AfterLogin::OpenTable:
        kaitaiClick();
        break;
    case MMSendRoad::AfterLogin::SendOrder:
        sendFoodClick();
        break;
    case MMSendRoad::AfterLogin::UnknownState:
        showSendAlert(MMSendRoad::unknownStateText());
        break;
    }
}

void MMShopCartViewCtl::kaitaiClick()
{
    showHud(OpenTable::waitingText());
    const MMShopCartManage &c = cart();
    const RequestIdentity sent = RequestIdentity::current(OpenTable::kOperation);
    OpenTable::Request request;
    request.desk_id = c.seatInfoSelected ? c.seatInfoSelected->id : QString();
    request.desk_no = c.seatInfoSelected ? c.seatInfoSelected->code : QString();
    request.user_no = MenuData::sharedInstance().shopCartOper->userCode;
    request.number = c.perNum;
    const QPointer<MMShopCartViewCtl> self(this);
    send(
        sent.operation, OpenTable::buildRequest(sent, request),
        [self] {
            if (!self)
                return;
            self->removeHud();
            MenuTools::showAlertView(self, OpenTable::buildFailedText());
        },
        [self, sent](const QString &replyText) {
            if (!self)
                return;
            self->removeHud();
            const OpenTable::Result result = OpenTable::readReply(replyText, sent);
            // Only an opened table gets the order; a refusal is shown.
            if (result.status == OpenTable::Result::Status::Accepted)
                self->sendFoodClick();
            else if (!result.message.isEmpty())
                MenuTools::showAlertView(self, result.message);
        },
        [self] {
            if (!self)
                return;
            self->removeHud();
            MenuTools::showAlertView(self, OpenTable::retryText());
        });
}

void MMShopCartViewCtl::sendFoodClick()
{
    showHud(MMOrderRequest::waitingText());
    const QPointer<MMShopCartViewCtl> self(this);
    sendPaperInController(
        this,
        [self](const QString &message) {
            if (self) {
                self->sendFoodSuccess(message);
            } else {
                // No screen to ask on: the accepted order empties the cart all the same.
                orderAcceptedInCart();
                resetCartAfterOrder();
            }
        },
        [self](const QString &message) {
            if (self)
                self->sendFoodFailed(message);
        });
}

void MMShopCartViewCtl::sendPaperInController(platform::Screen *, std::function<void(const QString &)> success,
                                              std::function<void(const QString &)> failed)
{
    const RequestIdentity sent = RequestIdentity::current(MMOrderRequest::kOperation);
    const auto member = UserInfoModel::shareInstance();
    const QStringList lines = MMOrderRequest::buildRequest(sent, cart(), member ? member->card_no : QString());
    const QPointer<MMShopCartViewCtl> self(this);
    send(
        sent.operation, lines, [failed] { failed(MMOrderRequest::buildFailedText()); },
        [self, sent, success](const QString &replyText) {
            if (self)
                self->removeHud();
            const MMOrderRequest::Result result = MMOrderRequest::readReply(replyText, sent);
            if (result.status == MMOrderRequest::Result::Status::Accepted) {
                success(QString());
                return;
            }
            if (self && !result.message.isEmpty())
                MenuTools::showAlertView(self, result.message);
        },
        [failed] { failed(MMOrderRequest::transferFailedText()); });
}

void MMShopCartViewCtl::sendFoodSuccess(const QString &)
{
    removeHud();
    orderAcceptedInCart();
    platform::AlertSpec spec;
    spec.title = QStringLiteral("发送");
    spec.message = MMOrderRequest::acceptedText();
    spec.otherButtons = {QStringLiteral("好的")};
    const QPointer<MMShopCartViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *, int) {
        resetCartAfterOrder();
        if (self)
            self->resetAfterSend();
    });
}

void MMShopCartViewCtl::resetAfterSend()
{
    selectIndex = defaultIndexPath;
    selectSeatinfo = cart().seatInfoSelected;
    selectDeskLabel->setText(selectSeatinfo ? selectSeatinfo->name : QString());
    manCountTextField->clear();
    shopCartKindArr = cart().shopCartKindArray;
    tableView->reloadData();
    refreshFooter();
    backSender();
}

void MMShopCartViewCtl::sendFoodFailed(const QString &message)
{
    removeHud();
    platform::AlertSpec spec;
    spec.title = QStringLiteral("通知");
    spec.message = message;
    spec.cancelButton = QStringLiteral("取消");
    spec.otherButtons = {QStringLiteral("重试")};
    spec.destructiveButton = 0;
    const QPointer<MMShopCartViewCtl> self(this);
    platform::Alerts::show(spec, [self](platform::AlertView *, int index) {
        // "重试" sends the order again, built from the cart as it now stands;
        // the table is not opened again.
        if (self && index == 1)
            self->sendFoodClick();
    });
}
