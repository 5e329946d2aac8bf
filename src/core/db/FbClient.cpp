#include "FbClient.h"

#include "EmbeddedEngine.h"

#include "core/text/Windows1252.h"

#include <QStringDecoder>

namespace db {

using namespace Firebird;

IMaster* FbClient::master()
{
    // The engine reads its configuration once, when it starts.
    static const bool shared = EmbeddedEngine::configureSharedAccess();
    Q_UNUSED(shared);
    static IMaster* const m = fb_get_master_interface();
    return m;
}

IUtil* FbClient::util()
{
    static IUtil* const u = master()->getUtilInterface();
    return u;
}

IProvider* FbClient::provider()
{
    // The dispatcher routes a plain path to the embedded engine and host:path to the
    // remote provider; it lives as long as the process.
    static IProvider* const p = master()->getDispatcher();
    return p;
}

FbClient::Status::Status() : wrapper_(master()->getStatus()) {}

FbClient::Status::~Status()
{
    wrapper_.dispose();
}

DbError FbClient::toDbError(const IStatus* status)
{
    std::vector<long> codes;
    const intptr_t* v = status->getErrors();
    for (const intptr_t* p = v; *p != isc_arg_end;) {
        switch (*p) {
        case isc_arg_gds:
            codes.push_back(static_cast<long>(p[1]));
            p += 2;
            break;
        case isc_arg_cstring:
            p += 3;
            break;
        default:
            p += 2;
            break;
        }
    }
    const int sqlCode = static_cast<int>(isc_sqlcode(v));

    // formatStatus takes a non-const status; it only reads it.
    char buffer[4096];
    const unsigned n = util()->formatStatus(buffer, sizeof buffer, const_cast<IStatus*>(status));
    const QByteArrayView bytes(buffer, qMin<qsizetype>(n, qstrnlen(buffer, sizeof buffer)));

    // The server's texts quote object names and values in the connection charset; they
    // are usually ASCII, sometimes UTF-8, and Windows-1252 from a charset NONE database.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString message = utf8.decode(bytes);
    if (utf8.hasError())
        message = Windows1252::decode(bytes);
    return DbError(message.trimmed(), std::move(codes), sqlCode);
}

} // namespace db
