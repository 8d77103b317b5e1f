#pragma once
#include "foundation/SysSetting.h"
#include "platform/Screen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QPushButton;
class SwitchButton;
class NetUtil;
namespace platform {
class ProgressOverlay;
}

// The device set-up screen: server address, port, device tag and number,
// the four switches, the base-data sync, the store query that leads to the
// log upload, the upgrade page and the start step.
class SettingViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SettingViewCtl";

    explicit SettingViewCtl(QWidget *parent = nullptr);
    ~SettingViewCtl() override;

    QPushButton *btnSysIP = nullptr;
    QLabel *txtSysIP = nullptr;
    QPushButton *btnSysPort = nullptr;
    QLabel *txtSysPort = nullptr;
    QPushButton *btnSysFuncPort = nullptr;
    QLabel *txtSysFuncPort = nullptr; // the device tag filled to 10 characters
    QPushButton *btnSysDevNo = nullptr;
    QLabel *txtSysDevNo = nullptr;
    QPushButton *btnSyncData = nullptr;
    QPushButton *btnStartUse = nullptr;
    QPushButton *btnUploadFile = nullptr;
    QPushButton *btnDownLoadIpa = nullptr;
    QLabel *txtSysVersion = nullptr;
    SwitchButton *swtSysClickItem = nullptr;
    SwitchButton *swtSysMenuMode = nullptr;
    QPointer<SwitchButton> thirdSwitch;
    QPointer<SwitchButton> fourthSwitch;
    std::unique_ptr<SysSetting> sysSetting;
    bool isFromLoading = false;
    std::shared_ptr<NetUtil> netUtil;
    QPointer<platform::ProgressOverlay> hud;

    // Class-level values: a list of its one TAG, and a list of screens that
    // nothing in the system fills.
    static QStringList listViewTag() { return {QLatin1String(TAG)}; }
    static inline QList<QPointer<platform::Screen>> settingControllers;
    static void setSettingControllers(const QList<QPointer<platform::Screen>> &list) { settingControllers = list; }
    static void closeViews();
    static void getController();
    static void removeController(platform::Screen *screen);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initViewInfo();
    void downLoadIpa();
    void onBtnSysIPClick();
    void onBtnSysPortClick();
    void onBtnSysUploadFileClick();
    void onBtnSysFuncPortClick();
    void onBtnDevNoClick();
    void registrationDevice(const QString &storeId);
    void querySTOREID();
    void querySTOREID_New();
    void downLoadBaseData();
    void onBtnSyncDataClick();
    void onBtnStartUseClick();
    void switchAction(QObject *sender);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildView();
    void openEditor(int showMode);
    void queryStore(const QString &operation);
    // The checks shared by the sync and the start step; false after an alert.
    bool checkAddressAndDevice();
    void removeHud();
};
