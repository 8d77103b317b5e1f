/*
 * Loads the configuration file into the holder's hide lists and picture list. The bytes are
 * decoded as GB 18030, then Base64, then passed through MenuTools' JSON clean-up before Qt parses
 * them. Every early return comes before any field is touched, so a failed load changes nothing.
 */
#include "basedata/ConfigOper.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/VornsKeyChainHelper.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
bool isUsableText(const QJsonValue &value)
{
    // A number, null or empty text is not usable.
    return value.isString() && !value.toString().isEmpty();
}
} // namespace

bool ConfigOper::loadConfig()
{
    QFile file(MenuTools::getConfigDir() + Constance::DOWN_FILE_NAME_CONFIG);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QString> text = platform::decodeGb18030(file.readAll());
    if (!text)
        return false;
    const QString json = MenuTools::clearJsonErrWorld(MenuTools::base64Decode(*text));
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return false;
    const QJsonObject root = document.object();

    const QJsonValue basedataInfo = root.value(QLatin1String("basedata_info"));
    // Only an object here asks for the device tag. Otherwise info is an empty object, so both hide
    // lists end up empty.
    if (basedataInfo.isObject())
        VornsKeyChainHelper::ensureDeviceTag(false);
    const QJsonObject info = basedataInfo.toObject();

    // Cleared even when the file has no basedata_info, unlike pic_info, which is only appended to.
    hideKind.clear();
    hideItem.clear();
    for (const QJsonValue &value : info.value(QLatin1String("kind_info")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QJsonValue state = entry.value(QLatin1String("kind_state"));
        // A kind stays shown when its state is missing, not a text, or "show" in any case. Any
        // other text, such as "hide" or "", hides it.
        if (!state.isString() || state.toString().toUpper() == QLatin1String("SHOW"))
            continue;
        const QJsonValue kindNo = entry.value(QLatin1String("kind_no"));
        if (kindNo.isString())
            hideKind.append(kindNo.toString());
    }
    for (const QJsonValue &value : info.value(QLatin1String("hide_item")).toArray()) {
        const QJsonValue itemNo = value.toObject().value(QLatin1String("item_no"));
        if (itemNo.isString())
            hideItem.append(itemNo.toString());
    }
    // Entries without a usable item_no or pic_name are dropped. Calling this twice appends the
    // file's pictures and the cover entry again.
    for (const QJsonValue &value : root.value(QLatin1String("pic_info")).toArray()) {
        const QJsonObject entry = value.toObject();
        if (isUsableText(entry.value(QLatin1String("item_no"))) && isUsableText(entry.value(QLatin1String("pic_name"))))
            pic_info.append(entry);
    }
    QJsonObject home;
    // The cover entry has no item_no and a size of "0".
    home.insert(QStringLiteral("pic_name"), QStringLiteral("VORN_首页.jpg"));
    home.insert(QStringLiteral("pic_size"), QStringLiteral("0"));
    pic_info.append(home);
    return true;
}
