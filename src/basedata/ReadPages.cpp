// Pages of the page-mode menu and the dishes placed on them.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MMPageModeManage.h"
#include "model/MenuData.h"

#include <cmath>
#include <limits>

using namespace basedata;

namespace {
constexpr KeyList PAGE_KEYS{"page_id", "page_no", "mode_id", "mode_no", "order_no", "kind_no"};
constexpr KeyList DETAIL_KEYS{"page_id", "page_no", "item_id", "item_no", "order_no"};

bool isLayoutCode(const QString &code)
{
    return code.size() == 1 && code[0] >= QLatin1Char('1') && code[0] <= QLatin1Char('8');
}

// The order of a placed dish: a text, or a JSON number holding a whole
// number; nothing when absent, empty or not a whole number.
std::optional<int> detailOrder(const BaseDataValue &order)
{
    if (order.isString())
        return strictInt(order.text());
    if (order.isNumber()) {
        const double number = order.number();
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
            || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}
} // namespace

void BaseDataReader::readPages(const TopLevel &document)
{
    MMPageManage &pages = *m_menuData.mmPageManage;

    // Step 24: pages, then sorted by their order number.
    const BaseDataValue::Elements pageList = document.list<"menu_page_list">();
    if (!pageList.empty()) {
        for (const BaseDataValue value : pageList) {
            const Fields<PAGE_KEYS> element(value);
            QString pageId, pageNo, modeNo, orderNo, kindNo;
            if (!element.require<"page_id", "page_no", "mode_id", "mode_no">(pageId, pageNo, checked, modeNo))
                continue;
            if (!isLayoutCode(modeNo))
                continue;
            if (!element.require<"order_no", "kind_no">(orderNo, kindNo))
                continue;
            const std::optional<int> order = strictInt(orderNo);
            if (!order)
                continue;
            const auto kinds = m_menuData.foodInfoOper->findKindsBySecondKindCode(kindNo);
            if (!kinds)
                continue;
            auto page = std::make_shared<MMPage>();
            page->id = pageId;
            page->code = pageNo;
            page->nowIndex = *order;
            page->pageMode = MMPageModeManage::getPageMode(modeNo);
            page->firstKindCode = kinds->firstKind->code;
            page->secondKindCode = kinds->secondKind->code;
            pages.insertPage(page);
        }
        pages.sort();
    }

    // Step 25: dishes onto the last page of their page code, in file order
    // (the dishes of a page mostly follow each other: its page is kept).
    QString lastPageNo;
    MMPagePtr lastPage;
    for (const BaseDataValue value : document.list<"menu_detail_list">()) {
        const Fields<DETAIL_KEYS> element(value);
        QString pageNo, itemNo;
        if (!element.require<"page_id", "page_no", "item_id", "item_no">(checked, pageNo, checked, itemNo))
            continue;
        const std::optional<int> order = detailOrder(element.value<"order_no">());
        if (!order)
            continue;
        const FoodItemPtr food = m_menuData.foodInfoOper->findFoodInfoByItemCode(itemNo);
        if (!food)
            continue;
        food->pageIndex = *order;
        if (!lastPage || pageNo != lastPageNo) {
            lastPage = pages.getPage(pageNo);
            lastPageNo = pageNo;
        }
        lastPage->foodItemList.push_back(food);
    }
}
