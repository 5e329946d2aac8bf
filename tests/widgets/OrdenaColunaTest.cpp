/*
 * Tests OrdenaColuna, which sorts a DataSet on a clicked column and records the index it used. The
 * first click on a column sorts ascending and a second click on it sorts descending. A click on
 * another column starts again at ascending. Field names match regardless of case.
 */
#include "core/db/DataSet.h"
#include "widgets/OrdenaColuna.h"

#include <gtest/gtest.h>

namespace {

using db::FieldDef;
using db::FieldType;

// Rows in code order 2, 3, 1 with names B, A, C, so sorting by NOME ascending gives codes 3, 2, 1.
db::DataSet dataSet()
{
    db::DataSet ds({FieldDef(QStringLiteral("CODIGO"), FieldType::Integer), FieldDef(QStringLiteral("NOME"), FieldType::String, 20),
                    FieldDef(QStringLiteral("OBS"), FieldType::Memo)});
    ds.appendRow({2, QStringLiteral("B"), QStringLiteral("x")});
    ds.appendRow({3, QStringLiteral("A"), QStringLiteral("y")});
    ds.appendRow({1, QStringLiteral("C"), QStringLiteral("z")});
    return ds;
}

QList<int> codes(const db::DataSet& ds)
{
    QList<int> result;
    for (int r = 0; r < ds.rowCount(); ++r)
        result << ds.value(r, 0).toInt();
    return result;
}

TEST(OrdenaColunaTest, ClicksToggleOnOneColumnAndRestartOnAnother)
{
    db::DataSet ds = dataSet();
    const struct {
        const char* campo;
        QString index;
        QList<int> order;
    } clicks[] = {
        {"CODIGO", QStringLiteral("idxCODIGOAsc"), {1, 2, 3}},
        {"CODIGO", QStringLiteral("idxCODIGODec"), {3, 2, 1}},
        {"codigo", QStringLiteral("idxCODIGOAsc"), {1, 2, 3}},
        {"NOME", QStringLiteral("idxNOMEAsc"), {3, 2, 1}},
        {"CODIGO", QStringLiteral("idxCODIGOAsc"), {1, 2, 3}},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.campo);
        EXPECT_TRUE(OrdenaColuna(ds, QLatin1String(click.campo)));
        EXPECT_EQ(ds.currentIndex(), click.index);
        EXPECT_EQ(codes(ds), click.order);
    }
}

TEST(OrdenaColunaTest, MemoFieldsUnknownFieldsAndEmptyListsAreLeftAlone)
{
    db::DataSet ds = dataSet();
    // Memo and unknown fields return false and keep the rows as they were. An empty data set is
    // not sorted and gets no index.
    EXPECT_FALSE(OrdenaColuna(ds, QStringLiteral("OBS")));
    EXPECT_FALSE(OrdenaColuna(ds, QStringLiteral("NADA")));
    EXPECT_EQ(codes(ds), (QList<int>{2, 3, 1}));

    db::DataSet empty({FieldDef(QStringLiteral("CODIGO"), FieldType::Integer)});
    EXPECT_FALSE(OrdenaColuna(empty, QStringLiteral("CODIGO")));
    EXPECT_TRUE(empty.indexNames().isEmpty());
}

} // namespace
