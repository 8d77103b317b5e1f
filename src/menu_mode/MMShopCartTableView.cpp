/*
 * Lays out a table inside a QScrollArea: headers, rows and the footer stack from top to bottom in
 * one content widget, each as wide as the viewport. reloadData first moves the previous reload's
 * rows into m_reusable, keyed by objectName. It then asks the dataSource for sections, heights,
 * headers and cells; the source reclaims rows through dequeueReusableCell during that call. Rows
 * left unclaimed are deleted. layoutContent places everything and sizes the content widget, and it
 * runs after a reload, a footer change and a resize. An event filter on each row turns a
 * left-button release inside the row into a didSelect call.
 */
#include "menu_mode/MMShopCartTableView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

MMShopCartTableView::MMShopCartTableView(QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("tableView"));
    setFrameShape(QFrame::NoFrame);
    // The content widget keeps the size layoutContent gives it, which is the summed height of
    // headers, rows and footer, rather than being fitted to the viewport.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("tableContent"));
    setWidget(m_content);
    viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
}

MMShopCartTableView::~MMShopCartTableView() = default;

void MMShopCartTableView::setTableFooterView(QWidget *footer)
{
    // The old footer is scheduled for deletion unless the same widget is passed in again.
    if (m_footer && m_footer != footer)
        m_footer->deleteLater();
    m_footer = footer;
    if (footer) {
        // Reparented into the content widget so the footer scrolls with the rows.
        footer->setParent(m_content);
        footer->show();
    }
    layoutContent();
}

int MMShopCartTableView::numberOfRows(int section) const
{
    // An out-of-range section gives 0 rows, not an assertion.
    return section >= 0 && section < m_sections.size() ? int(m_sections[section].rows.size()) : 0;
}

QWidget *MMShopCartTableView::headerView(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections[section].header.data() : nullptr;
}

QWidget *MMShopCartTableView::cellForRow(const MMShopCartIndexPath &indexPath) const
{
    if (indexPath.section < 0 || indexPath.section >= m_sections.size())
        return nullptr;
    const Section &section = m_sections[indexPath.section];
    return indexPath.row >= 0 && indexPath.row < section.rows.size() ? section.rows[indexPath.row].data() : nullptr;
}

QWidget *MMShopCartTableView::dequeueReusableCell(const QString &identifier)
{
    // Dead entries, whose QPointer is null because the widget was already destroyed, are erased
    // and skipped, so a destroyed row is never handed out. Outside reloadData the pool is empty,
    // so this returns nullptr.
    while (true) {
        auto it = m_reusable.find(identifier);
        if (it == m_reusable.end())
            return nullptr;
        QPointer<QWidget> cell = it.value();
        m_reusable.erase(it);
        if (cell)
            return cell;
    }
}

void MMShopCartTableView::reloadData()
{
    // The rows of the last reload may be taken back; headers are made anew.
    m_reusable.clear();
    for (Section &section : m_sections) {
        // Headers are never reused; each reload deletes them and the source makes new ones.
        if (section.header)
            section.header->deleteLater();
        for (const QPointer<QWidget> &row : section.rows) {
            if (row) {
                // Hidden so an unclaimed row does not show until it is deleted. A reclaimed row is
                // shown again by layoutContent.
                row->hide();
                // A multi-hash, because several rows can share one reuse identifier.
                m_reusable.insert(row->objectName(), row);
            }
        }
    }
    // During the loop below, the query methods see only the sections appended so far.
    m_sections.clear();

    const int sections = dataSource ? dataSource->numberOfSectionsInTableView(this) : 0;
    for (int s = 0; s < sections; ++s) {
        Section section;
        // Heights are rounded to whole pixels, for example 49.6 → 50. Both layout and
        // contentHeight use these rounded values.
        section.headerHeight = qRound(dataSource->tableView_heightForHeaderInSection(this, s));
        section.header = dataSource->tableView_viewForHeaderInSection(this, s);
        if (section.header)
            section.header->setParent(m_content);
        const int rows = dataSource->tableView_numberOfRowsInSection(this, s);
        for (int r = 0; r < rows; ++r) {
            const MMShopCartIndexPath indexPath{s, r};
            QWidget *cell = dataSource->tableView_cellForRowAtIndexPath(this, indexPath);
            if (cell) {
                cell->setParent(m_content);
                // Removing before installing keeps a single filter entry on a reclaimed row that
                // already had one.
                cell->removeEventFilter(this);
                cell->installEventFilter(this);
            }
            // A null cell is still appended, and its height still counts, so row indexes stay
            // equal to the source's indexes.
            section.rows.append(cell);
            section.rowHeights.append(qRound(dataSource->tableView_heightForRowAtIndexPath(this, indexPath)));
        }
        m_sections.append(section);
    }
    // Rows not taken back are gone for good.
    for (const QPointer<QWidget> &row : std::as_const(m_reusable)) {
        if (row)
            row->deleteLater();
    }
    m_reusable.clear();
    layoutContent();
}

int MMShopCartTableView::contentHeight() const
{
    // Sums the same values that layoutContent stacks. For example, one header of 35, rows of 50
    // and 100, and a footer of 85 give 270.
    int y = 0;
    for (const Section &section : m_sections) {
        y += section.headerHeight;
        for (int h : section.rowHeights)
            y += h;
    }
    if (m_footer)
        y += m_footer->height();
    return y;
}

void MMShopCartTableView::layoutContent()
{
    const int w = viewport()->width();
    int y = 0;
    for (const Section &section : std::as_const(m_sections)) {
        if (section.header) {
            section.header->setGeometry(0, y, w, section.headerHeight);
            // A header of height 0 is hidden rather than squeezed.
            section.header->setVisible(section.headerHeight > 0);
        }
        y += section.headerHeight;
        for (qsizetype r = 0; r < section.rows.size(); ++r) {
            if (QWidget *row = section.rows[r]) {
                // rowHeights runs parallel to rows, so index r gives this row's height.
                row->setGeometry(0, y, w, section.rowHeights[r]);
                row->show();
            }
            y += section.rowHeights[r];
        }
    }
    if (m_footer) {
        m_footer->setGeometry(0, y, w, m_footer->height());
        y += m_footer->height();
    }
    // The content widget's height is the total that the scroll area scrolls over.
    m_content->resize(w, y);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void MMShopCartTableView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    layoutContent();
}

bool MMShopCartTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A press that no button of the row took selects the row on release.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto *row = qobject_cast<QWidget *>(watched);
        for (int s = 0; row && s < m_sections.size(); ++s) {
            // Finds which section holds the row. The loop stops at the first section that contains
            // it.
            const int r = int(m_sections[s].rows.indexOf(row));
            if (r < 0)
                continue;
            if (event->type() == QEvent::MouseButtonRelease) {
                const auto *mouse = static_cast<QMouseEvent *>(event);
                // The release must land inside the row with the left button. A press that is
                // dragged off the row selects nothing.
                if (mouse->button() == Qt::LeftButton && row->rect().contains(mouse->position().toPoint())
                    && dataSource)
                    dataSource->tableView_didSelectRowAtIndexPath(this, {s, r});
            }
            // Both press and release on a table row are swallowed here, so the row itself never
            // handles them.
            return true;
        }
    }
    // Events of widgets that are not rows of this table pass through unchanged.
    return QScrollArea::eventFilter(watched, event);
}
