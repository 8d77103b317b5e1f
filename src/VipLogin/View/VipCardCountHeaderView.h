#pragma once
#include "foundation/BaseView.h"
#include "platform/FittingLabel.h"

class QLabel;
class QPushButton;

// Told of the voucher header's button.
class VipCardCountHeaderViewDelegate
{
public:
    virtual ~VipCardCountHeaderViewDelegate() = default;
    virtual void buttonClick() = 0;
};

// The header of the member centre's voucher section: "卡劵 :  " and the
// total of the member's voucher counts, and the button to the full voucher
// list. Made from its interface file; the total is worked out on loading.
class VipCardCountHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit VipCardCountHeaderView(QWidget *parent = nullptr);

    VipCardCountHeaderViewDelegate *delegate = nullptr; // not owned
    platform::FittingLabel *countLable = nullptr;
    QPushButton *allButton = nullptr;

    // The button's action: tells the delegate, when there is one.
    void allButtonClick();

    // The sum of the counts of the shared member's vouchers (each a decimal
    // whole number with an optional sign; any other text counts 0).
    static qint64 voucherTotal();

protected:
    void awakeFromNib() override;
    void resizeEvent(QResizeEvent *event) override;
};
