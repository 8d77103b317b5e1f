/*
 * Loads this base-data type in three stages: downloading the listed files, parsing the stored file
 * into the menu data holder, and appending its picture list to pic_info. downloadBaseData starts a
 * chain in which each finished download starts the next position through downloadBaseDataItem.
 * Each callback holds a shared pointer to the loader, so the object outlives the chain, and finish
 * is called once, with a result code, when the chain ends. baseDataDir() is both the download
 * target and the read source, so setBaseDataDir must be called before downloading or loading.
 * loadBaseData and loadBaseDataPicture each read the file on their own.
 */
#include "basedata/T12BaseData.h"

#include "basedata/BaseDataDocument.h"
#include "basedata/BaseDataPictures.h"
#include "basedata/BaseDataReader.h"
#include "foundation/Constance.h"
#include "foundation/MenuTools.h"
#include "model/MenuData.h"

#include <QDir>
#include <QFileInfo>

T12BaseData::T12BaseData()
    : T12BaseData(MenuData::sharedInstance())
{
}

T12BaseData::T12BaseData(MenuData &menuData)
    : m_netUtil(NetUtil::create())
    , m_downFileArray{Constance::E_JCSJ}
    , m_menuData(menuData)
{
}

QString T12BaseData::baseDataDir() const
{
    // An empty m_baseDataDir means no folder was set, so the default base-data folder is used.
    return m_baseDataDir.isEmpty() ? MenuTools::getBaseDataDir() : m_baseDataDir;
}

void T12BaseData::setBaseDataDir(const QString &dir)
{
    // Adds a trailing slash so that baseDataFile can append the file name directly, e.g.
    // "/tmp/stage" becomes "/tmp/stage/". An empty text stays empty so the default folder applies
    // again.
    m_baseDataDir = dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString T12BaseData::baseDataFile() const
{
    return baseDataDir() + Constance::E_JCSJ;
}

bool T12BaseData::downloadBaseData(Finish finish)
{
    downloadBaseDataItem(0, std::move(finish));
    // Always true: the outcome reaches the caller only through finish.
    return true;
}

void T12BaseData::downloadBaseDataItem(int position, Finish finish)
{
    // An out-of-range position, including any position of an empty list, reports RESULT_CODE_NO
    // without fetching anything.
    if (position < 0 || position >= m_downFileArray.size()) {
        if (finish)
            finish(Constance::RESULT_CODE_NO, QString());
        return;
    }
    const QString name = m_downFileArray.at(position);
    // Creates the target folder, e.g. a staging folder, before the download writes into it.
    QDir().mkpath(baseDataDir());
    // shared_from_this needs the loader to be owned by a std::shared_ptr; otherwise it throws
    // std::bad_weak_ptr.
    auto self = shared_from_this();
    m_netUtil->downloadFile(
        name, Constance::DOWN_FILE_BASEDATA, baseDataDir() + name,
        [self, position, finish](const QString &) {
            const int next = position + 1;
            // With the single entry E_JCSJ, position 0 gives next 1, which equals the size, so YES
            // is reported after one file.
            if (next == self->m_downFileArray.size()) {
                if (finish)
                    finish(Constance::RESULT_CODE_YES, QString());
            } else {
                // The next fetch starts only from the previous one's success callback, so files
                // are fetched strictly one after another.
                self->downloadBaseDataItem(next, finish);
            }
        },
        // The download ends at the first file that cannot be fetched.
        [finish](const NetError &) {
            if (finish)
                finish(Constance::RESULT_CODE_NO, QString());
        });
}

void T12BaseData::loadBaseData(Finish finish)
{
    const bool loaded = loadBaseDataTXT();
    if (!finish)
        return;
    if (loaded)
        finish(Constance::RESULT_CODE_YES, QStringLiteral("1"));
    else
        finish(Constance::RESULT_CODE_NO, LOAD_FAILED_MESSAGE);
}

bool T12BaseData::loadBaseDataTXT()
{
    const std::optional<BaseDataDocument> document = BaseDataDocument::read(baseDataFile());
    if (!document)
        return false;
    BaseDataReader(m_menuData).read(*document);
    return true;
}

void T12BaseData::loadBaseDataPicture(Finish finish)
{
    if (const std::optional<BaseDataDocument> document = BaseDataDocument::read(baseDataFile()))
        appendPictures(*document);
    // Also without a readable file: the sync waits for this report.
    if (finish)
        finish(Constance::RESULT_CODE_YES, QStringLiteral("1"));
}

void T12BaseData::appendPictures(const BaseDataDocument &document)
{
    QList<QJsonObject> &pictures = m_menuData.configOper->pic_info;
    pictures.append(BaseDataReader::pictureEntries(document));
    QJsonObject home;
    home.insert(QStringLiteral("item_id"), QStringLiteral("0"));
    home.insert(QStringLiteral("item_no"), QStringLiteral("0"));
    home.insert(QStringLiteral("pic_name"), BaseDataPictures::HOME_PICTURE);
    home.insert(QStringLiteral("pic_size"), QStringLiteral("0"));
    pictures.append(home);
}
