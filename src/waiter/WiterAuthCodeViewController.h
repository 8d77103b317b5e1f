#pragma once
#include "waiter/WaiterChangePopup.h"

#include <functional>

class QLineEdit;

// The authorisation code of a table change the server asked one for: the
// waiter types the code (hidden as typed) and confirm sends "HT" again with
// it. An answer of the server goes to callBack with the text to show (the
// server's message; for a refusal "换台失败" when it has none) and closes the
// pop-up; a failed transfer or a reply that does not answer the request
// leaves it open with the code in the field. The code is cleared when the
// pop-up closes and never stored. Present it in the Custom style.
class WiterAuthCodeViewController : public WaiterChangePopup
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WiterAuthCodeViewController";

    explicit WiterAuthCodeViewController(QWidget *parent = nullptr);
    ~WiterAuthCodeViewController() override;

    std::function<void(const QString &message)> callBack;
    std::function<void()> quitCallBack;
    QLineEdit *codeTF = nullptr;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void confirmClick() override;
    void quitClick() override;
    void switchTable();
};
