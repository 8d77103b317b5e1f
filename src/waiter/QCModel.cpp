/*
 * Reads call-up list records from JSON objects. The helpers return the given fallback when a key
 * is missing or has the wrong type. fromJson passes each field's own default as that fallback, so
 * a bad key leaves the default in place. QCItemListModel::fromJson builds one QCModel for each
 * object element of request_list.
 */
#include "waiter/QCModel.h"

#include <QJsonArray>

namespace {

QString text(const QJsonObject &object, const char *key, const QString &fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A number under a text key gives the fallback: "dtRise": 5 leaves dtRise empty.
    return value.isString() ? value.toString() : fallback;
}

qint64 integer(const QJsonObject &object, const char *key, qint64 fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // The fraction is dropped toward zero: 2.7 gives 2, and -1.5 gives -1.
    if (value.isDouble())
        return qint64(value.toDouble());
    if (value.isString()) {
        bool ok = false;
        // Only a whole-number string parses: "3" gives 3, while "3.5" or "" fail and give the
        // fallback.
        const qint64 n = value.toString().toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

} // namespace

std::shared_ptr<QCModel> QCModel::fromJson(const QJsonObject &object)
{
    auto model = std::make_shared<QCModel>();
    model->cGUID = text(object, "cGUID", model->cGUID);
    model->cClassName = text(object, "cClassName", model->cClassName);
    model->cSmallClassName = text(object, "cSmallClassName", model->cSmallClassName);
    model->cItemName = text(object, "cItemName", model->cItemName);
    model->cUnitName = text(object, "cUnitName", model->cUnitName);
    model->mCQty = integer(object, "mCQty", model->mCQty);
    model->mRisedQty = integer(object, "mRisedQty", model->mRisedQty);
    model->iRiseFlg = integer(object, "iRiseFlg", model->iRiseFlg);
    model->dtRise = text(object, "dtRise", model->dtRise);
    model->mCurrRiseQty = integer(object, "mCurrRiseQty", model->mCurrRiseQty);
    return model;
}

QMap<QString, QString> QCItemListModel::elementClasses()
{
    // Names the one list field that fromJson fills with QCModel records.
    return {{QStringLiteral("request_list"), QStringLiteral("QCModel")}};
}

std::shared_ptr<QCItemListModel> QCItemListModel::fromJson(const QJsonObject &object)
{
    auto model = std::make_shared<QCItemListModel>();
    model->desk_id = text(object, "desk_id", model->desk_id);
    // A missing or non-array request_list leaves the list empty; elements that are not objects are
    // skipped.
    for (const QJsonValue &value : object.value(QLatin1String("request_list")).toArray()) {
        if (value.isObject())
            model->request_list.push_back(QCModel::fromJson(value.toObject()));
    }
    return model;
}
