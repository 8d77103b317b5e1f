/*
 * Builds the card shared by the table-change pop-ups and sends their change request. The
 * constructor sets up the fixed-size card and its title. A subclass then adds its content to
 * column() and calls addButtons, whose clicks go to its confirmClick and quitClick. sendChange
 * reads both seats from the shared waiter cart and keeps one overlay up while the request runs.
 * Only a reply that answers the request is passed on.
 */
#include "waiter/WaiterChangePopup.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "waiter/WaiterPopupStyle.h"
#include "waiter/WaiterRequest.h"

#include <QPushButton>
#include <QVBoxLayout>

WaiterChangePopup::WaiterChangePopup(const char *tag, const QSize &size, const QString &title, QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(tag));
    setFixedSize(size);
    WaiterPopupStyle::apply(this);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(32, 22, 32, 24);
    m_column->setSpacing(16);
    m_column->addWidget(WaiterPopupStyle::title(title, this));
}

void WaiterChangePopup::addButtons()
{
    // The stretch pushes the buttons to the card's foot, below whatever the subclass added.
    m_column->addStretch();
    auto *buttons = new QHBoxLayout;
    quitButton = WaiterPopupStyle::button(QStringLiteral("取消"), false, this);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    confirmButton = WaiterPopupStyle::button(QStringLiteral("确定"), true, this);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    buttons->addWidget(quitButton);
    buttons->addWidget(confirmButton);
    m_column->addLayout(buttons);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClick(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitClick(); });
}

void WaiterChangePopup::closeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void WaiterChangePopup::sendChange(const QString &authCode, std::function<void(const TableChange::Result &)> answered)
{
    closeHud();
    hud = platform::ProgressOverlay::showOver(this, TableChange::waitingText(), true);
    // The identity is kept so readReply can check that the reply belongs to this request.
    const RequestIdentity sent = RequestIdentity::current(TableChange::kOperation);
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    // A cart without a selected or target seat sends the fields of a default SeatInfo.
    const SeatInfo from = cart.seatInfoSelected ? *cart.seatInfoSelected : SeatInfo();
    const SeatInfo to = cart.seatInfoChanged ? *cart.seatInfoChanged : SeatInfo();
    const TableChange::Request request{from.id, from.code, to.id, authCode, to.code};
    const QPointer<WaiterChangePopup> self(this);
    // Serves as both failure callbacks of send, and does nothing once the pop-up is gone.
    const auto failed = [self] {
        if (!self)
            return;
        self->closeHud();
        MenuTools::showAlertView(self, TableChange::failedText());
    };
    WaiterRequest::send(
        sent.operation, TableChange::buildRequest(sent, request), failed,
        [self, sent, answered = std::move(answered)](const QString &replyText) {
            if (!self)
                return;
            self->closeHud();
            const TableChange::Result result = TableChange::readReply(replyText, sent);
            if (!result.answered()) {
                // An unanswered reply with no message just closes the overlay.
                if (!result.message.isEmpty())
                    MenuTools::showAlertView(self, result.message);
                return;
            }
            // Only an answering reply is written to the console before answered runs.
            appConsole(replyText);
            answered(result);
        },
        failed);
}
