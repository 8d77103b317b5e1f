#pragma once
#include "foundation/BaseView.h"
#include "model/UserInfoModel.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <memory>

class QLabel;
class QPushButton;

// Told of the header's log-out tap.
class VipHeaderViewDelegate
{
public:
    virtual ~VipHeaderViewDelegate() = default;
    virtual void quit() = 0;
};

// The member centre's table header: avatar, name, phone (or card number),
// country and the log-out button. Made from its interface file
// (BaseView::viewFromXib<VipHeaderView>()); setting model fills the labels
// from the shared member record.
class VipHeaderView : public BaseView
{
    Q_OBJECT
public:
    explicit VipHeaderView(QWidget *parent = nullptr);

    VipHeaderViewDelegate *delegate = nullptr; // not owned
    QPushButton *quitButton = nullptr;
    platform::ElidingLabel *country = nullptr;
    platform::ElidingLabel *name = nullptr;
    platform::FittingLabel *phoneLable = nullptr; // the phone or card number, whole
    QLabel *headerImage = nullptr;

    std::shared_ptr<UserInfoModel> model() const { return m_model; }
    void setModel(const std::shared_ptr<UserInfoModel> &model);

    // The log-out button's action: tells the delegate, when there is one.
    void quitButtonClick();

protected:
    void awakeFromNib() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::shared_ptr<UserInfoModel> m_model;
};
