#pragma once
#include "net/ReplyCheck.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// What the request tests share: the identity the requests are built under,
// the bytes a request's lines go out as, golden files, and reply texts
// (`using namespace testsupport::requesttext;` names them all).
namespace testsupport {
inline namespace requesttext {

// The identity of device "001" with device tag "0000ABC345".
RequestIdentity testIdentity(const QString &operation);

// The bytes the transport sends for the lines; a failure to make them fails
// the test.
QByteArray requestBody(const QStringList &lines);

// The file's bytes; a file that cannot be read fails the test.
QByteArray goldenBytes(const QString &path);

// A reply object as the server writes it (compact JSON).
QString compactJson(const QJsonObject &object);

// A reply's envelope as device "001" / "0000ABC345" is answered.
QJsonObject replyEnvelope(const QString &operation, const QString &flag, const QString &message = QString());

#ifdef MENU_TEST_DATA_DIR
// A golden file of the test folder (golden/name).
inline QByteArray golden(const char *name)
{
    return goldenBytes(QStringLiteral(MENU_TEST_DATA_DIR "/golden/") + QLatin1String(name));
}
#endif

} // namespace requesttext
} // namespace testsupport
