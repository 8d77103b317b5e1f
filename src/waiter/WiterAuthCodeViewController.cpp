/*
 * Pop-up for a table change's authorisation code. Confirm, by button or Return, checks that the
 * hidden field is not empty and resends the change with the code; quit clears the field and
 * closes.
 */
#include "waiter/WiterAuthCodeViewController.h"

#include "foundation/MenuTools.h"
#include "waiter/WaiterPopupStyle.h"

#include <QLineEdit>
#include <QVBoxLayout>

WiterAuthCodeViewController::WiterAuthCodeViewController(QWidget *parent)
    : WaiterChangePopup(TAG, QSize(480, 290), QStringLiteral("请输入授权码"), parent)
{
    column()->addWidget(WaiterPopupStyle::caption(QStringLiteral("目标桌台正在使用，换台需要授权"), this));
    codeTF = new QLineEdit(this);
    codeTF->setObjectName(QStringLiteral("codeTF"));
    codeTF->setEchoMode(QLineEdit::Password);
    codeTF->setPlaceholderText(QStringLiteral("授权码"));
    codeTF->setStyleSheet(QStringLiteral(
        "QLineEdit { min-height: 44px; border: 1px solid #c8c8c8; border-radius: 6px; padding: 0 12px;"
        " font-size: 20px; background: white; }"));
    column()->addWidget(codeTF);
    addButtons();
    // Return takes the same path as the confirm button, including the empty-code check.
    connect(codeTF, &QLineEdit::returnPressed, this, [this] { confirmClick(); });
}

WiterAuthCodeViewController::~WiterAuthCodeViewController() = default;

void WiterAuthCodeViewController::viewDidLoad() { codeTF->setFocus(); }

void WiterAuthCodeViewController::viewWillDisappear(bool)
{
    // The code lives in the field only while the pop-up is open.
    codeTF->clear();
}

void WiterAuthCodeViewController::confirmClick()
{
    if (codeTF->text().isEmpty()) {
        // An empty field shows a notice and sends nothing.
        MenuTools::showAlertView(this, TableChange::emptyCodeText());
        return;
    }
    switchTable();
}

void WiterAuthCodeViewController::switchTable()
{
    sendChange(codeTF->text(), [this](const TableChange::Result &result) {
        // The answer is handed on before the pop-up closes.
        const QPointer<WiterAuthCodeViewController> self(this);
        if (callBack)
            callBack(result.message);
        if (self)
            dismiss(false);
    });
}

void WiterAuthCodeViewController::quitClick()
{
    // Clearing here empties the field before quitCallBack runs, not only when the pop-up
    // disappears.
    codeTF->clear();
    dismiss(false);
    if (quitCallBack)
        quitCallBack();
}
