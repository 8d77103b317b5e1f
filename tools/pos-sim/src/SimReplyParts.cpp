/*
 * Small helpers the operation files share for reading request fields and shaping reply values.
 */
#include "SimReplyParts.h"

#include "SimOperations.h"

namespace possim {

QString textOf(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

QString quantityText(double quantity)
{
    // Six significant digits in 'g' form: 2.0 gives "2", 0.5 gives "0.5", and 1234567 gives
    // "1.23457e+06".
    return QString::number(quantity, 'g', 6);
}

QJsonArray packageListOf(const SimBillLine &line)
{
    QJsonArray chosen;
    for (const SimBillLine &part : line.packageItems)
        chosen.append(QJsonObject{{"no", part.itemNo}, {"number", quantityText(part.quantity)}});
    return chosen;
}

SimReply refuse(const SimRequest &request, const QString &message)
{
    return SimReply::json(envelope(request, false, message));
}

} // namespace possim
