#include "model/MMPageManage.h"

#include <QHash>

#include <algorithm>

// Index of the last page of each code. `pages` is the list it was built
// from; a pageList that differs from it (other page objects, another order)
// makes the index rebuild.
struct MMPageManage::Index
{
    std::vector<MMPagePtr> pages;
    QHash<QString, size_t> lastByCode;

    bool matches(const std::vector<MMPagePtr> &list) const
    {
        if (list.size() != pages.size())
            return false;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != pages[i])
                return false;
        }
        return true;
    }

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
    const bool indexCurrent = m_index && m_index->matches(pageList);
    pageList.push_back(page);
    if (indexCurrent)
        m_index->add(page);
}

MMPagePtr MMPageManage::getPage(const QString &code) const
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_index)
            m_index = std::make_unique<Index>();
        if (!m_index->matches(pageList))
            m_index->rebuild(pageList);
        const auto found = m_index->lastByCode.constFind(code);
        if (found == m_index->lastByCode.constEnd())
            break;
        const MMPagePtr &page = pageList[found.value()];
        if (page->code == code)
            return page;
        m_index.reset(); // a page code was edited in place: look again from scratch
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
