#pragma once
#include "model/CustomerType.h"
#include "model/SeatInfo.h"

#include "platform/Screen.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class KTNumberView;
class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ProgressOverlay;
}

// The open-table screen, a dialog over the waiter main screen for the chosen
// desk: the guests as one count per customer type (order mode 2) or as one
// head-count (order mode 1, the only one when the waiter may not choose), an
// optional member number, opening plainly or as a reservation (offered for a
// desk in the state "预订"). Commit sends "KT" or "YDKT"; an accepted reply
// closes the screen, records the opening in the waiter cart, logs the member
// in for the desk (when a number was typed) and calls waiterKTSuccess with
// "1". Present it in the Custom style.
class WaiterFuncKTCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "WaiterFuncKTCtl";

    explicit WaiterFuncKTCtl(QWidget *parent = nullptr);
    ~WaiterFuncKTCtl() override;

    QString waiterCode;
    QString tableCode;
    QPointer<platform::ProgressOverlay> hud;
    QString tableName;
    QString stateName;
    bool isOrder = false;
    int nowSelectOrderMode = 2;
    QLineEdit *loginTextField = nullptr;
    int bottomMargin = 10; // the gap below the count rows
    std::vector<CustomerTypePtr> customerTypeArray;
    QPushButton *orderButton = nullptr; // chosen: open as a reservation ("YDKT")
    QPushButton *kaitaibutton = nullptr; // chosen: open plainly ("KT")
    QWidget *textFieldView = nullptr;
    QMap<QString, QString> manNumberArray; // "man" or a customer type's code -> count text
    QLineEdit *textField = nullptr;
    QLabel *atitleLabel = nullptr;
    QWidget *customerTypeView = nullptr;
    QWidget *customerTypeTitleView = nullptr;
    QLabel *labelOrderMode1 = nullptr;
    QLabel *imageOrderMode1 = nullptr;
    QPushButton *btnOrderMode1 = nullptr; // order mode 2: a count per customer type
    QLabel *labelOrderMode2 = nullptr;
    QLabel *imageOrderMode2 = nullptr;
    QPushButton *btnOrderMode2 = nullptr; // order mode 1: one head-count
    QLabel *orderModeLabel = nullptr;
    QLabel *deskTypeLabel = nullptr;
    QPushButton *cancelButton = nullptr;
    QPushButton *commitButton = nullptr;
    std::function<void(const QString &successFlag)> waiterKTSuccess;

    // The waiter login's "is_open_self" as it stood when the screen was made.
    const std::optional<QString> &is_open_self() const { return m_isOpenSelf; }
    // The count rows, in the order of customerTypeArray.
    const QList<KTNumberView *> &pads() const { return m_pads; }

    void kaitaiButtonClick();
    void orderButtonClick();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews();
    void onBtnCancleClick();
    void onBtnCommitClick();
    void btnOrderMode1Click();
    void btnOrderMode2Click();
    void showCustomerType(const QString &mode);
    bool checkCustomerTypeNumber(const QString &mode);
    void viewChangeTitle();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildView();
    void layoutView();
    void closeHud();
    // What a pad reports: "更多" opens the keypad, a withdrawn typed count is 0.
    void padPressed(KTNumberView *pad, const QString &ktTag, int btnTag);
    void setModeLook(bool perType);

    std::optional<QString> m_isOpenSelf;
    QList<KTNumberView *> m_pads;
    QWidget *m_padHeader = nullptr;
    bool m_viewLoaded = false;
};
