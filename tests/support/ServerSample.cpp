/*
 * Prepares the settings and the base-data file for tests that talk to a POS server. The host, port
 * and device number are committed over the first-use defaults, and the device tag goes to the key
 * chain. The base-data text is then written to the base-data folder GB18030-encoded and loaded
 * through T12BaseData into the shared MenuData. useServerAndSampleBaseData runs both steps in that
 * order; each ASSERT returns only from the helper it sits in.
 */
#include "support/ServerSample.h"

#include "basedata/T12BaseData.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "foundation/Preference.h"
#include "foundation/SysSetting.h"
#include "foundation/VornsKeyChainHelper.h"
#include "model/MenuData.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <gtest/gtest.h>

namespace testsupport {

void pointSettingsAtServer(const QString &host, int port, const QString &devNo, const QString &devTag)
{
    SysSetting firstUse; // the first-use defaults, then ours over them
    Preference::commitInfo(Constance::SYS_IP, host);
    Preference::commitInfo(Constance::SYS_PORT, QString::number(port));
    Preference::commitInfo(Constance::SYS_DEVNO, devNo);
    // The device tag goes to the key chain, not to the preference store that holds the other three
    // values.
    VornsKeyChainHelper::save(devTag, VornsKeyChainHelper::DEV_TAG);
}

void useServerAndSampleBaseData(const QString &host, int port, const QString &devNo, const QString &devTag,
                                const QString &sourceFile)
{
    pointSettingsAtServer(host, port, devNo, devTag);

    QFile source(sourceFile);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << sourceFile.toStdString();
    // The inner helper's ASSERTs only return from that helper, so this wrapper is what stops this
    // function too when the load fails.
    ASSERT_NO_FATAL_FAILURE(storeAndLoadBaseData(QString::fromUtf8(source.readAll())));
}

void storeAndLoadBaseData(const QString &text)
{
    // The file is written GB18030-encoded, the form the loader reads; only the caller's text and
    // the source file are UTF-8.
    QFile stored(MenuTools::getBaseDataDir() + Constance::E_JCSJ);
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(platform::encodeGb18030(text));
    stored.close();
    // The code stays -1 when the callback never runs, so a silent loader fails the comparison
    // below.
    int loaded = -1;
    // The code is read as soon as the call returns, so only a callback made during the call is
    // seen.
    std::make_shared<T12BaseData>(MenuData::sharedInstance())->loadBaseData([&](int code, const QString &) {
        loaded = code;
    });
    ASSERT_EQ(loaded, Constance::RESULT_CODE_YES);
}

} // namespace testsupport
