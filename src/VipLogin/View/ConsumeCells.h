#pragma once
#include "VipLogin/View/VipTableView.h"
#include "foundation/BaseView.h"
#include "model/ItemModel.h"
#include "model/SingleConsumeModel.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <memory>

class QLabel;

// A visit of the consumption history: date, head-count ("4人"), amount
// ("消费 : ¥ 128.5") and store; its mark shows while the row is selected.
class LeftConsumeCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit LeftConsumeCell(QWidget *parent = nullptr);

    QWidget *indicatorView = nullptr;
    platform::FittingLabel *dateLable = nullptr;
    platform::FittingLabel *personCount = nullptr;
    platform::FittingLabel *costMoney = nullptr;
    platform::ElidingLabel *place = nullptr; // the shop: a long name ends in "…"

    std::shared_ptr<SingleConsumeModel> model() const { return m_model; }
    void setModel(const std::shared_ptr<SingleConsumeModel> &model);

    void setSelected(bool selected, bool animated) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<SingleConsumeModel> m_model;
};

// A dish of a visit: name, amount ("¥ 36", centred), count with its unit
// and, for a sold-out dish, the sold-out mark. Whatever frame the table
// gives it, it stands at x 25, 450 wide and 44 high.
class RightConsumeItemCell : public VipTableViewCell
{
    Q_OBJECT
public:
    // Where every dish row stands in the dish table.
    static constexpr int kLeft = 25;
    static constexpr int kWidth = 450;
    static constexpr int kHeight = 44;

    explicit RightConsumeItemCell(QWidget *parent = nullptr);

    QLabel *selloutLable = nullptr;
    platform::FittingLabel *itemCountLable = nullptr;
    platform::FittingLabel *moneyLable = nullptr;
    platform::ElidingLabel *name = nullptr; // the dish: a long name ends in "…"

    std::shared_ptr<ItemModel> model() const { return m_model; }
    void setModel(const std::shared_ptr<ItemModel> &model);

    void setFrame(const QRectF &frame) override;
    // The slot the table gives the row when it sizes rows by their content.
    QSize sizeHint() const override;

protected:
    void awakeFromNib() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ItemModel> m_model;
};

// An empty view of the consumption history's interface files; nothing
// shows it.
class RightConsemuseHeaderView : public BaseView
{
    Q_OBJECT
public:
    using BaseView::BaseView;
};
