#pragma once
#include "model/VipButtonModel.h"

#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class VipButton;

// The member centre's table footer: the caption "会员标签:" and one tag pill
// per member tag, left to right, wrapped into rows that end 15 points short
// of (main screen width - 500). Built in code only.
class VipFooterView : public QWidget
{
    Q_OBJECT
public:
    explicit VipFooterView(QWidget *parent = nullptr);

    // The tag buttons in tag order.
    QList<VipButton *> tempArr;
    QLabel *caption = nullptr;

    const std::vector<VipButtonModelPtr> &titleArr() const { return m_titleArr; }
    // Makes, sizes, places and adds one button per tag.
    void setTitleArr(const std::vector<VipButtonModelPtr> &titles);

private:
    std::vector<VipButtonModelPtr> m_titleArr;
};
