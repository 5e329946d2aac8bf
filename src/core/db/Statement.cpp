/*
 * Forwards execute and query to the prepared statement held in Impl, which binds the parameters
 * and runs it.
 */
#include "Statement.h"

#include "PreparedStatement.h"

namespace db {

Statement::Statement(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Statement::~Statement() = default;

int Statement::execute(const QVariantList& params)
{
    return impl_->prepared->execute(params);
}

ResultSet Statement::query(const QVariantList& params)
{
    return impl_->prepared->query(params);
}

} // namespace db
