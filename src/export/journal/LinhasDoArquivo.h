#pragma once

#include "core/db/BackgroundQuery.h"
#include "core/db/ResultSet.h"

#include <QString>

#include <memory>
#include <vector>

namespace db {
class Transaction;
}

// The rows of one file's statement: from the statement started beside the files before
// it (a db::BackgroundQuery of the same text) when there is one and its attachment
// opened, else read in `tr` at the file's turn. Columns by position, or by name without
// regard to case, as db::ResultSet finds them.
class LinhasDoArquivo {
public:
    LinhasDoArquivo(std::unique_ptr<db::BackgroundQuery> antecipada, db::Transaction& tr, const QString& sql);

    bool next();   // false after the last row
    const db::Value& operator[](int coluna) const { return linha_.at(coluna); }
    // Throws db::DbError "Field 'X' not found" when the statement has no such column.
    const db::Value& value(const char* nome) const;

private:
    std::unique_ptr<db::BackgroundQuery> antecipada_;
    db::ResultSet rs_;
    std::vector<db::Value> linha_;
};
