#pragma once
#include "menu_mode/MMTableView.h"
#include "platform/FittingLabel.h"

#include <QString>
#include <optional>
#include <tuple>

class MMImageView;

// One row of the main screen's page list: a tab at the row's left edge with
// the kind's name as vertical text; the selected row has a wider, darker tab
// and white text. Built complete for one kind and one selection state.
class PageTypeCell : public MMTableViewCell
{
    Q_OBJECT
public:
    PageTypeCell(const QString &reuseIdentifier, std::optional<int> selectedRow, const QString &code,
                 const QString &name, int indexrow, int selectRow, QWidget *parent = nullptr);

    MMImageView *backImage = nullptr;
    MMImageView *changeImageView = nullptr; // stays empty
    std::optional<int> selectRow;
    std::optional<int> indexrow;
    std::optional<qreal> cellWidth;
    platform::FittingLabel *showLable = nullptr;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<std::tuple<QString, QString, int>> cellData; // stays empty

    bool isSelectedRow() const { return m_selected; }

private:
    bool m_selected = false;
};
