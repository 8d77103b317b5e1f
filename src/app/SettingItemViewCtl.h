#pragma once
#include "platform/Screen.h"

#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace platform {
class ProgressOverlay;
}

// The one-setting editor: modes 1 server address, 2 port, 3 device number,
// 4 function port; mode 5 hosts the log upload. The presenter sets showMode
// (and for mode 5 the store values) before presenting it; it closes itself.
class SettingItemViewCtl : public platform::Screen
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SettingItemViewCtl";

    explicit SettingItemViewCtl(QWidget *parent = nullptr);
    ~SettingItemViewCtl() override;

    QLabel *upLabel = nullptr;
    QLabel *downLabel = nullptr;
    QLabel *txtTitle = nullptr;
    QLineEdit *editInputInfo = nullptr;
    QPushButton *btnIpInfo = nullptr;
    QLineEdit *textField = nullptr; // feedback text (mode 5)
    QPushButton *buttonQr = nullptr; // upload (mode 5)
    int showMode = 1;
    QString shop_code;
    QString shop_id;
    QString shop_name;
    QPointer<platform::ProgressOverlay> hud;
    QPushButton *saveButton = nullptr;
    QPushButton *cancelButton = nullptr;

    // Settings of the feedback service: its host (default: the POS server's
    // address) in the settings store; its port, fixed at 9002, settable for tests.
    static inline const QString SETTING_FEEDBACK_HOST = QStringLiteral("FeedbackHost");
    static inline int feedbackPort = 9002;
    static QString feedbackHost();

    void onBtnCancleClick();
    void onBtnSaveClick();
    void onBtnIPInfoClick();
    void buttonQrClick();
    void uploadText();
    bool textFieldShouldReturn();
    QString localData() const;
    QString workCodes(const QString &text) const;

    void viewDidLoad() override;

private:
    void buildView();
    void showTimedOverlay(const QString &text);
    void removeHud();
};
