// The layout check of a record, the table of the 37 files, and GeneratorFile refusing
// a record that does not fit.

#include "support/ExportWorkspace.h"
#include "support/RecordLengths.h"

#include "export/ExportItems.h"
#include "export/GeneratorFile.h"
#include "export/LayoutValidator.h"
#include "export/RecordLayouts.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// COD 1-3, NOTA 4-7, VALOR 8-23, DATA 24-31, DT2 32-39, NOME 40-43, MARCADOR 44-49.
const RecordLayout kLayout(QStringLiteral("Teste.txt"),
                           {LayoutField::digits(QStringLiteral("COD"), 3),
                            LayoutField::digitsOrBlank(QStringLiteral("NOTA"), 4),
                            LayoutField::money(QStringLiteral("VALOR")), LayoutField::date(QStringLiteral("DATA")),
                            LayoutField::dateOrBlank(QStringLiteral("DT2")), LayoutField::text(QStringLiteral("NOME"), 4),
                            LayoutField::marker()});

} // namespace

TEST(RecordLayout, ChecksLengthAndEveryFieldKind)
{
    const QByteArray valid = "0120034-000000000012,502902201601012016AB C000000";
    ASSERT_EQ(valid.size(), kLayout.length());
    const struct {
        const char* name;
        int at;             // 0-based offset of the change
        QByteArray bytes;   // replaces as many bytes
        const char* field;  // nullptr: passes; "": the record as a whole
    } cases[] = {
        {"valid", 0, "", nullptr},
        {"optional fields blank", 3, "    ", nullptr},
        {"optional date blank", 31, "        ", nullptr},
        {"text of any Windows-1252 letter", 39, "\xC7\xC3O ", nullptr},
        {"letter in a digit field", 1, "A", "COD"},
        {"blank in a digit field", 0, " ", "COD"},
        {"part of an optional field blank", 3, " ", "NOTA"},
        {"amount without comma", 20, "5", "VALOR"},
        {"amount with three decimals", 19, ",5", "VALOR"},
        {"no such day", 23, "30", "DATA"},
        {"month 13", 33, "13", "DT2"},
        {"byte outside Windows-1252", 40, "\x81", "NOME"},
        {"marker", 48, "1", "MARCADOR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray record = valid;
        record.replace(c.at, c.bytes.size(), c.bytes);
        const QList<RecordProblem> problems = kLayout.check(record);
        if (c.field == nullptr) {
            EXPECT_TRUE(problems.isEmpty()) << problems.value(0).text.toStdString();
            continue;
        }
        ASSERT_EQ(problems.size(), 1);
        ASSERT_NE(problems[0].field, nullptr);
        EXPECT_EQ(problems[0].field->name, QString::fromLatin1(c.field));
    }

    for (const QByteArray& record : {valid.chopped(1), valid + ' '}) {
        const QList<RecordProblem> problems = kLayout.check(record);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems[0].field, nullptr);
        EXPECT_TRUE(problems[0].text.contains(QString::number(record.size()))) << problems[0].text.toStdString();
    }
}

TEST(RecordLayouts, EveryFileOfTheListHasItsLayout)
{
    for (const ExportItem& item : exportItems()) {
        const RecordLayout* layout = RecordLayouts::forFile(item.fileName);
        ASSERT_NE(layout, nullptr) << item.fileName.toStdString();
        // Every record ends with the marker.
        EXPECT_EQ(layout->fields().constLast().fixed, QStringLiteral("000000")) << item.fileName.toStdString();
        EXPECT_EQ(RecordLayouts::endingName(QStringLiteral("201001032016") + item.fileName), layout)
            << item.fileName.toStdString();
    }
    EXPECT_EQ(RecordLayouts::forFile(QStringLiteral("LOG_ERROS.XML")), nullptr);
}

// A value that does not fit its field is data: a log row naming the field and the
// value, the file "0" and the run ends with incorrect data. A record the program
// broke (its length, with no value to blame) ends the run naming file, record and
// field, even in a file already marked incorrect, so the outcome does not depend on
// the order of the rows. Nothing is left in the folder under a SAGRES name or a
// temporary one.
TEST(GeneratorFile, RefusesARecordOutsideItsLayout)
{
    const QString name = QStringLiteral("2010032016Ordenador.txt");
    const QString valid = recordFittingLayout(QStringLiteral("Ordenador.txt"));
    const struct {
        const char* name;
        QString second;      // the second record written
        bool incorrect;      // the file logged a data error first
        RunResult result;
        const char* message; // of the run's end, or of the log row
    } cases[] = {
        {"letter in a digit field", QString(valid).replace(9, 1, QLatin1Char('X')), false, RunResult::IncorrectData,
         "CAMPO CODIGO COM VALOR \"000X0000000\" FORA DO LEIAUTE (ESPERADO DIGITOS)"},
        {"a record one character short", valid.chopped(1), false, RunResult::Failed,
         "2010032016Ordenador.txt: registro 2, registro com 72 caracteres, o leiaute tem 73"},
        {"the same in a file with incorrect data", valid.chopped(1), true, RunResult::Failed,
         "Falha do programa, não dos dados"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportWorkspace ws;
        RecordingObserver observer;
        ExportRun run(ws.dm(), observer);
        run.setSettings(ws.settings(3, {36}));
        run.setGenerator(36, [&](ExportRun& r) {
            GeneratorFile file(r, 36, QStringLiteral("Ordenador.txt"), QStringLiteral("47. ORDENADORES "));
            if (c.incorrect)
                file.erro(QStringLiteral("TESTE"), QStringLiteral("1"), QStringLiteral("ERRO"), QStringLiteral("CORRIJA"));
            for (const QString& record : {valid, c.second}) {
                file.beginRow();
                file.record() << record;
                file.endRecord();
            }
            file.finish();
        });
        const RunOutcome outcome = run.run();
        EXPECT_EQ(outcome.result, c.result) << outcome.errorText.toStdString();
        if (c.result == RunResult::Failed) {
            EXPECT_TRUE(outcome.errorText.contains(QString::fromUtf8(c.message))) << outcome.errorText.toStdString();
        } else {
            ASSERT_EQ(observer.errors.size(), 1);
            EXPECT_EQ(observer.errors.first().tipo, QStringLiteral("ORDENADORES"));
            EXPECT_EQ(observer.errors.first().id, QStringLiteral("REGISTRO 2"));
            EXPECT_EQ(observer.errors.first().erro, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(ws.outputFiles(), QStringList{QStringLiteral("LOG_ERROS.XML")});
        EXPECT_FALSE(QFile::exists(ws.outputFolder() + name));
    }
}

// Before the run reports success it checks each generated file as delivered; the
// window and the command line see the verdict.
TEST(ExportRun, ChecksTheLayoutOfEveryGeneratedFile)
{
    struct Verdicts : RecordingObserver {
        QHash<QString, QStringList> checked;
        void fileChecked(const QString& name, const QStringList& problems) override { checked.insert(name, problems); }
    };
    ExportWorkspace ws;
    Verdicts observer;
    ExportRun run(ws.dm(), observer);
    run.setSettings(ws.settings(3, {35, 36}));
    for (const int item : {35, 36})
        run.setGenerator(item, [item](ExportRun& r) {
            GeneratorFile file(r, item, exportItem(item)->fileName, exportItem(item)->caption);
            if (item == 36) {
                file.beginRow();
                file.record() << recordFittingLayout(exportItem(item)->fileName);
                file.endRecord();
            }
            file.finish();
        });
    const RunOutcome outcome = run.run();
    EXPECT_EQ(outcome.result, RunResult::Generated) << outcome.errorText.toStdString();
    // The empty file has nothing to check.
    EXPECT_EQ(observer.checked, (QHash<QString, QStringList>{{QStringLiteral("2010032016Ordenador.txt"), {}}}));
}

// A file is read a block at a time: a record across a block's end and the last record,
// without its CRLF, are seen as in a small file.
TEST(LayoutValidator, ChecksALargeFileRecordByRecord)
{
    const QByteArray valid = "0120034-000000000012,502902201601012016AB C000000\r\n";
    const qsizetype records = 3 * (1 << 20) / valid.size();
    QByteArray bytes = valid.repeated(records);
    const qsizetype cruza = (1 << 20) / valid.size();   // 0-based: starts before the first MB, ends after it
    ASSERT_GT((cruza + 1) * valid.size(), 1 << 20);
    bytes[cruza * valid.size() + 1] = 'X';               // in COD
    bytes.chop(2);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Teste.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    QStringList lines;
    for (const LayoutProblem& problem : LayoutValidator::checkContents(path, kLayout))
        lines << QStringLiteral("%1 %2").arg(problem.record).arg(problem.field);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("%1 COD").arg(cruza + 1), QStringLiteral("%1 ").arg(records)}));
}
