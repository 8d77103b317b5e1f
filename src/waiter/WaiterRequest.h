#pragma once
#include "net/NetUtil.h"

#include <QString>
#include <QStringList>
#include <functional>

// How the waiter screens send a request text: the body from
// MenuTools::makeData (no body: noBody, before the call returns), a new
// NetUtil, the request-file name of the operation made now, the file type
// "tslog". Exactly one of the three callbacks runs.
namespace WaiterRequest {

void send(const QString &operation, const QStringList &lines, const std::function<void()> &noBody,
          NetUtil::TextCallback reply, NetUtil::FailureCallback failure);

} // namespace WaiterRequest
