#pragma once
#include "foundation/BaseView.h"
#include "platform/FittingLabel.h"

#include <QPointer>

// The totals bar under the page-mode cart's lines: the number of lines and
// the total price, written by the page-mode cart screen. Made from its
// interface file (viewFromXib) the two labels are connected; made in code
// they are none.
class TotalShopCarView : public BaseView
{
    Q_OBJECT
public:
    explicit TotalShopCarView(QWidget *parent = nullptr);

    QPointer<platform::FittingLabel> allCountLable;
    QPointer<platform::FittingLabel> totalMoney;

    // The bar from its interface file "TotalShopCarView".
    static TotalShopCarView *viewFromXib();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();
};
