#pragma once
#include "cart/ShopCartInfo.h"
#include "platform/FittingLabel.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// One cart line of the send-order screen's list. It shows what the list's
// data source fills in and reports the taps on its plus, minus, tick and
// name controls to its callback object as a tag with the line it shows; its
// serving-mode button runs qcfsBlock instead. It never changes the line or
// the cart itself. The list hands a row that left the view out again for
// another line, after prepareForReuse().
class SendPaperShopCartTabCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "SendPaperShopCartTabCell";
    static constexpr int TAG_SHOPCART_ADD = 1;
    static constexpr int TAG_SHOPCART_MUL = 2;
    static constexpr int TAG_SHOPCART_QCFS = 3;   // no control sends it: the serving mode runs qcfsBlock
    static constexpr int TAG_SHOPCART_CHGPRI = 4; // no control sends it
    static constexpr int TAG_SHOPCART_SEL = 5;
    static constexpr int TAG_SHOPCART_NAME = 6;
    // The row's own height; the set-meal items stand below it.
    static constexpr int kRowHeight = 50;

    // What receives the taps of a row; the base ignores them.
    class BtnClickInterface
    {
    public:
        virtual ~BtnClickInterface() = default;
        virtual void onClickBtn(int tag, const ShopCartInfoPtr &shopCartInfo) {}
    };

    explicit SendPaperShopCartTabCell(QWidget *parent = nullptr);

    std::function<void()> qcfsBlock;
    QPointer<QPushButton> qifsButton; // the serving mode
    QLabel *txtCode = nullptr;
    QLabel *txtName = nullptr;
    platform::FittingLabel *txtTotal = nullptr;
    QPushButton *btnNumAdd = nullptr;
    platform::FittingLabel *txtNum = nullptr;
    QPushButton *btnNumMul = nullptr;
    QLabel *txtMemo = nullptr;
    QPushButton *btnSel = nullptr; // the tick box
    QLabel *txtsendTime = nullptr;
    QLabel *txtSendFlag = nullptr;
    QLabel *txtUserName = nullptr;
    QLabel *imageMemo = nullptr;   // "add a memo" hint
    QPushButton *btnMemo = nullptr; // over the name and the memo: the dish-name control
    QWidget *packageMemo = nullptr; // the set-meal items, below the row
    QPointer<QLabel> flagLable;     // the discount badge

    ShopCartInfoPtr shopCartInfo;
    BtnClickInterface *btnClickInterface = nullptr; // not owned

    // The eight texts that take the row's text colour.
    QList<QLabel *> textLabels() const;

    void awakeFromNib();
    // Every button of the row no longer held down (a release then acts on
    // nothing).
    void letGo();
    // Back to the state of a new row: no line, no texts, colours or tick,
    // every control shown and enabled, no set-meal items, no callbacks,
    // no button held down.
    void prepareForReuse();
    void qifcClivk();
    void onBtnAddClick();
    void onBtnMulClick();
    void onBtnSelClick();
    void onBtnNameClick();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void report(int tag);
    QWidget *m_packageArea = nullptr;
};
