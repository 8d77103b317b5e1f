#pragma once
#include "menu_mode/MMTableView.h"
#include "model/MMPage.h"

#include <QPointer>

class PageView;

// The cell of the main screen's paged collection: one page view that covers
// the cell; giving the cell a page lays that page out at once.
class PageCell : public MMTableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *TAG = "PageCell";
    explicit PageCell(QWidget *parent = nullptr);

    QPointer<PageView> pageView;
    MMPagePtr page() const { return m_page; }
    void setPage(const MMPagePtr &page);

protected:
    void layoutSubviews() override;

private:
    MMPagePtr m_page;
};
