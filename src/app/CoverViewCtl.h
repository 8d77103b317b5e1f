#pragma once
#include "platform/Screen.h"

#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
namespace platform {
class ProgressOverlay;
}

// The cover screen: the home picture and the version, the start, settings
// and waiter (HPSD menu) buttons. Every appearance sends the sold-out
// refresh; the first appearance of the run offers to restore a saved
// page-mode cart. The class keeps three stacks of screens (pay, menu,
// waiter) so that a group of them can be closed at once.
class CoverViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "CoverViewCtl";

    explicit CoverViewCtl(QWidget *parent = nullptr);
    ~CoverViewCtl() override;

    QPointer<platform::ProgressOverlay> hud; // the running sold-out refresh's overlay
    QPointer<QPushButton> refreshButton;
    QLabel *homePageImg = nullptr;
    QLabel *txtSysVersion = nullptr;
    QPushButton *btnStartUse = nullptr;
    QPushButton *btnSetting = nullptr;
    QPushButton *btnHPSDMenu = nullptr;

    // The home picture in the configuration folder and the size up to which
    // a file there counts as no picture.
    static QString homePicturePath();
    static constexpr qint64 kMinHomePictureBytes = 70;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void hasYDPX();
    Q_INVOKABLE void refreshData();
    void onBtnStartUseClick();
    void onBtnSettingClick();
    void onBtnHPSDMenuClick();
    void showHPSDMenu();
    Q_INVOKABLE void reloadDataview();

    // ---- Class-level stacks (the last entry is the top) ----------------
    static inline QList<QPointer<platform::Screen>> PayViewControllArr;
    static inline QList<QPointer<platform::Screen>> MenuViewControllerArr;
    static inline QList<QPointer<platform::Screen>> WaiterViewControllerArr;
    static inline bool isFromMain = false;
    static void setPayViewControllArr(const QList<QPointer<platform::Screen>> &list) { PayViewControllArr = list; }
    static void setMenuViewControllerArr(const QList<QPointer<platform::Screen>> &list) { MenuViewControllerArr = list; }
    static void setWaiterViewControllerArr(const QList<QPointer<platform::Screen>> &list)
    {
        WaiterViewControllerArr = list;
    }
    static void setIsFromMain(bool value) { isFromMain = value; }

    // Dismisses the pay stack from the top, one screen at a time; then the
    // waiter main screens of the waiter stack refresh their table states.
    static void closePayViews();
    static void getController();
    static void removeController(platform::Screen *screen);
    // The waiter main screens of the waiter stack refresh their table states.
    static void closeMenuViews();
    // Dismisses the menu stack from the top down to its lowest entry,
    // stopping at a waiter main screen.
    static void getMenuController();
    static void removeMenuController(platform::Screen *screen);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void layoutView();
    void removeHud();
};
