#pragma once
#include "basedata/BaseDataInterface.h"
#include "net/NetUtil.h"

#include <QString>
#include <QStringList>
#include <memory>

class BaseDataDocument;
class MenuData;

// The loader of data type 2: fetches "基础数据.txt" from the POS server,
// parses the stored file into the catalogues and reads its picture list.
// Create it with std::make_shared: a running fetch keeps it alive.
class T12BaseData : public BaseDataInterface, public std::enable_shared_from_this<T12BaseData>
{
public:
    // What a failed load reports: the stored file is missing, not GB 18030
    // or not a JSON object.
    static inline const QString LOAD_FAILED_MESSAGE = QStringLiteral("基础数据读取失败，请重新同步菜谱数据");

    // A loader working on the shared data holder (or, for measurements and
    // tests, on another one).
    T12BaseData();
    explicit T12BaseData(MenuData &menuData);

    const NetUtilPtr &netUtil() const { return m_netUtil; }
    const QStringList &downFileArray() const { return m_downFileArray; }
    MenuData &menuData() const { return m_menuData; }

    // The folder the loader downloads into and reads from: the base-data
    // folder unless set. The sync points it at a staging folder so that a
    // failed download leaves the stored base data alone.
    QString baseDataDir() const;
    void setBaseDataDir(const QString &dir);
    QString baseDataFile() const;

    bool downloadBaseData(Finish finish) override;
    // Reports RESULT_CODE_YES with "1" when the stored file was read, else
    // RESULT_CODE_NO with LOAD_FAILED_MESSAGE.
    void loadBaseData(Finish finish) override;
    // Appends the file's usable "item_pic_list" entries and the cover
    // picture entry to configOper.pic_info. Always reports RESULT_CODE_YES
    // with "1"; a missing or unreadable file appends nothing.
    void loadBaseDataPicture(Finish finish) override;
    // The same from a document already read.
    void appendPictures(const BaseDataDocument &document);

    // Fetches entry position of downFileArray, then the next; reports
    // RESULT_CODE_NO at the first failure, RESULT_CODE_YES after the last.
    void downloadBaseDataItem(int position, Finish finish);
    // Parses the stored file into the catalogues; false when no document
    // could be read (the catalogues are then left as they were).
    bool loadBaseDataTXT();

private:
    NetUtilPtr m_netUtil;
    QStringList m_downFileArray;
    MenuData &m_menuData;
    QString m_baseDataDir;
};
