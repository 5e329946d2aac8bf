/*
 * Tests DataPacket, which saves a DataSet as a DATAPACKET XML file and loads such files back. The
 * cases cover a round trip over every field type, files written elsewhere in UTF-8 or
 * Windows-1252, a saved change log applied on read, and the DataPacketError that damaged files
 * raise. The fixture gives each test its own temporary folder. codeTable builds the two-field
 * packet that the encoding and damage cases share.
 */
#include "core/db/DataPacket.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using db::DataPacket;
using db::DataPacketError;
using db::DataSet;
using db::FieldDef;
using db::FieldType;

namespace {

class DataPacketTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Returns the full path so the load and error checks compare against the same name. The QFile
    // closes at return, so the bytes are on disk before the caller reads them.
    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    QTemporaryDir dir_;
};

// A code table as other tools write it: no encoding declared, two blanks after the
// declaration, rows marked with RowState.
QByteArray codeTable(const QByteArray& declaration, const QByteArray& description)
{
    // The first row carries RowState 4 and the second none, and both must load as ordinary rows.
    // The second row lacks DESCRICAO, to check that an absent attribute reads as no value.
    return declaration
        + "  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"10\"/>"
          "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"60\"/>"
          "</FIELDS><PARAMS/></METADATA><ROWDATA>"
          "<ROW RowState=\"4\" CODIGO=\"01\" DESCRICAO=\""
        + description + "\"/><ROW CODIGO=\"02\"/></ROWDATA></DATAPACKET>";
}

} // namespace

// The values are chosen to catch a careless writer: markup characters and a quote in the key, and
// an integer of 9007199254740993, which a double cannot hold exactly. They also include 0.1, a
// leap day with milliseconds, a memo with CRLF, a tab and double blanks, and a field name starting
// with a blank and holding accents.
TEST_F(DataPacketTest, RoundTripKeepsFieldsAndValuesOfEveryType)
{
    FieldDef numeric(QStringLiteral("VALOR"), FieldType::Numeric, 15);
    numeric.decimals = 2;
    FieldDef required(QStringLiteral("CODIGO"), FieldType::String, 10, true);
    const QList<FieldDef> fields = {
        required,
        {QStringLiteral("SEQ"), FieldType::Integer},
        {QStringLiteral("GRANDE"), FieldType::LargeInt},
        {QStringLiteral("TAXA"), FieldType::Float},
        {QStringLiteral("SALDO"), FieldType::Currency},
        numeric,
        {QStringLiteral("DATA"), FieldType::Date},
        {QStringLiteral("MOMENTO"), FieldType::DateTime},
        {QStringLiteral("ATIVO"), FieldType::Boolean},
        {QStringLiteral("SOLUCAO"), FieldType::Memo},
        {QStringLiteral(" DESCRIÇÃO DA ENTIDADE"), FieldType::String, 60},
    };
    DataSet ds(fields);
    const QVariantList full = {
        QStringLiteral("AÇÃO <&>\""),
        -7,
        qlonglong(9007199254740993LL),
        0.1,
        1234567.89,
        -1234.56,
        QDate(2013, 12, 31),
        QDateTime(QDate(2016, 2, 29), QTime(23, 59, 58, 7)),
        false,
        QStringLiteral("INFORME NO MODULO \"CONTAS\"\r\nlinha 2\ttab  espaços"),
        QStringLiteral("Prefeitura Municipal de São João"),
    };
    ds.appendRow(full);
    // The second row has nulls in every middle column and an empty, non-null string in the last.
    ds.appendRow({QStringLiteral("02"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                  QVariant(), QVariant(), QVariant(), QVariant(), QString()});
    // Deleted rows are not saved; filter and index do not matter.
    ds.appendRow({QStringLiteral("03")});
    ds.mergeChangeLog();
    ds.deleteRow(2);
    // Only 02 is visible through the filter, yet the load below must return both 01 and 02.
    ds.setFilter(QStringLiteral("CODIGO"), QStringLiteral("02"));

    const QString file = path(QStringLiteral("LOG_ERROS.XML"));
    DataPacket::save(ds, file);
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The saved file declares UTF-8 and standalone, and marks the required field with
    // required="true". The row attribute shows the blanks of the field name turned into
    // underscores.
    EXPECT_TRUE(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)")) << bytes.left(80).constData();
    EXPECT_TRUE(bytes.contains(R"(<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="CODIGO" fieldtype="string" required="true" WIDTH="10"/>)"));
    EXPECT_TRUE(bytes.contains(R"(<ROW CODIGO="02" _DESCRIÇÃO_DA_ENTIDADE=""/>)"));

    const DataSet back = DataPacket::load(file);
    // A loaded data set has no pending changes, so saved rows do not come back as inserts.
    EXPECT_FALSE(back.hasPendingChanges());
    ASSERT_EQ(back.fieldCount(), fields.size());
    for (int i = 0; i < fields.size(); ++i)
        EXPECT_EQ(back.field(i), fields[i]) << fields[i].name.toStdString();
    ASSERT_EQ(back.rowCount(), 2);
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(back.value(0, i), full[i]) << fields[i].name.toStdString();
        // The first and last columns of row 1 hold values, so only the middle ones must read back
        // invalid. The last must come back as an empty string, not null.
        if (i > 0 && i < fields.size() - 1) {
            EXPECT_FALSE(back.value(1, i).isValid()) << fields[i].name.toStdString();
        }
    }
    EXPECT_EQ(back.value(1, 10), QVariant(QString()));
}

// A declared encoding is used when present. Otherwise the bytes decide: valid UTF-8, with or
// without the mark, is UTF-8, and anything else is Windows-1252. Every case must yield AÇÃO, and
// field lookup ignores case, as "codigo" shows.
TEST_F(DataPacketTest, ReadsUtf8AndWindows1252AsDeclaredOrDetected)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray plain = R"(<?xml version="1.0" standalone="yes"?>)";
    const std::vector<Case> cases = {
        {"windows-1252 bytes, nothing declared", codeTable(plain, "A\xC7\xC3O")},
        {"utf-8 bytes, nothing declared", codeTable(plain, "A\xC3\x87\xC3\x83O")},
        {"utf-8 declared", codeTable(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", "A\xC3\x87\xC3\x83O")},
        {"windows-1252 declared", codeTable(R"(<?xml version="1.0" encoding="windows-1252"?>)", "A\xC7\xC3O")},
        {"utf-8 with byte-order mark", "\xEF\xBB\xBF" + codeTable(plain, "A\xC3\x87\xC3\x83O")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DataSet ds = DataPacket::load(writeFile(QStringLiteral("TCEPB_FONTE_RECURSO_2014.XML"), c.bytes));
        ASSERT_EQ(ds.rowCount(), 2);
        EXPECT_EQ(ds.value(0, QStringLiteral("DESCRICAO")).toString(), QStringLiteral("AÇÃO"));
        EXPECT_EQ(ds.value(0, QStringLiteral("CODIGO")).toString(), QStringLiteral("01"));
        EXPECT_FALSE(ds.value(1, QStringLiteral("DESCRICAO")).isValid());
        EXPECT_EQ(ds.field(QStringLiteral("codigo")).size, 10);
    }
}

// The result must be the rows the log leaves. 03 is gone, and 02 takes CODIGO from its original
// record and DESCRICAO from the RowState 8 record that follows. Nothing is left pending.
TEST_F(DataPacketTest, ChangeLogRowsReadAsTheTableTheyLeave)
{
    // Saved with its change log: 01 unchanged, 02 modified (original row, then only the
    // changed value), 03 deleted, 04 inserted.
    const QByteArray bytes = R"(<?xml version="1.0" standalone="yes"?>)"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"60\"/>"
        "</FIELDS><PARAMS CHANGE_LOG=\"2 0 8 3 0 2 5 0 4\"/></METADATA><ROWDATA>"
        "<ROW CODIGO=\"01\" DESCRICAO=\"UM\"/>"
        "<ROW RowState=\"1\" CODIGO=\"02\" DESCRICAO=\"DOIS ANTES\"/>"
        "<ROW RowState=\"8\" DESCRICAO=\"DOIS\"/>"
        "<ROW RowState=\"2\" CODIGO=\"03\" DESCRICAO=\"TRES\"/>"
        "<ROW RowState=\"4\" CODIGO=\"04\" DESCRICAO=\"QUATRO\"/>"
        "</ROWDATA></DATAPACKET>";
    const DataSet ds = DataPacket::parse(bytes, QStringLiteral("TCEPB_RECEITAEXT_2014.XML"));
    QStringList rows;
    for (int row = 0; row < ds.rowCount(); ++row)
        rows << ds.value(row, 0).toString() + QLatin1Char(' ') + ds.value(row, 1).toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("01 UM"), QStringLiteral("02 DOIS"), QStringLiteral("04 QUATRO")}));
    EXPECT_FALSE(ds.hasPendingChanges());
}

// Each case must throw DataPacketError whose fileName and message both name the file. This
// includes bad values inside well-formed XML: the date 2013-01-01, which the loader rejects, and a
// number with letters. Data after the closing tag also counts as damage. A missing file and a save
// into a missing folder raise the same type.
TEST_F(DataPacketTest, DamagedFilesRaiseErrorNamingTheFile)
{
    const QByteArray plain = R"(<?xml version="1.0" standalone="yes"?>)";
    const QByteArray good = codeTable(plain, "x");
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() - 30)},
        {"not xml", "CODIGO;DESCRICAO\r\n01;x\r\n"},
        {"other root", R"(<?xml version="1.0"?><TABLE/>)"},
        {"no fields", R"(<DATAPACKET Version="2.0"><ROWDATA/></DATAPACKET>)"},
        {"field without type", R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="A"/></FIELDS></METADATA></DATAPACKET>)"},
        {"bad date", R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="D" fieldtype="date"/></FIELDS></METADATA>)"
                     R"(<ROWDATA><ROW D="2013-01-01"/></ROWDATA></DATAPACKET>)"},
        {"bad number", R"(<DATAPACKET><METADATA><FIELDS><FIELD attrname="N" fieldtype="i4"/></FIELDS></METADATA>)"
                       R"(<ROWDATA><ROW N="12a"/></ROWDATA></DATAPACKET>)"},
        {"garbage after the packet", good + "<x>"},
        {"binary", QByteArray("\x00\x01\x02\xFF\xFE", 5)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const QString file = writeFile(QStringLiteral("TCEPB_SUBELEMDESP_2013.XML"), bytes);
        try {
            DataPacket::load(file);
            ADD_FAILURE() << "loaded";
        } catch (const DataPacketError& e) {
            EXPECT_EQ(e.fileName(), file);
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(file));
        }
    }
    EXPECT_THROW(DataPacket::load(path(QStringLiteral("MISSING.XML"))), DataPacketError);
    EXPECT_THROW(DataPacket::save(DataSet(), path(QStringLiteral("no/such/folder/X.XML"))), DataPacketError);
}
