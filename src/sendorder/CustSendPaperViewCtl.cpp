/*
 * Builds the whole-order memo panel: a title, a remark line edit, the memo chip collection, and
 * cancel and submit buttons, all placed in resizeEvent. viewDidLoad() fills in the remark from the
 * cart and creates the data source and delegate this panel owns, wiring them into the collection
 * before its first reload. Submit writes the remark to the cart, has the controller update its
 * memo and dismisses the panel; cancel only dismisses it.
 */
#include "sendorder/CustSendPaperViewCtl.h"

#include "foundation/AppConsole.h"
#include "model/MenuData.h"
#include "sendorder/CustSendPaperTabNoColl.h"
#include "sendorder/CustSendPaperTabNoDataSource.h"
#include "sendorder/CustSendPaperTabNoDelgLyt.h"
#include "sendorder/SenderPaperViewCtl.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CustSendPaperViewCtl::CustSendPaperViewCtl(QWidget *parent)
    : platform::Screen(parent)
{
    setObjectName(QLatin1String(TAG));
    // With this fixed size the layout in resizeEvent gives a collection of 680 x 270 at (20, 112),
    // cancel at x 420 and submit at x 570, both 64 pixels up from the bottom.
    setFixedSize(720, 460);
    // Lets the style sheet paint this widget's background and border.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("CustSendPaperViewCtl { background: #faf7f2; border: 2px solid #530101;"
                                 " border-radius: 8px; }"));
    auto *title = new QLabel(QStringLiteral("整单备注"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setGeometry(20, 12, 300, 36);
    title->setStyleSheet(QStringLiteral("color: #530101; font-size: 22px; font-weight: bold;"));
    editCustInputMemo = new QLineEdit(this);
    editCustInputMemo->setObjectName(QStringLiteral("editCustInputMemo"));
    editCustInputMemo->setPlaceholderText(QStringLiteral("输入整单备注"));
    editCustInputMemo->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #c8c0b6; border-radius: 6px; padding: 0 10px; font-size: 18px;"
        " background: white; }"));
    tableMemoColl = new CustSendPaperTabNoColl(this);
    tableMemoColl->setObjectName(QStringLiteral("tableMemoColl"));
    btnSubmit = new QPushButton(QStringLiteral("确定"), this);
    btnSubmit->setObjectName(QStringLiteral("btnSubmit"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *button : {btnSubmit, btnCancel}) {
        // A tap on either button leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral(
            "QPushButton { background: #530101; color: white; border: none; border-radius: 6px; font-size: 20px; }"));
    }
    connect(btnSubmit, &QPushButton::clicked, this, &CustSendPaperViewCtl::onBtnSubmitClick);
    connect(btnCancel, &QPushButton::clicked, this, &CustSendPaperViewCtl::onBtnCancleClick);
}

CustSendPaperViewCtl::~CustSendPaperViewCtl()
{
    appConsole(QStringLiteral("release CustSendPaperViewCtl"));
    // The collection is a child, deleted only by the base destructor after the unique_ptr members
    // are gone. Clearing these raw pointers keeps it from reaching the destroyed data source and
    // delegate.
    tableMemoColl->dataSource = nullptr;
    tableMemoColl->delegate = nullptr;
}

void CustSendPaperViewCtl::resizeEvent(QResizeEvent *event)
{
    platform::Screen::resizeEvent(event);
    // Every geometry is derived from the panel's current width and height.
    editCustInputMemo->setGeometry(20, 56, width() - 40, 44);
    tableMemoColl->setGeometry(20, 112, width() - 40, height() - 190);
    btnCancel->setGeometry(width() - 300, height() - 64, 130, 48);
    btnSubmit->setGeometry(width() - 150, height() - 64, 130, 48);
}

void CustSendPaperViewCtl::viewDidLoad()
{
    if (const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper)
        editCustInputMemo->setText(cart->custInputMemo);
    // Until this point the collection has no data source and lays out nothing.
    custSendPaperTabMemoCollDataSource = std::make_unique<CustSendPaperTabNoDataSource>();
    custSendPaperTabMemoCollDelgLyt = std::make_unique<CustSendPaperTabNoDelgLyt>();
    tableMemoColl->dataSource = custSendPaperTabMemoCollDataSource.get();
    tableMemoColl->delegate = custSendPaperTabMemoCollDelgLyt.get();
    tableMemoColl->reloadData();
}

void CustSendPaperViewCtl::onBtnSubmitClick()
{
    if (const std::shared_ptr<ShopCartOper> cart = MenuData::sharedInstance().shopCartOper)
        cart->custInputMemo = editCustInputMemo->text();
    // controller is a QPointer, so a send-order screen that has since been deleted is skipped.
    if (controller)
        controller->updataMemo();
    // Chip choices are already in the cart; only the typed remark is written on submit.
    dismiss(false);
}

// Chip taps made in the panel stay in the cart; only the typed remark is dropped.
void CustSendPaperViewCtl::onBtnCancleClick() { dismiss(false); }
