/*
 * Reads a table-bill query reply and refills the waiter cart from it, and builds that query's
 * request lines. readReply checks the reply against the identity it answers and turns the outcome
 * into a Result with the alert to show. For an accepted reply, putIntoCart stores the header
 * fields, the whole-order memos through readTableMemos and the head counts, then makes one cart
 * line per item through readItem. A Policy carries every difference between readers: texts, memo
 * rule, which item fields are read and extra item readers. Day-log entries collect in a ReadLog
 * and are appended together when each reading ends.
 */
#include "tables/BillQuery.h"

#include "basedata/BaseDataFields.h"
#include "cart/PerTableLimit.h"
#include "cart/ShopCartOper.h"
#include "foundation/Constance.h"
#include "foundation/LogFile.h"
#include "foundation/MenuTools.h"
#include "model/FoodMemoOper.h"
#include "model/MenuData.h"
#include "model/SeatInfoOper.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <optional>

namespace BillQuery {

namespace {

// Joined into each alert text below, so every message names the same query.
const QString kDisplayName = QStringLiteral("账单查询");

// The day-log entries of a reading, written in one append at its end.
class ReadLog
{
public:
    // on is the policy's dayLog; when false the object accepts entries and drops them.
    explicit ReadLog(bool on)
        : m_on(on)
    {
    }
    // The write happens in the destructor, so every return path of readReply and putIntoCart
    // flushes what was logged up to that point; nothing is written when logging is off or no entry
    // came.
    ~ReadLog()
    {
        if (m_on && !m_entries.isEmpty())
            LogFile::writeLogs(LogFile::folderPath(), m_entries);
    }
    // Entries are only queued here; the file gets them in call order.
    void operator()(const QString &entry)
    {
        if (m_on)
            m_entries << entry;
    }

private:
    bool m_on;
    QStringList m_entries;
};

// True for a key present with any value, null included, so "present but empty" and "absent" can be
// told apart.
bool has(const QJsonObject &object, const char *key) { return object.contains(QLatin1String(key)); }

// A missing key or a non-array value gives an empty array, so callers simply loop over nothing.
QJsonArray list(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toArray();
}

// The dish's own request with the code: the record the dish detail and the
// saved cart choose, with the dish's own surcharge. The taste memos of the
// catalogue stand in only when the dish's list has no such code.
MemoInfoPtr findItemRequest(const FoodItem &dish, const FoodMemoOper *memos, const QString &code)
{
    // Null entries are skipped; the first match in the dish's own list wins over the catalogue.
    for (const MemoInfoPtr &memo : dish.itemRequestList) {
        if (memo && memo->memoInfoCode == code)
            return memo;
    }
    // Without a memo catalogue there is no fallback, and the result is null.
    return memos ? FoodMemoOper::findMemo(memos->memoTasteKind, code) : MemoInfoPtr();
}

// Matches with the handle's ==, the check that stops a memo the cart already holds from being
// added again.
bool holds(const std::vector<MemoInfoPtr> &memos, const MemoInfoPtr &memo)
{
    return std::find(memos.begin(), memos.end(), memo) != memos.end();
}

void readTableMemos(const QJsonObject &reply, ShopCartOper &cart, const FoodMemoOper *memos,
                    const Policy &policy, bool isUpdate, ReadLog &log)
{
    log(QStringLiteral("2121212121212121212---即将解析request_list"));
    // With no "request_list" key the cart's memos stay as they are, under every TableMemos rule.
    if (!has(reply, "request_list"))
        return;
    const QJsonArray entries = list(reply, "request_list");
    log(QStringLiteral("-=-=-=-=-=-=-=----request_list不为nil"));
    log(QStringLiteral("-=-=-=-=-=-=-=----========request_list_array的个数为")
        + QString::fromUtf8(QJsonDocument(entries).toJson(QJsonDocument::Compact))
        + QStringLiteral("-=-=-=-=-=-=-=-="));

    // Example under ReplaceOrJoin: the cart holds A and the reply lists A and B. With isUpdate the
    // cart ends as [A, B] because A is skipped as held; without it the memos are cleared first and
    // refilled as [A, B].
    switch (policy.tableMemos) {
    case TableMemos::EmptyWhenListed:
        if (!entries.isEmpty())
            cart.tableMemoArr.clear();
        // EmptyWhenListed never reads the entries themselves.
        return;
    case TableMemos::ReplaceWhenListed:
        if (entries.isEmpty())
            return;
        cart.tableMemoArr.clear();
        break;
    case TableMemos::ReplaceOrJoin:
        if (!isUpdate)
            cart.tableMemoArr.clear();
        break;
    }
    // Under ReplaceOrJoin an empty list ends here, after clearing unless isUpdate.
    if (entries.isEmpty())
        return;
    log(QStringLiteral("2-2-2-2-2-2-2222222---即将循环request_list"));
    for (const QJsonValue &entry : entries) {
        const QString code = jsonText(entry.toObject(), "no");
        if (code.isEmpty())
            continue;
        // An unknown code gives a null memo, which is dropped. Only ReplaceOrJoin skips repeats: a
        // reply naming A twice gives [A, A] under ReplaceWhenListed.
        const MemoInfoPtr memo = memos ? FoodMemoOper::findMemo(memos->memoTableKind, code) : MemoInfoPtr();
        // A memo the cart holds already is not added twice: a refreshed bill
        // names the memos it named before, and each would be sent again.
        if (memo && !(policy.tableMemos == TableMemos::ReplaceOrJoin && holds(cart.tableMemoArr, memo)))
            cart.tableMemoArr.push_back(memo);
    }
}

// Order mode "1" keeps one count, both in perNum and under "man"; any other mode keeps counts per
// customer type.
void readHeadCounts(const QJsonObject &reply, const QString &orderMode, ShopCartOper &cart)
{
    if (orderMode == QLatin1String("1")) {
        QString count = jsonText(reply, "number");
        // Example: no "number" in the reply gives perNum "0" and manNumberArray {"man": "0"}.
        if (count.isEmpty())
            count = QStringLiteral("0");
        cart.perNum = count;
        cart.manNumberArray.clear();
        cart.manNumberArray.insert(QStringLiteral("man"), count);
        return;
    }
    const QJsonArray entries = list(reply, "customer_type_number_list");
    // An empty or absent list keeps the previous counts.
    if (entries.isEmpty())
        return;
    // In this mode perNum is left empty; an entry missing its type or its count is dropped.
    cart.perNum.clear();
    cart.manNumberArray.clear();
    for (const QJsonValue &entry : entries) {
        const QString type = jsonText(entry.toObject(), "customer_type_no");
        const QString count = jsonText(entry.toObject(), "customer_type_number");
        if (!type.isEmpty() && !count.isEmpty())
            cart.manNumberArray.insert(type, count);
    }
}

// What the cart holds of each dish while a bill is read: the sum
// PerTableLimit::orderedOf gives, added up once over the cart and carried on
// as each line is filed (at the end of the list, so in the list's order as
// that sum is). Adding the whole cart up again for every line of a buffet
// table's bill would take the square of its length.
class HeldOfDish
{
public:
    // The first call adds up the whole cart once; later calls read the cached sum. A dish the cart
    // lacks gives 0.
    float of(const ShopCartOper &cart, const FoodItem &dish)
    {
        if (!m_sums) {
            m_sums.emplace();
            for (const ShopCartInfoPtr &line : cart.shopCartAllArr) {
                if (line && line->foodItem)
                    (*m_sums)[line->foodItem->code] += line->num;
            }
        }
        return m_sums->value(dish.code, 0.0f);
    }
    // Keeps the sums in step with what insert reports. Example: the cart holds 2 of dish X and a
    // line of 3 is filed, so the next of() for X gives 5. TakenOut drops the cache so the cart is
    // added up again; other outcomes change nothing.
    void filed(const ShopCartInfo &line, ShopCartOper::Filing filing)
    {
        if (filing == ShopCartOper::Filing::TakenOut)
            m_sums.reset(); // not a bill's new line: added up again when next asked
        else if (filing == ShopCartOper::Filing::Filed && m_sums && line.foodItem)
            (*m_sums)[line.foodItem->code] += line.num;
    }

private:
    // Empty until first asked, and again after a TakenOut.
    std::optional<QHash<QString, float>> m_sums; // by dish code, once first asked
};

// The part of the line above the head-count quota, counting what the cart
// holds of the dish before the line is filed.
float aboveQuota(const ShopCartOper &cart, const ShopCartInfo &line, HeldOfDish &held)
{
    // Example with a quota of 5: 3 held and a line of 4 gives 3 + 4 − 5 = 2; 6 held gives the
    // whole 4; 1 held and a line of 2 gives 0.
    const float quota = PerTableLimit::limitOf(cart, line.foodItem, line.selSpec);
    // Written as !(quota > 0) so that zero, negative and NaN limits all mean "no quota".
    if (!(quota > 0))
        return 0;
    const float ordered = line.foodItem ? held.of(cart, *line.foodItem) : 0.0f;
    if (ordered >= quota)
        return line.num;
    // Reaching exactly the quota also takes this branch and yields 0.
    if (ordered + line.num >= quota)
        return ordered + line.num - quota;
    return 0;
}

// Makes one cart line from a bill item and files it. An item without a code or quantity, rejected
// by usableItem, naming an unknown dish or with a quantity that is no number leaves the cart
// unchanged.
void readItem(const QJsonObject &item, ShopCartOper &cart, const MenuData &data, const Policy &policy,
              ReadLog &log, HeldOfDish &held)
{
    log(QStringLiteral("29292929292929229---即将解析item_list_Array------的数量大于0"));
    const QString code = jsonText(item, "no");
    const QString number = jsonText(item, "number");
    if (code.isEmpty() || number.isEmpty())
        return;
    // Checked before any catalogue lookup.
    if (policy.usableItem && !policy.usableItem(item))
        return;
    QString subtotal;
    QString discount;
    // Read here but stored only once the line exists.
    if (policy.readLineAmounts) {
        log(QStringLiteral("3030303030300303030303030---即将解析subtotal_price------的数量大于0"));
        subtotal = jsonText(item, "subtotal_price");
        log(QStringLiteral("3131313131313131313131313---即将解析disc_flg_name------的数量大于0"));
        discount = jsonText(item, "disc_flg_name");
    }
    const FoodItemPtr dish = data.foodInfoOper ? data.foodInfoOper->findFoodItemByItemCode(code) : FoodItemPtr();
    // A quantity that is no number leaves the item out like an unknown dish.
    const std::optional<float> quantity = basedata::strictFloat(number);
    if (!dish || !quantity)
        return;

    const ShopCartInfoPtr line = cart.shopCartAllInfoOf(dish);
    line->num = *quantity;
    if (policy.readLineAmounts) {
        line->disc_flg_name = discount;
        line->subtotal_price = subtotal;
    }

    log(QStringLiteral("32323232323232323232323232323232323---即将解析unit_code------的数量大于0"));
    const QString unitCode = jsonText(item, "unit_code");
    // With the default policy the first size with the code is taken. With lastMatchingSpec later
    // matches overwrite it. A code matching no size leaves selSpec untouched.
    if (!unitCode.isEmpty()) {
        for (const FoodItemSpecPtr &spec : dish->foodSpec) {
            if (spec && spec->code == unitCode) {
                line->selSpec = spec;
                if (!policy.lastMatchingSpec)
                    break;
            }
        }
    }

    // A present "request" wins even when it is empty; "custom_request" is read only when that key
    // is absent.
    line->inputMemo = has(item, "request") ? jsonText(item, "request") : jsonText(item, "custom_request");

    const QJsonArray requests = list(item, "request_list");
    const FoodMemoOper *memos = data.foodMemoOper.get();
    // A dish with its own request list takes only the first code that resolves, as its single
    // selItemRequest. Otherwise each code found among the practice memos is appended, in reply
    // order.
    if (!dish->itemRequestList.empty()) {
        for (const QJsonValue &entry : requests) {
            const QString memoCode = jsonText(entry.toObject(), "no");
            if (memoCode.isEmpty())
                continue;
            if (const MemoInfoPtr memo = findItemRequest(*dish, memos, memoCode)) {
                line->selItemRequest = memo;
                break;
            }
        }
    } else {
        for (const QJsonValue &entry : requests) {
            const QString memoCode = jsonText(entry.toObject(), "no");
            const MemoInfoPtr memo = memos && !memoCode.isEmpty() ? FoodMemoOper::findMemo(memos->memoPracKind, memoCode)
                                                                  : MemoInfoPtr();
            if (memo)
                line->selMemoInfoArr.push_back(memo);
        }
    }

    log(QStringLiteral("33-33-33-333-33-33-3--3--33-33-33-33-33-33-33-33----即将解析send_time------的数量大于0"));
    if (has(item, "send_time")) {
        log(QStringLiteral("353535353535353535353535353535----即将解析send_time------的数量大于0"));
        line->sendTime = jsonText(item, "send_time");
    } else {
        log(QStringLiteral("343434343434343434343434343434----即将解析send_time------的数量大于0"));
        line->sendTime.clear();
    }
    log(QStringLiteral("3636363636363663636363636----即将解析send_mode------的数量大于0"));
    const QString sendMode = jsonText(item, "send_mode");
    if (!sendMode.isEmpty())
        line->sendFlag = sendMode;
    log(QStringLiteral("3737373737373737373737----即将解析send_mode------的数量大于0"));

    // Computed after num and selSpec are set, since the quota depends on both, and before insert,
    // so the held sum does not yet include this line.
    line->orderNum = aboveQuota(cart, *line, held);

    // Item type "3" is a package: its chosen items are rebuilt from "package_list".
    if (jsonText(item, "item_type") == QLatin1String("3")) {
        line->selPackageItemArr.clear();
        for (const QJsonValue &value : list(item, "package_list")) {
            const QJsonObject entry = value.toObject();
            const QString itemCode = jsonText(entry, "no");
            const std::optional<float> itemCount = basedata::strictFloat(jsonText(entry, "number"));
            if (itemCode.isEmpty() || !itemCount)
                continue;
            // Every group offering the dish gets the chosen item.
            for (const PackageGroupPtr &group : dish->packGroupArr) {
                if (!group)
                    continue;
                for (const PackageItemPtr &offered : group->packageItemArr) {
                    if (!offered || offered->foodItemCode != itemCode)
                        continue;
                    auto chosen = std::make_shared<SelPkgItemInfo>();
                    chosen->packageItem = offered;
                    // Each copy carries the whole count, not a share: an item of count 2 offered
                    // by two groups gives two selections of 2.
                    chosen->num = *itemCount;
                    line->selPackageItemArr.push_back(chosen);
                }
            }
        }
    }

    log(QStringLiteral("38383838383838838383838388383838383838----即将解析send_mode------的数量大于0"));
    line->userName = jsonText(item, "order_emp");
    // Runs after the general fields, so its values replace any they overlap, such as inputMemo or
    // subtotal_price.
    if (policy.readItemExtras)
        policy.readItemExtras(item, *line);
    // Set last, just before filing, as the mark of a line read from the bill.
    line->submitFlag = QStringLiteral("2");
    // insert's outcome is fed back to held, so the next item's quota counts this line.
    held.filed(*line, cart.insert(line));
}

} // namespace

QueryTurn &cartQueries()
{
    // A single counter, created on first use and shared by every screen that calls this.
    static QueryTurn turns;
    return turns;
}

int startCartQuery(ShopCartOper &cart)
{
    // The old bill's lines are removed before the turn is taken, whatever the reply later turns
    // out to be.
    cart.clearSenderItem();
    // Example: turns 1 and 2 are started; when reply 1 arrives, isLatest(1) is false and it is
    // dropped.
    return cartQueries().next();
}

QString waitingText() { return QStringLiteral("正在查询账单..."); }
QString buildFailedText() { return QStringLiteral("生成") + kDisplayName + QStringLiteral("数据失败"); }
QString transferFailedText() { return kDisplayName + QStringLiteral("结果数据异常"); }
QString jsonErrorText() { return jsonFormatErrorText(kDisplayName); }
QString protocolErrorText() { return protocolFormatErrorText(kDisplayName); }
QString refusedText() { return kDisplayName + QStringLiteral("失败"); }

QStringList buildRequest(const RequestIdentity &identity, const SeatInfo *table)
{
    // A null table sends empty desk id and code values rather than failing.
    return identity.openingLines() + QStringList{
        MenuTools::valueLine(4, QStringLiteral("desk_id"), table ? table->id : QString()),
        MenuTools::valueLine(4, QStringLiteral("desk_no"), table ? table->code : QString(), true),
        QStringLiteral("}"),
    };
}

QStringList sendLogEntries()
{
    // Returned for the caller to log; this function writes nothing itself.
    return {
        QStringLiteral("11111111111111111111111111目前正在查询账单"),
        QStringLiteral("111111111111111111111111222222222222222正在组合数据的路上"),
        QStringLiteral("222222222222222222222222222222222目前正在查询账单并组合数据"),
        QStringLiteral("33333333333333333333333目前正在发起请求"),
    };
}

Policy Policy::sendOrderScreen()
{
    // Defaults everywhere except the day log.
    Policy policy;
    policy.dayLog = true;
    return policy;
}

Policy Policy::billCheck()
{
    // Keeps empty amounts as received, skips line amounts, takes the last matching size, keeps
    // filing order and opens the menu.
    Policy policy;
    policy.emptySelfHelpMoneyIsZero = false;
    policy.readLineAmounts = false;
    policy.lastMatchingSpec = true;
    policy.sortAndUntick = false;
    policy.ending = Ending::OpenMenu;
    return policy;
}

Policy Policy::waiterOrdering()
{
    // Starts from billCheck, so only the memo rule differs.
    Policy policy = billCheck();
    policy.tableMemos = TableMemos::ReplaceWhenListed;
    return policy;
}

Result readReply(const QString &replyText, const RequestIdentity &sent, const Policy &policy)
{
    ReadLog log(policy.dayLog);
    log(QStringLiteral("44444444444444444444 正确回调并成功"));
    // These entries appear only in the global JSON send mode, and still only when dayLog is on.
    if (Constance::NETSENDMODE == QLatin1String("JSON")) {
        log(QStringLiteral("55555555555555555555 进入JSON 阶段"));
        log(QStringLiteral("6666666666666666666 -----------"));
    }

    Result result;
    const ReplyCheckResult check = checkReply(replyText, sent, kDisplayName, QString());
    result.status = check.status();
    // The status is already set, and the message stays empty, so no alert is shown.
    if (check.verdict == ReplyVerdict::NoReplyFile)
        return result;
    if (check.verdict == ReplyVerdict::Unreadable) {
        result.message = policy.jsonErrorText;
        return result;
    }
    log(QStringLiteral("88888888888888---获取操作码"));
    log(QStringLiteral("9999999999999999999---获取点菜机号"));
    log(QStringLiteral("1010101010101010101010---获取机器设备号"));
    log(QStringLiteral("121212121212---获取成功标记"));
    log(QStringLiteral("13131313131313---获取提示信息"));
    log(QStringLiteral("1414141414141414141414---获取提示信息，提示信息室--------") + check.envelope.message);
    switch (result.status) {
    case Result::Status::EchoMismatch:
        result.message = policy.protocolErrorText;
        break;
    case Result::Status::Refused:
        // A refusal whose server message is empty shows the policy's emptyMessageText instead.
        result.message = check.envelope.message.isEmpty() ? policy.emptyMessageText : check.envelope.message;
        break;
    case Result::Status::Accepted:
        result.reply = check.reply;
        break;
    // This status gets no message here.
    case Result::Status::Unreadable:
        break;
    }
    return result;
}

void putIntoCart(const QJsonObject &reply, ShopCartOper &cart, const MenuData &data, const Policy &policy,
                 bool isUpdate)
{
    ReadLog log(policy.dayLog);
    log(QStringLiteral("1515151515151515151---获取自助固定收费"));
    QString selfHelpMoney = jsonText(reply, "self_help_money");
    // Example: an empty amount is stored as "0" by default, but as empty under billCheck.
    if (selfHelpMoney.isEmpty() && policy.emptySelfHelpMoneyIsZero)
        selfHelpMoney = QStringLiteral("0");
    log(QStringLiteral("16161616161616161661---获取餐台号"));
    const QString deskNo = jsonText(reply, "desk_no");
    log(QStringLiteral("17171717171771717171---获取开台时间"));
    const QString openTime = jsonText(reply, "open_desk_time");
    log(QStringLiteral("181818181818181818181818---获取开单服务员"));
    const QString openWaiter = jsonText(reply, "open_desk_user");

    log(QStringLiteral("181818181818181818181818---备注"));
    QString freeText;
    if (has(reply, "request")) {
        freeText = jsonText(reply, "request");
    } else {
        log(QStringLiteral("1919191919191991919191---解析request"));
        log(QStringLiteral("20202020202020020202020202---即将解析custom_request"));
        freeText = jsonText(reply, "custom_request");
    }
    // Whole-order memos are read even when the reply has no "order_mode".
    readTableMemos(reply, cart, data.foodMemoOper.get(), policy, isUpdate, log);

    log(QStringLiteral("232323232323232323232323232---即将解析order_mode"));
    // Without "order_mode", the header values read above are discarded and the cart header stays.
    if (has(reply, "order_mode")) {
        log(QStringLiteral("2424242424242424242424---order_mode不为空"));
        const QString orderMode = jsonText(reply, "order_mode");
        cart.custInputMemo = freeText;
        cart.openDeskTime = openTime;
        cart.userName = openWaiter;
        cart.selfHelpMoney = selfHelpMoney;
        cart.orderMode = orderMode;
        const SeatInfoPtr named = data.seatInfoOper ? data.seatInfoOper->findSeatInfoWith(deskNo) : SeatInfoPtr();
        // Replaced only when the catalogue knows the code and it differs from the cart table's;
        // the same code keeps the cart's own record.
        if (named && (!cart.seatInfoSelected || cart.seatInfoSelected->code != named->code))
            cart.seatInfoSelected = named;
        readHeadCounts(reply, orderMode, cart);
    }

    log(QStringLiteral("2522525252525252525252525252525---即将解析item_list"));
    if (has(reply, "item_list")) {
        log(QStringLiteral("26262626262626262626262---即将解析item_list"));
        log(QStringLiteral("2727272727272727227---即将解析item_list_Array------"));
        const QJsonArray items = list(reply, "item_list");
        if (!items.isEmpty())
            log(QStringLiteral("2828282828282828---即将解析item_list_Array------的数量大于0"));
        // New for each reading, so the sums start from the cart as it is now.
        HeldOfDish held;
        // Reading changes nothing in the catalogue: its index checks the
        // catalogue's shape once, not at each of the items' look-ups.
        std::optional<FoodInfoOper::InsertOnly> unchangedCatalogue;
        if (data.foodInfoOper)
            unchangedCatalogue.emplace(*data.foodInfoOper);
        for (const QJsonValue &item : items)
            readItem(item.toObject(), cart, data, policy, log, held);
    }

    log(QStringLiteral("去你码的 都解析完了"));
    // Nothing ticked, then sorted; with this off the lines stay in filing order.
    if (policy.sortAndUntick) {
        cart.shopCartSelected.clear();
        cart.sortShopCart();
    }
}

} // namespace BillQuery
