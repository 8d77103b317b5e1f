#pragma once
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <memory>
#include <vector>

// Records of waiter information and of calling up dishes, read from a reply
// by their field names. Nothing sends or reads them yet.
class WaiterInfoModel
{
};

// One item of a call-up list.
class QCModel
{
public:
    QString cGUID;
    QString cClassName;
    QString cSmallClassName;
    QString cItemName;
    QString cUnitName;
    qint64 mCQty = 0;
    qint64 mRisedQty = 0;
    qint64 iRiseFlg = 0;
    QString dtRise;
    qint64 mCurrRiseQty = 0;

    // Each field from the key of its name; a missing key keeps the default.
    static std::shared_ptr<QCModel> fromJson(const QJsonObject &object);
};

using QCModelPtr = std::shared_ptr<QCModel>;

// A call-up list of one desk.
class QCItemListModel
{
public:
    QString desk_id;
    std::vector<QCModelPtr> request_list;

    // List field name -> element record class name.
    static QMap<QString, QString> elementClasses();
    static std::shared_ptr<QCItemListModel> fromJson(const QJsonObject &object);
};
