#pragma once
#include "model/MenuData.h"
#include "support/TestEnv.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace basedatatest {

// "基础数据.txt" as the server writes it: GB 18030 bytes.
QByteArray gb(const QString &text);
bool writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

// Writes json into folder/基础数据.txt and loads it into menuData through
// the loader; returns the loader's result code.
int loadJson(MenuData &menuData, const QString &folder, const QString &json);

// Look-ups over a loaded catalogue (test-side walks, independent of the
// catalogue's own index).
FoodItemPtr dish(const MenuData &menuData, const QString &code);
SecondKindPtr secondKind(const MenuData &menuData, const QString &code);
int dishCount(const MenuData &menuData);

// The generated sample restaurant and its source.
QString sampleDir();
QString sampleFile();

} // namespace basedatatest
