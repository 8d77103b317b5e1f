#pragma once
#include "VipLogin/View/VipTableView.h"
#include "model/VipCardModel.h"

#include <memory>

class QLabel;

// Draws a voucher ticket: a red stub on the left and a white body with a
// dashed edge between them.
void paintVoucherTicket(QWidget *widget, int stubWidth);

// A voucher row of the member centre: how many of the voucher the member
// holds ("1张"), its name and its expiry date. Each frame given to it is
// moved xPosition + 15 right and yPosition + 15 down, made cellHeight + 15
// shorter and 320 x scaleX wide.
class VipChitCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit VipChitCell(QWidget *parent = nullptr);

    QLabel *count = nullptr;
    QLabel *chitName = nullptr;
    QLabel *validDate = nullptr;
    float xPosition = 0;
    float yPosition = 0;
    float cellHeight = 0;

    std::shared_ptr<VipCardModel> model() const { return m_model; }
    void setModel(const std::shared_ptr<VipCardModel> &model);

    void setFrame(const QRectF &frame) override;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VipCardModel> m_model;
};

// A voucher row of the voucher list: the voucher's name, its validity date
// and its value ("¥ 20"). Each frame given to it is moved xPosition + 15
// right and yPosition + 15 down, made cellHeight + 15 shorter and 320
// points wide.
class VipChitContentCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit VipChitContentCell(QWidget *parent = nullptr);

    QLabel *chitName = nullptr;
    QLabel *validDate = nullptr;
    QLabel *count = nullptr; // the value
    float xPosition = 0;
    float yPosition = 0;
    float cellHeight = 0;

    std::shared_ptr<VipCardModel> model() const { return m_model; }
    void setModel(const std::shared_ptr<VipCardModel> &model);

    void setFrame(const QRectF &frame) override;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    std::shared_ptr<VipCardModel> m_model;
};
