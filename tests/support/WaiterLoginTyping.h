#pragma once
#include "app/WaiterLoginViewCtl.h"
#include "support/Gestures.h"

#include <QLineEdit>

namespace testsupport {

// Types the account and password into the emptied fields of the waiter
// login as a finger and the keyboard do, then taps `last`, which then holds
// the keyboard.
inline void typeWaiterLogin(WaiterLoginViewCtl *login, const QString &account, const QString &password,
                            QLineEdit *last)
{
    login->editWaiterCode->clear();
    login->editWaiterPwd->clear();
    fingerTap(login->editWaiterCode);
    typeAtKeyboard(account);
    fingerTap(login->editWaiterPwd);
    typeAtKeyboard(password);
    fingerTap(last);
}

} // namespace testsupport
