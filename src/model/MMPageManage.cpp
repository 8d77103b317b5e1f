#include "model/MMPageManage.h"

#include <QHash>

#include <algorithm>

// Index of the last page of each code. `pages` is the list it was built
// from, page by page.
struct MMPageManage::Index
{
    std::vector<MMPagePtr> pages;
    QHash<QString, size_t> lastByCode;

    bool matches(const std::vector<MMPagePtr> &list) const { return list == pages; }

    void add(const MMPagePtr &page)
    {
        pages.push_back(page);
        if (page)
            lastByCode.insert(page->code, pages.size() - 1);
    }

    void rebuild(const std::vector<MMPagePtr> &list)
    {
        pages.clear();
        lastByCode.clear();
        pages.reserve(list.size());
        for (const MMPagePtr &page : list)
            add(page);
    }
};

MMPageManage::MMPageManage() = default;
MMPageManage::~MMPageManage() = default;

MMPageManage::MMPageManage(const MMPageManage &other)
    : pageList(other.pageList)
{
}

MMPageManage &MMPageManage::operator=(const MMPageManage &other)
{
    pageList = other.pageList;
    m_index.reset();
    return *this;
}

void MMPageManage::insertPage(const MMPagePtr &page)
{
    if (!page || page->code.isEmpty())
        return;
    // The new page is the last one of its code whatever the index held
    // before; an index of another length is rebuilt by the next getPage.
    const bool indexFollows = m_index && m_index->pages.size() == pageList.size();
    pageList.push_back(page);
    if (indexFollows)
        m_index->add(page);
}

MMPagePtr MMPageManage::getPage(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_index) {
            m_index = std::make_unique<Index>();
            m_index->rebuild(pageList);
        } else if (m_index->pages.size() != pageList.size()) {
            m_index->rebuild(pageList);
        }
        const auto found = m_index->lastByCode.constFind(code);
        if (found == m_index->lastByCode.constEnd()) {
            // Nothing recorded: make sure no page was put into the list directly.
            if (attempt == 0 && !m_index->matches(pageList)) {
                m_index->rebuild(pageList);
                continue;
            }
            break;
        }
        const MMPagePtr &page = pageList[found.value()];
        if (page && page == m_index->pages[found.value()] && page->code == code)
            return page;
        m_index->rebuild(pageList); // pageList was changed directly: look again from scratch
    }
    return std::make_shared<MMPage>();
}

void MMPageManage::sort()
{
    std::stable_sort(pageList.begin(), pageList.end(), [](const MMPagePtr &a, const MMPagePtr &b) {
        // Missing pages go last; they never come from insertPage.
        if (!a || !b)
            return a && !b;
        return a->nowIndex < b->nowIndex;
    });
    m_index.reset();
}
