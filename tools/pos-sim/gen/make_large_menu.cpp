// Writes a large base-data file for load measurements and tests of scale:
//   make-large-menu <output folder> [dishes]
#include "LargeMenu.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The exit status is 2 for usage errors, 1 for a failed write and 0 on success.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: make-large-menu <output folder> [dishes]\n");
        return 2;
    }
    possimgen::LargeMenuShape shape;
    if (args.size() > 2) {
        bool ok = false;
        // The count must parse as an int of at least 1, so "abc" and "0" both exit with 2. A valid
        // count replaces the default shape with the proportional one from scaled.
        const int dishes = args.at(2).toInt(&ok);
        if (!ok || dishes < 1) {
            std::fprintf(stderr, "make-large-menu: dishes must be a positive number\n");
            return 2;
        }
        shape = possimgen::LargeMenuShape::scaled(dishes);
    }
    QString error;
    if (!possimgen::writeLargeMenu(args.at(1), shape, &error)) {
        std::fprintf(stderr, "make-large-menu: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
