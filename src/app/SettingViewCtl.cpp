/*
 * Shows the stored server address, port, device tag and device number with edit buttons, four
 * feature switches and the sync, upload, upgrade and start actions. viewWillAppear rereads the
 * values from a fresh SysSetting and the preferences; each edit button presents a
 * SettingItemViewCtl in its mode. Each switch writes its Constance flag and its preference
 * together. Log upload first runs a store query through queryStore; when the reply allows it, the
 * editor is presented in mode 5 with the shop values. Starting needs a valid address, a device
 * number and a completed data sync.
 */
#include "app/SettingViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/AppScreens.h"
#include "app/CoverViewCtl.h"
#include "app/SettingItemViewCtl.h"
#include "app/StoreQuery.h"
#include "app/SwitchButton.h"
#include "basedata/BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/VornsKeyChainHelper.h"
#include "net/NetUtil.h"
#include "platform/ProgressOverlay.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Preference keys of the switches and of the sync flag; onBtnStartUseClick reads kHadData to
// require a sync before starting.
const QString kHadData = QStringLiteral("hadData");
const QString kQuickPlus = QStringLiteral("QuickPlus");
const QString kMenuMode = QStringLiteral("MenuMode");
const QString kSomeMode = QStringLiteral("Some_Mode");
const QString kHideClickButton = QStringLiteral("HideClickButton");

// The "role" property matches the stylesheet's QLabel[role="caption"] rule, which sets the caption
// colour and size.
QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("caption"));
    return label;
}
} // namespace

SettingViewCtl::SettingViewCtl(QWidget *parent)
    : platform::Screen(parent)
    , netUtil(NetUtil::create())
{
    setObjectName(QLatin1String(TAG));
    buildView();
}

SettingViewCtl::~SettingViewCtl()
{
    appConsole(QStringLiteral("SettingViewCtl release"));
}

void SettingViewCtl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xef, 0xef, 0xf4));
    setPalette(pal);
    setStyleSheet(QStringLiteral(
        "QFrame#settingGroup { background: white; border-radius: 10px; }"
        "QLabel[role=\"caption\"] { color: #333; font-size: 18px; }"
        "QLabel[role=\"value\"] { color: #1a1a1a; font-size: 18px; font-weight: bold; }"
        "QPushButton[role=\"edit\"] { min-height: 36px; min-width: 90px; border: 1px solid #c8c8c8;"
        " border-radius: 6px; font-size: 16px; background: #fafafa; }"
        "QPushButton[role=\"action\"] { min-height: 52px; border-radius: 8px; font-size: 19px;"
        " border: 1px solid #d11717; color: #d11717; background: white; }"
        "QPushButton#btnStartUse { background: #d11717; color: white; border: none; }"
        "QLabel#txtSysVersion { color: #777; font-size: 15px; }"));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(60, 26, 60, 20);
    page->setSpacing(16);

    auto *title = new QLabel(QStringLiteral("系统设置"), this);
    title->setObjectName(QStringLiteral("txtTitle"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPixelSize(28);
    font.setBold(true);
    title->setFont(font);
    page->addWidget(title);

    // Rows of the four values.
    auto *values = new QFrame(this);
    values->setObjectName(QStringLiteral("settingGroup"));
    auto *grid = new QGridLayout(values);
    grid->setContentsMargins(28, 14, 28, 14);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    // Puts a caption, a value label and a button in columns 0 to 2 of one row and writes the new
    // widgets through the references into the members; name "SysIP" gives "txtSysIP" and
    // "btnSysIP".
    auto addRow = [&](int row, const QString &text, QLabel *&value, QPushButton *&button, const QString &name,
                      const QString &buttonText) {
        grid->addWidget(caption(text, values), row, 0);
        value = new QLabel(values);
        value->setObjectName(QStringLiteral("txt") + name);
        value->setProperty("role", QStringLiteral("value"));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, row, 1);
        button = new QPushButton(buttonText, values);
        button->setObjectName(QStringLiteral("btn") + name);
        button->setProperty("role", QStringLiteral("edit"));
        grid->addWidget(button, row, 2);
    };
    addRow(0, QStringLiteral("服务器地址"), txtSysIP, btnSysIP, QStringLiteral("SysIP"), QStringLiteral("修改"));
    addRow(1, QStringLiteral("档案端口"), txtSysPort, btnSysPort, QStringLiteral("SysPort"), QStringLiteral("修改"));
    // This row shows the device tag, filled by initViewInfo, in the members named SysFuncPort; its
    // button only writes to the console.
    addRow(2, QStringLiteral("设备标识"), txtSysFuncPort, btnSysFuncPort, QStringLiteral("SysFuncPort"),
           QStringLiteral("查看"));
    addRow(3, QStringLiteral("设备序号"), txtSysDevNo, btnSysDevNo, QStringLiteral("SysDevNo"), QStringLiteral("修改"));
    grid->setColumnStretch(1, 1);
    page->addWidget(values);

    // The four switches, two per row.
    auto *switches = new QFrame(this);
    switches->setObjectName(QStringLiteral("settingGroup"));
    auto *swGrid = new QGridLayout(switches);
    swGrid->setContentsMargins(28, 14, 28, 14);
    swGrid->setHorizontalSpacing(20);
    swGrid->setVerticalSpacing(12);
    // Switch col takes grid columns col*2 for the caption and col*2+1 for the switch; the lambda
    // captures sw so switchAction knows which one was clicked.
    auto addSwitch = [&](int row, int col, const QString &text, const QString &name) {
        swGrid->addWidget(caption(text, switches), row, col * 2);
        auto *sw = new SwitchButton(switches);
        sw->setObjectName(name);
        swGrid->addWidget(sw, row, col * 2 + 1, Qt::AlignLeft);
        connect(sw, &SwitchButton::clicked, this, [this, sw] { switchAction(sw); });
        return sw;
    };
    swtSysClickItem = addSwitch(0, 0, QStringLiteral("快速加菜"), QStringLiteral("swtSysClickItem"));
    swtSysMenuMode = addSwitch(0, 1, QStringLiteral("菜谱模式"), QStringLiteral("swtSysMenuMode"));
    thirdSwitch = addSwitch(1, 0, QStringLiteral("会员中心"), QStringLiteral("thirdSwitch"));
    fourthSwitch = addSwitch(1, 1, QStringLiteral("隐藏点击按钮"), QStringLiteral("fourthSwitch"));
    swGrid->setColumnStretch(1, 1);
    swGrid->setColumnStretch(3, 1);
    page->addWidget(switches);

    // The stretch pushes the action buttons and the version line to the bottom of the page.
    page->addStretch();

    auto *actions = new QGridLayout;
    actions->setHorizontalSpacing(18);
    actions->setVerticalSpacing(14);
    auto addAction = [&](int row, int col, const QString &text, const QString &name) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setProperty("role", QStringLiteral("action"));
        actions->addWidget(button, row, col);
        return button;
    };
    btnSyncData = addAction(0, 0, QStringLiteral("同步菜谱数据"), QStringLiteral("btnSyncData"));
    btnUploadFile = addAction(0, 1, QStringLiteral("上传日志"), QStringLiteral("btnUploadFile"));
    btnDownLoadIpa = addAction(0, 2, QStringLiteral("版本升级"), QStringLiteral("btnDownLoadIpa"));
    btnStartUse = new QPushButton(QStringLiteral("开始使用"), this);
    btnStartUse->setObjectName(QStringLiteral("btnStartUse"));
    btnStartUse->setProperty("role", QStringLiteral("action"));
    // The start button spans all three columns of the second action row.
    actions->addWidget(btnStartUse, 1, 0, 1, 3);
    page->addLayout(actions);

    txtSysVersion = new QLabel(this);
    txtSysVersion->setObjectName(QStringLiteral("txtSysVersion"));
    txtSysVersion->setAlignment(Qt::AlignCenter);
    page->addWidget(txtSysVersion);

    connect(btnSysIP, &QPushButton::clicked, this, [this] { onBtnSysIPClick(); });
    connect(btnSysPort, &QPushButton::clicked, this, [this] { onBtnSysPortClick(); });
    connect(btnSysFuncPort, &QPushButton::clicked, this, [this] { onBtnSysFuncPortClick(); });
    connect(btnSysDevNo, &QPushButton::clicked, this, [this] { onBtnDevNoClick(); });
    connect(btnSyncData, &QPushButton::clicked, this, [this] { onBtnSyncDataClick(); });
    connect(btnUploadFile, &QPushButton::clicked, this, [this] { onBtnSysUploadFileClick(); });
    connect(btnDownLoadIpa, &QPushButton::clicked, this, [this] { downLoadIpa(); });
    connect(btnStartUse, &QPushButton::clicked, this, [this] { onBtnStartUseClick(); });
}

void SettingViewCtl::viewDidLoad() {}

void SettingViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    btnSyncData->setText(QStringLiteral("同步菜谱数据"));
}

void SettingViewCtl::viewWillAppear(bool)
{
    // A new SysSetting on every viewWillAppear, so values committed by the editor are read again.
    sysSetting = std::make_unique<SysSetting>();
    initViewInfo();
    txtSysVersion->setText(QStringLiteral("版本号：") + MenuTools::getAppVersionInfo().first);
    // The preferences are copied into the Constance flags first, and the switches then follow the
    // flags.
    Constance::setQUICK_PLUS(Preference::getInfoBool(kQuickPlus));
    Constance::setMENU_MODE(Preference::getInfoBool(kMenuMode));
    Constance::setSOME_MODE(Preference::getInfoBool(kSomeMode));
    swtSysClickItem->setOn(Constance::QUICK_PLUS);
    swtSysMenuMode->setOn(Constance::MENU_MODE);
    if (thirdSwitch)
        thirdSwitch->setOn(Constance::SOME_MODE);
}

void SettingViewCtl::initViewInfo()
{
    const QString ip = sysSetting->sysIP;
    // Same display mapping as the editor: the real default address is shown as SYS_DEF_IP.
    txtSysIP->setText(ip == Constance::SYS_DEF_REALIP ? Constance::SYS_DEF_IP : ip);
    txtSysPort->setText(sysSetting->sysPort);
    txtSysFuncPort->setText(MenuTools::stringComplete(VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG), 10,
                                                      QStringLiteral("0"), Constance::RULE_COMPLETE_LEFT));
    txtSysDevNo->setText(sysSetting->sysDevNo);
}

void SettingViewCtl::downLoadIpa() { MenuTools::downLoadNewVersion(); }

void SettingViewCtl::openEditor(int showMode)
{
    // showMode is set before present so the editor's viewDidLoad sees it.
    SettingItemViewCtl *editor = createAppScreen<SettingItemViewCtl>();
    editor->showMode = showMode;
    present(editor, false);
}

void SettingViewCtl::onBtnSysIPClick() { openEditor(1); }
void SettingViewCtl::onBtnSysPortClick() { openEditor(2); }
void SettingViewCtl::onBtnDevNoClick() { openEditor(3); }
void SettingViewCtl::onBtnSysFuncPortClick() { appConsole(QStringLiteral("onBtnSysFuncPortClick")); }
// The upload button does not open the editor directly; the HQMDN store query decides whether it
// opens.
void SettingViewCtl::onBtnSysUploadFileClick() { querySTOREID_New(); }

void SettingViewCtl::registrationDevice(const QString &storeId)
{
    VornsKeyChainHelper::save(storeId, VornsKeyChainHelper::STOREID);
}

void SettingViewCtl::switchAction(QObject *sender)
{
    // Senders that are not a SwitchButton are ignored; each known switch sets its Constance flag
    // and commits the same value under its own key.
    SwitchButton *sw = qobject_cast<SwitchButton *>(sender);
    if (!sw)
        return;
    const bool on = sw->isOn();
    if (sw == swtSysClickItem) {
        Constance::setQUICK_PLUS(on);
        Preference::commitInfo(kQuickPlus, on);
    } else if (sw == swtSysMenuMode) {
        Constance::setMENU_MODE(on);
        Preference::commitInfo(kMenuMode, on);
    } else if (sw == thirdSwitch) {
        Constance::setSOME_MODE(on);
        Preference::commitInfo(kSomeMode, on);
    } else if (sw == fourthSwitch) {
        Constance::setHideClickButton(on);
        Preference::commitInfo(kHideClickButton, on);
    }
}

// Checks the stored preferences, not the labels: an empty or malformed address and an empty device
// number each stop with an alert. The port is not checked.
bool SettingViewCtl::checkAddressAndDevice()
{
    const QString ip = Preference::getInfoStr(Constance::SYS_IP, QString());
    if (ip.isEmpty()) {
        MenuTools::showAlertView(this, QStringLiteral("请输入服务器IP地址"));
        return false;
    }
    if (!MenuTools::checkRegex(ip, Constance::RULE_PATTERN_IP)) {
        MenuTools::showAlertView(this, QStringLiteral("请输入正确的服务器IP地址"));
        return false;
    }
    if (Preference::getInfoStr(Constance::SYS_DEVNO, QString()).isEmpty()) {
        MenuTools::showAlertView(this, QStringLiteral("请输入设备序号[001-999]"));
        return false;
    }
    return true;
}

void SettingViewCtl::downLoadBaseData()
{
    if (!checkAddressAndDevice())
        return;
    // With the real default address the port is reset to the default port before loading.
    if (Preference::getInfoStr(Constance::SYS_IP, QString()) == Constance::SYS_DEF_REALIP)
        Preference::commitInfo(Constance::SYS_PORT, Constance::SYS_DEF_PORT);
    BaseDataPtr loader = BaseData::create();
    loader->isFromSetting = true;
    // A sync whose load fails has shown its message; the user stays here to
    // try again instead of being sent to another settings screen.
    loader->onLoadFailed = [](platform::Screen *) {};
    loader->downloadData(this);
}

void SettingViewCtl::onBtnSyncDataClick() { downLoadBaseData(); }

void SettingViewCtl::onBtnStartUseClick()
{
    if (!checkAddressAndDevice())
        return;
    if (!Preference::getInfoBool(kHadData)) {
        MenuTools::showAlertView(this, QStringLiteral("请先同步菜谱数据"));
        return;
    }
    // Opened from the loading flow, the cover screen is created, registered through
    // setUsingCoverViewCtl and presented; otherwise this screen just dismisses itself.
    if (isFromLoading) {
        CoverViewCtl *cover = createAppScreen<CoverViewCtl>();
        Constance::setUsingCoverViewCtl(cover);
        present(cover, false);
    } else {
        dismiss(false);
    }
}

void SettingViewCtl::removeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void SettingViewCtl::querySTOREID() { queryStore(StoreQuery::HQMD); }
void SettingViewCtl::querySTOREID_New() { queryStore(StoreQuery::HQMDN); }

// Shows a loading overlay, builds the request lines for the operation, sends them with makeData,
// then exchanges the resulting body as a file through NetUtil; each failure path removes the
// overlay and alerts.
void SettingViewCtl::queryStore(const QString &operation)
{
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, QStringLiteral("正在加载门店信息..."), true);

    // The identity sent is kept so readReply can check the reply against this request.
    const RequestIdentity sent = RequestIdentity::current(operation);
    const QStringList lines = StoreQuery::buildRequest(sent, MenuTools::getAppVersionInfo().first);
    for (const QString &line : lines)
        appConsole(line);

    QPointer<SettingViewCtl> self(this);
    MenuTools::makeData(
        lines,
        [self] {
            if (self)
                self->removeHud();
            // The alert runs even when the screen is gone, with self then null.
            MenuTools::showAlertView(self, StoreQuery::buildFailureText());
        },
        [self, sent](const QByteArray &body) {
            NetUtil::create()->upAndDownFile(
                MenuTools::makeFileName(sent.operation), Constance::DOWN_FILE_TSLOG, body,
                [self, sent](const QString &replyText) {
                    if (!self)
                        return;
                    self->removeHud();
                    const StoreQuery::Result result = StoreQuery::readReply(replyText, sent);
                    // The raw reply is logged unless it was unreadable; the shop code only when
                    // accepted.
                    if (result.outcome != StoreQuery::Result::Outcome::Unreadable)
                        appConsole(replyText);
                    if (result.outcome == StoreQuery::Result::Outcome::Accepted)
                        appConsole(QStringLiteral("r_shop_code: ") + result.shop_code);
                    // Only the HQMDN query can open the log upload editor; HQMD replies only lead
                    // to an alert.
                    if (sent.operation == StoreQuery::HQMDN && result.opensLogUpload()) {
                        SettingItemViewCtl *editor = createAppScreen<SettingItemViewCtl>();
                        editor->showMode = 5;
                        const bool accepted = result.outcome == StoreQuery::Result::Outcome::Accepted;
                        // Shop values are passed only for an accepted reply; in any other case
                        // that opens the editor, they stay empty and the feedback goes without
                        // shop fields.
                        editor->shop_code = accepted ? result.shop_code : QString();
                        editor->shop_id = accepted ? result.shop_id : QString();
                        editor->shop_name = accepted ? result.shop_name : QString();
                        self->present(editor, false);
                    }
                    // The alert follows presenting the editor, and is skipped when the result
                    // gives no text.
                    const QString alert = result.alertText();
                    if (!alert.isEmpty())
                        MenuTools::showAlertView(self, alert);
                },
                [self] {
                    if (self)
                        self->removeHud();
                    MenuTools::showAlertView(self, StoreQuery::transferFailureText());
                });
        });
}

// Drops the last entry of settingControllers; an empty list is left as it is.
void SettingViewCtl::closeViews()
{
    if (!settingControllers.isEmpty())
        settingControllers.removeLast();
}

// Does the same as closeViews: drops the last entry if there is one.
void SettingViewCtl::getController()
{
    if (!settingControllers.isEmpty())
        settingControllers.removeLast();
}

// Takes a screen and does nothing with it.
void SettingViewCtl::removeController(platform::Screen *) {}
