#include "sendorder/SendPaperShopCartTabCell.h"

#include "platform/ElidingButton.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"
#include "sendorder/SendOrderImages.h"

#include <QIcon>
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace {

template <typename Label = QLabel>
QLabel *label(QWidget *parent, const QRect &frame, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new Label(parent);
    l->setGeometry(frame);
    l->setAlignment(alignment);
    QFont font = l->font();
    font.setPixelSize(15);
    l->setFont(font);
    return l;
}

// A quantity or an amount: its number shows whole.
platform::FittingLabel *numberLabel(QWidget *parent, const QRect &frame, Qt::Alignment alignment)
{
    auto *l = new platform::FittingLabel(parent);
    l->setGeometry(frame);
    l->setAlignment(alignment);
    QFont font = l->font();
    font.setPixelSize(15);
    l->setFont(font);
    return l;
}

template <typename Button = QPushButton>
QPushButton *button(QWidget *parent, const QRect &frame, const QString &title = QString())
{
    auto *b = new Button(title, parent);
    b->setGeometry(frame);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

constexpr int kUserNameLeft = 914;
constexpr int kUserNameWidth = 80;

} // namespace

SendPaperShopCartTabCell::SendPaperShopCartTabCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QLatin1String(TAG));
    setAttribute(Qt::WA_StyledBackground, true);
    resize(1000, kRowHeight);

    btnSel = button(this, {6, 3, 44, 44});
    btnSel->setFlat(true);
    btnSel->setObjectName(QStringLiteral("btnSel"));
    txtCode = label(this, {54, 0, 50, kRowHeight});
    // Two long names must not look alike: whole lines, the last ending in "…".
    txtName = label<platform::ElidingLabel>(this, {106, 0, 180, kRowHeight});
    txtName->setWordWrap(true);
    // The POS names the discount: a mark longer than the badge shrinks, then ends in "…".
    flagLable = label<platform::FittingLabel>(this, {288, 12, 26, 26}, Qt::AlignCenter);
    flagLable->setStyleSheet(QStringLiteral("color: white;"));
    // The kitchen reads the memo: one longer than the row's lines shows
    // whole lines and ends in "…", never looking complete when it is not.
    txtMemo = label<platform::ElidingLabel>(this, {318, 0, 170, kRowHeight});
    imageMemo = label(this, {490, 13, 24, 24}, Qt::AlignCenter);
    imageMemo->setPixmap(SendOrderImages::memoHint(24));
    btnMemo = button(this, {106, 0, 410, kRowHeight});
    btnMemo->setFlat(true);
    btnMemo->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    btnMemo->setObjectName(QStringLiteral("btnMemo"));
    btnNumMul = button(this, {520, 7, 36, 36}, QStringLiteral("－"));
    btnNumMul->setObjectName(QStringLiteral("btnNumMul"));
    txtNum = numberLabel(this, {556, 0, 44, kRowHeight}, Qt::AlignCenter);
    btnNumAdd = button(this, {600, 7, 36, 36}, QStringLiteral("＋"));
    btnNumAdd->setObjectName(QStringLiteral("btnNumAdd"));
    txtTotal = numberLabel(this, {642, 0, 80, kRowHeight}, Qt::AlignRight | Qt::AlignVCenter);
    // A serving mode's name longer than the button ends in "…".
    qifsButton = button<platform::ElidingButton>(this, {732, 8, 68, 34});
    qifsButton->setObjectName(QStringLiteral("qifsButton"));
    txtsendTime = label(this, {806, 0, 48, kRowHeight}, Qt::AlignCenter);
    txtSendFlag = label(this, {856, 0, 56, kRowHeight}, Qt::AlignCenter);
    txtUserName = label<platform::ElidingLabel>(this, {kUserNameLeft, 0, kUserNameWidth, kRowHeight}, Qt::AlignCenter);
    for (QLabel *l : std::initializer_list<QLabel *>{txtCode, txtName, txtMemo, txtsendTime, txtSendFlag, txtUserName,
                                                     txtNum, txtTotal})
        l->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    // The set-meal items stand in an area under the row; their view keeps
    // the frame given to it when the row changes height.
    m_packageArea = new QWidget(this);
    m_packageArea->setGeometry(0, kRowHeight, width(), 0);
    m_packageArea->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    packageMemo = new QWidget(m_packageArea);
    packageMemo->setGeometry(0, 0, width(), 0);

    connect(btnNumAdd, &QPushButton::clicked, this, &SendPaperShopCartTabCell::onBtnAddClick);
    connect(btnNumMul, &QPushButton::clicked, this, &SendPaperShopCartTabCell::onBtnMulClick);
    connect(btnSel, &QPushButton::clicked, this, &SendPaperShopCartTabCell::onBtnSelClick);
    connect(btnMemo, &QPushButton::clicked, this, &SendPaperShopCartTabCell::onBtnNameClick);
    connect(qifsButton, &QPushButton::clicked, this, &SendPaperShopCartTabCell::qifcClivk);
    awakeFromNib();
}

QList<QLabel *> SendPaperShopCartTabCell::textLabels() const
{
    return {txtCode, txtName, txtNum, txtTotal, txtMemo, txtsendTime, txtSendFlag, txtUserName};
}

void SendPaperShopCartTabCell::awakeFromNib()
{
    // Nothing resizes the set-meal view with the row: its frame is set by the list.
    packageMemo->setAttribute(Qt::WA_LayoutUsesWidgetRect, true);
}

void SendPaperShopCartTabCell::letGo()
{
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        button->setDown(false);
}

void SendPaperShopCartTabCell::prepareForReuse()
{
    // A button held down while the row is taken for another line lets go:
    // its release would act on the new line.
    letGo();
    qcfsBlock = nullptr;
    shopCartInfo.reset();
    btnClickInterface = nullptr;
    for (QLabel *l : textLabels()) {
        l->clear();
        l->setPalette(QPalette()); // the inherited colours again
    }
    txtMemo->setWordWrap(false);
    if (flagLable) {
        flagLable->clear();
        flagLable->setPalette(QPalette());
        flagLable->setAutoFillBackground(false);
    }
    if (qifsButton) {
        qifsButton->setText(QString());
        qifsButton->show();
    }
    btnSel->setIcon(QIcon());
    btnSel->setProperty("imageName", QVariant());
    for (QWidget *control : {static_cast<QWidget *>(btnSel), static_cast<QWidget *>(btnNumAdd),
                             static_cast<QWidget *>(btnNumMul), static_cast<QWidget *>(imageMemo)})
        control->show();
    btnMemo->setEnabled(true);
    for (QObject *child : packageMemo->children())
        delete child;
    packageMemo->setGeometry(0, 0, width(), 0);
    setPalette(QPalette());
    setAutoFillBackground(false);
}

void SendPaperShopCartTabCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_packageArea->setGeometry(0, kRowHeight, width(), std::max(0, height() - kRowHeight));
    // The list gives the row its own width, narrower while its scroll bar
    // shows: the waiter's name ends in "…" inside what the row leaves of it.
    txtUserName->setGeometry(kUserNameLeft, 0, std::clamp(width() - kUserNameLeft, 0, kUserNameWidth), kRowHeight);
}

void SendPaperShopCartTabCell::report(int tag)
{
    // A copy: the list may fill this very row for another line while the
    // tap is handled.
    const ShopCartInfoPtr line = shopCartInfo;
    if (btnClickInterface && line)
        btnClickInterface->onClickBtn(tag, line);
}

void SendPaperShopCartTabCell::qifcClivk()
{
    // A copy: the row may be reset (and its block let go) while it runs.
    if (const std::function<void()> block = qcfsBlock)
        block();
}

void SendPaperShopCartTabCell::onBtnAddClick() { report(TAG_SHOPCART_ADD); }
void SendPaperShopCartTabCell::onBtnMulClick() { report(TAG_SHOPCART_MUL); }
void SendPaperShopCartTabCell::onBtnSelClick() { report(TAG_SHOPCART_SEL); }
void SendPaperShopCartTabCell::onBtnNameClick() { report(TAG_SHOPCART_NAME); }
