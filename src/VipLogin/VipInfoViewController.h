#pragma once
#include "VipLogin/View/VipTableView.h"
#include "platform/Screen.h"

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

class QPushButton;
class QWidget;

// The member information: two rows of four lines, the member's personal
// details ("姓名: ", "性别: ", "手机号: ", "出生年月: ") and card figures
// ("卡型名称: ", "累计充值: ", "开卡门店: ", "累计消费: "), each caption
// followed by the shared member record's text as it stands.
class VipInfoViewController : public platform::Screen, public VipTableViewDataSource
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "VipInfoViewController";

    explicit VipInfoViewController(QWidget *parent = nullptr);

    VipTableView *tableView = nullptr;
    QPushButton *closeBtn = nullptr;

    // The rows' dictionaries, made from the member record on first read.
    const QList<QMap<QString, QString>> &dataArr();

    void viewDidLoad() override;
    // The close control: the screen closes.
    void close();

    int tableView_numberOfRowsInSection(VipTableView *tableView, int section) override;
    VipTableViewCell *tableView_cellForRowAtIndexPath(VipTableView *tableView, const VipIndexPath &indexPath) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QList<QMap<QString, QString>>> m_dataArr;
};
