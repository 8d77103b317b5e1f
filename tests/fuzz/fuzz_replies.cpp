// The readers of the POS server's replies: the reply check, the sold-out
// refresh (applied to the sample restaurant's menu), the waiter login, the
// store queries and the log upload; and the day-log masking of a reply,
// which must find the secrets after any value the reply holds.
#include "FuzzSupport.h"

#include "app/LogUpload.h"
#include "basedata/SoldOutRefresh.h"
#include "app/StoreQuery.h"
#include "app/WaiterLogin.h"
#include "foundation/LogFile.h"
#include "model/FoodInfoOper.h"
#include "model/MenuData.h"
#include "net/ReplyCheck.h"
#include "platform/TextCodec.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

RequestIdentity sent(const char *operation)
{
    return RequestIdentity{QLatin1String(operation), QStringLiteral("001"), QStringLiteral("0000ABC345")};
}

// Secrets after a value of any content are still masked: the reply as the
// transport logs it, with the input as one of its texts.
void checkMasking(const QString &value)
{
    const QJsonObject reply{{QStringLiteral("note"), value},
                            {QStringLiteral("user_password"), QStringLiteral("S3CRETPW")},
                            {QStringLiteral("card_no"), QStringLiteral("6222020012345678")},
                            {QStringLiteral("zz"), value}};
    QJsonObject expected = reply;
    expected.insert(QStringLiteral("user_password"), QStringLiteral("******"));
    expected.insert(QStringLiteral("card_no"), QStringLiteral("************5678"));
    const QString text = QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    const QString want = QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact));
    const QString got = LogFile::masked(text);
    if (got != want)
        fuzzsupport::fail("masking missed or damaged a value", got.toUtf8(), want.toUtf8());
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

    const ReplyCheckResult check = checkReply(text, sent("XD"), QStringLiteral("下单"), QStringLiteral("下单失败"));
    if (check.accepted() && check.message.isEmpty())
        fuzzsupport::fail("an accepted reply without a message to show", bytes);

    const SoldOutRefresh::Result refresh = SoldOutRefresh::readReply(text, sent("PXZT"));
    if (refresh.status == SoldOutRefresh::Result::Status::Accepted)
        SoldOutRefresh::apply(refresh, MenuData::sharedInstance().foodInfoOper->firstKindArr);
    else if (!refresh.entries.isEmpty())
        fuzzsupport::fail("entries read from a reply that was not accepted", bytes);

    const WaiterLogin::Result login = WaiterLogin::readReply(text, sent("DL"));
    if (login.outcome != WaiterLogin::Result::Outcome::Accepted && login.waiter_mode)
        fuzzsupport::fail("a waiter mode taken from a reply that was not accepted", bytes);

    for (const QString &operation : {StoreQuery::HQMD, StoreQuery::HQMDN}) {
        const StoreQuery::Result store = StoreQuery::readReply(
            text, RequestIdentity{operation, QStringLiteral("001"), QStringLiteral("0000ABC345")});
        store.alertText();
        if (store.outcome != StoreQuery::Result::Outcome::Accepted && !store.shop_code.isEmpty())
            fuzzsupport::fail("store values taken from a reply that was not accepted", bytes);
    }

    LogUpload::readReply(0, QString(), 200, QByteArrayLiteral("application/json"), bytes);

    LogFile::masked(text);
    checkMasking(text);
    return 0;
}
