// Pages of the page-mode menu and the dishes placed on them.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MMPageModeManage.h"
#include "model/MenuData.h"

#include <cmath>
#include <limits>

using namespace basedata;

namespace {
bool isLayoutCode(const QString &code)
{
    return code.size() == 1 && code[0] >= QLatin1Char('1') && code[0] <= QLatin1Char('8');
}

// The order of a placed dish: a text, or a JSON number holding a whole
// number; nothing when absent, empty or not a whole number.
std::optional<int> detailOrder(const QJsonObject &element)
{
    const auto it = element.constFind(QLatin1String("order_no"));
    if (it == element.constEnd())
        return std::nullopt;
    if (it->isString())
        return strictInt(it->toString());
    if (it->isDouble()) {
        const double number = it->toDouble();
        if (std::trunc(number) != number || number < std::numeric_limits<int>::min()
            || number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }
    return std::nullopt;
}
} // namespace

void BaseDataReader::readPages(const QJsonObject &document)
{
    MMPageManage &pages = *m_menuData.mmPageManage;

    // Step 24: pages, then sorted by their order number.
    const QJsonArray pageList = listOf(document, QLatin1String("menu_page_list"));
    if (!pageList.isEmpty()) {
        for (const QJsonValue &value : pageList) {
            const QJsonObject element = value.toObject();
            QString pageId, pageNo, modeId, modeNo, orderNo, kindNo;
            if (!Required(element)(QLatin1String("page_id"), pageId)(QLatin1String("page_no"), pageNo)(
                     QLatin1String("mode_id"), modeId)(QLatin1String("mode_no"), modeNo)
                     .ok())
                continue;
            if (!isLayoutCode(modeNo))
                continue;
            if (!Required(element)(QLatin1String("order_no"), orderNo)(QLatin1String("kind_no"), kindNo).ok())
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

    // Step 25: dishes onto the last page of their page code, in file order.
    for (const QJsonValue &value : listOf(document, QLatin1String("menu_detail_list"))) {
        const QJsonObject element = value.toObject();
        QString pageId, pageNo, itemId, itemNo;
        if (!Required(element)(QLatin1String("page_id"), pageId)(QLatin1String("page_no"), pageNo)(
                 QLatin1String("item_id"), itemId)(QLatin1String("item_no"), itemNo)
                 .ok())
            continue;
        const std::optional<int> order = detailOrder(element);
        if (!order)
            continue;
        const FoodItemPtr food = m_menuData.foodInfoOper->findFoodInfoByItemCode(itemNo);
        if (!food)
            continue;
        food->pageIndex = *order;
        pages.getPage(pageNo)->foodItemList.push_back(food);
    }
}
