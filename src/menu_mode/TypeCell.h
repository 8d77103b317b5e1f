#pragma once
#include "menu_mode/MMTableView.h"

#include <QString>
#include <functional>
#include <optional>

class MMImageView;
class QLabel;

// A row of the floating picker's kind list: the kind's name on a card, or
// on a ribbon with white text for the selected kind.
class TypeCell : public MMTableViewCell
{
    Q_OBJECT
public:
    explicit TypeCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    MMImageView *backImage = nullptr;
    MMImageView *fengexian = nullptr;
    QLabel *showLable = nullptr;
    std::optional<int> indexrow;
    std::optional<QString> code;
    std::optional<QString> name;
    std::function<void(const QVariant &)> returnBlock; // not used by the picker

    void setTypeData(std::optional<int> indexrow, const std::optional<QString> &code,
                     const std::optional<QString> &name, int selectedRow);
    bool isSelectedRow() const { return m_selected; }

protected:
    void layoutSubviews() override;

private:
    bool m_selected = false;
};
