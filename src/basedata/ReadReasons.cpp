// Reasons for gifting and for returning a dish.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

void BaseDataReader::readReasons(const QJsonObject &document)
{
    TDReasonOper &reasons = *m_menuData.tdreasonOper;

    // An empty "id" is read here; the reason list then leaves it out.
    for (const QJsonValue &value : listOf(document, QLatin1String("reason_free_list"))) {
        const QJsonObject element = value.toObject();
        const std::optional<QString> id = textOf(element, QLatin1String("id"));
        QString name;
        if (!id || !Required(element)(QLatin1String("name"), name).ok())
            continue;
        auto reason = std::make_shared<TDReason>();
        reason->id = *id;
        reason->name = name;
        reasons.insertZDReason(reason);
    }

    // Both flags must be present; an empty flag is taken as it is.
    for (const QJsonValue &value : listOf(document, QLatin1String("reason_cancel_list"))) {
        const QJsonObject element = value.toObject();
        const std::optional<QString> id = textOf(element, QLatin1String("id"));
        QString name;
        if (!id || !Required(element)(QLatin1String("name"), name).ok())
            continue;
        const std::optional<QString> sellout = textOf(element, QLatin1String("is_sellout"));
        const std::optional<QString> broken = textOf(element, QLatin1String("is_break"));
        if (!sellout || !broken)
            continue;
        auto reason = std::make_shared<TDReason>();
        reason->id = *id;
        reason->name = name;
        reason->is_sellout = *sellout;
        reason->is_break = *broken;
        reasons.insertTDReason(reason);
    }
}
