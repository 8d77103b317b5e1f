#pragma once
#include "VipLogin/View/VipTableView.h"

#include <QMap>
#include <QString>
#include <optional>

class QLabel;

// A row of the member information: four lines, each the text under its key
// ("name", "sex", "phone", "birthday") of the row's dictionary, and a
// bottom line.
class VipInfoCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit VipInfoCell(QWidget *parent = nullptr);

    QLabel *name = nullptr;
    QWidget *bottonLine = nullptr;
    QLabel *sex = nullptr;
    QLabel *phone = nullptr;
    QLabel *birthday = nullptr;

    const std::optional<QMap<QString, QString>> &dic() const { return m_dic; }
    // Refreshes the four lines; a missing key, or no dictionary, clears its line.
    void setDic(const std::optional<QMap<QString, QString>> &dic);

protected:
    void layoutSubviews() override;

private:
    std::optional<QMap<QString, QString>> m_dic;
};
