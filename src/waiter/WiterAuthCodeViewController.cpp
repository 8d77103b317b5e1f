#include "waiter/WiterAuthCodeViewController.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"
#include "platform/ProgressOverlay.h"
#include "tables/TableChange.h"
#include "waiter/WaiterPopupStyle.h"
#include "waiter/WaiterRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WiterAuthCodeViewController::WiterAuthCodeViewController(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    setFixedSize(480, 290);
    WaiterPopupStyle::apply(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 22, 32, 24);
    layout->setSpacing(16);
    layout->addWidget(WaiterPopupStyle::title(QStringLiteral("请输入授权码"), this));
    layout->addWidget(WaiterPopupStyle::caption(QStringLiteral("目标桌台正在使用，换台需要授权"), this));
    codeTF = new QLineEdit(this);
    codeTF->setObjectName(QStringLiteral("codeTF"));
    codeTF->setEchoMode(QLineEdit::Password);
    codeTF->setPlaceholderText(QStringLiteral("授权码"));
    codeTF->setStyleSheet(QStringLiteral(
        "QLineEdit { min-height: 44px; border: 1px solid #c8c8c8; border-radius: 6px; padding: 0 12px;"
        " font-size: 20px; background: white; }"));
    layout->addWidget(codeTF);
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
    connect(codeTF, &QLineEdit::returnPressed, this, [this] { confirmClick(); });
}

WiterAuthCodeViewController::~WiterAuthCodeViewController() = default;

void WiterAuthCodeViewController::viewDidLoad() { codeTF->setFocus(); }

void WiterAuthCodeViewController::viewWillDisappear(bool)
{
    // The code lives in the field only while the pop-up is open.
    codeTF->clear();
}

void WiterAuthCodeViewController::closeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void WiterAuthCodeViewController::confirmClick()
{
    if (codeTF->text().isEmpty()) {
        MenuTools::showAlertView(this, TableChange::emptyCodeText());
        return;
    }
    switchTable();
}

void WiterAuthCodeViewController::switchTable()
{
    closeHud();
    hud = platform::ProgressOverlay::showOver(this, TableChange::waitingText(), true);
    const RequestIdentity sent = RequestIdentity::current(TableChange::kOperation);
    const ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
    const SeatInfo from = cart.seatInfoSelected ? *cart.seatInfoSelected : SeatInfo();
    const SeatInfo to = cart.seatInfoChanged ? *cart.seatInfoChanged : SeatInfo();
    const TableChange::Request request{from.id, from.code, to.id, codeTF->text(), to.code};
    const QPointer<WiterAuthCodeViewController> self(this);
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
            const auto callback = self->callBack;
            if (callback)
                callback(result.message);
            if (self)
                self->dismiss(false);
        },
        failed);
}

void WiterAuthCodeViewController::quitClick()
{
    codeTF->clear();
    dismiss(false);
    if (quitCallBack)
        quitCallBack();
}
