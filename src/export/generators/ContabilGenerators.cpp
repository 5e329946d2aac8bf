// Accounting files: the financial journal of the month (DiarioFinanceiro.txt), which
// first numbers the month's journal lines, and the accounting entries summed per
// entry, account and current account (LancamentoContabil.txt) under those numbers.

#include "export/ExportRun.h"
#include "export/ExportRunImpl.h"
#include "export/GeneratorFile.h"
#include "export/journal/ConsultaLancamentos.h"
#include "export/journal/LeituraDiario.h"
#include "export/journal/LeituraLancamentos.h"
#include "export/journal/NumeracaoDiario.h"

#include "core/db/BackgroundQuery.h"
#include "core/db/DbError.h"
#include "core/db/ResultSet.h"
#include "core/db/Statement.h"
#include "core/db/TextCodec.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "session/Tdm.h"

#include <QHash>
#include <cmath>

namespace {

const QString kTipoDiario = QStringLiteral("DIARIO FINANCEIRO");
const QString kTipoLancamento = QStringLiteral(u"LANÇAMENTO CONTABIL");

// The entity condition of both files over the journal alias `a`: the city hall also
// takes the entries of kind 2 of every entity of type 1 or 2.
QString filtroDiario(const ExportRun& run, const QString& a)
{
    if (run.valores().consolidado)
        return {};
    const QString ug = QStringLiteral("(") + a + QStringLiteral(".UG IN(") + run.valores().EMPRESAS_UG + QStringLiteral("))");
    if (run.valores().PREFEITURA)
        return QStringLiteral(" AND (") + ug + QStringLiteral(" OR ((") + a
            + QStringLiteral(".IE = 2) AND (E.TIPO IN (1,2))) )");
    return QStringLiteral(" AND ") + ug;
}

// Field 1 of both files: the row's managing unit, or the city hall's for all rows of a
// city-hall export that is not consolidated.
QString unidadeGestora(ExportRun& run, const db::Value& ug)
{
    if (run.valores().PREFEITURA && !run.valores().consolidado)
        return run.CodigoUnidadeGestora(run.valores().empresa);
    return run.CodigoUnidadeGestora(ug.asInt());
}

// A database error's text on one line, to fit the error log.
QString textoErro(const db::DbError& e)
{
    return e.message().split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QStringLiteral(" - ")).simplified();
}

// SAGRES revenue code of a revenue code written without points: the COD_TCE of its
// first revenue sheet, else the code itself. Asked once per code. The value is bound
// wider than any revenue code: the server would otherwise take the width of the
// expression (the column's) and refuse a longer value instead of finding nothing.
class CodigosReceita {
public:
    static constexpr int kLarguraCodigoReceita = 250;

    explicit CodigosReceita(db::Transaction& tr)
        : consulta_(tr.prepare(QStringLiteral(
              "select first 1 RECDIS.COD_TCE from RECDIS where replace(RECDIS.CODRE, '.', '') = CAST(? AS VARCHAR(%1))").arg(kLarguraCodigoReceita)))
    {
    }

    QString codigo(const QString& contaCorrente)
    {
        const QString codre = contaCorrente.trimmed();
        auto it = codigos_.constFind(codre);
        if (it == codigos_.constEnd()) {
            QString codTce;
            if (codre.size() <= kLarguraCodigoReceita) {
                db::ResultSet rs = consulta_->query({codre});
                if (rs.next() && !rs.value(0).asTrimmed().isEmpty())
                    codTce = rs.value(0).asString();
            }
            it = codigos_.insert(codre, codTce.isEmpty() ? contaCorrente : codTce);
        }
        return *it;
    }

private:
    std::unique_ptr<db::Statement> consulta_;
    QHash<QString, QString> codigos_;
};

// The accounting entries' reading of the run, or nullopt when the chart in use does not
// compose the current account of some types (listed in `semComposicao`).
std::optional<LeituraLancamentos> leituraLancamentos(ExportRun& run, QStringList& semComposicao)
{
    run.dm().DataModuleCreate();
    IPCASP& pcasp = *run.dm().PCASP_OBJ;
    QStringList composicoes;
    for (int tipo = 0; tipo < ConsultaLancamentos::kTipos; ++tipo) {
        const QString g = pcasp.ContaCorrente(tipo, QStringLiteral("G")).toString();
        composicoes << g;
        if (g.trimmed().isEmpty())
            semComposicao << QString::number(tipo);
    }
    if (!semComposicao.isEmpty())
        return std::nullopt;
    const QString condicoes = QStringLiteral("    (CONDIA_TCE.DATAE >= ") + run.valores().sDtIni()
        + QStringLiteral(" AND CONDIA_TCE.DATAE <= ") + run.valores().sDtFim() + QStringLiteral(") ")
        + QStringLiteral("AND (NOT CONDIA_TCE.SEQ_SAGRES IS NULL) ")
        + (run.valores().dezembro() ? QStringLiteral(" AND (CONDIA_TCE.IE < 32) ") : QString());
    return LeituraLancamentos(composicoes, condicoes, filtroDiario(run, QStringLiteral("CONDIA_TCE")));
}

// The numbering was refused for a reason the user can see and act on: another
// attachment (an export of the same month) holds or changed the same lines, or the
// database refused a number for a line (a constraint). Anything else (I/O, the
// connection, the engine) is a database error.
bool numeracaoRecusada(const db::DbError& e)
{
    static constexpr long kRecusas[] = {
        335544345,   // lock_conflict
        335544336,   // deadlock
        335544451,   // update_conflict
        335544510,   // lock_timeout
        335544558,   // check_constraint
        335544665,   // unique_key_violation
        335544466,   // foreign_key
        335544347,   // not_valid (validation of a column)
        335544517,   // except (raised by a trigger)
    };
    for (long code : kRecusas)
        if (e.hasCode(code))
            return true;
    return false;
}

} // namespace

void ExportRun::DiarioFinanceiro()
{
    GeneratorFile file(*this, 33, QStringLiteral("DiarioFinanceiro.txt"), QStringLiteral("35. DIARIOFINANCEIRO"));
    const QString filtro = filtroDiario(*this, QStringLiteral("A"));

    numeracaoFalhou = false;
    try {
        std::optional<qint64> numeradas;
        if (impl_->numeracaoParalela) {
            observer().recordProgress(0, 0);
            numeradas = impl_->numeracaoParalela->conclui();
        }
        if (numeradas)
            observer().recordProgress(*numeradas, *numeradas);
        else
            NumeracaoDiario(dm().Conexao(), observer(), valores().sDtIni(), valores().sDtFim()).numera();
    } catch (const db::DbError& e) {
        // Rolled back either way: every line kept its number. A database that could not
        // do its part (a write that failed, a lost connection) is the run's failure, not
        // the data's; only what the user can act on in the month's data or by waiting
        // for the other export is a log row, and then neither file is written.
        if (!numeracaoRecusada(e))
            throw;
        numeracaoFalhou = true;
        file.erro(kTipoDiario, QStringLiteral(u"NUMERAÇÃO DO MÊS ") + valores().COMPETENCIA(),
                  (QStringLiteral(u"A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU E FOI DESFEITA: ") + textoErro(e)).left(256),
                  QStringLiteral(u"NENHUM LANÇAMENTO PERDEU SUA NUMERAÇÃO ANTERIOR. VERIFIQUE SE OUTRA EXPORTAÇÃO DO "
                                 u"MESMO MÊS ESTÁ EM ANDAMENTO E GERE NOVAMENTE OS ARQUIVOS 33 E 34"));
        file.finish();
        return;
    }

    // With the numbers committed, the server prepares the accounting entries on an
    // attachment of its own while this file is written. Whatever keeps it from starting
    // (the chart, say) is the accounting entries' file to report, in its turn.
    try {
        QStringList semComposicao;
        if (const auto leitura = leituraLancamentos(*this, semComposicao))
            impl_->antecipa(34, leitura->sql(),
                     [leitura = *leitura](db::Transaction& tr, const db::BackgroundQuery::Rows& linhas) {
                         leitura.le(tr, linhas);
                     });
    } catch (const std::exception&) {
    }

    const LeituraDiario diario(leitura(), valores().sDtIni(), valores().sDtFim(), filtro, valores().dezembro());
    const QString naoInformado = CampoTexto(150, QStringLiteral(u"HISTÓRICO NÃO INFORMADO"));
    const db::TextCodec codec;
    for (const LeituraDiario::Registro& r : diario.registros()) {
        file.beginRow();
        const std::optional<QString> historico = diario.historico(r.seq);
        file.record() << unidadeGestora(*this, db::Value(QVariant(r.ug))) << CampoCodigo(8, QString::number(r.seq))
                      << CampoDataTexto(r.data.asDate())
                      << (codec.decode(QByteArrayView(r.estorno)).trimmed() == QLatin1String("S")
                              ? QStringLiteral("1")
                              : QStringLiteral("2"))
                      << CampoTexto(1, codec.decode(QByteArrayView(r.tipo)))
                      << (historico ? CampoTextoLimpo(150, TiraQuebraLinha(*historico)) : naoInformado)
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

void ExportRun::LancamentoContabil()
{
    GeneratorFile file(*this, 34, QStringLiteral("LancamentoContabil.txt"), QStringLiteral("34. LANCAMENTO CONTABIL"));
    // While this file waits for the rows prepared beside the journal file, a core is
    // free for the registry files' statements.
    antecipaCadastros();

    if (numeracaoFalhou) {
        file.erro(kTipoLancamento, QStringLiteral(u"NUMERAÇÃO DO MÊS ") + valores().COMPETENCIA(),
                  QStringLiteral(u"ARQUIVO NÃO GERADO: A NUMERAÇÃO DOS LANÇAMENTOS DO MÊS FALHOU (VEJA O DIÁRIO "
                                 u"FINANCEIRO)"),
                  QStringLiteral("GERE NOVAMENTE OS ARQUIVOS 33 E 34"));
        file.finish();
        return;
    }

    QStringList semComposicao;
    const std::optional<LeituraLancamentos> lancamentos = leituraLancamentos(*this, semComposicao);
    if (!lancamentos) {
        // The statement would be invalid SQL: say which chart lacks which types instead.
        IPCASP& pcasp = *dm().PCASP_OBJ;
        file.erro(kTipoLancamento, QStringLiteral("PLANO DE CONTAS ") + pcasp.UFPlano(),
                  QStringLiteral(u"O PLANO DE CONTAS EM VIGOR (%1) PARA O ESTADO %2 NÃO COMPÕE A CONTA CORRENTE DO(S) "
                                 u"TIPO(S) %3")
                      .arg(pcasp.UFPlano(), dm().EST(), semComposicao.join(QStringLiteral(", "))),
                  QStringLiteral(u"VERIFIQUE O PLANO DE CONTAS (PCASP) UTILIZADO PELO ESTADO EM TCE_PCASP.FDB"));
        file.finish();
        return;
    }

    db::Transaction& tr = leitura();
    QString unidade = QStringLiteral("00000");
    {
        db::ResultSet rs = tr.query(QStringLiteral("SELECT FIRST 1 TABUNIDADE.CODAUDESP FROM DESDIS INNER JOIN TABUNIDADE "
                                                   "ON TABUNIDADE.CODLO = DESDIS.CODLO WHERE DESDIS.EMPRESA = ?"),
                                    {valores().empresa});
        if (rs.next())
            unidade = ZerosEsquerda(rs.value(0).asTrimmed(), 5);
    }

    CodigosReceita receitas(tr);
    // The rows the journal file had prepared beside it, if it could; else read here.
    std::unique_ptr<db::BackgroundQuery> antecipada = this->antecipada(34);
    if (antecipada && (antecipada->sql() != lancamentos->sql() || !antecipada->opened()))
        antecipada.reset();
    // What a record takes from its ledger account and its current-account type, worked
    // out once per account and type: a month has far fewer of them than records.
    struct Conta {
        QString campo;          // field 3
        bool indicaSuperavit;   // with NDOC_TIPO "E", a surplus entry
    };
    struct Tipo {
        int numero;
        QString campo;   // field 7
    };
    QHash<QString, Conta> contas;
    QHash<QString, Tipo> tipos;
    const auto escreve = [&](const LeituraLancamentos::Linha& linha) {
        file.beginRow();
        const double valor = linha[ConsultaLancamentos::VALOR].asDouble();
        if (valor == 0)
            return true;
        const QString seq = linha[ConsultaLancamentos::SEQ_SAGRES].asString();
        const QString tipoTexto = linha[ConsultaLancamentos::TIPO].asString();
        auto tipoIt = tipos.constFind(tipoTexto);
        if (tipoIt == tipos.constEnd()) {
            const QString digitos = SoNumeros(tipoTexto);
            tipoIt = tipos.insert(tipoTexto, {digitos.toInt(), CampoTexto(2, ZerosEsquerda(digitos, 2))});
        }
        const int tipo = tipoIt->numero;
        const QString balcoTexto = linha[ConsultaLancamentos::BALCO].asString();
        auto contaIt = contas.constFind(balcoTexto);
        if (contaIt == contas.constEnd()) {
            const QString balco = balcoTexto.trimmed();
            contaIt = contas.insert(balcoTexto, {CampoTexto(25, ZerosEsquerda(balco, 25)),
                                                 balco.startsWith(QLatin1String("1138"))
                                                     || balco.startsWith(QLatin1String("2188"))});
        }
        const QString contaCorrente = linha[ConsultaLancamentos::CONTACORRENTE].asString();

        RecordWriter& r = file.record();
        r << unidadeGestora(*this, linha[ConsultaLancamentos::UG]) << CampoCodigo(8, seq) << contaIt->campo
          << (valor < 0 ? QStringLiteral("1") : QStringLiteral("2"));

        if (tipo >= 1 && tipo <= 10 && contaCorrente.trimmed().isEmpty())
            file.erro(kTipoLancamento, QStringLiteral("SEQ. SAGRES: ") + seq,
                      QStringLiteral(u"DETALHAMENTO DA CONTA CONTABIL NÃO INFORMADO"),
                      QStringLiteral(u" VERIFIQUE O LANÇAMENTO CONTÁBIL"));

        QString valorConta = tipo == 4 ? receitas.codigo(contaCorrente)
                                       : QString(contaCorrente).replace(QStringLiteral("XXXXX"), unidade);
        valorConta.remove(QLatin1Char('.'));
        valorConta.remove(QLatin1Char('-'));

        const bool indicaSuperavit
            = contaIt->indicaSuperavit || linha[ConsultaLancamentos::NDOC_TIPO].asTrimmed() == QLatin1String("E");
        const bool financeiro = indicaSuperavit && linha[ConsultaLancamentos::ISF].asTrimmed() == QLatin1String("F");

        r << CampoDinheiro(16, std::abs(valor)) << CampoTexto(30, valorConta) << tipoIt->campo
          << (financeiro ? QStringLiteral("1") : QStringLiteral("2")) << CampoTexto(6, RunValues::zeros);
        file.endRecord();
        return true;
    };
    if (antecipada) {
        LeituraLancamentos::Linha linha;
        while (antecipada->next(linha))
            escreve(linha);
    } else {
        lancamentos->le(tr, escreve);
    }
    file.finish();
}
