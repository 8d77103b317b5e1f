/*
 * Runs the waiter login dialog, a fixed-size screen with account and password fields, a
 * remember-password toggle and two optional prompt lines. presentFrom creates and shows it with a
 * success callback. onBtnLoginClick checks the account, stores it and sends the "DL" request
 * through MenuTools::makeData and NetUtil. On an accepted reply it updates the shared cart, calls
 * the callback, emits waiterLoginSucceeded and dismisses. Each asynchronous step holds the screen
 * through a QPointer and stops if the screen is gone.
 */
#include "app/WaiterLoginViewCtl.h"

#include "foundation/AppConsole.h"
#include "app/AppImages.h"
#include "app/AppScreens.h"
#include "app/WaiterLogin.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/TapRelease.h"
#include "model/MenuData.h"
#include "net/NetUtil.h"
#include "platform/ProgressOverlay.h"
#include "platform/SettingsStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
// Settings keys: the last account, a password key that is only ever removed here, and the
// remember-password flag.
const QString kWaiterCode = QStringLiteral("WaiterCode");
const QString kWaiterPwd = QStringLiteral("WaiterPwd");
const QString kFixPwd = QStringLiteral("FixPwd");
// The dialog's fixed size in pixels, applied in the constructor.
constexpr int kWidth = 460;
constexpr int kHeight = 400;
} // namespace

WaiterLoginViewCtl::WaiterLoginViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    setFixedSize(kWidth, kHeight);
    // The widgets are built here, so viewDidLoad and viewWillAppear can rely on them existing.
    buildView();
}

WaiterLoginViewCtl::~WaiterLoginViewCtl()
{
    appConsole(QStringLiteral("WaiterLoginViewCtl release"));
}

void WaiterLoginViewCtl::buildView()
{
    // Without this attribute a QWidget subclass does not paint the style sheet's background and
    // rounded border.
    setAttribute(Qt::WA_StyledBackground, true);
    // The rules select widgets by the object names set below, so renaming a widget drops its
    // style.
    setStyleSheet(QStringLiteral(
        "WaiterLoginViewCtl { background: white; border-radius: 12px; }"
        "QLineEdit { min-height: 40px; border: 1px solid #c8c8c8; border-radius: 6px; padding: 0 10px;"
        " font-size: 17px; background: white; }"
        "QPushButton#btnLogin { min-height: 44px; border: none; border-radius: 6px; background: #d11717;"
        " color: white; font-size: 18px; }"
        "QPushButton#btnClose { border: none; color: #888; font-size: 22px; }"
        "QPushButton#btnFixWaiterPwd { border: none; color: #444; font-size: 15px; text-align: left; }"
        "QTextEdit { border: none; background: #fff6e5; color: #8a5a00; font-size: 14px; }"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 14, 28, 24);
    layout->setSpacing(12);

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("服务员登录"), this);
    title->setObjectName(QStringLiteral("txtTitle"));
    QFont font = title->font();
    font.setPixelSize(21);
    font.setBold(true);
    title->setFont(font);
    head->addWidget(title);
    head->addStretch();
    btnClose = new QPushButton(QStringLiteral("✕"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(40, 40);
    head->addWidget(btnClose);
    layout->addLayout(head);

    // Both prompt lines share one panel, which showMessage hides when neither line is wanted.
    viewmessage = new QWidget(this);
    viewmessage->setObjectName(QStringLiteral("viewmessage"));
    auto *messages = new QVBoxLayout(viewmessage);
    messages->setContentsMargins(0, 0, 0, 0);
    textViewmessage = new QTextEdit(QStringLiteral("下单前请服务员登录确认"), viewmessage);
    textViewmessage->setObjectName(QStringLiteral("textViewmessage"));
    textViewmessage->setFixedHeight(34);
    textViewmessage2 = new QTextEdit(QStringLiteral("请服务员登录后继续操作"), viewmessage);
    textViewmessage2->setObjectName(QStringLiteral("textViewmessage2"));
    textViewmessage2->setFixedHeight(34);
    messages->addWidget(textViewmessage);
    messages->addWidget(textViewmessage2);
    layout->addWidget(viewmessage);

    editWaiterCode = new QLineEdit(this);
    editWaiterCode->setObjectName(QStringLiteral("editWaiterCode"));
    editWaiterCode->setPlaceholderText(QStringLiteral("账号"));
    // The tag tells textFieldShouldReturn which field got Enter: 1 moves on to the password, 2
    // submits.
    editWaiterCode->setProperty("tag", 1);
    layout->addWidget(editWaiterCode);

    editWaiterPwd = new QLineEdit(this);
    editWaiterPwd->setObjectName(QStringLiteral("editWaiterPwd"));
    editWaiterPwd->setPlaceholderText(QStringLiteral("密码"));
    editWaiterPwd->setEchoMode(QLineEdit::Password);
    editWaiterPwd->setProperty("tag", 2);
    layout->addWidget(editWaiterPwd);

    auto *remember = new QHBoxLayout;
    imgCheckRemenberPwd = new QLabel(this);
    imgCheckRemenberPwd->setObjectName(QStringLiteral("imgCheckRemenberPwd"));
    imgCheckRemenberPwd->setPixmap(AppImages::rememberPassword(false));
    imgCheckRemenberPwd->setFixedSize(24, 24);
    imgCheckRemenberPwd->setCursor(Qt::PointingHandCursor);
    // A label emits no clicks, so its events go through eventFilter, which turns a tap into the
    // same toggle as the button beside it.
    imgCheckRemenberPwd->installEventFilter(this);
    remember->addWidget(imgCheckRemenberPwd);
    btnFixWaiterPwd = new QPushButton(QStringLiteral("记住密码"), this);
    btnFixWaiterPwd->setObjectName(QStringLiteral("btnFixWaiterPwd"));
    remember->addWidget(btnFixWaiterPwd);
    remember->addStretch();
    layout->addLayout(remember);

    layout->addStretch();
    btnLogin = new QPushButton(QStringLiteral("登录"), this);
    btnLogin->setObjectName(QStringLiteral("btnLogin"));
    layout->addWidget(btnLogin);

    connect(btnLogin, &QPushButton::clicked, this, [this] { onBtnLoginClick(); });
    connect(btnFixWaiterPwd, &QPushButton::clicked, this, [this] { onBtnFixWaiterPwdClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { onBtnCloseClick(); });
    connect(editWaiterCode, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(editWaiterCode); });
    connect(editWaiterPwd, &QLineEdit::returnPressed, this, [this] { textFieldShouldReturn(editWaiterPwd); });
}

void WaiterLoginViewCtl::viewDidLoad()
{
    // The prompts are display-only text.
    textViewmessage->setReadOnly(true);
    textViewmessage2->setReadOnly(true);
}

void WaiterLoginViewCtl::viewWillAppear(bool)
{
    // Only the account is refilled; the password field is left as it was. Focus goes to the
    // password when an account is known, otherwise to the account.
    editWaiterCode->setText(Preference::getInfoStr(kWaiterCode, QString()));
    // The tags are set again each time the screen appears, with the same values as in buildView.
    editWaiterPwd->setProperty("tag", 2);
    editWaiterCode->setProperty("tag", 1);
    if (!Preference::getInfoStr(kWaiterCode, QString()).isEmpty())
        editWaiterPwd->setFocus();
    else
        editWaiterCode->setFocus();
}

void WaiterLoginViewCtl::viewWillDisappear(bool) {}

void WaiterLoginViewCtl::showMessage(bool isShow, bool isShow2)
{
    // The panel shows if either line does; for example, (false, true) shows only the second line.
    viewmessage->setVisible(isShow || isShow2);
    textViewmessage->setVisible(isShow);
    textViewmessage2->setVisible(isShow2);
}

void WaiterLoginViewCtl::onBtnFixWaiterPwdClick()
{
    // Only the flag and its image change; the flag is saved at the next login attempt.
    fixPwd = !fixPwd;
    imgCheckRemenberPwd->setPixmap(AppImages::rememberPassword(fixPwd));
}

bool WaiterLoginViewCtl::eventFilter(QObject *watched, QEvent *event)
{
    // A tap released on the check image is consumed as a click on the remember button; every other
    // event goes to the base class.
    if (isTapRelease(imgCheckRemenberPwd, watched, event)) {
        onBtnFixWaiterPwdClick();
        return true;
    }
    return platform::Screen::eventFilter(watched, event);
}

void WaiterLoginViewCtl::onBtnCloseClick()
{
    editWaiterCode->clearFocus();
    editWaiterPwd->clearFocus();
    // Clearing the callback before dismissing means a reply still in flight cannot call it.
    waiterLoginSuccess = nullptr;
    dismiss(false);
}

bool WaiterLoginViewCtl::textFieldShouldReturn(QLineEdit *field)
{
    // A null field, or any tag other than 1, submits the form.
    if (field && field->property("tag").toInt() == 1)
        editWaiterPwd->setFocus();
    else
        onBtnLoginClick();
    // The return key is always reported as handled.
    return true;
}

void WaiterLoginViewCtl::removeHud()
{
    if (hud)
        hud->remove();
    // The pointer is cleared, so a second call does nothing.
    hud = nullptr;
}

void WaiterLoginViewCtl::onBtnLoginClick()
{
    const QString account = editWaiterCode->text();
    const QString password = editWaiterPwd->text();
    // Only an empty account is refused; an empty password is still sent.
    if (account.isEmpty()) {
        MenuTools::showAlertView(this, WaiterLogin::emptyAccountText());
        editWaiterCode->setFocus();
        return;
    }
    editWaiterPwd->clearFocus();
    editWaiterCode->clearFocus();

    // Any earlier overlay is removed first, so only one is shown.
    removeHud();
    hud = platform::ProgressOverlay::showOver(this, QStringLiteral("服务员登录中..."), true);

    // The account fills the field next time. The password is never written
    // to the settings store (nothing reads it back); one left there by an
    // earlier version is removed.
    Preference::commitInfo(kWaiterCode, account);
    if (platform::SettingsStore::contains(kWaiterPwd))
        platform::SettingsStore::remove(kWaiterPwd);
    // The remember flag is saved together with the account.
    Preference::commitInfo(kFixPwd, fixPwd);

    // The identity is built once and captured, so the reply is checked against the same operation,
    // code and machine_no that were sent.
    const RequestIdentity sent = RequestIdentity::current(QStringLiteral("DL"));
    const QString version = MenuTools::getAppVersionInfo().first;
    const QStringList lines = WaiterLogin::buildRequest(sent, account, password, version);
    // Every request line except the password's is written to the console.
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("\"user_password\"")))
            appConsole(line);
    }
    // The callbacks run after this method returns. The guarded pointer becomes null if the screen
    // is destroyed in the meantime, and each callback checks it first.
    QPointer<WaiterLoginViewCtl> self(this);
    // The first callback shows the build-failure text; the second receives the built body and
    // uploads it.
    MenuTools::makeData(
        lines,
        [self] {
            if (!self)
                return;
            self->removeHud();
            MenuTools::showAlertView(self, WaiterLogin::buildFailureText());
        },
        [self, sent, account](const QByteArray &body) {
            // The body goes up under a file name made from the operation. The first callback gets
            // the reply text, and the last shows the transfer-failure text.
            NetUtil::create()->upAndDownFile(
                MenuTools::makeFileName(sent.operation), Constance::DOWN_FILE_TSLOG, body,
                [self, sent, account](const QString &replyText) {
                    if (!self)
                        return;
                    self->removeHud();
                    const WaiterLogin::Result result = WaiterLogin::readReply(replyText, sent);
                    // Unreadable, mismatched and refused replies show readReply's message and
                    // leave the dialog open for another try.
                    if (result.outcome != WaiterLogin::Result::Outcome::Accepted) {
                        MenuTools::showAlertView(self, result.message);
                        return;
                    }
                    ShopCartOper &cart = *MenuData::sharedInstance().shopCartOper;
                    // waiter_mode changes only when the reply carried it as text, while
                    // is_open_self is always written, "false" by default.
                    if (result.waiter_mode)
                        cart.waiter_mode = *result.waiter_mode;
                    MenuTools::setCustomValue(QStringLiteral("is_open_self"), result.is_open_self);
                    // The typed account, not the reply's user_name, becomes the cart's user code.
                    cart.userCode = account;
                    // The callback is copied before it is called, and self is checked again
                    // afterwards, because the callback may close or destroy this screen.
                    const auto callback = self->waiterLoginSuccess;
                    if (callback)
                        callback(account, result.user_name);
                    if (!self)
                        return;
                    emit self->waiterLoginSucceeded(account, result.user_name);
                    // The signal's receivers get the same check before the dismiss.
                    if (self)
                        self->dismiss(false);
                },
                [self] {
                    if (!self)
                        return;
                    self->removeHud();
                    MenuTools::showAlertView(self, WaiterLogin::transferFailureText());
                });
        });
}

WaiterLoginViewCtl *WaiterLoginViewCtl::presentFrom(platform::Screen *presenter, bool isShow, bool isShow2,
                                                    std::function<void(const QString &, const QString &)> success)
{
    // Without a presenter nothing is created or shown, and null is returned.
    if (!presenter)
        return nullptr;
    WaiterLoginViewCtl *login = createAppScreen<WaiterLoginViewCtl>();
    // The prompt lines and the callback are set before the screen is presented.
    login->showMessage(isShow, isShow2);
    login->waiterLoginSuccess = std::move(success);
    presenter->present(login, false, {}, platform::PresentationStyle::Custom);
    return login;
}
