/*
 * Runs the open-table dialog for the waiter cart's selected desk. The guest count is entered per
 * customer type (order mode 2, one row per type) or as one total (order mode 1), a member number
 * may be typed, and the desk is opened or reserved. viewDidLoad must run first: until then
 * showCustomerType finds no rows and viewDidLayoutSubviews returns at once. Counts gather in
 * manNumberArray, keyed by type code or "man", from the rows' keys and the number input. On an
 * accepted reply the dialog logs in the member for the desk and dismisses itself. It then writes
 * counts, mode, self-help money and opening time into the cart and calls waiterKTSuccess with "1".
 */
#include "waiter/WaiterFuncKTCtl.h"

#include "cart/ShopCartOper.h"
#include "foundation/AppConsole.h"
#include "foundation/DeviceClock.h"
#include "foundation/InputNumViewCtl.h"
#include "foundation/MenuTools.h"
#include "model/CustomerTypeOper.h"
#include "model/MenuData.h"
#include "model/UserInfoModel.h"
#include "net/HttpWorkTool.h"
#include "net/MemberLogin.h"
#include "platform/ElidingLabel.h"
#include "platform/ProgressOverlay.h"
#include "tables/OpenTable.h"
#include "waiter/KTNumberView.h"
#include "waiter/WaiterImages.h"
#include "waiter/WaiterPopupStyle.h"
#include "waiter/WaiterRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace {

// Fixed dialog width; the height is set in buildView and may grow in viewDidLoad.
constexpr int kWidth = 700;
constexpr int kPadTop = 150; // where the count rows begin
// Height of one count row, used both to place each KTNumberView and to size their container.
constexpr int kRowStep = 50;

// Dereferences the shared cart operator without a check, so it must be set whenever a request is
// built or a commit finishes.
ShopCartOper &cart() { return *MenuData::sharedInstance().shopCartOper; }

// Order modes travel as text, e.g. 2 becomes "2", because the row set-up, the count check and the
// request all compare or send the string.
QString modeText(int mode) { return QString::number(mode); }

void colour(QLabel *label, const QColor &color)
{
    // QLabel draws its text in the palette's WindowText role, so this recolours the caption.
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

// A choice between two ways, drawn as a toggle that shows whether it is chosen.
QPushButton *choiceButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Checkable, so the style sheet's :checked rule draws the chosen way in red.
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: white; color: #5a1e14; border: 2px solid #c9b6a4; border-radius: 6px;"
        " font-size: 19px; } QPushButton:checked { background: #d11717; color: white; border-color: #d11717; }"));
    return button;
}

} // namespace

WaiterFuncKTCtl::WaiterFuncKTCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    const QMap<QString, QString> values = MenuTools::getCustomValue();
    const auto it = values.constFind(QStringLiteral("is_open_self"));
    // m_isOpenSelf stays unset when the custom values have no is_open_self entry, and
    // viewWillAppear then leaves the mode selector shown.
    if (it != values.constEnd())
        m_isOpenSelf = *it;
    buildView();
}

WaiterFuncKTCtl::~WaiterFuncKTCtl()
{
    appConsole(QStringLiteral("release WaiterFuncKTCtl"));
}

void WaiterFuncKTCtl::buildView()
{
    // With three or fewer customer types the height stays 560; viewDidLoad raises it for more.
    setFixedSize(kWidth, 560);
    WaiterPopupStyle::apply(this);

    atitleLabel = new platform::ElidingLabel(this);
    atitleLabel->setObjectName(QStringLiteral("atitleLabel"));
    atitleLabel->setAlignment(Qt::AlignCenter);
    atitleLabel->setStyleSheet(QStringLiteral("color: #3b2a20; font-size: 26px; font-weight: bold;"));
    atitleLabel->setGeometry(0, 14, kWidth, 44);

    customerTypeTitleView = new QWidget(this);
    customerTypeTitleView->setObjectName(QStringLiteral("customerTypeTitleView"));
    customerTypeTitleView->setAttribute(Qt::WA_StyledBackground, true);
    customerTypeTitleView->setStyleSheet(QStringLiteral("#customerTypeTitleView { background: #f6efe6; border-radius: 8px; }"));
    customerTypeTitleView->setGeometry(24, 66, kWidth - 48, 46);

    orderModeLabel = new QLabel(QStringLiteral("人数录入："), this);
    orderModeLabel->setObjectName(QStringLiteral("orderModeLabel"));
    orderModeLabel->setStyleSheet(QStringLiteral("font-size: 19px; color: #3b2a20;"));
    orderModeLabel->setGeometry(40, 71, 110, 36);

    // Selector 1 stands for order mode 2, selector 2 for order mode 1.
    imageOrderMode1 = new QLabel(this);
    imageOrderMode1->setObjectName(QStringLiteral("imageOrderMode1"));
    imageOrderMode1->setGeometry(160, 77, 24, 24);
    labelOrderMode1 = new QLabel(QStringLiteral("按客层"), this);
    labelOrderMode1->setObjectName(QStringLiteral("labelOrderMode1"));
    labelOrderMode1->setStyleSheet(QStringLiteral("font-size: 19px;"));
    labelOrderMode1->setGeometry(190, 71, 100, 36);
    // A flat, transparent button over each picture and its caption makes the whole pair clickable.
    btnOrderMode1 = new QPushButton(this);
    btnOrderMode1->setObjectName(QStringLiteral("btnOrderMode1"));
    btnOrderMode1->setFlat(true);
    btnOrderMode1->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    btnOrderMode1->setGeometry(156, 69, 140, 40);

    imageOrderMode2 = new QLabel(this);
    imageOrderMode2->setObjectName(QStringLiteral("imageOrderMode2"));
    imageOrderMode2->setGeometry(320, 77, 24, 24);
    labelOrderMode2 = new QLabel(QStringLiteral("按总人数"), this);
    labelOrderMode2->setObjectName(QStringLiteral("labelOrderMode2"));
    labelOrderMode2->setStyleSheet(QStringLiteral("font-size: 19px;"));
    labelOrderMode2->setGeometry(350, 71, 120, 36);
    btnOrderMode2 = new QPushButton(this);
    btnOrderMode2->setObjectName(QStringLiteral("btnOrderMode2"));
    btnOrderMode2->setFlat(true);
    btnOrderMode2->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    btnOrderMode2->setGeometry(316, 69, 160, 40);
    // Only the look is set here; nowSelectOrderMode changes only through the two selector actions.
    setModeLook(true);

    deskTypeLabel = new QLabel(QStringLiteral("各客层人数："), this);
    deskTypeLabel->setObjectName(QStringLiteral("deskTypeLabel"));
    deskTypeLabel->setStyleSheet(QStringLiteral("font-size: 17px; color: #6b5a4e;"));
    deskTypeLabel->setGeometry(40, 116, 300, 28);

    customerTypeView = new QWidget(this);
    customerTypeView->setObjectName(QStringLiteral("customerTypeView"));
    // The container's first view; the count rows follow it.
    m_padHeader = new QWidget(customerTypeView);
    m_padHeader->setObjectName(QStringLiteral("customerTypeViewHead"));
    m_padHeader->setGeometry(0, 0, 0, 0);

    textFieldView = new QWidget(this);
    textFieldView->setObjectName(QStringLiteral("textFieldView"));
    auto *memberCaption = new QLabel(QStringLiteral("会员号："), textFieldView);
    memberCaption->setStyleSheet(QStringLiteral("font-size: 19px; color: #3b2a20;"));
    memberCaption->setGeometry(16, 4, 90, 44);
    loginTextField = new QLineEdit(textFieldView);
    loginTextField->setObjectName(QStringLiteral("loginTextField"));
    loginTextField->setPlaceholderText(QStringLiteral("可不填：会员卡号或手机号"));
    loginTextField->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #c8c8c8; border-radius: 6px; padding: 0 10px; font-size: 19px;"
        " background: white; }"));
    loginTextField->setGeometry(106, 4, 360, 44);
    textField = nullptr;

    // Open and reserve are kept exclusive by kaitaiButtonClick and orderButtonClick, not by a
    // button group.
    kaitaibutton = choiceButton(QStringLiteral("开台"), QStringLiteral("kaitaibutton"), this);
    orderButton = choiceButton(QStringLiteral("预订开台"), QStringLiteral("orderButton"), this);

    cancelButton = WaiterPopupStyle::button(QStringLiteral("取消"), false, this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    commitButton = WaiterPopupStyle::button(QStringLiteral("确定"), true, this);
    commitButton->setObjectName(QStringLiteral("commitButton"));

    connect(btnOrderMode1, &QPushButton::clicked, this, [this] { btnOrderMode1Click(); });
    connect(btnOrderMode2, &QPushButton::clicked, this, [this] { btnOrderMode2Click(); });
    // The two choices change only through their actions.
    connect(kaitaibutton, &QPushButton::clicked, this, [this] { kaitaiButtonClick(); });
    connect(orderButton, &QPushButton::clicked, this, [this] { orderButtonClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { onBtnCancleClick(); });
    connect(commitButton, &QPushButton::clicked, this, [this] { onBtnCommitClick(); });
    // Places the lower part before any count row exists; showCustomerType lays it out again once
    // rows are shown.
    layoutView();
}

void WaiterFuncKTCtl::setModeLook(bool perType)
{
    // perType true draws selector 1 (per customer type) in red as chosen and selector 2 in dark
    // grey; false does the reverse.
    colour(labelOrderMode1, perType ? QColor(Qt::red) : QColor(Qt::darkGray));
    colour(labelOrderMode2, perType ? QColor(Qt::darkGray) : QColor(Qt::red));
    imageOrderMode1->setPixmap(WaiterImages::imageNamed(perType ? QStringLiteral("rememberPasswordSelected.png")
                                                                : QStringLiteral("rememberPasswordNO.png")));
    imageOrderMode2->setPixmap(WaiterImages::imageNamed(perType ? QStringLiteral("rememberPasswordNO.png")
                                                                : QStringLiteral("rememberPasswordSelected.png")));
    // The label's imageName property is kept in step with the pixmap just set.
    imageOrderMode1->setProperty("imageName", perType ? "rememberPasswordSelected.png" : "rememberPasswordNO.png");
    imageOrderMode2->setProperty("imageName", perType ? "rememberPasswordNO.png" : "rememberPasswordSelected.png");
}

void WaiterFuncKTCtl::layoutView()
{
    // The dialog keeps its size: room for three count rows, more scroll in
    // their container's place.
    int shown = 0;
    // shown is one past the last visible row, not a count of visible rows: rows [visible, hidden,
    // visible] give 3, so a hidden row in the middle keeps its place.
    for (qsizetype i = 0; i < m_pads.size(); ++i)
        shown = m_pads[i]->isHidden() ? shown : int(i) + 1;
    // One row's height is kept even when no row is shown.
    const int padsHeight = qMax(shown, 1) * kRowStep;
    customerTypeView->setGeometry(0, kPadTop, kWidth, padsHeight);
    // Example: mode 1 shows only the first row, so the container is 50 high; with bottomMargin 40
    // the member field starts at 240 and the choices at 306. Four types in mode 2 give 200 high,
    // margin 10, field at 360 and choices at 426.
    int y = kPadTop + padsHeight + bottomMargin;
    textFieldView->setGeometry(24, y, kWidth - 48, 52);
    y += 52 + 14;
    kaitaibutton->setGeometry(40, y, 130, 46);
    orderButton->setGeometry(186, y, 150, 46);
    // The foot buttons follow the dialog's current height, which viewDidLoad may have raised.
    cancelButton->setGeometry(kWidth - 360, height() - 70, 150, 48);
    commitButton->setGeometry(kWidth - 190, height() - 70, 150, 48);
}

void WaiterFuncKTCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    // Applies the open/reserve choice again after every resize; showEvent does the same on show.
    viewDidLayoutSubviews();
}

void WaiterFuncKTCtl::showEvent(QShowEvent *event)
{
    platform::Screen::showEvent(event);
    viewDidLayoutSubviews();
}

void WaiterFuncKTCtl::viewDidLoad()
{
    // From here on viewDidLayoutSubviews acts.
    m_viewLoaded = true;
    // A copy of the customer types at this moment; the rows by index and the per-type request are
    // both built from it.
    customerTypeArray = MenuData::sharedInstance().customerTypeQper->customerTypeArr;
    const QPointer<WaiterFuncKTCtl> self(this);
    for (size_t i = 0; i < customerTypeArray.size(); ++i) {
        // One row per customer type, 50 apart in the container, hidden until showCustomerType
        // picks which to show. With four types the dialog becomes 150 + 200 + 250 = 600 high.
        auto *pad = new KTNumberView(QPoint(30, kRowStep * int(i)), customerTypeView);
        pad->hide();
        const QPointer<KTNumberView> padRef(pad);
        // The dialog and the row are both held weakly, so a key press after either is gone is
        // dropped.
        pad->clickKeyButton = [self, padRef](const QString &ktTag, int btnTag) {
            if (self && padRef)
                self->padPressed(padRef, ktTag, btnTag);
        };
        m_pads.append(pad);
    }
    // Tall enough for a row per customer type.
    setFixedSize(kWidth, qMax(560, kPadTop + kRowStep * int(m_pads.size()) + 250));
    // Shows the rows for the current mode and resets their counts.
    showCustomerType(modeText(nowSelectOrderMode));
}

void WaiterFuncKTCtl::viewWillAppear(bool)
{
    // Only the exact text "false" hides the selector; the counts are then entered as one total.
    if (m_isOpenSelf && *m_isOpenSelf == QLatin1String("false")) {
        for (QWidget *w : {static_cast<QWidget *>(btnOrderMode1), static_cast<QWidget *>(btnOrderMode2),
                           static_cast<QWidget *>(labelOrderMode1), static_cast<QWidget *>(labelOrderMode2),
                           static_cast<QWidget *>(imageOrderMode1), static_cast<QWidget *>(imageOrderMode2),
                           static_cast<QWidget *>(orderModeLabel), static_cast<QWidget *>(deskTypeLabel),
                           customerTypeTitleView})
            w->hide();
        // Switches to mode 1 when mode 2 is current; in mode 1 it does nothing.
        btnOrderMode2Click();
    }
}

void WaiterFuncKTCtl::viewDidLayoutSubviews()
{
    // Layout passes count from the view's set-up on, when the presenter has
    // set the desk's state.
    if (!m_viewLoaded || isOrder)
        return;
    // A reserved desk (stateName "预订") starts on reserve, with the reserve choice shown; the open
    // choice is left as it is. Once commit has set isOrder, none of this runs again.
    if (stateName == QStringLiteral("预订")) {
        orderButton->setChecked(true);
        orderButton->show();
    } else {
        // Any other desk can only be opened: open is checked, but both choices are hidden so
        // reserve cannot be picked.
        kaitaibutton->hide();
        kaitaibutton->setChecked(true);
        orderButton->setChecked(false);
        orderButton->hide();
    }
}

void WaiterFuncKTCtl::viewChangeTitle()
{
    // Example: tableCode "A1" and tableName "Hall" give the title 开台<A1-Hall>.
    atitleLabel->setText(QStringLiteral("开台<") + tableCode + QStringLiteral("-") + tableName + QStringLiteral(">"));
}

void WaiterFuncKTCtl::kaitaiButtonClick()
{
    // Unchecks reserve, then rebuilds the rows, because in mode 1 whether a row counts as a
    // reservation depends on orderButton being checked.
    orderButton->setChecked(false);
    kaitaibutton->setChecked(true);
    showCustomerType(modeText(nowSelectOrderMode));
}

void WaiterFuncKTCtl::orderButtonClick()
{
    // Mirror of kaitaiButtonClick; rebuilding the rows also clears any count already entered.
    orderButton->setChecked(true);
    kaitaibutton->setChecked(false);
    showCustomerType(modeText(nowSelectOrderMode));
}

void WaiterFuncKTCtl::btnOrderMode1Click()
{
    // Selector 1 acts only in mode 1 and switches to per-type counting (mode 2); a press in mode 2
    // changes nothing.
    if (nowSelectOrderMode != 1)
        return;
    nowSelectOrderMode = 2;
    setModeLook(true);
    showCustomerType(QStringLiteral("2"));
}

void WaiterFuncKTCtl::btnOrderMode2Click()
{
    // Selector 2 acts only in mode 2 and switches to one total count (mode 1).
    if (nowSelectOrderMode != 2)
        return;
    nowSelectOrderMode = 1;
    setModeLook(false);
    showCustomerType(QStringLiteral("1"));
}

void WaiterFuncKTCtl::showCustomerType(const QString &mode)
{
    // Before viewDidLoad, or with no customer types, there are no rows and the layout is left as
    // it was.
    if (m_pads.isEmpty())
        return;
    for (qsizetype i = 0; i < m_pads.size(); ++i) {
        KTNumberView *pad = m_pads[i];
        // Every row loses its entered count, so changing the mode or open/reserve starts the
        // counting over.
        pad->clearSelectNumber();
        // A row counts as a reservation row only in mode 1 with reserve checked.
        pad->isOrder = mode == QLatin1String("1") && orderButton->isChecked();
        if (mode == QLatin1String("2")) {
            const CustomerTypePtr &type = customerTypeArray[size_t(i)];
            pad->editMyTag(type->code);
            pad->setTitleText(type->name + QStringLiteral("："));
            // Each shown type gets an entry of "0"; entries that the other mode left in
            // manNumberArray are not removed.
            manNumberArray.insert(type->code, QStringLiteral("0"));
            pad->show();
            bottomMargin = 10;
        } else if (i == 0) {
            pad->editMyTag(QStringLiteral("man"));
            pad->setTitleText(QStringLiteral("人数："));
            manNumberArray.insert(QStringLiteral("man"), QStringLiteral("0"));
            pad->show();
            // The single row gets more space below it in mode 1 (40) than otherwise (10).
            bottomMargin = mode == QLatin1String("1") ? 40 : 10;
            if (mode != QLatin1String("1"))
                pad->isOrder = false;
        } else {
            pad->isOrder = mode == QLatin1String("1") && orderButton->isChecked();
            pad->hide();
        }
    }
    layoutView();
}

bool WaiterFuncKTCtl::checkCustomerTypeNumber(const QString &mode)
{
    // Per-type mode passes when at least one row has any count, even "0", and rows left empty are
    // recorded as "0". Example: counts "", "3", "" store 0, 3, 0 and pass; if every row is empty
    // it fails.
    if (mode == QLatin1String("2")) {
        bool answered = false;
        for (KTNumberView *pad : std::as_const(m_pads)) {
            const auto [tag, count] = pad->getSelectNumber();
            if (count.isEmpty()) {
                manNumberArray.insert(tag, QStringLiteral("0"));
            } else if (count == QLatin1String("0")) {
                answered = true;
            } else {
                manNumberArray.insert(tag, count);
                answered = true;
            }
        }
        return answered;
    }
    // A reservation in total mode needs no count.
    if (mode == QLatin1String("1") && orderButton->isChecked())
        return true;
    if (m_pads.isEmpty())
        return true;
    // Opening in total mode: the first row must hold a count, which is stored under its tag.
    const auto [tag, count] = m_pads.first()->getSelectNumber();
    if (count.isEmpty())
        return false;
    manNumberArray.insert(tag, count);
    return true;
}

void WaiterFuncKTCtl::padPressed(KTNumberView *pad, const QString &ktTag, int btnTag)
{
    // Key -1 resets the row's entry to "0", key 0 opens the number input, and other keys change
    // nothing here.
    if (btnTag == -1) {
        manNumberArray.insert(ktTag, QStringLiteral("0"));
        return;
    }
    if (btnTag != 0)
        return;
    // The input opens on the count already stored for this row, formatted by showNumStr.
    const float stored = MenuTools::str2Float(manNumberArray.value(ktTag));
    const QPointer<WaiterFuncKTCtl> self(this);
    const QPointer<KTNumberView> padRef(pad);
    // The count is stored even if the row is gone; only a live row shows it.
    InputNumViewCtl::showOver(this, MenuTools::showNumStr(stored), [self, padRef, ktTag](float value) {
        if (!self)
            return;
        // Whole guests only: the typed count is cut toward zero.
        const QString count = QString::number(qint64(std::trunc(double(value))));
        // Example: 3.9 is stored as "3".
        self->manNumberArray.insert(ktTag, count);
        if (!padRef)
            return;
        padRef->setMoreBGRed();
        padRef->setMoreText(count);
        // Setting the row's selection as well lets checkCustomerTypeNumber read the typed count
        // back from the row.
        padRef->setSelectNumber(count);
    });
}

// Closes the dialog without sending anything.
void WaiterFuncKTCtl::onBtnCancleClick() { dismiss(false); }

void WaiterFuncKTCtl::closeHud()
{
    if (hud)
        hud->remove();
    hud = nullptr;
}

void WaiterFuncKTCtl::onBtnCommitClick()
{
    // Set before the checks, so from the first commit press on viewDidLayoutSubviews stops
    // resetting open/reserve, even when a check below fails.
    isOrder = true;
    const QString mode = modeText(nowSelectOrderMode);
    // The check also writes the entered counts into manNumberArray.
    if (!checkCustomerTypeNumber(mode)) {
        MenuTools::showAlertView(this, nowSelectOrderMode == 2 ? QStringLiteral("请选择各客层的人数")
                                                              : QStringLiteral("请选择人数"));
        return;
    }
    // The member number is checked as the member login checks it, before
    // anything is sent.
    const QString memberNumber = loginTextField->text();
    const MemberLogin::NumberCheck numberCheck = MemberLogin::checkNumber(memberNumber);
    // Only this result of the number check stops the commit; any other result goes on.
    if (numberCheck == MemberLogin::NumberCheck::NotLettersOrDigits) {
        MenuTools::showAlertView(this, MemberLogin::checkText(numberCheck));
        return;
    }
    // Any earlier overlay is removed before the new one is shown.
    closeHud();

    // Open or reserve is read once here; it picks the waiting text and the operation, and the
    // reply handler tells the two apart by the operation.
    const bool reserve = orderButton->isChecked();
    hud = platform::ProgressOverlay::showOver(this, reserve ? QStringLiteral("正在预订中...") : OpenTable::waitingText(),
                                              true);
    // The identity is kept so readReply can check the reply against this request.
    const RequestIdentity sent =
        RequestIdentity::current(reserve ? OpenTable::kReserveOperation : OpenTable::kOperation);
    // The desk the table is opened for: a member typed here is bound to it.
    const SeatInfoPtr desk = cart().seatInfoSelected;
    OpenTable::Request request;
    // With no selected desk, the id and number are sent empty.
    request.desk_id = desk ? desk->id : QString();
    request.desk_no = desk ? desk->code : QString();
    request.user_no = cart().userCode;
    request.order_mode = mode;
    // number defaults to "0"; only total mode with a stored "man" count replaces it, and per-type
    // mode sends the counts per type instead.
    request.number = QStringLiteral("0");
    if (mode == QLatin1String("1")) {
        const QString man = manNumberArray.value(QStringLiteral("man"));
        if (!man.isEmpty())
            request.number = man;
    } else if (mode == QLatin1String("2")) {
        request.customerTypeNumbers = OpenTable::customerTypeNumbers(customerTypeArray, manNumberArray);
    }

    const QPointer<WaiterFuncKTCtl> self(this);
    WaiterRequest::send(
        sent.operation, OpenTable::buildRequest(sent, request),
        [self] {
            // Each callback holds the dialog weakly, so nothing runs once the dialog is gone.
            if (!self)
                return;
            self->closeHud();
            MenuTools::showAlertView(self, QStringLiteral("生成数据失败，请重试"));
        },
        [self, sent, desk, memberNumber, mode](const QString &replyText) {
            if (!self)
                return;
            self->closeHud();
            const OpenTable::Result result = OpenTable::readReply(replyText, sent);
            const bool reservation = sent.operation == OpenTable::kReserveOperation;
            // Each status alerts and stops, except Accepted, which goes on below.
            switch (result.status) {
            case OpenTable::Result::Status::Unreadable:
                // An unreadable reply alerts only when readReply gave a message, and then with a
                // fixed text rather than that message.
                if (!result.message.isEmpty())
                    MenuTools::showAlertView(self, QStringLiteral("JSON 格式错误"));
                return;
            case OpenTable::Result::Status::EchoMismatch:
                MenuTools::showAlertView(self, QStringLiteral("通讯协议格式错误"));
                return;
            case OpenTable::Result::Status::Refused:
                // A refused reservation closes the dialog before the alert; a refused opening
                // keeps the dialog open for another try.
                if (reservation)
                    self->dismiss(false);
                MenuTools::showAlertView(self, result.message);
                return;
            case OpenTable::Result::Status::Accepted:
                break;
            }
            // The member logs in only for a table that is open, and for the
            // desk the table was opened for.
            if (!memberNumber.isEmpty()) {
                // The login runs only when a member number was typed. Its errors are shown with a
                // null parent, because the dialog is dismissed right after the login starts.
                HttpWorkTool::shareInstance().loginWithNumber(
                    memberNumber,
                    [desk](const std::shared_ptr<UserInfoModel> &member) {
                        // The member is bound to the desk captured at send time, not to whatever
                        // the cart has selected when the login answers.
                        if (member)
                            member->seatInfo = desk;
                    },
                    [](const QString &message) { MenuTools::showAlertView(nullptr, message); });
            }
            // The counts, the callback and the money are copied out, because the completion below
            // runs from dismiss and does not touch the dialog.
            const QMap<QString, QString> counts = self->manNumberArray;
            const auto success = self->waiterKTSuccess;
            const QString money = result.self_help_money;
            self->dismiss(false, [counts, success, money, mode] {
                ShopCartOper &c = cart();
                c.manNumberArray = counts;
                c.selfHelpMoney = money;
                c.orderMode = mode;
                // The opening time is read from the device clock when the dismissal completes,
                // formatted as yyyy-MM-dd HH:mm:ss.
                c.openDeskTime = DeviceClock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                // waiterKTSuccess runs only after the cart holds the new counts, money and mode.
                if (success)
                    success(QStringLiteral("1"));
            });
        },
        [self] {
            if (!self)
                return;
            self->closeHud();
            // The failure text follows the reserve choice at the time of failure, not the choice
            // the request was sent with.
            MenuTools::showAlertView(self, self->orderButton->isChecked() ? QStringLiteral("预订失败，请重试")
                                                                           : OpenTable::retryText());
        });
}
