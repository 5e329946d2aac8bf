#pragma once

// A generator test over both fixture schemas: the plain one and the one of databases
// converted from older versions (CHAR codes, TIMESTAMP dates, DOUBLE amounts). Each
// test gets a fresh workspace of unit 2010 (entities 1 and 2; entity 3 is unit 2011).

#include "support/ExportWorkspace.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

// An expected record from its fields, each padded with blanks to its width.
inline QString record(std::initializer_list<std::pair<QString, int>> fields)
{
    QString line;
    for (const auto& [value, width] : fields) {
        EXPECT_LE(value.size(), width) << value.toStdString();
        line += value.leftJustified(width, u' ');
    }
    return line;
}

class SchemaGeneratorTest : public ::testing::TestWithParam<const char*> {
protected:
    static ExportWorkspace::Options options()
    {
        ExportWorkspace::Options o;
        o.schema = QString::fromLatin1(GetParam());
        return o;
    }

    // One generator on a prepared run of month `mes`; the records of its file. Every
    // record must be `width` characters long, and these generators log nothing.
    QStringList run(void (ExportRun::*generator)(), const QString& fileName, int width, bool consolidado = false,
                    int mes = 3)
    {
        observer = RecordingObserver{};
        std::unique_ptr<ExportRun> export_ = ws.preparedRun(observer, mes);
        ExportSettings s = export_->settings();
        s.consolidado = consolidado;
        export_->setSettings(s);
        ((*export_).*generator)();
        export_->endReading();
        EXPECT_TRUE(observer.errors.isEmpty());
        const QStringList lines = ws.readLines(export_->PREFIXO + fileName);
        for (const QString& line : lines)
            EXPECT_EQ(line.size(), width) << line.toStdString();
        return lines;
    }

    // For files whose statement gives no order.
    static QStringList sorted(QStringList lines)
    {
        lines.sort();
        return lines;
    }

    FileState finalState() const { return observer.changed.isEmpty() ? FileState{} : observer.changed.last().state; }

    ExportWorkspace ws{options()};
    RecordingObserver observer;
};

#define INSTANTIATE_SCHEMA_GENERATOR_TEST(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Schemas, Suite, ::testing::Values("vora_schema.sql", "vora_schema_char.sql"),           \
                             [](const ::testing::TestParamInfo<const char*>& info) {                                 \
                                 return std::string(info.index == 0 ? "Plain" : "CharTimestamp");                    \
                             })
