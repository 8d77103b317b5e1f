#pragma once
#include "VipLogin/View/VipTableView.h"
#include "model/VipCardModel.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <memory>

class QLabel;

// A voucher drawn as a ticket: the count label on a red stub, the name and
// the date on the white body. Each frame given to it is moved xPosition + 15
// right and yPosition + 15 down, made cellHeight + 15 shorter and
// ticketWidth() wide. The member centre's row and the voucher list's row
// differ only in that width and in what the count label shows.
class VoucherTicketCell : public VipTableViewCell
{
    Q_OBJECT
public:
    platform::FittingLabel *count = nullptr;
    platform::ElidingLabel *chitName = nullptr; // the voucher's title: a long one ends in "…"
    platform::FittingLabel *validDate = nullptr;
    float xPosition = 0;
    float yPosition = 0;
    float cellHeight = 0;

    std::shared_ptr<VipCardModel> model() const { return m_model; }
    // Fills the labels from the voucher (no voucher: empty name and date).
    void setModel(const std::shared_ptr<VipCardModel> &model);

    void setFrame(const QRectF &frame) override;

protected:
    VoucherTicketCell(const QString &objectName, QWidget *parent);
    // What the count label shows for the voucher, or for none.
    virtual QString countText(const VipCardModel *voucher) const = 0;
    virtual qreal ticketWidth() const = 0;
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VipCardModel> m_model;
};

// A voucher row of the member centre: how many of the voucher the member
// holds ("1张"), its name and its expiry date; 320 x scaleX wide.
class VipChitCell : public VoucherTicketCell
{
    Q_OBJECT
public:
    explicit VipChitCell(QWidget *parent = nullptr);

protected:
    QString countText(const VipCardModel *voucher) const override;
    qreal ticketWidth() const override;
};

// A voucher row of the voucher list: the voucher's name, its validity date
// and, in the count label, its value ("¥ 20"); 320 points wide whatever the
// screen.
class VipChitContentCell : public VoucherTicketCell
{
    Q_OBJECT
public:
    explicit VipChitContentCell(QWidget *parent = nullptr);

protected:
    QString countText(const VipCardModel *voucher) const override;
    qreal ticketWidth() const override;
};
