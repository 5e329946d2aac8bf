/*
 * Tests ListaReferencia. When a list's file is missing from the folder, carrega writes the default
 * list for that code and returns it. It gives nothing for list 11 and reads a file already in the
 * folder as it is. filtroLista and filtroListaOrc build the filters of the pick lists, which are
 * checked here on an in-memory data set.
 */
#include "core/db/DataPacket.h"
#include "relations/ListaReferencia.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ListaReferenciaTest, MissingDefaultListIsWrittenAndReadBackByTheLoader)
{
    struct Case {
        const char* lista;
        const char* arquivo;
        int linhas;
        QString codigo;
        QString descricao;
    };
    const Case cases[] = {
        {"01", "TCEPB_FONTE_RECURSO_2014.XML", 29, QStringLiteral("50"),
         QStringLiteral("Transferência de Convênios \u2013 Educação \u2013 Federal")},
        {"01", "TCEPB_FONTE_RECURSO_2014.XML", 29, QStringLiteral("55"),
         QStringLiteral("Transferência de Convênios \u2013 Outros - Estadual/Municipal/Outros")},
        {"01", "TCEPB_FONTE_RECURSO_2014.XML", 29, QStringLiteral("62"), QStringLiteral("FE \u2013 Petrobras")},
        {"09", "TCEPB_RECEITAEXT_2014.XML", 4, QStringLiteral("10000015"), QStringLiteral("Débitos de Tesouraria")},
        {"10", "TCEPB_DESPESAEXT_2014.XML", 6, QStringLiteral("20000011"), QStringLiteral("Serviços da Dívida")},
        {"37", "TCEPB_OBJMILENIO_2014.XML", 9, QStringLiteral("6"),
         QStringLiteral("Combater a Aids, a Malária e outras doenças")},
    };
    // Each case gets a fresh temporary folder, so the first carrega always finds the file missing
    // and writes the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lista) + " " + c.codigo.toStdString());
        QTemporaryDir pasta;
        const QString dir = pasta.path() + QLatin1Char('/');
        const std::optional<db::DataSet> criada = ListaReferencia::carrega(dir, QString::fromLatin1(c.lista));
        ASSERT_TRUE(criada.has_value());
        const QString caminho = dir + QString::fromLatin1(c.arquivo);
        ASSERT_TRUE(QFile::exists(caminho));

        // Loading the written file directly with DataPacket shows that the file on disk, with its
        // dash characters and accents, holds the whole list. CODIGO has width 256 there.
        const db::DataSet lida = db::DataPacket::load(caminho);
        ASSERT_EQ(lida.rowCount(), c.linhas);
        EXPECT_EQ(lida.field(QStringLiteral("CODIGO")).size, 256);
        // locate returns a negative row when the code is absent, hence the ASSERT_GE before the
        // row is used.
        const int row = lida.locate(QStringLiteral("CODIGO"), c.codigo);
        ASSERT_GE(row, 0);
        EXPECT_EQ(lida.value(row, QStringLiteral("DESCRICAO")).toString(), c.descricao);
        // The second time the file is what is read.
        EXPECT_EQ(ListaReferencia::carrega(dir, QString::fromLatin1(c.lista))->rowCount(), c.linhas);
    }
}

TEST(ListaReferenciaTest, BudgetRevenueListHasNoDefault)
{
    QTemporaryDir pasta;
    const QString dir = pasta.path() + QLatin1Char('/');
    // List 11 has no default: carrega gives no value and writes no file.
    EXPECT_FALSE(ListaReferencia::carrega(dir, QStringLiteral("11")).has_value());
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("TCEPB_RECEITAORC_2016.XML")));

    // A file of the download is read as it is, not replaced by the default.
    QFile f(dir + QStringLiteral("TCEPB_RECEITAEXT_2014.XML"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
            R"(<FIELD attrname="CODIGO" fieldtype="string" WIDTH="256"/><FIELD attrname="DESCRICAO" fieldtype="string" )"
            R"(WIDTH="256"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODIGO="1" DESCRICAO="X"/></ROWDATA></DATAPACKET>)");
    f.close();
    // List 09 would by default have 4 rows. The hand-written one-row file is returned instead.
    EXPECT_EQ(ListaReferencia::carrega(dir, QStringLiteral("09"))->rowCount(), 1);
}

TEST(ListaReferenciaTest, FiltersOfThePickLists)
{
    db::DataSet lista({db::FieldDef(QStringLiteral("CODIGO"), db::FieldType::String, 20),
                       db::FieldDef(QStringLiteral("DESCRICAO"), db::FieldType::String, 60)});
    lista.appendRow({QStringLiteral("9511000000"), QStringLiteral("Dedução do IPTU")});
    lista.appendRow({QStringLiteral("9512000000"), QStringLiteral("Dedução do ISS")});
    lista.appendRow({QStringLiteral("1112020000"), QStringLiteral("IPTU")});
    lista.appendRow({QStringLiteral("1113050000"), QStringLiteral("ISS")});
    lista.appendRow({QStringLiteral("9"), QStringLiteral("Outros")});

    // Applies a filter, collects the visible codes in row order and clears the filter again, so
    // every case starts from all five rows.
    const auto codigos = [&lista](const db::DataSet::Filter& filtro) {
        lista.setFilter(filtro);
        QStringList r;
        for (int row = 0; row < lista.rowCount(); ++row)
            r << lista.value(row, 0).toString();
        lista.clearFilter();
        return r.join(u' ');
    };
    struct Case {
        const char* name;
        bool orcamentaria;
        const char* lista;
        QString codigo;
        QString descricao;
        QString expected;
    };
    const QString todos = QStringLiteral("9511000000 9512000000 1112020000 1113050000 9");
    // For list 09 a code of 9 alone keeps the codes starting with 9, while list 37 or any other
    // code alone applies no filter. Descriptions match in any case and take % as a wildcard inside
    // the text. A code and a description together must both hold.
    const Case cases[] = {
        {"9 alone", false, "09", QStringLiteral("9"), QString(), QStringLiteral("9511000000 9512000000 9")},
        {"9 alone, objectives list", false, "37", QStringLiteral("9"), QString(), todos},
        {"other code alone is no filter", false, "09", QStringLiteral("11"), QString(), todos},
        {"description, any case", false, "09", QString(), QStringLiteral("iss"), QStringLiteral("9512000000 1113050000")},
        {"code and description", false, "09", QStringLiteral("95"), QStringLiteral("iptu"), QStringLiteral("9511000000")},
        {"description wildcard", false, "09", QString(), QStringLiteral("de%ISS"), QStringLiteral("9512000000")},
        {"nothing", false, "01", QString(), QString(), todos},
        {"budget: code alone", true, "", QStringLiteral("111"), QString(), QStringLiteral("1112020000 1113050000")},
        {"budget: 9 and description", true, "", QStringLiteral("9"), QStringLiteral("IPTU"), QStringLiteral("9511000000")},
        {"budget: 9 alone", true, "", QStringLiteral("9"), QString(), QStringLiteral("9511000000 9512000000 9")},
        {"budget: description alone", true, "", QString(), QStringLiteral("ipt"),
         QStringLiteral("9511000000 1112020000")},
    };
    // The budget filter treats a code alone as a prefix, so 111 keeps 1112020000 and 1113050000.
    // ipt matches IPTU and Dedução do IPTU alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::DataSet::Filter filtro = c.orcamentaria
            ? ListaReferencia::filtroListaOrc(c.codigo, c.descricao)
            : ListaReferencia::filtroLista(QString::fromLatin1(c.lista), c.codigo, c.descricao);
        EXPECT_EQ(codigos(filtro), c.expected);
    }
}

} // namespace
