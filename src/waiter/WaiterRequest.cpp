/*
 * Sends one waiter request: a body is built from lines and uploaded under a request-file name for
 * operation, and reply or failure gets the outcome.
 */
#include "waiter/WaiterRequest.h"

#include "foundation/Constance.h"
#include "foundation/MenuTools.h"

namespace WaiterRequest {

void send(const QString &operation, const QStringList &lines, const std::function<void()> &noBody,
          NetUtil::TextCallback reply, NetUtil::FailureCallback failure)
{
    MenuTools::makeData(lines, noBody, [&](const QByteArray &body) {
        NetUtil::create()->upAndDownFile(MenuTools::makeFileName(operation), Constance::DOWN_FILE_TSLOG, body,
                                         std::move(reply), std::move(failure));
    });
}

} // namespace WaiterRequest
