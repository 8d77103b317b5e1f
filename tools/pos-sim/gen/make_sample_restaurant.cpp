// Builds the sample restaurant that the POS simulator serves:
//   make-sample-restaurant <source.json> <output folder> [stamp file]
#include "GenApp.h"
#include "SampleRestaurant.h"

#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    // writeSampleRestaurant needs a QGuiApplication, so the app is made before anything else and
    // lives until main returns.
    auto app = possimgen::makeOffscreenApp(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make-sample-restaurant <source.json> <output folder> [stamp file]\n");
        return 2;
    }
    QString error;
    if (!possimgen::writeSampleRestaurant(args.at(1), args.at(2), &error)) {
        std::fprintf(stderr, "make-sample-restaurant: %s\n", qPrintable(error));
        return 1;
    }
    // The stamp file is created or emptied only after a successful build, so its presence marks a
    // finished folder. If it cannot be opened, the exit status is 1.
    if (args.size() > 3) {
        QFile stamp(args.at(3));
        if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
    }
    return 0;
}
