#include "waiter/WaiterReminderViewController.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "tables/TableChange.h"
#include "waiter/WaiterPopupStyle.h"
#include "waiter/WaiterRequest.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WaiterReminderViewController::WaiterReminderViewController(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    setFixedSize(480, 300);
    WaiterPopupStyle::apply(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 22, 32, 24);
    layout->setSpacing(16);
    layout->addWidget(WaiterPopupStyle::title(QStringLiteral("更换客位"), this));

    auto *desks = new QGridLayout;
    desks->setHorizontalSpacing(14);
    desks->setVerticalSpacing(12);
    oldSeatName = WaiterPopupStyle::value(this, QStringLiteral("oldSeatName"));
    newSeatName = WaiterPopupStyle::value(this, QStringLiteral("newSeatName"));
    desks->addWidget(WaiterPopupStyle::caption(QStringLiteral("原桌台："), this), 0, 0);
    desks->addWidget(oldSeatName, 0, 1);
    desks->addWidget(WaiterPopupStyle::caption(QStringLiteral("换到："), this), 1, 0);
    desks->addWidget(newSeatName, 1, 1);
    desks->setColumnStretch(1, 1);
    layout->addLayout(desks);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    quitButton = WaiterPopupStyle::button(QStringLiteral("取消"), false, this);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    confirmButton = WaiterPopupStyle::button(QStringLiteral("确定"), true, this);
    confirmButton->setObjectName(QStringLiteral("confirmButton"));
    buttons->addWidget(quitButton);
    buttons->addWidget(confirmButton);
    layout->addLayout(buttons);

    connect(confirmButton, &QPushButton::clicked, this, [this] { confirmClick(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitClick(); });
}

WaiterReminderViewController::~WaiterReminderViewController()
{
    appConsole(QStringLiteral("WaiterReminderViewController  release"));
}

void WaiterReminderViewController::viewDidLoad()
{
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    oldSeatName->setText(cart.seatInfoSelected ? cart.seatInfoSelected->name : QString());
    newSeatName->setText(cart.seatInfoChanged ? cart.seatInfoChanged->name : QString());
}

void WaiterReminderViewController::confirmClick() { switchTable(); }

void WaiterReminderViewController::closeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void WaiterReminderViewController::switchTable()
{
    closeHud();
    hud = platform::ProgressOverlay::showOver(this, TableChange::waitingText(), true);
    const RequestIdentity sent = RequestIdentity::current(TableChange::kOperation);
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    const SeatInfo from = cart.seatInfoSelected ? *cart.seatInfoSelected : SeatInfo();
    const SeatInfo to = cart.seatInfoChanged ? *cart.seatInfoChanged : SeatInfo();
    const TableChange::Request request{from.id, from.code, to.id, QString(), to.code};
    const QPointer<WaiterReminderViewController> self(this);
    const auto failed = [self] {
        if (!self)
            return;
        self->closeHud();
        MenuTools::showAlertView(self, TableChange::failedText());
    };
    WaiterRequest::send(
        sent.operation, TableChange::buildRequest(sent, request), failed,
        [self, sent](const QString &replyText) {
            if (!self)
                return;
            self->closeHud();
            const TableChange::Result result = TableChange::readReply(replyText, sent);
            if (!result.answered()) {
                if (!result.message.isEmpty())
                    MenuTools::showAlertView(self, result.message);
                return;
            }
            appConsole(replyText);
            const auto callback = self->callBack;
            self->dismiss(false);
            if (callback)
                callback(result.message, result.status == TableChange::Result::Status::Accepted ? QString()
                                                                                                   : result.auth_flg);
        },
        failed);
}

void WaiterReminderViewController::quitClick()
{
    if (quitCallBack)
        quitCallBack();
    dismiss(false);
}
