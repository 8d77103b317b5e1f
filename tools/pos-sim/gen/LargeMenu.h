#pragma once
#include <QJsonObject>
#include <QString>

namespace possimgen {

// The size of a generated menu. The defaults are the large restaurant of the
// load benchmark; smaller shapes keep the same proportions.
struct LargeMenuShape
{
    int dishes = 10000;
    int kinds = 200;  // second-level kinds, 20 to each first-level kind
    int pages = 500;  // every dish stands on exactly one page
    int tables = 200;

    static LargeMenuShape scaled(int dishes); // kinds and pages in proportion
};

// A base-data document with every list of the format, filled by rule: dishes
// with one to three sizes, member prices, own memos, order limits,
// sold-out states, descriptions and set meals; pages in all eight layouts.
QJsonObject largeMenuDocument(const LargeMenuShape &shape = {});

// Writes outDir/基础数据.txt (GB 18030) for the shape.
bool writeLargeMenu(const QString &outDir, const LargeMenuShape &shape = {}, QString *error = nullptr);

} // namespace possimgen
