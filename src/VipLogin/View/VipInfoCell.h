#pragma once
#include "VipLogin/View/VipTableView.h"
#include "platform/ElidingLabel.h"
#include "platform/FittingLabel.h"

#include <QMap>
#include <QString>
#include <optional>

class QLabel;

// A row of the member information: four lines, each the text under its key
// ("name", "sex", "phone", "birthday") of the row's dictionary, and a
// bottom line. The first line holds a name (the member's, the card type's)
// and ends in "…" when too long; the others may hold a number (a phone, a
// date, an amount), which shows whole, or a name (the shop), which ends in
// "…" in the row's font.
class VipInfoCell : public VipTableViewCell
{
    Q_OBJECT
public:
    explicit VipInfoCell(QWidget *parent = nullptr);

    platform::ElidingLabel *name = nullptr;
    QWidget *bottonLine = nullptr;
    platform::FittingLabel *sex = nullptr;
    platform::FittingLabel *phone = nullptr;
    platform::FittingLabel *birthday = nullptr;

    const std::optional<QMap<QString, QString>> &dic() const { return m_dic; }
    // Refreshes the four lines; a missing key, or no dictionary, clears its line.
    void setDic(const std::optional<QMap<QString, QString>> &dic);

protected:
    void layoutSubviews() override;

private:
    std::optional<QMap<QString, QString>> m_dic;
};
