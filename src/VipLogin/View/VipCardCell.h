#pragma once
#include "VipLogin/View/VipTableView.h"
#include "platform/FittingLabel.h"

class QLabel;

// The member centre's card row: the member card with its number (the
// validity date stays hidden). Filled from the shared member once, on
// loading; always x 10 and 320 x scaleX wide in its row.
class VipCardCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit VipCardCell(QWidget *parent = nullptr);

    platform::FittingLabel *validDate = nullptr;
    platform::FittingLabel *cardNo = nullptr; // shows whole: fitted, never elided
    QLabel *cardTitle = nullptr;

    void setFrame(const QRectF &frame) override;

protected:
    void awakeFromNib() override;
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_cornerRadius = 0;
};

// The balance row: the stored-value balance and the points, filled from the
// shared member once, on loading; always x 15 and 320 x scaleX wide.
class BottomVipCardCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit BottomVipCardCell(QWidget *parent = nullptr);

    platform::FittingLabel *jifenCount = nullptr;  // the points line
    platform::FittingLabel *ticketCount = nullptr; // the stored-value line

    void setFrame(const QRectF &frame) override;

    // "积分: " and the points read as a single-precision number in the
    // default float text (5900 -> "5900.0", 12.50 -> "12.5").
    static QString pointsText(const QString &balanceScoreMoney);

protected:
    void awakeFromNib() override;
    void layoutSubviews() override;
};
