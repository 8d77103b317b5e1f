#pragma once
#include <QString>

// The full feedback record of the feedback service. The log upload writes its
// text directly; the record documents the service's fields.
struct FeedBackModel
{
    QString code;
    QString version;
    QString subCode;
    QString subVersion;
    QString shopId;
    QString shopName;
    QString creatorId;
    QString creatorName;
    QString createTime;
    QString workCode;
    QString title;
    int type = 1;
    QString tel;
    QString content;
    int level = 1;
    int Status = 1;
    QString fileName;
    QString filePath;
    bool emailStatus = false;
    QString file;
    QString screenShot;
    QString dataBackup;
    QString errorLog;
    QString contactTel;
};
