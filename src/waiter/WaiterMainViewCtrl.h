#pragma once
#include "platform/Screen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class TableView;
class WaiterMainFuncTabDataSource;
class WaiterMainFuncTabDlg;
class WaiterMainSeatCollView;
class WaiterMainSeatInfoDataSource;
class WaiterMainSeatInfoDlgLyt;
struct RequestIdentity;
namespace platform {
class ProgressOverlay;
}

// The waiter's home screen: the desk board (group buttons, state buttons
// with their desk counts, the grid of the desks of the chosen group in the
// chosen state), the function list, the refresh and close buttons, the
// notice of a changed base-data version and the reminder of a table change
// under way. The waiter taps a desk, then a function; every function but the
// refresh runs on the chosen desk.
//
// The cover screen creates it after each waiter login and sets waiterCode
// and waiterName (also as Qt properties). Each appearance refreshes the desk
// states ("BFZT"); the end of every refresh builds the board anew, once, and
// forgets the chosen desk. The grid makes only the tiles in view, so a tap or
// a choice costs what one view shows, whatever the size of the dining room.
class WaiterMainViewCtrl : public platform::Screen
{
    Q_OBJECT
    Q_PROPERTY(QString waiterCode MEMBER waiterCode)
    Q_PROPERTY(QString waiterName MEMBER waiterName)
public:
    static constexpr const char *TAG = "WaiterMainViewCtrl";
    static constexpr int ALERT_OK = 1000;

    explicit WaiterMainViewCtrl(QWidget *parent = nullptr);
    ~WaiterMainViewCtrl() override;

    // The chosen desk: code, name and state name.
    struct Seat
    {
        QString code;
        QString name;
        QString stateName;
    };

    QString waiterName;
    QString waiterCode;
    std::optional<Seat> first;
    std::optional<Seat> second; // no operation fills it
    int stateIndex = 1;
    QScrollArea *seatGroupScroll = nullptr;
    QScrollArea *seatStateScroll = nullptr;
    WaiterMainSeatCollView *seatColl = nullptr;
    TableView *waiterFuncTab = nullptr;
    QPointer<platform::ProgressOverlay> hud;
    QPointer<QPushButton> selSeatGroupBtn;
    QPointer<QPushButton> selSeatStateBtn;
    std::unique_ptr<WaiterMainSeatInfoDataSource> waiterMainSeatInfoDataSource;
    std::unique_ptr<WaiterMainSeatInfoDlgLyt> waiterMainSeatInfoDlgLyt;
    std::unique_ptr<WaiterMainFuncTabDataSource> waiterNameFuncTabDataSource;
    std::unique_ptr<WaiterMainFuncTabDlg> waiterMainFuncTabDelg;
    QLabel *titleLable = nullptr;
    QLabel *messageLable = nullptr;
    QWidget *holderView = nullptr;
    QPushButton *upDeskBtn = nullptr;
    QPushButton *closeBtn = nullptr;
    QPointer<QWidget> reminderView;
    std::function<void()> doTral;

    // The buttons of the two rows as the last build made them, in order.
    const QList<QPushButton *> &seatGroupButtons() const { return m_groupButtons; }
    const QList<QPushButton *> &seatStateButtons() const { return m_stateButtons; }
    // The count badge of each state button, in the same order.
    const QList<QLabel *> &seatStateBadges() const { return m_stateBadges; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // ---- Board (WaiterMainViewCtrl.cpp) ------------------------------------
    Q_INVOKABLE void onBtnUpdataTableClick();
    void onBtnCloseClick();
    void showWaiterFuncView();
    void showSelTabView();
    void onBtnSeatGroupClick(QPushButton *button);
    void onBtnSeatStateClick(QPushButton *button);
    void updateSeatInfoColl(const QString &groupCode, const QString &stateCode);
    void selectSeat(const QString &code, const QString &name, const QString &stateName);
    // Shows the notice when the version of the base data in memory and the
    // version the server last reported are both known and differ, hides it
    // when they are equal; runs after each desk-state refresh and on appearance.
    Q_INVOKABLE void reloadDataview();

    // ---- Desk-state refresh (WaiterMainRefresh.cpp) -----------------------
    Q_INVOKABLE void updateTableState();
    // What a refresh does with the reply to the request sent: the states
    // applied to the catalogue, the reader's alert, the chosen desk
    // forgotten, overlay (the refresh's own) removed and the board built anew.
    void tableStatesReplied(const QString &replyText, const RequestIdentity &sent,
                            platform::ProgressOverlay *overlay);

    // ---- Functions (WaiterMainFunctions.cpp) -------------------------------
    void selWaiterFunc(const QString &code);
    void gotoKTController();
    bool checkSelTable(int index) const;
    void closeProgressDialog();

    // ---- Permission check and bill (WaiterMainBill.cpp) -------------------
    void authorityQuery(const QString &moduleId);
    void updateBillState();

    // ---- Table change (WaiterMainTableChange.cpp) --------------------------
    // Observer of "SwitchTable": the change confirmation for the cart's
    // chosen desk and change target.
    void switchTable();
    // Whether a table change waits for its target or its pop-ups.
    bool isInTableChangeMode() const;

private:
    void buildView();
    void layoutView();
    // Shows or hides the reminder of a table change; the grid makes room for it.
    void showReminder(bool shown);
    // Marks a row's button as the chosen one (and the one chosen before as
    // not), remembering its place.
    void markSeatGroupButton(QPushButton *button);
    void markSeatStateButton(QPushButton *button);
    // The grid for the chosen group and state (every state without a state
    // list); nothing without a group.
    void showChosenSeats();
    // The console line of the group list that a state choice writes.
    void logSeatGroups();
    // A new overlay over the screen in hud, after the one hud held is removed.
    platform::ProgressOverlay *showProgress(const QString &text);
    // Removes overlay; hud forgets it when it is the one hud holds (a later
    // request's overlay stays).
    void closeProgress(platform::ProgressOverlay *overlay);
    // The end of a table change (done, refused, quit, or the screen shown
    // again): the grid leaves table-change mode, the reminder goes, and no
    // desk is chosen on the screen nor in the cart, so that the waiter taps
    // the desk again.
    void endTableChange();
    // Answers of the change pop-ups.
    void tableChangeAnswered(const QString &message);
    void tableChangeQuit();
    void presentChangeCodeInput();

    QList<QPushButton *> m_groupButtons;
    QList<QPushButton *> m_stateButtons;
    QList<QLabel *> m_stateBadges;
    std::optional<int> m_groupIndex; // tag of the chosen group button
    std::optional<int> m_stateIndex; // tag of the chosen state button

protected:
    void resizeEvent(QResizeEvent *event) override;
};
