/*
 * Checks SAGRES export files against their record layouts and reports each fault as a
 * LayoutProblem. checkFolder picks the files whose name ends with a known layout name and hands
 * each to checkFile. checkFile checks the name's prefix, then calls checkContents, which splits
 * the bytes into LF-ended records, checks their line endings and passes each record to
 * RecordLayout::check. Within a file, problems pass through add, which keeps the first
 * kProblemsPerFile and counts the rest for one closing summary line.
 */
#include "LayoutValidator.h"

#include "RecordLayouts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Adds a problem of a file, or counts it once the per-file limit is reached.
void add(QList<LayoutProblem>& problems, qint64& dropped, LayoutProblem problem)
{
    // With the limit of 10, the eleventh and every later problem only raise `dropped`;
    // checkContents turns that count into its last line.
    if (problems.size() >= LayoutValidator::kProblemsPerFile)
        ++dropped;
    else
        problems.append(std::move(problem));
}

// The problem of a name, if any: the prefix must be the unit code (up to six digits),
// the month and the year.
QString nameProblem(const QString& fileName, const RecordLayout& layout)
{
    // The unit takes one to six digits, the month 01 to 12 and the year four digits; backtracking
    // lets a shorter unit fit, e.g. "12032016" gives unit 12, month 03, year 2016.
    static const QRegularExpression prefix(QStringLiteral("^[0-9]{1,6}(0[1-9]|1[0-2])[0-9]{4}$"));
    // endingName chose the layout because the name ends with its file name, so chopping that
    // length leaves just the prefix.
    const QString prefixo = fileName.chopped(layout.fileName().size());
    if (prefix.match(prefixo).hasMatch())
        return {};
    return QStringLiteral("o nome deve ser o código da unidade gestora (até 6 dígitos), o mês e o ano (MMAAAA) "
                          "seguidos de \"%1\"")
        .arg(layout.fileName());
}

} // namespace

LayoutProblem LayoutProblem::ofRecord(const QString& file, qint64 record, const RecordProblem& problem)
{
    // Without a field the problem stays at record level: empty field name and positions 0, so
    // line() prints no field part.
    LayoutProblem p{file, record, {}, 0, 0, problem.text};
    if (problem.field != nullptr) {
        p.field = problem.field->name;
        p.position = problem.field->position;
        p.width = problem.field->width;
    }
    return p;
}

QString LayoutProblem::line() const
{
    QString text = file + QStringLiteral(": ");
    // Record 0 stands for the file as a whole, so no record number is printed.
    if (record > 0)
        text += QStringLiteral("registro %1, ").arg(record);
    if (!field.isEmpty())
        text += QStringLiteral("campo %1 (posições %2-%3): ").arg(field).arg(position).arg(position + width - 1);
    return text + this->text;
}

QList<LayoutProblem> LayoutValidator::checkFile(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const RecordLayout* layout = RecordLayouts::endingName(name);
    if (layout == nullptr)
        return {{name, 0, {}, 0, 0, QStringLiteral("não é o nome de um arquivo do SAGRES")}};
    QList<LayoutProblem> problems;
    if (const QString problem = nameProblem(name, *layout); !problem.isEmpty())
        problems.append({name, 0, {}, 0, 0, problem});
    // The name problem, if any, comes ahead of the content problems.
    return problems + checkContents(path, *layout);
}

QList<LayoutProblem> LayoutValidator::checkContents(const QString& path, const RecordLayout& layout)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{name, 0, {}, 0, 0, QStringLiteral("não foi possível ler o arquivo: ") + file.errorString()}};

    QList<LayoutProblem> problems;
    qint64 dropped = 0;
    qint64 record = 0;
    // One record: its bytes up to the LF (without it), and whether an LF ended it.
    const auto check = [&](QByteArrayView content, bool terminated) {
        ++record;
        // Only an LF-ended record can lose a trailing CR here; an unterminated last record keeps
        // it, and the CR check below then reports it.
        const bool crlf = terminated && content.endsWith('\r');
        if (crlf)
            content.chop(1);
        // A last record without LF is reported but its fields are still checked; a record ended by
        // LF alone is reported and its fields are skipped.
        if (!terminated) {
            add(problems, dropped, {name, record, {}, 0, 0, QStringLiteral("o último registro não termina com CRLF")});
        } else if (!crlf) {
            add(problems, dropped, {name, record, {}, 0, 0, QStringLiteral("registro terminado por LF sem CR")});
            return;
        }
        // A CR left inside the record stops the field checks for it, so only this problem is
        // listed for the record.
        if (content.contains('\r')) {
            add(problems, dropped, {name, record, {}, 0, 0, QStringLiteral("CR sem LF dentro do registro")});
            return;
        }
        for (const RecordProblem& problem : layout.check(content))
            add(problems, dropped, LayoutProblem::ofRecord(name, record, problem));
    };

    // Read a block at a time: the run checks a file while it makes the next ones.
    constexpr qint64 kBlock = 1 << 20;
    // `pending` carries the bytes after the last LF of one block into the next read, so a record
    // split across two 1 MiB reads is checked whole.
    QByteArray pending;
    while (true) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty())
            break;
        pending += block;
        qsizetype start = 0;
        // Each LF found from `start` ends one record; the view excludes the LF itself.
        for (qsizetype lf; (lf = pending.indexOf('\n', start)) >= 0; start = lf + 1)
            check(QByteArrayView(pending).sliced(start, lf - start), true);
        // Drops the records already checked and keeps only the unfinished tail.
        pending.remove(0, start);
    }
    // A read error ends the loop as end of file would; it is reported at file level, after the
    // records read so far.
    if (file.error() != QFileDevice::NoError)
        add(problems, dropped,
            {name, 0, {}, 0, 0, QStringLiteral("não foi possível ler o arquivo: ") + file.errorString()});
    // Bytes left after the last LF form a final record without a terminator; an empty file gives
    // no record and so no problem.
    if (!pending.isEmpty())
        check(pending, false);
    // Appended directly, not through add, so the summary appears even when the list is full.
    if (dropped > 0)
        problems.append({name, 0, {}, 0, 0, QStringLiteral("mais %1 problemas não listados").arg(dropped)});
    return problems;
}

QList<LayoutProblem> LayoutValidator::checkFolder(const QString& folder, int* checked)
{
    const QDir dir(folder);
    // Zeroed first so the caller also sees 0 on the missing-folder return.
    if (checked != nullptr)
        *checked = 0;
    if (!dir.exists())
        return {{folder, 0, {}, 0, 0, QStringLiteral("a pasta não existe")}};
    QList<LayoutProblem> problems;
    int count = 0;
    // Only regular files, sorted by name, so problems come in file-name order; files without a
    // SAGRES name are skipped silently.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        if (RecordLayouts::endingName(info.fileName()) == nullptr)
            continue;
        ++count;
        problems += checkFile(info.filePath());
    }
    if (checked != nullptr)
        *checked = count;
    if (count == 0)
        problems.append({folder, 0, {}, 0, 0, QStringLiteral("nenhum arquivo do SAGRES na pasta")});
    return problems;
}
