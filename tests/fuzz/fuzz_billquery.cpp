// The bill reader ("ZDCX", and the giftable and returnable-dish queries
// "ZCCX", "TCCX" that share it): a reply under each policy, and an accepted
// bill put into the waiter cart against the sample restaurant's menu.
// Only an accepted reply carries the reply object, and only a reply that is
// not accepted carries a text to show. Put into an empty cart, a bill gives
// bill lines only, each of a dish of the menu with a quantity above zero,
// at most one per item, a size of its own dish and set-meal choices that
// exist; the send-order screen's memos hold no memo twice. A refresh (the
// bill lines taken out, the same bill put in again) gives as many lines.
#include "FuzzSupport.h"

#include "cart/ShopCartOper.h"
#include "foundation/LogFile.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"
#include "tables/BillQuery.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <set>

namespace {

using BillQuery::Policy;

struct Reader
{
    const char *name;
    QString operation;
    Policy policy;
};

const QList<Reader> &readers()
{
    static const QList<Reader> list{
        {"send-order screen", QStringLiteral("ZDCX"), Policy::sendOrderScreen()},
        {"bill check", QStringLiteral("ZDCX"), Policy::billCheck()},
        {"waiter ordering", QStringLiteral("ZDCX"), Policy::waiterOrdering()},
        {"gift query", QStringLiteral("ZCCX"), Policy::giftQuery()},
        {"return query", QStringLiteral("TCCX"), Policy::returnQuery()},
    };
    return list;
}

void checkCart(const ShopCartOper &cart, const QJsonObject &reply, const Reader &reader, const QByteArray &bytes)
{
    if (!cart.shopCartArr.empty())
        fuzzsupport::fail("a bill line was taken for a line of this device", bytes, reader.name);
    if (qsizetype(cart.shopCartAllArr.size()) > reply.value(QLatin1String("item_list")).toArray().size())
        fuzzsupport::fail("more lines than the bill has items", bytes, reader.name);
    for (const ShopCartInfoPtr &line : cart.shopCartAllArr) {
        if (!line || !line->foodItem)
            fuzzsupport::fail("a bill line without a dish", bytes, reader.name);
        if (line->submitFlag != QLatin1String("2"))
            fuzzsupport::fail("a bill line not marked as one", bytes, reader.name);
        if (!(line->num > 0))
            fuzzsupport::fail("a bill line without a quantity above zero", bytes, reader.name);
        const auto &specs = line->foodItem->foodSpec;
        if (line->selSpec && std::find(specs.begin(), specs.end(), line->selSpec) == specs.end())
            fuzzsupport::fail("a size of another dish", bytes, reader.name);
        for (const SelPkgItemInfoPtr &chosen : line->selPackageItemArr) {
            if (!chosen || !chosen->packageItem)
                fuzzsupport::fail("a set-meal choice of nothing", bytes, reader.name);
        }
    }
    std::set<MemoInfoPtr> memos;
    for (const MemoInfoPtr &memo : cart.tableMemoArr) {
        if (!memo)
            fuzzsupport::fail("an empty whole-order memo", bytes, reader.name);
        if (!memos.insert(memo).second && reader.policy.tableMemos == BillQuery::TableMemos::ReplaceOrJoin)
            fuzzsupport::fail("a whole-order memo held twice", bytes, reader.name);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzzsupport::start(argc, argv);
    fuzzsupport::loadSampleRestaurant(MenuData::sharedInstance());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = platform::decodeReply(bytes).value_or(QString::fromLatin1(bytes));
    MenuData &menu = MenuData::sharedInstance();
    ShopCartOper &cart = *menu.shopCartOper;

    for (const Reader &reader : readers()) {
        const RequestIdentity sent{reader.operation, QStringLiteral("001"), QStringLiteral("0000ABC345")};
        const BillQuery::Result result = BillQuery::readReply(text, sent, reader.policy);
        const bool accepted = result.status == BillQuery::Result::Status::Accepted;
        if (accepted != !result.reply.isEmpty())
            fuzzsupport::fail("the reply object and the outcome disagree", bytes, reader.name);
        if (accepted == !result.message.isEmpty())
            fuzzsupport::fail("the text to show and the outcome disagree", bytes, reader.name);
        if (!accepted)
            continue;

        cart.clear();
        cart.tableMemoArr.clear();
        BillQuery::startCartQuery(cart);
        BillQuery::putIntoCart(result.reply, cart, menu, reader.policy, false);
        checkCart(cart, result.reply, reader, bytes);
        const size_t lines = cart.shopCartAllArr.size();
        // The user refreshes the bill.
        BillQuery::startCartQuery(cart);
        BillQuery::putIntoCart(result.reply, cart, menu, reader.policy, true);
        checkCart(cart, result.reply, reader, bytes);
        if (cart.shopCartAllArr.size() != lines)
            fuzzsupport::fail("a refreshed bill has another number of lines", bytes, reader.name);
    }
    cart.clear();
    cart.tableMemoArr.clear();
    // The send-order screen's reading writes day-log entries; they are not
    // kept (emptied, not removed: the log keeps its day file open).
    const QDir logs(LogFile::folderPath());
    for (const QString &name : logs.entryList(QDir::Files))
        QFile::resize(logs.filePath(name), 0);
    fuzzsupport::settle();
    return 0;
}
