#pragma once
#include "platform/Screen.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;
namespace platform {
class ProgressOverlay;
}

// The waiter login dialog: account and password, sends "DL" and, when the
// server accepts, records the waiter in the waiter cart, reports the waiter
// to its presenter and closes itself. Present it with the Custom style so
// the presenter stays on display behind it (presentFrom does all steps).
class WaiterLoginViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterLoginViewCtl";

    explicit WaiterLoginViewCtl(QWidget *parent = nullptr);
    ~WaiterLoginViewCtl() override;

    QLineEdit *editWaiterCode = nullptr;   // tag 1
    QLineEdit *editWaiterPwd = nullptr;    // tag 2
    QPushButton *btnFixWaiterPwd = nullptr;
    QLabel *imgCheckRemenberPwd = nullptr;
    QWidget *viewmessage = nullptr;
    QTextEdit *textViewmessage = nullptr;
    QTextEdit *textViewmessage2 = nullptr;
    QPushButton *btnLogin = nullptr;
    QPushButton *btnClose = nullptr;
    QPointer<platform::ProgressOverlay> hud;
    bool fixPwd = false;
    // Called once, on an accepted login, with the account and the reply's user_name.
    std::function<void(const QString &waiterCode, const QString &waiterName)> waiterLoginSuccess;

    // Shows the message panel with the first and/or the second message.
    Q_INVOKABLE void showMessage(bool isShow, bool isShow2);

    void onBtnLoginClick();
    void onBtnFixWaiterPwdClick();
    void onBtnCloseClick();
    // Return in the account field moves to the password; in the password field logs in.
    bool textFieldShouldReturn(QLineEdit *field);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The presenting steps every presenter takes: create by TAG, show the
    // messages asked for, set the callback, present without animation in the
    // Custom style. Returns the dialog (nullptr when none is registered).
    static WaiterLoginViewCtl *presentFrom(platform::Screen *presenter, bool isShow, bool isShow2,
                                           std::function<void(const QString &, const QString &)> success);

Q_SIGNALS:
    // Emitted with waiterLoginSuccess, for presenters that connect by signal.
    void waiterLoginSucceeded(const QString &waiterCode, const QString &waiterName);

protected:
    // A tap on the check mark toggles it, as one on its label does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void removeHud();
    void buildView();
};
