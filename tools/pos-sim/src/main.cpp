// pos-sim: the POS simulator as a program, for running the application
// against a local server.
//   pos-sim [--port 36006] [--data-dir DIR] [--not-ready NAME=COUNT] [--log]
#include "PosSimServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The application object must exist before the parser runs, and its event loop at the end runs
    // the server.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pos-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("POS simulator on 127.0.0.1"));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0 = any free port)."),
                                        QStringLiteral("port"), QStringLiteral("36006"));
    const QCommandLineOption dataOption(QStringLiteral("data-dir"), QStringLiteral("Folder of the data files and pictures."),
                                        QStringLiteral("dir"), QStringLiteral(POSSIM_DATA_DIR));
    const QCommandLineOption notReadyOption(QStringLiteral("not-ready"),
                                            QStringLiteral("Answer NAME as not ready COUNT times (-1: always)."),
                                            QStringLiteral("name=count"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Print each request."));
    parser.addOptions({portOption, dataOption, notReadyOption, logOption});
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    bool ok = false;
    // 0 is accepted and means any free port. Values above 65535 are refused because the later
    // quint16 cast would cut them. Bad arguments exit with 2, and a failure to listen exits with
    // 1.
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        err << "pos-sim: bad --port\n";
        return 2;
    }

    possim::PosSimServer server;
    server.setDataDir(parser.value(dataOption));
    server.setKeptRequests(0); // a long demo keeps no copies of what it received
    for (const QString &spec : parser.values(notReadyOption)) {
        // The last '=' is used, so the name may contain '='. eq > 0 requires a name: "KT=3" gives
        // KT and 3, while "=3" and "KT=x" are refused. A count of -1 means always.
        const qsizetype eq = spec.lastIndexOf(QLatin1Char('='));
        const int count = eq > 0 ? spec.mid(eq + 1).toInt(&ok) : 0;
        if (eq <= 0 || !ok) {
            err << "pos-sim: bad --not-ready " << spec << "\n";
            return 2;
        }
        server.setNotReady(spec.left(eq), count);
    }
    if (parser.isSet(logOption)) {
        // The intercept prints the method, path and any operation, then returns no reply of its
        // own. out is captured by reference and lives until main returns.
        server.setIntercept([&out](const possim::SimRequest &request) -> std::optional<possim::SimReply> {
            out << request.method << ' ' << request.path;
            if (!request.operation().isEmpty())
                out << "  operation=" << request.operation();
            out << Qt::endl;
            return std::nullopt;
        });
    }
    if (!server.start(quint16(port))) {
        err << "pos-sim: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // Prints the port reported by the server and the data folder in use.
    out << "pos-sim listening on " << possim::PosSimServer::host() << ':' << server.port() << ", data "
        << server.dataDir() << Qt::endl;
    return app.exec();
}
