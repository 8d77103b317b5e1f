// The kind-list cart: filing lines, totals and counts.
#include "cart/ShopCartOper.h"

#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <algorithm>

namespace {

bool isSent(const ShopCartInfoPtr &line)
{
    return line->sendFlag == QLatin1String("2") || line->sendFlag == QLatin1String("3");
}

// The catalogue's second kind of the line's dish: the first one, in
// catalogue order, whose code is the dish's kind code (the catalogue's
// index answers as that walk would).
SecondKindPtr kindOf(const ShopCartInfoPtr &line)
{
    if (!line->foodItem)
        return {};
    const std::shared_ptr<FoodInfoOper> foods = MenuData::sharedInstance().foodInfoOper;
    if (!foods)
        return {};
    const std::optional<FoodInfoOper::Kinds> kinds = foods->findKindsBySecondKindCode(line->foodItem->kindCode);
    return kinds ? kinds->secondKind : SecondKindPtr();
}

void fileInGroup(std::vector<ShopCartKindGroup> &groups, const SecondKindPtr &kind, const ShopCartInfoPtr &line)
{
    for (ShopCartKindGroup &group : groups) {
        if (group.secondKind == kind) {
            group.lines.push_back(line);
            return;
        }
    }
    groups.push_back(ShopCartKindGroup{kind, {line}});
}

// Drops every entry that is line; keeps a group only while it has lines.
void dropFromGroups(std::vector<ShopCartKindGroup> &groups, const ShopCartInfoPtr &line)
{
    std::vector<ShopCartKindGroup> kept;
    for (ShopCartKindGroup &group : groups) {
        std::erase(group.lines, line);
        if (!group.lines.empty())
            kept.push_back(std::move(group));
    }
    groups = std::move(kept);
}

void eraseFirst(std::vector<ShopCartInfoPtr> &lines, const ShopCartInfoPtr &line)
{
    const auto it = std::find(lines.begin(), lines.end(), line);
    if (it != lines.end())
        lines.erase(it);
}

} // namespace

ShopCartOper::Filing ShopCartOper::insert(const ShopCartInfoPtr &line)
{
    if (!line)
        return Filing::Unchanged;
    const SecondKindPtr kind = kindOf(line);
    const ShopCartInfoPtr stored = filedLineWithId(line->shopCartInfoId);

    Filing filing = Filing::Unchanged;
    if (!stored) {
        if (MenuTools::isFloat(line->num, 0.0f) != 1) {
            line->num = 0;
        } else {
            shopCartAllArr.push_back(line);
            if (m_lineIndex.valid) {
                m_lineIndex.lineOfId.insert(line->shopCartInfoId, line);
                m_lineIndex.listLength = shopCartAllArr.size();
            }
            if (!isSent(line) && line->submitFlag == QLatin1String("1"))
                shopCartArr.push_back(line);
            if (kind && !isSent(line))
                fileInGroup(shopCartKindArr, kind, line);
            if (kind)
                fileInGroup(shopCartKindAllArr, kind, line);
            filing = Filing::Filed;
        }
    } else if (MenuTools::isFloat(stored->num, 0.0f) != 1) {
        line->num = 0;
        eraseFirst(shopCartAllArr, stored);
        if (m_lineIndex.valid && !m_lineIndex.sharedIds) {
            m_lineIndex.lineOfId.remove(stored->shopCartInfoId);
            m_lineIndex.listLength = shopCartAllArr.size();
        } else {
            dropLineIndex(); // another line may carry the id: the list says which
        }
        if (!isSent(line))
            eraseFirst(shopCartArr, stored);
        if (kind && !isSent(line))
            dropFromGroups(shopCartKindArr, line);
        if (kind)
            dropFromGroups(shopCartKindAllArr, line);
        // A line that left the cart is ticked no more: the send-order screen
        // counts and sends only lines that exist.
        std::erase(shopCartSelected, stored);
        filing = Filing::TakenOut;
    }

    sendPaperNo = MenuTools::getSendPaperNo();
    printSecondKindArray();
    return filing;
}

ShopCartInfoPtr ShopCartOper::filedLineWithId(const QString &id)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_lineIndex.valid || m_lineIndex.listLength != shopCartAllArr.size())
            rebuildLineIndex();
        const auto found = m_lineIndex.lineOfId.constFind(id);
        if (found == m_lineIndex.lineOfId.constEnd())
            return {};
        ShopCartInfoPtr line = found->lock();
        if (line && line->shopCartInfoId == id)
            return line;
        dropLineIndex(); // the line gave up the id or went: a new index answers
    }
    return {};
}

void ShopCartOper::rebuildLineIndex()
{
    m_lineIndex.lineOfId.clear();
    m_lineIndex.lineOfId.reserve(qsizetype(shopCartAllArr.size()));
    m_lineIndex.sharedIds = false;
    for (const ShopCartInfoPtr &line : shopCartAllArr) {
        if (!line)
            continue;
        auto &entry = m_lineIndex.lineOfId[line->shopCartInfoId];
        if (!entry.expired())
            m_lineIndex.sharedIds = true;
        entry = line; // the later line wins
    }
    m_lineIndex.listLength = shopCartAllArr.size();
    m_lineIndex.valid = true;
}

void ShopCartOper::printSecondKindArray() const
{
    // Only a spacer on the debug console where the cart was once dumped;
    // nothing reads it.
}

float ShopCartOper::getShopCartTotal() const
{
    float total = 0.0f;
    for (const ShopCartInfoPtr &line : shopCartArr) {
        if (line)
            total += line->getSelfTotal();
    }
    return total;
}

float ShopCartOper::getShopCartAllTotal() const
{
    float total = 0.0f;
    for (const ShopCartInfoPtr &line : shopCartAllArr) {
        if (line)
            total += line->getSelfTotal();
    }
    return total;
}

int ShopCartOper::getTotalRowNum() const { return int(shopCartArr.size()); }
