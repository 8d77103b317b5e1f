#pragma once
#include "SimMessage.h"

#include <QHash>
#include <QJsonObject>
#include <QString>

namespace possim {

class SimRestaurant;

// A default operation: answers one request from the restaurant's state.
using Operation = SimReply (*)(const SimRequest &request, SimRestaurant &restaurant);

// Op-code -> default operation. To teach the simulator a new operation, write
// one function below and add it to the table in SimOperations.cpp.
const QHash<QString, Operation> &defaultOperations();

// The reply envelope: operation, code and machine_no repeated from the
// request, success_flag "1" or "0", and the message.
QJsonObject envelope(const SimRequest &request, bool ok, const QString &message = QString());

SimReply answerUnknownOperation(const SimRequest &request, SimRestaurant &restaurant);

// Member and table-service requests (JSON dictionaries).
SimReply operationHYCX(const SimRequest &request, SimRestaurant &restaurant);    // member login by number
SimReply operationLSXF(const SimRequest &request, SimRestaurant &restaurant);    // consumption history
SimReply operationDYDC(const SimRequest &request, SimRestaurant &restaurant);    // print the guest bill
SimReply operationIOSBSQC(const SimRequest &request, SimRestaurant &restaurant); // call up a table's dishes

} // namespace possim
