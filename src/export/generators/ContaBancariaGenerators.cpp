// Bank accounts and relationship files: the bank-account register, each account's
// paying sources, and the extra-budget revenue and expense items related to the
// audit court's codes and to the PCASP accounts.

#include "export/CodeTable.h"
#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/config/Diretorios.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "session/Tdm.h"

#include <optional>

namespace {

// Cash accounts (PCASP 111110100...) are no bank accounts.
const QString kSemCaixa = QStringLiteral("BALCO_TCE NOT LIKE '111110100%' ");

// Outside January only the accounts registered in the month go again.
QString filtroMesConta(const ExportRun& run, const QString& tabelaBalco)
{
    QString filtro = QStringLiteral(" WHERE ") + tabelaBalco + QLatin1Char('.') + kSemCaixa;
    if (run.valores().mes != 1)
        filtro += QStringLiteral("AND (DESCON.DT_INSERIR >= ") + run.valores().sDtIni() + QStringLiteral(" AND DESCON.DT_INSERIR<= ")
            + run.valores().sDtFim() + QLatin1Char(')');
    return filtro;
}

// An extra-budget relationship file (revenue or expense): what differs between the two.
struct RelacionamentoExtra {
    int seq;
    QString arquivo;
    QString legenda;
    QString tipo;
    QString nome;              // "Receita Extra" / "Despesa Extra", as the menu names it
    QString tabela;            // the audit court's code table in TABDEF
    QString erroRelacionado;   // the SAGRES code is not in the table
    QString erroCodigo;        // no SAGRES code
    QString solucao;
    QString sqlPendentes;      // exported items still without a SAGRES code (TOT)
    QString sqlRelacoes;       // the records
    QString sqlFichaSemConta;  // the key of an item without PCASP account; empty: no key
};

UserMessage mensagemSemRelacionamento(const QString& nome)
{
    return {QStringLiteral(u"ATENÇÃO"),
            QStringLiteral("Existem Registro Sem Relacionamento de ") + nome
                + QStringLiteral(u" \r\rCaso tenha Efetuado o Relacionamento Anteriormente basta acessar o Menu >>\r"
                                 u"Relacionamento das Tabelas >>\r        Relacionamento ")
                + nome
                + QStringLiteral(u"\rentão Será Exibido a Mensagem: \r        Informações Salvas Com Sucesso!\r\r"
                                 u"Caso não tenha Relacionado Ainda Será Necessário Relacionar..."),
            UserMessage::Icon::Information};
}

void exportaRelacionamentoExtra(ExportRun& run, const RelacionamentoExtra& r)
{
    GeneratorFile file(run, r.seq, r.arquivo, r.legenda);
    db::Transaction& tr = run.leitura();

    // Items still without their SAGRES code make the whole file meaningless: it is not
    // produced, the user is told where to relate them, and the run goes on with what it
    // has already found (earlier files, their statuses and errors stay as they are).
    db::ResultSet pendentes = tr.query(r.sqlPendentes);
    if (pendentes.next() && pendentes.value(QStringLiteral("TOT")).asInt() >= 1) {
        run.observer().generatorMessage(mensagemSemRelacionamento(r.nome));
        file.erro(r.tipo, {}, QStringLiteral("EXISTEM REGISTROS SEM RELACIONAMENTO DE ") + r.nome.toUpper(),
                  QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO ")
                      + r.nome.toUpper());
        file.setNotGenerated();
        file.finish();
        return;
    }

    db::ResultSet rs = tr.query(r.sqlRelacoes);
    CodeTable codigos;
    std::optional<QString> fichaSemConta;
    while (rs.next()) {
        if (file.rows() == 0)
            codigos.load(RetornaDiretorio(QStringLiteral("TD"), run.dm().voraIni(), run.dm().separator()) + r.tabela,
                         {QStringLiteral("CODIGO")});
        file.beginRow();
        const QString balcoTce = rs.value(QStringLiteral("BALCO_TCE")).asTrimmed();
        const QString codTce = rs.value(QStringLiteral("COD_TCE")).asTrimmed();

        if (balcoTce.isEmpty()) {
            if (!fichaSemConta) {
                fichaSemConta = QString();
                if (!r.sqlFichaSemConta.isEmpty()) {
                    db::ResultSet ficha = tr.query(r.sqlFichaSemConta);
                    if (ficha.next())
                        fichaSemConta = ficha.value(QStringLiteral("FICHA")).asTrimmed();
                }
            }
            file.erro(r.tipo, *fichaSemConta, QStringLiteral("CODIGO DA CONTA CONTABIL INVALIDO"), r.solucao);
        }
        // The PCASP account is what the query returns that names the item.
        if (!codTce.isEmpty() && codigos.loaded() && !codigos.contains({SoNumeros(codTce)}))
            file.erro(r.tipo, balcoTce, r.erroRelacionado, r.solucao);
        if (codTce.isEmpty())
            file.erro(r.tipo, balcoTce, r.erroCodigo, r.solucao);

        // The unit is never cut: a seventh digit is logged by the record check.
        file.record() << CampoNumerico(rs.value(QStringLiteral("CODAUDESP")).asString(), 6)
                      << CampoTexto(25, ZerosEsquerda(balcoTce, 25))
                      << CampoCodigo(8, codTce)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

} // namespace

void ExportRun::CadastroContas()
{
    GeneratorFile file(*this, 7, QStringLiteral("CadastroContaBancaria.txt"),
                       QStringLiteral(u"8. CADASTRO DE CONTA BANCÁRIA"));
    const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");

    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT   DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.EMPRESA, "
                       "DESCON.CONTAC, DESCON.DATA_ENCERRA, DESCON.BALCO FROM DESCON ")
        + filtroMesConta(*this, QStringLiteral("DESCON")) + valores().filtroEmpresa(QStringLiteral("DESCON")));

    // An account closed on or before the first day of the month, or without a closing
    // date (day zero), is reported closed.
    const QDate primeiroDia(valores().ano, valores().mes, 1);
    while (rs.next()) {
        file.beginRow();
        const QString conta = rs.value(QStringLiteral("CONTA")).asTrimmed();
        const QString banco = rs.value(QStringLiteral("BANCO")).asTrimmed();
        const QString agencia = rs.value(QStringLiteral("AGENCIA")).asTrimmed();
        const QString recur = rs.value(QStringLiteral("RECUR")).asTrimmed();
        const QString balco = rs.value(QStringLiteral("BALCO")).asTrimmed();

        // Bank 000 is allowed only for the accounts of PCASP group 3111.
        const QString digitosBanco = SoNumeros(banco);
        if (!digitosBanco.isEmpty() && digitosBanco.toLongLong() == 0 && balco.left(4) != QLatin1String("3111"))
            file.erro(tipo, conta, QStringLiteral("NUMERO DO BANCO INVALIDO"), solucao);
        // One letter is a check digit (X); more means the number was typed wrong.
        if (SoLetras(conta).size() > 1)
            file.erro(tipo, conta, QStringLiteral(u"CÓDIGO DA CONTA INVALIDO"),
                      QStringLiteral(u" VERIFIQUE O NÚMERO DA CONTA, POIS A INFORMAÇÃO NÃO PARECER SER VALIDA, "
                                     u"INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
        if (agencia.isEmpty())
            file.erro(tipo, conta, QStringLiteral("NUMERO DA AGENCIA INVALIDO"), solucao);
        if (recur.size() < 5)
            file.erro(tipo, conta, QStringLiteral("TITULO DA CONTA INVALIDO"), solucao);

        const QDate encerra = rs.value(QStringLiteral("DATA_ENCERRA")).asDate();
        file.record() << CodigoUnidadeGestora(rs.value(QStringLiteral("EMPRESA")).asInt())
                      << CampoCodigo(12, conta)
                      << (primeiroDia >= encerra ? QStringLiteral("1") : QStringLiteral("0"))
                      << CampoCodigo(3, banco)
                      << CampoCodigo(6, agencia)
                      << CampoTextoLimpo(60, recur)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::RelacionamentoCCorrenteFontePagadora()
{
    GeneratorFile file(*this, 8, QStringLiteral("RelacionamentoCCorrenteFontePagadora.txt"),
                       QStringLiteral("9. RELACIONAMENTO CONTA CORRENTE - FONTE PAGADORA"));

    // An account detail without a related application linkage pays from source "00".
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT DISTINCT DESCON.EMPRESA, DESCON.CONTA, COALESCE(VINCODIGO.VINCODIGO_TCE, '00') AS FONTE "
                       "FROM DESCON_DETALHE INNER JOIN DESCON ON DESCON.CONTA = DESCON_DETALHE.CONTA  LEFT JOIN "
                       "VINCODIGO ON VINCODIGO.VINGRUPO = DESCON_DETALHE.VINGRUPO AND VINCODIGO.VINCODIGO = "
                       "DESCON_DETALHE.VINCODIGO ")
        + filtroMesConta(*this, QStringLiteral("DESCON_DETALHE")) + valores().filtroEmpresa(QStringLiteral("DESCON")));

    while (rs.next()) {
        // The collector expects the unit's own record before the accounts.
        if (file.rows() == 0) {
            file.record() << CodigoUnidadeGestora(0) << QStringLiteral("000000000000") << QStringLiteral("00")
                          << CampoTexto(6, RunValues::zeros);
            file.endRecord();
        }
        file.beginRow();
        file.record() << CodigoUnidadeGestora(rs.value(QStringLiteral("EMPRESA")).asInt())
                      << CampoCodigo(12, rs.value(QStringLiteral("CONTA")).asString())
                      << CampoTexto(2, rs.value(QStringLiteral("FONTE")).asString())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::RelacionamentoReceitaExtra()
{
    const QString filtro = valores().filtroEmpresa(QStringLiteral("RECDIS"));
    RelacionamentoExtra r;
    r.seq = 9;
    r.arquivo = QStringLiteral("RelacionamentoReceitaExtra.txt");
    r.legenda = QStringLiteral("11. RELACIONAMENTO RECEITA EXTRA");
    r.tipo = QStringLiteral("RELACIONAMENTO RECEITA EXTRA");
    r.nome = QStringLiteral("Receita Extra");
    r.tabela = QStringLiteral("TCEPB_RECEITAEXT_2014.XML");
    r.erroRelacionado = QStringLiteral("CODIGO RELACIONADO DA RECEITA INVALIDO");
    r.erroCodigo = QStringLiteral("CODIGO DA RECEITA EXTRA INVALIDO");
    r.solucao = QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 09. RELACIONAMENTO DE RECEITA EXTRA");
    r.sqlPendentes = QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE "
                                    "WHERE      (RECDIS.EXTRA='S') ")
        + filtro
        + QStringLiteral(" AND (RECDIS.EXP_TCE = 'S') "
                         " AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')) "
                         " AND (RECDIS.COD_TCE IS NULL) ");
    // Revenue codes 3237 are excluded by the condition: the first branch of the CASE
    // never applies.
    r.sqlRelacoes = QStringLiteral("SELECT DISTINCT   TABEMPRESA.CODAUDESP,   RECDIS.COD_TCE,   CASE    WHEN "
                                   "SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) = '3237' THEN '451120200'   ELSE "
                                   "COALESCE(RECDIS.BALCO_TCE, EXTRA.BALCO_TCE)   END AS \"BALCO_TCE\",   "
                                   "RECDIS.EXP_TCE  FROM RECDIS  INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE  "
                                   "INNER JOIN EXTRA ON EXTRA.EXTRA = RECDIS.FICHA_EXTRA AND EXTRA.EMPRESA = "
                                   "RECDIS.EMPRESA  INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = RECDIS.EMPRESA  "
                                   "WHERE      RECDIS.EXTRA='S' ")
        + filtro
        + QStringLiteral(" AND (SUBSTRING(RECDIS.BALCO FROM 1 FOR 4) NOT IN ('3237', '3211')) "
                         " AND RECDIS.EXP_TCE='S'");
    r.sqlFichaSemConta = QStringLiteral("SELECT DISTINCT RECDIS.FICHA  FROM RECDIS  WHERE      (RECDIS.EXTRA='S')  AND "
                                        "(RECDIS.EXP_TCE = 'S')  AND ((RECDIS.BALCO_TCE IS NULL) or ( "
                                        "RECDIS.BALCO_TCE =''))");
    exportaRelacionamentoExtra(*this, r);
}

void ExportRun::RelacionamentoDespesaExtra()
{
    const QString filtro = valores().filtroEmpresa(QStringLiteral("DESDIS"));
    RelacionamentoExtra r;
    r.seq = 10;
    r.arquivo = QStringLiteral("RelacionamentoDespesaExtra.txt");
    r.legenda = QStringLiteral("11. RELACIONAMENTO DESPESA EXTRA");
    r.tipo = QStringLiteral("RELACIONAMENTO DESPESA EXTRA");
    r.nome = QStringLiteral("Despesa Extra");
    r.tabela = QStringLiteral("TCEPB_DESPESAEXT_2014.XML");
    r.erroRelacionado = QStringLiteral("CODIGO RELACIONADO DA DESPESA INVALIDO");
    r.erroCodigo = QStringLiteral("CODIGO DA DESPESA EXTRA INVALIDO");
    r.solucao = QStringLiteral("INFORME NO MODULO ATUAL MENU CADASTRO AUXILIARES, 10. RELACIONAMENTO DE DESPESA EXTRA");
    r.sqlPendentes = QStringLiteral("SELECT COUNT(*)  AS TOT FROM DESDIS INNER JOIN TABUNIDADE ON "
                                    "TABUNIDADE.CODLO=DESDIS.CODLO WHERE (DESDIS.EXTRA='S')  AND (DESDIS.EXP_TCE = 'S') ")
        + filtro + QStringLiteral(" AND (DESDIS.COD_TCE IS NULL)");
    // The second branch of the union gives every commitment on an extra-budget expense of 3211
    // (amounts payable) the fixed code 20000010, with the PCASP account its
    // commitment was posted to.
    r.sqlRelacoes
        = QStringLiteral("SELECT DISTINCT   TABEMPRESA.CODAUDESP,   DESDIS.COD_TCE,   CASE    WHEN "
                         "(SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3237') THEN '351120100'    WHEN "
                         "(SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = 'N')  THEN '531200000'    "
                         "WHEN (SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) = '3211') AND (DESDIS.RPROC = 'S')  THEN "
                         "'532200000'   ELSE COALESCE(DESDIS.BALCO_TCE, EXTRA.BALCO_TCE)   END AS \"BALCO_TCE\",   "
                         "DESDIS.EXP_TCE FROM DESDIS INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO INNER JOIN "
                         "EXTRA ON EXTRA.EXTRA = DESDIS.FICHA_EXTRA AND EXTRA.EMPRESA = DESDIS.EMPRESA INNER JOIN "
                         "TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA WHERE  DESDIS.EXTRA='S'  AND "
                         "SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) NOT IN ('3237','3211')  AND DESDIS.EXP_TCE='S' ")
        + filtro
        + QStringLiteral(" UNION ALL SELECT DISTINCT   TABEMPRESA.CODAUDESP,   CAST('20000010' AS VARCHAR(18)) AS "
                         "COD_TCE,   CASE    WHEN (SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) IN ('21','22','71')) THEN "
                         "DESPES.BALCO_CREDITO    WHEN (SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) = '91') AND "
                         "(DESPES.PRECATORIO = 'E') THEN '113510800'    WHEN (SUBSTRING(DESPES.CATEC_ANT FROM 8 FOR 2) "
                         "= '91') AND (DESPES.PRECATORIO = 'O') THEN DESPES.BALCO_CREDITO    WHEN "
                         "(SUBSTRING(DESPES.BALCO_DEBITO FROM 1 FOR 4) = '1156') THEN '213110199'    WHEN "
                         "(SUBSTRING(DESPES.BALCO_CREDITO FROM 1 FOR 1) <> '2') THEN '213110199'    ELSE "
                         "DESPES.BALCO_CREDITO   END AS \"BALCO_TCE\",   DESDIS.EXP_TCE FROM DESPES   INNER JOIN DESDIS "
                         "ON DESDIS.FICHA = DESPES.FICHA   INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                         "  WHERE  DESDIS.EXTRA='S'  AND DESDIS.EXP_TCE='S'  AND SUBSTRING(DESDIS.BALCO FROM 1 FOR 4) "
                         "IN ('3211') ")
        + filtro;
    exportaRelacionamentoExtra(*this, r);
}
