#pragma once
// Pieces the operations' replies share (for the operation files only).
#include "SimMessage.h"
#include "SimRestaurant.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace possim {

// The text under key in a request's JSON ("" when absent or not a text).
QString textOf(const QJsonObject &object, const char *key);

// A quantity as the server writes it: up to six significant digits, no
// trailing zeros ("2", "0.5").
QString quantityText(double quantity);

// A set meal line's package_list: one {no, number} per chosen item.
QJsonArray packageListOf(const SimBillLine &line);

// A refusal: the envelope with success_flag "0" and the message.
SimReply refuse(const SimRequest &request, const QString &message);

} // namespace possim
