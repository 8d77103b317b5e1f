#pragma once
#include "waiter/WaiterChangePopup.h"

#include <functional>

class QLabel;

// The confirmation of a table change: the current desk (the waiter cart's
// seatInfoSelected) and the target desk (seatInfoChanged). Confirm sends "HT"
// without an authorisation code; an answer of the server closes the pop-up
// and goes to callBack with the server's message and, for a refusal, its
// auth_flg ("0": a code is asked for; "" after a success). A failed transfer
// or a reply that does not answer the request leaves it open with a notice.
// Quit sends nothing. Present it in the Custom style.
class WaiterReminderViewController : public WaiterChangePopup
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterReminderViewController";

    explicit WaiterReminderViewController(QWidget *parent = nullptr);
    ~WaiterReminderViewController() override;

    std::function<void(const QString &message, const QString &authCode)> callBack;
    std::function<void()> quitCallBack;
    QLabel *newSeatName = nullptr;
    QLabel *oldSeatName = nullptr;

    void viewDidLoad() override;
    void confirmClick() override;
    void switchTable();
    void quitClick() override;
};
