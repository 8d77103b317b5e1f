#pragma once
#include "model/MMPage.h"

#include <QString>
#include <memory>
#include <vector>

// The ordered pages of the page-mode menu.
//
// getPage answers from an index of the last page of each code. insertPage
// keeps it up to date; sort drops it. Before each use the index checks the
// length of pageList and, for its answer, that the page it recorded still
// stands at that place with that code; a look-up that finds nothing compares
// the whole list. A failed check rebuilds the index, so pageList replaced
// directly with another length or other pages at the answering places is
// seen. A page's code is not expected to change after it was inserted.
class MMPageManage
{
public:
    std::vector<MMPagePtr> pageList;

    MMPageManage();
    // Copies share the page objects; the index is not copied.
    MMPageManage(const MMPageManage &other);
    MMPageManage &operator=(const MMPageManage &other);
    ~MMPageManage();

    // Appends the page unless its code is empty; no duplicate check.
    void insertPage(const MMPagePtr &page);
    // The last page with the code; otherwise a new empty page that is not added.
    MMPagePtr getPage(const QString &code) const;
    // Orders pageList by ascending nowIndex.
    void sort();

private:
    struct Index;
    mutable std::unique_ptr<Index> m_index;
};

using MMPageManagePtr = std::shared_ptr<MMPageManage>;
