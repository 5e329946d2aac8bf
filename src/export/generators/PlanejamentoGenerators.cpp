// Budget and planning files: the budget and planning laws, the budget units, the
// programmes, the actions, the multi-year plan values and the appropriations.
//
// Every generator reads the same way: its GeneratorFile (status, output file, final
// status), its query, then per row the checks and the record built field by field.

#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/db/Statement.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"

#include <optional>

namespace {

// Builds the budget and planning files from the planning, budget-unit and appropriation tables;
// every record here starts with CodigoUnidadeGestora(0). The helpers test for a January run,
// format the reference month and law numbers, and build one plan year of SQL. Out of January, the
// unit, programme and action queries keep only rows whose DT_INSERIR falls in the run's dates, and
// Dotacao keeps only appropriations whose first movement is in the month. PPA writes nothing
// outside January. Dotacao and PPA build their entity filter from consolidado and PREFEITURA, so
// they take nothing left over from an earlier generator.
bool janeiro(const ExportRun& run)
{
    return run.valores().mes == 1;
}

// The reference month as the two digits the month filters compare with.
QString mesReferencia(const ExportRun& run)
{
    // Pads to two digits with '0', so month 3 gives "03". Dotacao compares this text with
    // extract(month ...) in its filters.
    return QStringLiteral("%1").arg(run.valores().mes, 2, 10, QLatin1Char('0'));
}

// Law number field: the number without its leading zeros, four digits at least, the
// fiscal year after it, eight characters in all (law 123 in 2016: 01232016). Nothing
// when the column does not hold a whole number: the law must be corrected in VORA,
// which is a data problem of this file and not a reason to end the run.
std::optional<QString> numeroLei(const QString& lei, const QString& exercicio)
{
    // An empty column gives no law number, which Orcamento reports as an invalid law.
    if (lei.isEmpty())
        return std::nullopt;
    bool inteiro = false;
    // toInt fails on any non-digit character, so "123/2016" gives nullopt. So does a value too
    // large for an int.
    const int numero = ZerosEsquerda(lei, 20).toInt(&inteiro);
    if (!inteiro)
        return std::nullopt;
    // QString::number drops the leading zeros that the padding added; CampoNumerico then restores
    // them up to four digits before the year is appended.
    return CampoTexto(8, CampoNumerico(QString::number(numero), 4) + exercicio);
}

} // namespace

void ExportRun::Orcamento()
{
    // 1 is this file's item number in the run.
    GeneratorFile file(*this, 1, QStringLiteral("Orcamento.txt"), QStringLiteral("1. ORCAMENTO"));
    const QString tipo = QStringLiteral("PPA/LDO");
    const QString solucaoPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
    const QString solucaoLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");

    // LEI_LDO and DTVIGENCIA_LDO are scalar subqueries over the LDO row, so the single PPA row
    // also carries the LDO law. A missing LDO row leaves those two columns null.
    db::ResultSet rs = leitura().query(QStringLiteral(
        "SELECT P.LEI, P.DTAPROV AS DTVIGENCIA_PPA, (SELECT P.LEI FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND "
        "P.MODULO = 'LDO')  AS LEI_LDO, (SELECT P.DTAPROV FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = "
        "'LDO') AS DTVIGENCIA_LDO FROM PPA_CADASTRO P WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA'"));
    // With no PPA row, the error is logged and the file is finished with no record.
    if (!rs.next()) {
        file.erro(tipo, {}, QStringLiteral(u"DADOS DO ORÇAMENTO NÃO LOCALIADOS"),
                  QStringLiteral("INFORME NO MODULO PPA/LDO MENUS LEI DO PPA, LEI DA LDO"));
        file.finish();
        return;
    }

    // The plan has one law of each kind: only the first row counts.
    file.beginRow();
    const QDate dtPpa = rs[QStringLiteral("DTVIGENCIA_PPA")].asDate();
    const QDate dtLdo = rs[QStringLiteral("DTVIGENCIA_LDO")].asDate();
    const std::optional<QString> lei = numeroLei(rs[QStringLiteral("LEI")].asTrimmed(), valores().EXERCICIO());
    const std::optional<QString> leiLdo = numeroLei(rs[QStringLiteral("LEI_LDO")].asTrimmed(), valores().EXERCICIO());

    // All four share TIPO and ID: the log keeps the first that fails.
    if (!DataValida(dtPpa))
        file.erro(tipo, {}, QStringLiteral(u"DATA DA APROVAÇÃO DO PPA INVALIDA"), solucaoPpa);
    if (!DataValida(dtLdo))
        file.erro(tipo, {}, QStringLiteral(u"DATA DA APROVAÇÃO DA LDO INVALIDA"), solucaoLdo);
    if (!lei)
        file.erro(tipo, {}, QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), solucaoPpa);
    if (!leiLdo)
        file.erro(tipo, {}, QStringLiteral("NUMERO DA LEI LDO INVALIDO"), solucaoLdo);

    // Writing only when no check failed keeps *lei and *leiLdo from being read from an empty
    // optional, since each empty one logged an error above.
    if (!file.incorrect()) {
        file.record() << CodigoUnidadeGestora(0)
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoDataTexto(dtPpa)
                      << *lei
                      << CampoDataTexto(dtLdo)
                      << *leiLdo
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::UnidadeOrcamentaria()
{
    // 2 is this file's item number in the run.
    GeneratorFile file(*this, 2, QStringLiteral("UnidadeOrcamentaria.txt"), QStringLiteral("2. UNIDADE ORCAMENTARIA"));
    const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
    const QString solucaoRelacionamento = QStringLiteral(
        u"INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS");

    QString filtroEntidade;
    // A non-consolidated prefecture run keeps entities of type 1 and 2. Any other run gets no
    // entity filter here.
    if (!valores().consolidado && valores().PREFEITURA)
        filtroEntidade = QStringLiteral(" AND E.TIPO IN (1,2) ");
    // Out of January only the units registered in the month go again.
    QString filtroData;
    if (!janeiro(*this))
        filtroData = QStringLiteral(" AND (TABUNIDADE.DT_INSERIR >= ") + valores().sDtIni()
            + QStringLiteral(" AND TABUNIDADE.DT_INSERIR<= ") + valores().sDtFim() + QStringLiteral(")");

    // The prepared statement is reused on every row to look up the unit by CODAUDESP.
    db::Transaction& tr = leitura();
    const std::unique_ptr<db::Statement> unidadeCadastrada =
        tr.prepare(QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODAUDESP = ?"));
    // Only units linked to budget entries with an entity are read. TIPO and SAGRES_ATO keep only
    // their first character.
    db::ResultSet rs = tr.query(
        QStringLiteral("SELECT DISTINCT   TABUNIDADE.CODAUDESP AS UNIDADE,   TABUNIDADE.NOME,   "
                       "SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) AS \"TIPO\",   TABUNIDADE.SAGRES_NOME,   "
                       "TABUNIDADE.SAGRES_CPF,   SUBSTRING(TABUNIDADE.SAGRES_ATO FROM 1 FOR 1) AS \"SAGRES_ATO\" "
                       "FROM TABUNIDADE INNER JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO LEFT JOIN TABEMPRESA E "
                       "ON E.EMPRESA = DESORC.EMPRESA WHERE DESORC.EMPRESA IS NOT NULL ")
        + filtroData + filtroEntidade);

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        const QString unidade = rs[QStringLiteral("UNIDADE")].asTrimmed();
        const QString nome = rs[QStringLiteral("NOME")].asString();
        const QString tipoNatureza = rs[QStringLiteral("TIPO")].asString();
        const QString sagresNome = rs[QStringLiteral("SAGRES_NOME")].asString();
        const QString sagresCpf = rs[QStringLiteral("SAGRES_CPF")].asString();
        const QString sagresAto = rs[QStringLiteral("SAGRES_ATO")].asString();

        // An empty code logs an error and skips the lookup; the record is still written with an
        // empty unit field.
        if (unidade.isEmpty()) {
            file.erro(tipo, {}, QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
        } else {
            db::ResultSet cadastro = unidadeCadastrada->query({unidade});
            // When the unit is found, a blank name is reported with an id made from PODER and two
            // pairs of CODLO digits. For example, CODLO "01203" with PODER "1" gives "(1) (12)
            // (03)".
            if (cadastro.next()) {
                if (EmBranco(nome)) {
                    const QString codlo = cadastro[QStringLiteral("CODLO")].asString();
                    const QString id = QLatin1Char('(') + cadastro[QStringLiteral("PODER")].asTrimmed()
                        + QStringLiteral(") (") + codlo.mid(1, 2) + QStringLiteral(") (") + codlo.mid(3, 2)
                        + QLatin1Char(')');
                    file.erro(tipo, id, QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                              QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, "
                                             "TABELA DA DESPESA"));
                }
            } else {
                // The code came from TABUNIDADE through DESORC but has no row when looked up again
                // by CODAUDESP.
                file.erro(tipo, {}, QStringLiteral(u"CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                          QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
            }
        }
        // These four checks run on every row, whatever the code checks above found.
        if (EmBranco(sagresNome))
            file.erro(tipo, {}, QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), solucaoRelacionamento);
        if (EmBranco(sagresCpf))
            file.erro(tipo, {}, QStringLiteral("CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"), solucaoRelacionamento);
        if (EmBranco(sagresAto))
            file.erro(tipo, {}, QStringLiteral("INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"),
                      solucaoRelacionamento);
        if (EmBranco(tipoNatureza))
            file.erro(tipo, {}, QStringLiteral(u"TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"),
                      solucaoRelacionamento);

        // Rows with errors are written too: the log then names every unit to fix,
        // and the file is dropped at the end anyway.
        file.record() << unidadeGestora
                      << CampoCodigo(5, unidade)
                      << CampoTextoLimpo(50, nome)
                      << CampoTextoLimpo(60, sagresNome)
                      << CampoCodigo(11, sagresCpf)
                      << CampoTexto(1, sagresAto.left(1))
                      << CampoTexto(1, tipoNatureza)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Programas()
{
    // 3 is this file's item number in the run.
    GeneratorFile file(*this, 3, QStringLiteral("Programas.txt"), QStringLiteral("3. PROGRAMAS"));
    const QString tipo = QStringLiteral("PROGRAMAS");

    QString filtroData;
    // In January every programme is sent; in other months only those with DT_INSERIR within the
    // run's dates.
    if (!janeiro(*this))
        filtroData = QStringLiteral(" AND (A.DT_INSERIR >= ") + valores().sDtIni() + QStringLiteral(" AND A.DT_INSERIR<= ") + valores().sDtFim()
            + QStringLiteral(")");

    // The left join keeps programmes that have no PPATABPROGRAMAS row, whose OBJETIVOS then reads
    // as null.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.OBJ_MILENIO  FROM TABPROGRAMA A  LEFT JOIN "
                       "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA WHERE A.PROGRAMA IS NOT NULL ")
        + filtroData);

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        const QString nome = rs[QStringLiteral("NOME")].asString();
        const QString objMilenio = rs[QStringLiteral("OBJ_MILENIO")].asString();
        // The trimmed name is the id in every log entry for this programme.
        const QString id = nome.trimmed();

        if (EmBranco(nome))
            file.erro(tipo, id, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                      QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
        if (EmBranco(objMilenio))
            file.erro(tipo, id, QStringLiteral(u"OBJETIVO DO MILÊNIO INVALIDO"),
                      QStringLiteral(u"INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", "
                                     u"\"RELACIONAMENTO OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\""));

        // The collector wants a blank after the name: 69 characters at most.
        const QString nomeCampo = TiraQuebraLinha(LimpaTexto(nome)).left(69);
        // Cleaned, stripped of line breaks and cut to the 150-character field. A null or blank
        // OBJETIVOS that ends up empty becomes NADA INFORMADO.
        QString objetivos = TiraQuebraLinha(LimpaTexto(rs[QStringLiteral("OBJETIVOS")].asString())).left(150);
        if (objetivos.isEmpty())
            objetivos = QStringLiteral("NADA INFORMADO");

        file.record() << unidadeGestora
                      << CampoCodigo(4, rs[QStringLiteral("PROGRAMA")].asString())
                      << CampoTexto(70, nomeCampo)
                      << CampoTexto(150, objetivos)
                      << CampoCodigo(2, objMilenio)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Acao()
{
    // 4 is this file's item number in the run.
    GeneratorFile file(*this, 4, QStringLiteral("Acao.txt"), QStringLiteral(u"4. AÇÃO"));

    QString filtroData;
    // Same month rule as Programas, on TABPROJATIV.DT_INSERIR.
    if (!janeiro(*this))
        filtroData = QStringLiteral(" AND (TABPROJATIV.DT_INSERIR >= ") + valores().sDtIni()
            + QStringLiteral(" AND TABPROJATIV.DT_INSERIR<= ") + valores().sDtFim() + QStringLiteral(")");

    // TIPO is mapped in SQL: '1' and '2' pass, anything else, null included, becomes '0'.
    // INDICADOR is read as DESCRI.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT DISTINCT   TABPROJATIV.PROJATIV,   TABPROJATIV.NOME,   CASE     WHEN TABPROJATIV.TIPO = "
                       "'1' THEN '1'     WHEN TABPROJATIV.TIPO = '2' THEN '2'     ELSE '0'   END AS TIPO,   "
                       "TABPROJATIV.INDICADOR AS DESCRI,   TABPROJATIV.UNIDADE FROM   TABPROJATIV  WHERE "
                       "TABPROJATIV.PROJATIV IS NOT NULL ")
        + filtroData);

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        const QString projativ = rs[QStringLiteral("PROJATIV")].asString();
        const QString nome = rs[QStringLiteral("NOME")].asString();

        // The name is the only check. The record below is written either way, with the code
        // trimmed as the log id.
        if (EmBranco(nome))
            file.erro(QStringLiteral("ACAO"), projativ.trimmed(), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"));

        file.record() << unidadeGestora
                      << CampoCodigo(4, projativ)
                      << CampoTextoLimpo(70, nome)
                      << CampoTexto(1, rs[QStringLiteral("TIPO")].asString())
                      << CampoTextoLimpo(150, rs[QStringLiteral("DESCRI")].asString())
                      << CampoTextoLimpo(50, rs[QStringLiteral("UNIDADE")].asString())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

namespace {

// One plan year of the multi-year plan query: year `k` (1 to 4) of every action of
// the plan, with the alterations in force before the fiscal year.
QString blocoAnoPpa(int k, const QString& filtroEntidade)
{
    // k = 1 adds nothing to ANOINI and k = 3 adds " + 2". So a plan starting in 2022 gives years
    // 2022 to 2025 over the four blocks.
    const QString mais = k == 1 ? QString() : QStringLiteral(" + %1").arg(k - 1);
    // arg(k) replaces every %1 of this template, so block 2 sums the ANO2 columns. VALOR_ACAO adds
    // alterations from laws starting before 1 January of CADCLI.MEXER. META_FISICA leaves out
    // actions that have an alteration with SITUACAO 'EX' from such a law. New ('NV') actions
    // always count; included ('IN') ones count only from laws starting before that date.
    return QStringLiteral("SELECT C.EMPRESA, (SELECT CAST(COALESCE(PPA_CADASTRO.ANOINI,0) AS INTEGER)")
        + mais
        + QStringLiteral(
              " FROM PPA_CADASTRO WHERE PPA_CADASTRO.MODULO = 'PPA') AS ANO, B.PROGRAMA AS CODPROGRAMA, "
              "A.PROJATIV AS CODPROJATIVIDADE, COALESCE(SUM(A.ANO%1),0) + COALESCE((SELECT SUM(Z.ANO%1) FROM "
              "PPA_ACAOALT Z INNER JOIN PPA_ACOES Y ON Y.CODACAO = Z.CODACAO INNER JOIN PPA_PROGRAMA W ON W.CODPROG "
              "= Y.CODPROG INNER JOIN PPA_CADASTRO X ON X.CODLEI = Z.CODLEI WHERE W.PROGRAMA = B.PROGRAMA AND "
              "Y.PROJATIV = A.PROJATIV AND X.DTINIALT < '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)),0) AS "
              "VALOR_ACAO, COALESCE((SELECT SUM(COALESCE(Z.ANO%1,0) + COALESCE(Y.ANO%1,0)) FROM PPA_ACOES Z LEFT "
              "JOIN PPA_ACAOALT Y ON Z.CODPROG = Y.CODPROG AND Y.CODACAO = Z.CODACAO WHERE Z.CODPROG =  B.PROGRAMA "
              "AND Z.PROJATIV = A.PROJATIV AND Z.CODACAO NOT IN (SELECT PPA_ACAOALT.CODACAO FROM PPA_ACAOALT "
              "INNER JOIN PPA_CADASTRO ON PPA_CADASTRO.CODLEI = PPA_ACAOALT.CODLEI WHERE PPA_ACAOALT.SITUACAO = "
              "'EX' AND PPA_CADASTRO.DTINIALT IS NOT NULL AND PPA_CADASTRO.DTINIALT <= '01.01.'||(SELECT "
              "CADCLI.MEXER FROM CADCLI))),0) AS META_FISICA FROM PPA_ACOES A INNER JOIN PPA_PROGRAMA B ON "
              "B.CODPROG = A.CODPROG INNER JOIN TABEMPRESA C ON C.EMPRESA = A.EMPRESA INNER JOIN PPA_CADASTRO D ON "
              "D.CODLEI = A.CODLEI INNER JOIN TABPROJATIV  P ON P.PROJATIV = A.PROJATIV WHERE (A.TIPO_LANC = 'NV' "
              "OR (A.TIPO_LANC = 'IN' AND D.DTINIALT < '01.01.'||(SELECT CADCLI.MEXER FROM CADCLI)))")
              .arg(k)
        + filtroEntidade + QStringLiteral(" GROUP BY C.EMPRESA, B.PROGRAMA, A.PROJATIV ");
}

} // namespace

void ExportRun::PPA()
{
    // 5 is this file's item number in the run.
    GeneratorFile file(*this, 5, QStringLiteral("PPA.txt"), QStringLiteral("5. PPA"));
    // The plan is sent once a year, with the January files.
    if (!janeiro(*this)) {
        // Out of January the file is still finished, with no rows.
        file.finish();
        return;
    }

    // Built here rather than taken from whatever filter the previous generator left.
    QString filtroEntidade;
    if (!valores().consolidado)
        filtroEntidade = valores().PREFEITURA ? QStringLiteral(" AND C.TIPO IN (1,2) ") : valores().filtroEmpresa(QStringLiteral("C"));

    QStringList blocos;
    // One block per plan year. UNION joins the four blocks and also removes duplicate rows.
    for (int k = 1; k <= 4; ++k)
        blocos << blocoAnoPpa(k, filtroEntidade);
    // ORDER BY is appended straight after the last block, which ends with a blank after its GROUP
    // BY.
    db::ResultSet rs = leitura().query(blocos.join(QStringLiteral(" UNION ")) + QStringLiteral("ORDER BY 1, 2, 3"));

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        const double valorAcao = rs[QStringLiteral("VALOR_ACAO")].asDouble();
        // Actions with no value in a plan year are skipped after beginRow, without a record.
        if (valorAcao == 0.0)
            continue;
        // The collector refuses a zero physical target.
        const double metaFisica = rs[QStringLiteral("META_FISICA")].asDouble();
        // A zero target is sent as 0,10 in the 16-character money format.
        const QString meta = metaFisica == 0.0 ? QStringLiteral("0000000000000,10") : CampoDinheiro(16, metaFisica);

        file.record() << unidadeGestora
                      << CampoCodigo(4, rs[QStringLiteral("ANO")].asString())
                      << CampoCodigo(4, rs[QStringLiteral("CODPROGRAMA")].asString())
                      << CampoCodigo(4, rs[QStringLiteral("CODPROJATIVIDADE")].asString())
                      << CampoDinheiro(16, valorAcao)
                      << meta
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Dotacao()
{
    // 6 is this file's item number in the run.
    GeneratorFile file(*this, 6, QStringLiteral("Dotacao.txt"), QStringLiteral(u"6. DOTAÇÃO"));

    QString filtroEntidade;
    // Same choice as in PPA but on alias D, with a trailing blank so filtroData can follow.
    if (!valores().consolidado)
        filtroEntidade = valores().PREFEITURA ? QStringLiteral(" AND E.TIPO IN (1,2) ")
                                    : valores().filtroEmpresa(QStringLiteral("D")) + QLatin1Char(' ');

    // January: every budget appropriation with an initial amount, and those opened with
    // zero that moved in January. Later months: only those opened with zero whose first
    // movement falls in the month.
    const QString mm = mesReferencia(*this);
    QString filtroData;
    if (janeiro(*this))
        filtroData = QStringLiteral(" AND  D.EXTRA = 'N' and ((d.dotac <> 0) or (d.dotac = 0 and exists (select "
                                    "z.ficha from desald z where z.ficha = d.ficha and extract(month from z.dtlan) = '")
            + mm + QStringLiteral("'))) ");
    else
        filtroData = QStringLiteral(" and d.dotac = 0 and exists (select z.ficha from desald z where z.ficha = d.ficha "
                                    "and extract(month from z.dtlan) = '")
            + mm
            + QStringLiteral("') and not exists (select y.ficha from desald y where y.ficha = d.ficha and "
                             "extract(month from y.dtlan) < '")
            + mm + QStringLiteral("') AND D.EXTRA = 'N' ");

    // Grouped by entity, unit and the full budget classification, with DOTAC summed and nulls
    // counted as zero. The E.TIPO filter works through the left join to TABEMPRESA.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT D.EMPRESA, T.CODAUDESP AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV,        "
                       "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO,        SUM(COALESCE(D.DOTAC,0)) AS DOTAC "
                       "FROM DESDIS D  LEFT JOIN TABUNIDADE T ON T.CODLO = D.CODLO  LEFT JOIN TABEMPRESA E ON "
                       "E.EMPRESA = D.EMPRESA  WHERE D.EMPRESA IS NOT NULL ")
        + filtroEntidade + filtroData
        + QStringLiteral(" GROUP BY D.EMPRESA, T.CODAUDESP, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
                         "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO"));

    const QString unidadeGestora = CodigoUnidadeGestora(0);
    while (rs.next()) {
        file.beginRow();
        file.record() << unidadeGestora
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs[QStringLiteral("UNIDADE")].asString())
                      << CampoCodigo(2, rs[QStringLiteral("FUNCAO")].asString())
                      << CampoCodigo(3, rs[QStringLiteral("SUBFUNCAO")].asString())
                      << CampoCodigo(4, rs[QStringLiteral("PROGRAMA")].asString())
                      << CampoCodigo(4, rs[QStringLiteral("PROJATIV")].asString())
                      << QStringLiteral("000000")
                      << CampoTexto(1, rs[QStringLiteral("CATEGORIA")].asString())
                      << CampoTexto(1, rs[QStringLiteral("GRUPO")].asString())
                      << CampoCodigo(2, rs[QStringLiteral("MODALIDADE")].asString())
                      << CampoCodigo(2, rs[QStringLiteral("ELEMENTO")].asString())
                      << CampoDinheiro(16, rs[QStringLiteral("DOTAC")].asDouble())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}
