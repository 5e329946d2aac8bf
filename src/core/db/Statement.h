#pragma once

#include "ResultSet.h"

#include <QVariantList>
#include <memory>

namespace db {

class Transaction;

// A prepared statement reused with different parameters within one transaction.
class Statement {
public:
    ~Statement();
    int execute(const QVariantList& params = {});
    ResultSet query(const QVariantList& params = {});

    struct Impl;
    explicit Statement(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace db
