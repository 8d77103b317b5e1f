#pragma once
#include "cart/VipScreensLink.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QWidget;
namespace platform {
class ProgressOverlay;
}

// The member login: a pop-up in which a guest or a waiter types a member
// number. The number must hold letters and digits only; the member query
// ("HYCX") then makes the member the shared member record, which the screen
// binds to the waiter cart's selected table and to where the login was
// made before it tells its opener (callBackBlock) and closes. Opened by the
// menus through VipScreensLink::presentLogin.
class VipLoginViewController : public VipLoginOpening
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "VipLoginViewController";

    explicit VipLoginViewController(QWidget *parent = nullptr);

    QPushButton *loginButton = nullptr;
    QLineEdit *loginTextField = nullptr;
    QPushButton *closeBtn = nullptr;
    QWidget *panelView = nullptr;
    QPointer<platform::ProgressOverlay> hud;

    void viewDidLoad() override;
    // The login button: checks the number and sends the member query.
    void loginClick();
    // The close button: closeViewBlock, then the screen closes.
    void closeButton();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void hideHud();
};
