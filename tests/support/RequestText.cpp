/*
 * Shared helpers for the request tests: a fixed device identity, request bodies built from lines,
 * golden file bytes, and reply JSON in the server's form.
 */
#include "support/RequestText.h"

#include "foundation/MenuTools.h"

#include <QFile>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace testsupport {
inline namespace requesttext {

RequestIdentity testIdentity(const QString &operation)
{
    return RequestIdentity{operation, QStringLiteral("001"), QStringLiteral("0000ABC345")};
}

QByteArray requestBody(const QStringList &lines)
{
    QByteArray result;
    // The first callback fails the test and the second keeps the bytes. If neither runs, the
    // result stays empty.
    MenuTools::makeData(lines, [] { ADD_FAILURE() << "no body"; }, [&](const QByteArray &b) { result = b; });
    return result;
}

QByteArray goldenBytes(const QString &path)
{
    QFile file(path);
    // A failed open is an EXPECT, not an ASSERT, so the test goes on with empty bytes and also
    // reports the mismatch.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString compactJson(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject replyEnvelope(const QString &operation, const QString &flag, const QString &message)
{
    // Uses the same device code and tag as testIdentity, so replies match the requests they
    // answer.
    return QJsonObject{{"operation", operation}, {"code", "001"},          {"machine_no", "0000ABC345"},
                       {"success_flag", flag},   {"message", message}};
}

} // namespace requesttext
} // namespace testsupport
