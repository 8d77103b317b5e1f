// Serving modes, customer types and the order limits per customer type.
#include "basedata/BaseDataFields.h"
#include "basedata/BaseDataReader.h"
#include "model/MenuData.h"

using namespace basedata;

void BaseDataReader::readServingModesAndLimits(const QJsonObject &document)
{
    QcfsOper &modes = *m_menuData.qcfsQper;

    // Step 11: serving modes.
    for (const QJsonValue &value : listOf(document, QLatin1String("up_item_mode_list"))) {
        const QJsonObject element = value.toObject();
        auto mode = std::make_shared<Qcfs>();
        mode->id = optionalText(element, QLatin1String("id"));
        if (!Required(element)(QLatin1String("no"), mode->code)(QLatin1String("name"), mode->name).ok())
            continue;
        modes.insertQcfs(mode);
    }
    // The built-in modes when the server lists none.
    if (modes.qcfsArr.empty()) {
        const struct { const char *id; const char *code; const char *name; } builtIn[] = {
            {"000000001", "1", "!即起"},
            {"000000002", "2", "?叫起"},
            {"000000003", "3", "V不打印"},
        };
        for (const auto &entry : builtIn) {
            auto mode = std::make_shared<Qcfs>();
            mode->id = QString::fromUtf8(entry.id);
            mode->code = QString::fromUtf8(entry.code);
            mode->name = QString::fromUtf8(entry.name);
            modes.insertQcfs(mode);
        }
    }

    // Step 12: customer types; the table keeps the last type of each code.
    m_customerTypeTable.clear();
    for (const QJsonValue &value : listOf(document, QLatin1String("customer_type_list"))) {
        const QJsonObject element = value.toObject();
        auto type = std::make_shared<CustomerType>();
        type->id = optionalText(element, QLatin1String("id"));
        if (!Required(element)(QLatin1String("no"), type->code)(QLatin1String("name"), type->name).ok())
            continue;
        type->maxOrderNumber = QStringLiteral("0");
        m_menuData.customerTypeQper->insertCustomerType(type);
        m_customerTypeTable.insert(type->code, type);
    }

    // Step 13: order limits, rows kept in file order as texts.
    for (const QJsonValue &value : listOf(document, QLatin1String("item_max_order_number_list"))) {
        const QJsonObject element = value.toObject();
        QString itemNo;
        LimitRow row;
        if (!Required(element)(QLatin1String("item_no"), itemNo)(QLatin1String("unit_code"), row.unitCode)(
                 QLatin1String("customer_type_no"), row.customerTypeCode)(QLatin1String("max_order_number"), row.maximum)
                 .ok())
            continue;
        m_dishTables[itemNo].limits.push_back(std::move(row));
    }
}
