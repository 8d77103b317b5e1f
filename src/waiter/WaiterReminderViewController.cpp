/*
 * Pop-up that confirms a table change. The constructor lays out the two desk names between the
 * shared title and buttons, viewDidLoad fills them from the cart's selected and changed desks, and
 * confirm or quit end it through the callbacks the caller set.
 */
#include "waiter/WaiterReminderViewController.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "model/MenuData.h"
#include "waiter/WaiterPopupStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

WaiterReminderViewController::WaiterReminderViewController(QWidget *parent)
    : WaiterChangePopup(TAG, QSize(480, 300), QStringLiteral("更换客位"), parent)
{
    auto *desks = new QGridLayout;
    desks->setHorizontalSpacing(14);
    desks->setVerticalSpacing(12);
    oldSeatName = WaiterPopupStyle::value(this, QStringLiteral("oldSeatName"));
    newSeatName = WaiterPopupStyle::value(this, QStringLiteral("newSeatName"));
    desks->addWidget(WaiterPopupStyle::caption(QStringLiteral("原桌台："), this), 0, 0);
    desks->addWidget(oldSeatName, 0, 1);
    desks->addWidget(WaiterPopupStyle::caption(QStringLiteral("换到："), this), 1, 0);
    desks->addWidget(newSeatName, 1, 1);
    // Only the name column stretches, so a long name is elided instead of widening the card.
    desks->setColumnStretch(1, 1);
    column()->addLayout(desks);
    addButtons();
}

WaiterReminderViewController::~WaiterReminderViewController()
{
    appConsole(QStringLiteral("WaiterReminderViewController  release"));
}

void WaiterReminderViewController::viewDidLoad()
{
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    // A missing desk shows an empty name.
    oldSeatName->setText(cart.seatInfoSelected ? cart.seatInfoSelected->name : QString());
    newSeatName->setText(cart.seatInfoChanged ? cart.seatInfoChanged->name : QString());
}

void WaiterReminderViewController::confirmClick() { switchTable(); }

void WaiterReminderViewController::switchTable()
{
    sendChange(QString(), [this](const TableChange::Result &result) {
        // The pop-up closes before its answer is handed on.
        const auto callback = callBack;
        dismiss(false);
        if (callback)
            callback(result.message,
                     result.status == TableChange::Result::Status::Accepted ? QString() : result.auth_flg);
    });
}

void WaiterReminderViewController::quitClick()
{
    // Quit runs its callback before the pop-up closes, the reverse of the order used for an
    // answer.
    if (quitCallBack)
        quitCallBack();
    dismiss(false);
}
