#pragma once
#include <QJsonObject>
#include <QString>
#include <memory>

// The reply envelope of the POS server: the identity repeated from the
// request, the success flag ("1" = success) and the server's message.
class BaseModel
{
public:
    QString operation;
    QString code;
    QString machine_no;
    QString success_flag;
    QString message;

    virtual ~BaseModel() = default;

    // Sets the envelope fields whose keys the reply carries; the others keep
    // their values.
    void readFields(const QJsonObject &reply);
    static std::shared_ptr<BaseModel> fromJson(const QJsonObject &reply);
};

using BaseModelPtr = std::shared_ptr<BaseModel>;
