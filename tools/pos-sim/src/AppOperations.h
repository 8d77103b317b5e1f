#pragma once
#include "SimMessage.h"

#include <QHash>
#include <QString>

namespace possim {

class PosSimServer;
class SimRestaurant;

// The operations of the start and settings screens: waiter login "DL",
// sold-out refresh "PXZT", store queries "HQMD" and "HQMDN", and the
// feedback service's log upload (a form post to its own path).
//
// The sample restaurant's staff and store, used by these operations.
struct SimWaiter
{
    QString code;
    QString password;
    QString name;
    QString waiter_mode;  // "0": a login is asked before each send
    QString is_open_self; // "true": may open tables without a check
};
const QList<SimWaiter> &sampleWaiters();
inline const QString kSampleShopCode = QStringLiteral("S001");
inline constexpr int kSampleShopId = 12;
inline const QString kSampleShopName = QStringLiteral("青禾酒楼");
// The base-data version the sample restaurant reports (that of its base data).
inline const QString kSampleArchVersion = QStringLiteral("2024.05.01-01");

SimReply operationDL(const SimRequest &request, SimRestaurant &restaurant);    // waiter login
SimReply operationPXZT(const SimRequest &request, SimRestaurant &restaurant);  // the restaurant's selloutList
SimReply operationHQMD(const SimRequest &request, SimRestaurant &restaurant);  // store of the device
SimReply operationHQMDN(const SimRequest &request, SimRestaurant &restaurant); // the same, newer form

// The feedback service: "kq5server/dbi/feedback/uploadlogfeedbackjson".
inline const QString kFeedbackPath = QStringLiteral("kq5server/dbi/feedback/uploadlogfeedbackjson");
bool isFeedbackUpload(const SimRequest &request);
// Accepts a form whose "json" field is a feedback object: {"msg":"成功"};
// anything else {"msg":"数据格式错误"} with status 400.
SimReply answerFeedbackUpload(const SimRequest &request);

} // namespace possim
