// Reasons for gifting and for returning a dish.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

namespace {
constexpr KeyList GIFT_KEYS{"id", "name"};
constexpr KeyList RETURN_KEYS{"id", "name", "is_sellout", "is_break"};
} // namespace

void BaseDataReader::readReasons(const TopLevel &document)
{
    TDReasonOper &reasons = *m_menuData.tdreasonOper;

    // An empty "id" is read here; the reason list then leaves it out.
    for (const BaseDataValue value : document.list<"reason_free_list">()) {
        const Fields<GIFT_KEYS> element(value);
        const std::optional<QString> id = element.text<"id">();
        QString name;
        if (!id || !element.require<"name">(name))
            continue;
        auto reason = std::make_shared<TDReason>();
        reason->id = *id;
        reason->name = name;
        reasons.insertZDReason(reason);
    }

    // Both flags must be present; an empty flag is taken as it is.
    for (const BaseDataValue value : document.list<"reason_cancel_list">()) {
        const Fields<RETURN_KEYS> element(value);
        const std::optional<QString> id = element.text<"id">();
        QString name;
        if (!id || !element.require<"name">(name))
            continue;
        const std::optional<QString> sellout = element.text<"is_sellout">();
        const std::optional<QString> broken = element.text<"is_break">();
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
