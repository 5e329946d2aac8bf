#pragma once

#include "DataPacketError.h"
#include "DataSet.h"

#include <QByteArray>
#include <QString>

namespace db {

// The client-dataset XML data packet:
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype=".." .../>
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW NAME="value" .../></ROWDATA></DATAPACKET>
// A NULL value is an absent attribute. Dates are yyyymmdd, date-times
// yyyymmddThh:mm:ssmmm, booleans TRUE/FALSE, numbers with a decimal point.
//
// Files made by other tools often have no encoding declaration and hold Windows-1252
// bytes: such a file is read as UTF-8 only when its bytes are valid UTF-8. Files are
// always written as UTF-8 with the encoding declared.
class DataPacket {
public:
    // The loaded data set has no pending changes. Throws DataPacketError.
    static DataSet load(const QString& fileName);
    // `sourceName` names the data in error messages.
    static DataSet parse(const QByteArray& bytes, const QString& sourceName);

    // Every row that is not deleted, in load order, regardless of filter and index.
    // Throws DataPacketError when the file cannot be written; an existing file is
    // replaced only once the new one is complete.
    static void save(const DataSet& dataSet, const QString& fileName);
    static QByteArray serialize(const DataSet& dataSet);

    // The text of a packet's bytes, following the rules above.
    static QString decode(const QByteArray& bytes, const QString& sourceName);
};

} // namespace db
