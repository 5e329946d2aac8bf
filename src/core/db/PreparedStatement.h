#pragma once

#include "ColumnLayout.h"
#include "ResultSet.h"
#include "Session.h"
#include "Statement.h"

#include <QVariantList>
#include <memory>
#include <utility>
#include <vector>

namespace db {

// A statement prepared on a session and run in a transaction handle. Parameters are
// sent with the type of the value given (text, integer, double, date, ...), not the
// type the server described, so that one statement accepts a code as text or number
// whatever the column's declared type; the server converts. The input message is laid
// out again only when a parameter changes type or a text outgrows its slot.
class PreparedStatement : public std::enable_shared_from_this<PreparedStatement> {
public:
    PreparedStatement(std::shared_ptr<Session> session, std::shared_ptr<Session::TxHandle> tx, const QString& sql);
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    unsigned type() const { return type_; }   // isc_info_sql_stmt_*
    bool isDdl() const;

    int execute(const QVariantList& params);
    ResultSet query(const QVariantList& params);

    Session& session() const { return *session_; }
    Session::TxHandle& tx() const { return *tx_; }
    // The cursor closes itself when destroyed; a new query closes the previous one.
    void cursorClosed(const ResultSet::Impl* cursor);

private:
    struct Slot {
        unsigned type = 0;
        unsigned length = 0;
        int scale = 0;
        int subType = 0;
        unsigned charset = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        bool sameLayout(const Slot& o) const
        {
            return type == o.type && length == o.length && scale == o.scale && subType == o.subType
                && charset == o.charset;
        }
    };

    Firebird::ITransaction* transaction();
    void closeOpenCursor();
    void bind(const QVariantList& params);
    void layOut();
    void writeBlob(ISC_QUAD* id, const QByteArray& bytes);

    std::shared_ptr<Session> session_;
    std::shared_ptr<Session::TxHandle> tx_;
    Firebird::IStatement* stmt_ = nullptr;
    unsigned type_ = 0;
    unsigned flags_ = 0;
    Firebird::IMessageMetadata* described_ = nullptr;   // input as the server described it
    Firebird::IMessageMetadata* input_ = nullptr;       // input as we send it
    Firebird::IMessageMetadata* output_ = nullptr;
    std::shared_ptr<const ColumnLayout> layout_;
    std::vector<Slot> original_;
    std::vector<Slot> slots_;
    std::vector<Slot> wanted_;
    std::vector<QByteArray> texts_;
    std::vector<unsigned char> inBuffer_;
    std::vector<unsigned char> outBuffer_;
    const ResultSet::Impl* openCursor_ = nullptr;
    // Kept for the SQL trace; the prepare time is added to the first execution traced.
    QString sql_;
    qint64 prepareNs_ = 0;

public:
    const QString& sql() const { return sql_; }
    qint64 takePrepareNs() { return std::exchange(prepareNs_, 0); }
};

struct Statement::Impl {
    std::shared_ptr<PreparedStatement> prepared;
};

} // namespace db
