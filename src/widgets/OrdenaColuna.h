#pragma once

#include <QString>

namespace db {
class DataSet;
}

// Sorting by a click on a grid's column title. The first click on a column sorts
// ascending, further clicks on it toggle descending and ascending, a click on another
// column sorts ascending by it. Each column gets two local indexes, "idx" + field +
// "Asc" and "idx" + field + "Dec". Nothing happens for an empty list, an unknown field
// or a memo field. Returns whether the order changed; the grid then goes to its first row.
bool OrdenaColuna(db::DataSet& dataSet, const QString& campo);
