// Registry files the movement files refer to: the suppliers (Fornecedores.txt), the
// expense authorisers (Ordenador.txt) and the payroll grouping codes used by
// liquidations (CodigoAgrupamentoFolhaPagamento.txt).

#include "export/ExportRun.h"
#include "export/ExportRunImpl.h"
#include "export/GeneratorFile.h"
#include "export/generators/CadastroSql.h"

#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "export/journal/LinhasDoArquivo.h"

namespace {

// INSMF keeps the taxpayer number as typed in VORA: a CPF with its punctuation has 14
// characters (nnn.nnn.nnn-nn), a CNPJ 18 (nn.nnn.nnn/nnnn-nn). Fourteen characters
// that are all digits can only be a CNPJ typed without punctuation: calling it a
// person would misreport a company to the court.
QString tipoFornecedor(const QString& insmf)
{
    if (insmf.size() == 18)
        return QStringLiteral("2");
    if (insmf.size() == 14)
        return SoNumeros(insmf).size() == 14 ? QStringLiteral("2") : QStringLiteral("1");
    return {};
}

// The first failing of the document and name checks, then the type check. They share
// TIPO and ID, so the log keeps only the first of them anyway.
QStringList errosFornecedor(const QString& insmf, const QString& nome, const QString& tipo)
{
    const QString invalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
    QStringList erros;
    if (SoNumeros(insmf).isEmpty())
        erros << invalido;
    else if (nome.trimmed().isEmpty())
        erros << QStringLiteral("NOME DO FORNECEDOR INVALIDO");
    else if (insmf.size() < 14)
        erros << invalido;
    if (tipo.isEmpty())
        erros << QStringLiteral("TIPO DO FORNECEDOR INVALIDO");
    return erros;
}

// INSMF read from a CHAR column arrives blank-padded to the column's width; the
// padding must not count in the document's length.
QString semPreenchimento(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// Suppliers with commitments of the exercise up to the end of the month, and the
// bidders of the bids homologated in the month that are registered as suppliers.
QString consultaFornecedores(const ExportRun& run)
{
    return cadastro::sqlFornecedores(run.valores().sDtIni(), run.valores().sDtFim(), run.valores().filtroEmpresa(QStringLiteral("D")),
                                     run.valores().filtroEmpresa(QStringLiteral("P")));
}

// The codes registered in the month that some liquidation uses, once per entity of
// those liquidations; the court keeps one register for every unit, so there is no
// entity restriction.
QString consultaAgrupamentosFolha(const ExportRun& run)
{
    return QStringLiteral("SELECT DISTINCT E.CODAUDESP, F.CODIGO, F.DESCRICAO FROM TCEPB_TIPOFOLHA F "
                          "INNER JOIN VIEWLIQ A ON A.TCMCE_TIPOFOLHA = F.CODIGO "
                          "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
                          "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
                          "INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
                          "WHERE (F.DATACAD >= ")
        + run.valores().sDtIni() + QStringLiteral(" AND F.DATACAD <= ") + run.valores().sDtFim() + QStringLiteral(")");
}

} // namespace

void ExportRun::antecipaCadastros()
{
    impl_->antecipa(35, consultaFornecedores(*this));
    impl_->antecipa(37, consultaAgrupamentosFolha(*this));
}

void ExportRun::Fornecedores()
{
    GeneratorFile file(*this, 42, QStringLiteral("Fornecedores.txt"), QStringLiteral("46. FORNECEDORES"));
    const QString tipoLog = QStringLiteral("FORNECEDORES");
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");

    enum { EMPRESA, INSMF, NOME, CODIF };
    LinhasDoArquivo rs = linhas(35, consultaFornecedores(*this));
    while (rs.next()) {
        file.beginRow();
        const QString insmf = semPreenchimento(rs[INSMF].asString());
        const QString nome = rs[NOME].asString();
        const QString codif = rs[CODIF].asTrimmed();
        const QString tipo = tipoFornecedor(insmf);
        file.chave(tipoLog, codif);

        for (const QString& erro : errosFornecedor(insmf, nome, tipo))
            file.erro(tipoLog, codif, erro, solucao);

        // Written whatever the checks found: a file with errors is discarded whole.
        const QString documento = LimpaTexto(insmf).isEmpty() ? codif : insmf;
        file.record() << CodigoUnidadeGestora(rs[EMPRESA].asInt())
                      << CampoCodigo(14, documento)
                      << CampoTextoLimpo(80, nome)
                      << CampoTexto(1, tipo)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::Ordenador()
{
    GeneratorFile file(*this, 36, QStringLiteral("Ordenador.txt"), QStringLiteral("47. ORDENADORES "));

    // Only the authorisers whose accountability date falls in the month.
    db::ResultSet rs = leitura().query(
        QStringLiteral("SELECT DISTINCT TABEMPRESA.CODAUDESP, O.CODIGO, O.NOME FROM TCEPB_ORDENADOR O "
                       "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = O.UNIDADE "
                       "WHERE (O.DTPRESTACAO >= ")
        + valores().sDtIni() + QStringLiteral(" AND O.DTPRESTACAO <= ") + valores().sDtFim() + QStringLiteral(")")
        + valores().filtroEmpresa(QStringLiteral("TABEMPRESA")));
    file.setSolucaoLeiaute(QStringLiteral("CORRIJA O CPF NESSE MODULO, MENU CADASTROS, >ORDENADORES POR UNIDADE"));
    while (rs.next()) {
        file.beginRow();
        file.chave(QStringLiteral("ORDENADORES"), rs[QStringLiteral("CODIGO")].asTrimmed());
        // The unit is never cut: a seventh digit is logged by the record check.
        file.record() << CampoNumerico(rs[QStringLiteral("CODAUDESP")].asString(), 6)
                      << CampoCodigo(11, rs[QStringLiteral("CODIGO")].asString())
                      << CampoTextoLimpo(50, rs[QStringLiteral("NOME")].asString())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::CodigoAgrupamentoFolhaPagamento()
{
    GeneratorFile file(*this, 37, QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"),
                       QStringLiteral(u"46. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO "));

    enum { CODAUDESP, CODIGO, DESCRICAO };
    LinhasDoArquivo rs = linhas(37, consultaAgrupamentosFolha(*this));
    file.setSolucaoLeiaute(
        QStringLiteral("CORRIJA O CODIGO NESSE MODULO, BOTAO CODIGO AGRUP. FOLHA, E NA LIQUIDACAO QUE O USA"));
    while (rs.next()) {
        file.beginRow();
        file.chave(QStringLiteral("AGRUPAMENTO FOLHA"), rs[CODIGO].asTrimmed());
        // The unit is never cut: a seventh digit is logged by the record check.
        file.record() << CampoNumerico(rs[CODAUDESP].asString(), 6) << CampoCodigo(10, rs[CODIGO].asString())
                      << CampoTexto(80, rs[DESCRICAO].asString())
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}
