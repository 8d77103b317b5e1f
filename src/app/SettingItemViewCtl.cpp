/*
 * Edits one stored setting or sends a log upload, chosen by showMode, which the presenter sets
 * before viewDidLoad runs. modeOf maps a mode to its title, preference key and two alert texts;
 * viewDidLoad uses it to fill the field from the stored value, and onBtnSaveClick uses it to check
 * the edited value, commit it and dismiss the screen. Mode 5 swaps the editor for a feedback field
 * and an upload button: buttonQrClick checks the text, uploadText zips the logs, builds the
 * feedback text and posts it, and showTimedOverlay reports the result. hud points at the overlay
 * shown most recently.
 */
#include "app/SettingItemViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/LogArchive.h"
#include "app/LogUpload.h"
#include "foundation/Constance.h"
#include "foundation/DeviceClock.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/MainQueue.h"
#include "platform/ProgressOverlay.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// How long a result notice stays on screen, in milliseconds, before it removes itself.
constexpr int kTimedOverlayMs = 1200;

// The texts and the preference key of one mode; mode 5 leaves key and alerts empty, as it stores
// nothing.
struct Mode
{
    QString title;
    QString key;
    QString emptyText;
    QString wrongText;
};

// Every value other than 2 to 5, including 1 and out-of-range modes, gets the server address
// entry.
Mode modeOf(int showMode)
{
    switch (showMode) {
    case 2:
        return {QStringLiteral("档案端口"), Constance::SYS_PORT, QStringLiteral("档案端口号不能为空"),
                QStringLiteral("请输入正确的档案端口号")};
    case 3:
        return {QStringLiteral("设备序号"), Constance::SYS_DEVNO, QStringLiteral("设备序号不能为空"),
                QStringLiteral("请输入正确的设备序号[001-999]")};
    case 4:
        return {QStringLiteral("服务端口"), Constance::SYS_FUNC_PORT, QStringLiteral("服务端口号不能为空"),
                QStringLiteral("请输入正确的服务端口号")};
    case 5:
        return {QStringLiteral("日志上传"), QString(), QString(), QString()};
    default:
        return {QStringLiteral("服务器ＩＰ"), Constance::SYS_IP, QStringLiteral("服务器IP地址不能为空"),
                QStringLiteral("请输入正确的服务器IP地址")};
    }
}

// True only for a non-empty text made wholly of '0': "000" gives true, "010" and "" give false.
// The final check is needed because the loop alone returns true for an empty text.
bool onlyZeros(const QString &text)
{
    for (QChar c : text) {
        if (c != QLatin1Char('0'))
            return false;
    }
    return !text.isEmpty();
}
} // namespace

SettingItemViewCtl::SettingItemViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    buildView();
}

SettingItemViewCtl::~SettingItemViewCtl()
{
    appConsole(QStringLiteral("SettingItemViewCtl release"));
}

// Builds the widgets of every mode once; viewDidLoad then shows or hides them for the chosen mode.
void SettingItemViewCtl::buildView()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xee, 0xee, 0xee));
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("editorPanel"));
    panel->setFixedSize(560, 330);
    panel->setStyleSheet(QStringLiteral(
        "#editorPanel { background: white; border-radius: 12px; }"
        "QLineEdit { min-height: 44px; border: 1px solid #c8c8c8; border-radius: 6px; padding: 0 10px;"
        " font-size: 18px; }"
        "QPushButton { min-height: 42px; border: 1px solid #c8c8c8; border-radius: 6px; font-size: 17px;"
        " background: #fafafa; }"
        "QPushButton#saveButton { background: #d11717; color: white; border: none; }"
        "QLabel#upLabel, QLabel#downLabel { color: #666; font-size: 14px; }"));
    outer->addWidget(panel);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(30, 20, 30, 24);
    layout->setSpacing(10);

    txtTitle = new QLabel(panel);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    txtTitle->setAlignment(Qt::AlignCenter);
    QFont font = txtTitle->font();
    font.setPixelSize(22);
    font.setBold(true);
    txtTitle->setFont(font);
    layout->addWidget(txtTitle);

    upLabel = new QLabel(QStringLiteral("请输入新的设置值"), panel);
    upLabel->setObjectName(QStringLiteral("upLabel"));
    layout->addWidget(upLabel);

    auto *inputRow = new QHBoxLayout;
    editInputInfo = new QLineEdit(panel);
    editInputInfo->setObjectName(QStringLiteral("editInputInfo"));
    inputRow->addWidget(editInputInfo, 1);
    btnIpInfo = new QPushButton(QStringLiteral("默认地址"), panel);
    btnIpInfo->setObjectName(QStringLiteral("btnIpInfo"));
    btnIpInfo->setFixedWidth(110);
    inputRow->addWidget(btnIpInfo);
    layout->addLayout(inputRow);

    textField = new QLineEdit(panel);
    textField->setObjectName(QStringLiteral("textField"));
    textField->setPlaceholderText(QStringLiteral("请输入反馈内容"));
    // The feedback field and, below, the upload button start hidden; viewDidLoad shows them only
    // for mode 5.
    textField->hide();
    layout->addWidget(textField);

    downLabel = new QLabel(QStringLiteral("保存后下次请求起生效"), panel);
    downLabel->setObjectName(QStringLiteral("downLabel"));
    layout->addWidget(downLabel);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    cancelButton = new QPushButton(QStringLiteral("取消"), panel);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(cancelButton);
    saveButton = new QPushButton(QStringLiteral("保存"), panel);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    buttons->addWidget(saveButton);
    buttonQr = new QPushButton(QStringLiteral("上传日志"), panel);
    buttonQr->setObjectName(QStringLiteral("buttonQr"));
    buttonQr->hide();
    buttons->addWidget(buttonQr);
    layout->addLayout(buttons);

    connect(cancelButton, &QPushButton::clicked, this, [this] { onBtnCancleClick(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { onBtnSaveClick(); });
    connect(btnIpInfo, &QPushButton::clicked, this, [this] { onBtnIPInfoClick(); });
    connect(buttonQr, &QPushButton::clicked, this, [this] { buttonQrClick(); });
    // Return in the value field only drops the focus; saving happens only through the save button.
    connect(editInputInfo, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(); });
}

void SettingItemViewCtl::viewDidLoad()
{
    appConsole(shop_name);
    appConsole(shop_id);
    appConsole(shop_code);
    const Mode mode = modeOf(showMode);
    txtTitle->setText(mode.title);
    // Mode 5 returns before the preference lookup, as its Mode has an empty key.
    if (showMode == 5) {
        editInputInfo->hide();
        btnIpInfo->hide();
        saveButton->hide();
        upLabel->hide();
        downLabel->hide();
        buttonQr->show();
        textField->show();
        buttonQr->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid rgb(209, 23, 23); border-radius: 5px;"
                                               " color: rgb(209, 23, 23); background: white; }"));
        return;
    }
    QString stored = Preference::getInfoStr(mode.key);
    // The real default address is stored but shown as SYS_DEF_IP; onBtnSaveClick maps it back, so
    // opening and saving without an edit leaves the stored value as it was.
    if (showMode == 1 && stored == Constance::SYS_DEF_REALIP)
        stored = Constance::SYS_DEF_IP;
    editInputInfo->setText(stored);
    // The address mode gets the formatted-number hint so a dot can be typed; the other modes take
    // digits only. Only the address mode shows the default-address button.
    editInputInfo->setInputMethodHints(showMode == 1 ? Qt::ImhFormattedNumbersOnly : Qt::ImhDigitsOnly);
    btnIpInfo->setVisible(showMode == 1);
    editInputInfo->setFocus();
}

void SettingItemViewCtl::onBtnCancleClick()
{
    editInputInfo->clearFocus();
    dismiss(false);
}

void SettingItemViewCtl::onBtnIPInfoClick()
{
    editInputInfo->setText(Constance::SYS_DEF_IP);
}

bool SettingItemViewCtl::textFieldShouldReturn()
{
    editInputInfo->clearFocus();
    return true;
}

void SettingItemViewCtl::onBtnSaveClick()
{
    const Mode mode = modeOf(showMode);
    // Mode 5 and out-of-range modes save nothing.
    if (showMode < 1 || showMode > 4)
        return;
    const QString text = editInputInfo->text();
    if (text.isEmpty()) {
        MenuTools::showAlertView(this, mode.emptyText);
        return;
    }
    // value is what gets committed: the typed text, rewritten below for the default address and
    // for device numbers.
    QString value = text;
    switch (showMode) {
    case 1:
        if (!MenuTools::checkRegex(text, Constance::RULE_PATTERN_IP)) {
            MenuTools::showAlertView(this, mode.wrongText);
            return;
        }
        // The reverse of viewDidLoad's mapping: the shown default is stored as the real default
        // address.
        if (text == Constance::SYS_DEF_IP)
            value = Constance::SYS_DEF_REALIP;
        break;
    case 2:
    case 4:
        if (!MenuTools::checkRegex(text, Constance::RULE_PATTERN_PORT)) {
            MenuTools::showAlertView(this, mode.wrongText);
            return;
        }
        break;
    case 3:
        // Device numbers run from 001 to 999: "0", "00" and "000" name no device.
        if (text.size() >= 4 || !MenuTools::checkRegex(text, Constance::RULE_PATTERN_DEVNO) || onlyZeros(text)) {
            MenuTools::showAlertView(this, mode.wrongText);
            return;
        }
        // Fills the number on the left with '0' up to three characters: "7" is stored as "007",
        // "42" as "042".
        value = MenuTools::stringComplete(text, 3, QStringLiteral("0"), Constance::RULE_COMPLETE_LEFT);
        break;
    }
    // Reached only after every check has passed; a failed check shows its alert, leaves the stored
    // value and keeps the screen open.
    Preference::commitInfo(mode.key, value);
    editInputInfo->clearFocus();
    dismiss(false);
}

// A stored feedback host wins; otherwise the POS server address is the fallback, with the real
// default address replaced by the fixed host name.
QString SettingItemViewCtl::feedbackHost()
{
    QString server = SysSetting().sysIP;
    if (server == Constance::SYS_DEF_REALIP)
        server = MenuTools::fixedHostName();
    return Preference::getInfoStr(SETTING_FEEDBACK_HOST, server);
}

// The create time and the work code date are both taken from DeviceClock, each at its own call.
QString SettingItemViewCtl::localData() const { return LogUpload::localData(DeviceClock::now()); }

QString SettingItemViewCtl::workCodes(const QString &text) const
{
    return LogUpload::workCodes(text, DeviceClock::now());
}

// hud is a QPointer, so an overlay already deleted leaves it null and only the reset runs.
void SettingItemViewCtl::removeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void SettingItemViewCtl::showTimedOverlay(const QString &text)
{
    removeHud();
    platform::ProgressOverlay *overlay = platform::ProgressOverlay::showOver(this, text, true);
    // A notice, not work in progress: a spinner would make a failure look
    // as if it were still running.
    overlay->setBusy(false);
    hud = overlay;
    // The timer captures this overlay, not hud, so a newer overlay shown in the meantime is not
    // removed by it.
    platform::runAfter(kTimedOverlayMs, overlay, [overlay] { overlay->remove(); });
}

void SettingItemViewCtl::buttonQrClick()
{
    // An empty feedback text stops here, before any archive is made.
    if (textField->text().isEmpty()) {
        showTimedOverlay(QStringLiteral("请输入反馈内容"));
        return;
    }
    uploadText();
}

void SettingItemViewCtl::uploadText()
{
    // A failed archive does not stop the upload: the feedback goes with an empty file, and
    // resultText tells the user that no logs went along.
    const bool archived = LogArchive::create(LogFile::folderPath(), LogFile::zipPath());
    appConsole(archived ? QStringLiteral("zip success") : QStringLiteral("zip error"));

    LogUpload::Feedback feedback;
    feedback.code = SysSetting().sysDevNo;
    feedback.version = MenuTools::getAppVersionInfo().first;
    // The device tag filled on the left with '0' to ten characters.
    feedback.title = MenuTools::stringComplete(VornsKeyChainHelper::load(VornsKeyChainHelper::DEV_TAG), 10,
                                               QStringLiteral("0"), Constance::RULE_COMPLETE_LEFT);
    feedback.shopId = shop_id;
    feedback.shopName = shop_name;
    // Built from shop_id; when the store reply was not accepted shop_id is empty, so the code
    // starts with "-", followed by six date digits and "-001".
    feedback.workCode = workCodes(shop_id);
    feedback.createTime = localData();
    feedback.content = textField->text();
    feedback.file = archived ? LogFile::zipBase64() : QString();
    const QString text = LogUpload::buildFeedbackText(feedback);

    // The progress overlay replaces any notice still shown.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, QStringLiteral("正在上传日志"), true);

    // The reply may come after the screen is gone; the QPointer turns null then and the callback
    // only logs.
    QPointer<SettingItemViewCtl> self(this);
    LogUpload::Uploader::post(LogUpload::uploadAddress(feedbackHost(), feedbackPort), text,
                              [self, archived](const LogUpload::Reply &reply) {
                                  // Failures reach the console even when the screen no longer
                                  // exists.
                                  if (!reply.ok)
                                      appConsole(reply.error);
                                  if (!self)
                                      return;
                                  self->showTimedOverlay(LogUpload::resultText(reply, archived));
                                  // The text is cleared only on success, so after a failure the
                                  // user can send it again unchanged.
                                  if (reply.ok)
                                      self->textField->clear();
                              });
}
