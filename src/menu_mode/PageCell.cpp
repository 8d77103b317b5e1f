/*
 * A table cell that holds one page view filling the cell, and passes the page it is given to that
 * view.
 */
#include "menu_mode/PageCell.h"

#include "menu_mode/PageView.h"

PageCell::PageCell(QWidget *parent)
    : MMTableViewCell(QLatin1String(TAG), parent)
{
    pageView = new PageView(this);
}

void PageCell::setPage(const MMPagePtr &page)
{
    m_page = page;
    if (pageView)
        pageView->setPage(page);
}

void PageCell::layoutSubviews()
{
    if (pageView)
        pageView->setGeometry(rect());
}
