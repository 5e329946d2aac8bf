// Commitments of the month (Empenhos.txt) and their reversals (Estorno.txt).

#include "export/CodeTable.h"
#include "export/ExportRun.h"
#include "export/GeneratorFile.h"

#include "core/config/Diretorios.h"
#include "core/db/ResultSet.h"
#include "core/db/Transaction.h"
#include "core/text/RecordRoutines.h"
#include "session/Tdm.h"

#include <QHash>

namespace {

// Error kind shared by every row that the erro lambda in Empenhos logs.
const QString kTipo = QStringLiteral("EMPENHOS");
// Same solution text for an invalid element, an invalid sub-element and a missing works number.
const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// The description with its line breaks removed and then passed through LimpaTexto; both Empenhos
// and Estorno cut it to their own field widths after this.
QString historico(const db::Value& produ)
{
    return LimpaTexto(TiraQuebraLinha(produ.asString()));
}

// Maps TPEM to the one-character type field: OR and AD give "1", ES and RD give "2", GL gives "3".
// Any other code, blank included, gives an empty string, and the record then gets CampoTexto(1,
// "").
QString tipoEmpenho(const QString& tpem)
{
    if (tpem == QLatin1String("OR") || tpem == QLatin1String("AD"))
        return QStringLiteral("1");
    if (tpem == QLatin1String("ES") || tpem == QLatin1String("RD"))
        return QStringLiteral("2");
    if (tpem == QLatin1String("GL"))
        return QStringLiteral("3");
    return {};
}

// Order matters: group "1" is tested first, so group "1" with element "39" gives "6", not "1". The
// comparisons are exact, so the caller must pass trimmed values; "01" would not match "1".
QString tipoDespesa(const QString& grupo, const QString& elemento)
{
    if (grupo == QLatin1String("1"))
        return QStringLiteral("6");
    if (elemento == QLatin1String("35") || elemento == QLatin1String("36") || elemento == QLatin1String("39"))
        return QStringLiteral("1");
    if (elemento == QLatin1String("30") || elemento == QLatin1String("52"))
        return QStringLiteral("3");
    if (elemento == QLatin1String("51"))
        return QStringLiteral("4");
    return QStringLiteral("7");
}

// SAGRES has no modality "06"; a bid joined as a late participant ("carona") is "12"
// whatever its own modality.
QString modalidadeLicitacao(const QString& carona, const QString& modlic)
{
    // CARONA "S" returns "12" before the table is consulted, so its MODLIC is ignored.
    if (carona == QLatin1String("S"))
        return QStringLiteral("12");
    // Built once, on the first call; keys must match MODLIC exactly, case included.
    static const QHash<QString, QString> modalidades = {
        {QStringLiteral("CON4"), QStringLiteral("01")}, {QStringLiteral("CON7"), QStringLiteral("01")},
        {QStringLiteral("TOM3"), QStringLiteral("02")}, {QStringLiteral("TOM6"), QStringLiteral("02")},
        {QStringLiteral("CCO2"), QStringLiteral("03")}, {QStringLiteral("CCO5"), QStringLiteral("03")},
        {QStringLiteral("CS01"), QStringLiteral("04")}, {QStringLiteral("LEIL"), QStringLiteral("05")},
        {QStringLiteral("DI01"), QStringLiteral("07")}, {QStringLiteral("DI02"), QStringLiteral("07")},
        {QStringLiteral("IN01"), QStringLiteral("08")}, {QStringLiteral("PE01"), QStringLiteral("10")},
        {QStringLiteral("PP01"), QStringLiteral("11")},
    };
    // An unknown or empty MODLIC gives "09", which also keeps the bid number at nine zeros further
    // down.
    return modalidades.value(modlic, QStringLiteral("09"));
}

} // namespace

// Writes one record per commitment with a positive amount, in NEMPG order. Each failed check logs
// a row and marks the file incorrect, but the record is still written.
void ExportRun::Empenhos()
{
    GeneratorFile file(*this, 14, QStringLiteral("Empenhos.txt"), QStringLiteral("16. EMPENHOS "));
    // Every check below goes through this lambda. The row's own fields are still written, so a
    // flagged row still appears in the file.
    const auto erro = [&](int seq, const QString& id, const QString& texto, const QString& solucao) {
        ESCREVE_ERRO(seq, kTipo, id, texto, solucao);
        file.setIncorrect();
    };

    // The authoriser is any one registered for the entity with an accountability date
    // from 1 January up to the end of the month (FIRST 1, no ordering).
    const QString sql
        = QStringLiteral("SELECT T.CODAUDESP AS UNIDADE, B.EMPRESA, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                         "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, Y.COD_TCE AS \"DESDOBRO_TCE\", "
                         "L.MODLIC, L.CARONA, A.PROCLIC AS NUMLIC, L.LICITACAO, A.NEMPG, A.FICHA, A.TPEM, A.DATAE, "
                         "A.VADEM, C.INSMF, A.PRODU, C.CODIF, O.NUMEROTCE AS \"OBRA\", V.VINCODIGO_TCE, "
                         "(SELECT FIRST 1 G.CODIGO FROM TCEPB_ORDENADOR G WHERE G.DTPRESTACAO >= '01.01.")
        + valores().EXERCICIO() + QStringLiteral("' AND G.DTPRESTACAO <= ") + valores().sDtFim()
        + QStringLiteral(" AND G.UNIDADE = B.EMPRESA) AS ORDENADOR "
                         "FROM DESPES A "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "INNER JOIN VINCODIGO V ON V.VINGRUPO = A.VINGRUPO AND V.VINCODIGO = A.VINCODIGO "
                         "INNER JOIN TABCATEC Y ON Y.CATEC = A.CATEC "
                         "LEFT JOIN CADOBRA O ON O.SEQUENCIAL = A.CODOBRA "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
                         "LEFT JOIN CADLICITACAO L ON L.NLICITACAO = A.NUMLIC "
                         "WHERE (A.VADEM > 0) AND (B.EXTRA = 'N')")
        + valores().filtroEmpresa(QStringLiteral("B")) + QStringLiteral(" AND (A.DATAE >= ") + valores().sDtIni()
        + QStringLiteral(" AND A.DATAE <= ") + valores().sDtFim() + QStringLiteral(") ORDER BY A.NEMPG");

    // Read on the run's leitura() transaction. A missing unit, works or bid row leaves its column
    // NULL because those tables use LEFT JOIN.
    db::ResultSet rs = leitura().query(sql);
    // Both tables stay unloaded until the first row arrives. While loaded() is false, the element
    // and sub-element checks are skipped.
    CodeTable elementos;    // CdsELE
    CodeTable subelementos; // cdsSUB
    // Trimmed once and passed to FormataNumeroEmpenho for every commitment number.
    const QString formato = valores().TipoNEMPG.trimmed();

    while (rs.next()) {
        // Runs only while no row has been counted yet, so a month with no commitments reads
        // neither XML file.
        if (file.rows() == 0) {
            const QString pasta = RetornaDiretorio(QStringLiteral("TD"), dm().voraIni(), dm().separator());
            // Elements are keyed by ELEMENTO alone; sub-elements are keyed by the pair (ELEMENTO,
            // SUB).
            elementos.load(pasta + QStringLiteral("TCEPB_ELEMDESP_2013.XML"), {QStringLiteral("ELEMENTO")});
            subelementos.load(pasta + QStringLiteral("TCEPB_SUBELEMDESP_2013.XML"),
                              {QStringLiteral("ELEMENTO"), QStringLiteral("SUB")});
        }
        file.beginRow();

        const QString empresa = rs.value(QStringLiteral("EMPRESA")).asTrimmed();
        const QString nempg = rs.value(QStringLiteral("NEMPG")).asTrimmed();
        const QString categoria = rs.value(QStringLiteral("CATEGORIA")).asTrimmed();
        const QString grupo = rs.value(QStringLiteral("GRUPO")).asTrimmed();
        const QString modalidade = rs.value(QStringLiteral("MODALIDADE")).asTrimmed();
        const QString elemento = rs.value(QStringLiteral("ELEMENTO")).asTrimmed();
        // Left untrimmed because the sub-element is taken by position: "3.3.90.39.44".mid(10, 2)
        // gives "44".
        const QString desdobroTce = rs.value(QStringLiteral("DESDOBRO_TCE")).asString();
        const QString insmf = rs.value(QStringLiteral("INSMF")).asString();
        const QString codif = rs.value(QStringLiteral("CODIF")).asTrimmed();
        const QDate datae = rs.value(QStringLiteral("DATAE")).asDate();

        if (insmf.trimmed().isEmpty())
            erro(15, codif, QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));

        const QString tipo = tipoEmpenho(rs.value(QStringLiteral("TPEM")).asTrimmed());
        const QString tipoDesp = tipoDespesa(grupo, elemento);
        const QString modLic = modalidadeLicitacao(rs.value(QStringLiteral("CARONA")).asTrimmed(),
                                                   rs.value(QStringLiteral("MODLIC")).asTrimmed());
        // Stays as nine zeros when the modality is "09" or NUMLIC is blank. Otherwise LICITACAO,
        // not NUMLIC, is padded to 9 digits.
        QString numLic = QStringLiteral("000000000");
        if (modLic != QLatin1String("09") && !rs.value(QStringLiteral("NUMLIC")).asTrimmed().isEmpty())
            numLic = ZerosEsquerda(rs.value(QStringLiteral("LICITACAO")).asTrimmed(), 9);

        // The court's own sub-element (c.g.mm.ee.ss) wins over VORA's breakdown; one
        // the court does not list for the element falls back to "99" when that exists.
        const QString subTce = desdobroTce.mid(10, 2).trimmed();
        // If the court's code has no sub-element at positions 10–11, VORA's DESDOBRO is used
        // instead.
        QString subelemento = subTce.isEmpty() ? rs.value(QStringLiteral("DESDOBRO")).asTrimmed() : subTce;
        // Kept before any replacement so the error message shows what was actually informed.
        const QString subInformado = subelemento;
        bool subInvalido = false;
        // Example: element "39" with sub "77" not listed becomes "99". An error follows only if
        // ("39", "99") is not listed either, yet "99" is written in both cases.
        if (subelementos.loaded() && !subelementos.contains({elemento, CampoNumerico(subelemento, 2)})) {
            subInvalido = !subelementos.contains({elemento, QStringLiteral("99")});
            subelemento = QStringLiteral("99");
        }

        // The element is padded to two digits before lookup, so "9" is checked as "09".
        if (elementos.loaded() && !elementos.contains({CampoTexto(2, CampoNumerico(elemento, 2))}))
            erro(14, nempg, QStringLiteral(u"ELEMENTO INFORMADO NO EMPENHO - [") + elemento + QStringLiteral(u"] ")
                     + QStringLiteral(u"NÃO É VÁLIDO"),
                 kSolucaoEmpenho);
        // Checked per commitment, so an entity with no authoriser logs once for each of its rows.
        if (rs.value(QStringLiteral("ORDENADOR")).asTrimmed().isEmpty())
            erro(15, nempg, QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: ") + empresa,
                 QStringLiteral(u"INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                                u"(POR UNIDADE ORÇAMENTÁRIA)"));
        if (subInvalido)
            erro(15, nempg,
                 QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + elemento + QStringLiteral(" (") + subInformado
                     + QStringLiteral(") ] ") + QStringLiteral(u"NÃO É VÁLIDO"),
                 kSolucaoEmpenho);
        // The id is the budget classification category.group.modality.element, since the missing
        // link belongs to the sub-element table, not to the commitment.
        if (desdobroTce.trimmed().isEmpty())
            erro(15, categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento,
                 QStringLiteral(u"SUB ELEMENTO DO TCE NÃO INFORMADO"),
                 QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE SUBELEMENTOS"));

        // Split into two 255-character halves. A 600-character text keeps 510 and drops the last
        // 90; a 100-character text leaves the second half empty, and it becomes "NADA INFORMADO".
        const QString texto = historico(rs.value(QStringLiteral("PRODU")));
        QString historico1 = texto.mid(0, 255);
        QString historico2 = texto.mid(255, 255);
        if (historico1.isEmpty())
            historico1 = QStringLiteral("NADA INFORMADO");
        if (historico2.isEmpty())
            historico2 = QStringLiteral("NADA INFORMADO");
        // Uses LimpaTexto rather than trimming, so a document that only LimpaTexto empties is also
        // replaced by CODIF.
        const QString credor = LimpaTexto(insmf).isEmpty() ? codif : insmf;

        RecordWriter& r = file.record();
        // Field order is the layout's order. The managing unit comes from each row's EMPRESA, and
        // the year comes from the commitment date, not from the run.
        r << CodigoUnidadeGestora(rs.value(QStringLiteral("EMPRESA")).asInt())
          << CampoTexto(4, datae.toString(QStringLiteral("yyyy")))
          << CampoCodigo(5, rs.value(QStringLiteral("UNIDADE")).asString())
          << CampoCodigo(2, rs.value(QStringLiteral("FUNCAO")).asString())
          << CampoCodigo(3, rs.value(QStringLiteral("SUBFUNCAO")).asString())
          << CampoCodigo(4, rs.value(QStringLiteral("PROGRAMA")).asString())
          << CampoCodigo(4, rs.value(QStringLiteral("PROJATIV")).asString())
          << CampoTexto(6, RunValues::zeros)
          << CampoTexto(1, CampoNumerico(categoria, 1))
          << CampoTexto(1, CampoNumerico(grupo, 1))
          << CampoTexto(2, CampoNumerico(modalidade, 2))
          << CampoTexto(2, CampoNumerico(elemento, 2))
          << CampoTexto(2, subelemento)
          << CampoTexto(2, modLic)
          << CampoTexto(9, numLic)
          << CampoTexto(7, CampoNumerico(FormataNumeroEmpenho(nempg, formato), 7))
          << CampoTexto(1, tipo)
          << CampoDataTexto(datae)
          << CampoDinheiro(16, rs.value(QStringLiteral("VADEM")).asDouble())
          << CampoTexto(255, historico1)
          << CampoTexto(255, historico2)
          << CampoTexto(14, CampoNumerico(credor, 14))
          << CampoTexto(1, tipoDesp);

        // Works and installations (element 39, sub-elements 44 and 47) and element 51
        // are reported against the court's works register.
        QString obra = QStringLiteral("00000000");
        // Tests the sub-element after any "99" replacement, so a replaced sub-element never asks
        // for a works number.
        if ((elemento == QLatin1String("39")
             && (subelemento == QLatin1String("44") || subelemento == QLatin1String("47")))
            || elemento == QLatin1String("51")) {
            const QString numeroObra = rs.value(QStringLiteral("OBRA")).asTrimmed();
            // Without a works number the error is logged and eight zeros are written.
            if (numeroObra.isEmpty())
                erro(15, nempg,
                     QStringLiteral(u"PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU NO "
                                    u"ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"),
                     kSolucaoEmpenho);
            else
                obra = ZerosEsquerda(numeroObra, 8);
        }
        // Appended after the works test so the works field keeps its layout position.
        r << CampoTexto(8, obra)
          << CampoTexto(2, rs.value(QStringLiteral("VINCODIGO_TCE")).asString())
          << CampoCodigo(11, rs.value(QStringLiteral("ORDENADOR")).asString())
          << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    file.finish();
}

// Writes one record per reversal (negative VADEM) of the month. With no ORDER BY, rows come in
// whatever order the server returns.
void ExportRun::Estorno()
{
    GeneratorFile file(*this, 15, QStringLiteral("Estorno.txt"), QStringLiteral("17. ESTORNO "));

    // NUMEST is the number of the commitment whose PKEMP equals this row's PKEMPA. As a scalar
    // subquery it must match at most one row, or the server rejects the query.
    const QString sql
        = QStringLiteral("SELECT B.EMPRESA, T.CODAUDESP AS UNIDADE, "
                         "(SELECT D.NEMPG FROM DESPES D WHERE D.PKEMP = A.PKEMPA) AS NUMEST, "
                         "A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.DTLIQ "
                         "FROM DESPES A "
                         "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                         "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                         "LEFT JOIN TABUNIDADE T ON T.CODLO = B.CODLO "
                         "WHERE A.VADEM < 0 AND B.EXTRA = 'N'")
        + valores().filtroEmpresa(QStringLiteral("B")) + QStringLiteral(" AND (A.DATAE >= ") + valores().sDtIni()
        + QStringLiteral(" AND A.DATAE <= ") + valores().sDtFim() + QLatin1Char(')');

    db::ResultSet rs = leitura().query(sql);
    const QString formato = valores().TipoNEMPG.trimmed();
    while (rs.next()) {
        file.beginRow();
        // Cut to 120 characters after cleaning. An empty result becomes "NAO INFORMADO".
        QString texto = historico(rs.value(QStringLiteral("PRODU"))).left(120);
        if (texto.isEmpty())
            texto = QStringLiteral("NAO INFORMADO");
        // Reversals are stored as negative amounts; the file carries the amount reversed.
        const QString estornado = Arredonda2(rs.value(QStringLiteral("VADEM")).asDouble(), 2);

        // Unlike Empenhos, the year here is the run's EXERCICIO. The last flag is "S" only when
        // DTLIQ is a valid date.
        file.record() << CodigoUnidadeGestora(rs.value(QStringLiteral("EMPRESA")).asInt())
                      << CampoTexto(4, valores().EXERCICIO())
                      << CampoCodigo(5, rs.value(QStringLiteral("UNIDADE")).asString())
                      << CampoCodigo(7, rs.value(QStringLiteral("NUMEST")).asString())
                      << CampoTexto(7, CampoNumerico(FormataNumeroEmpenho(rs.value(QStringLiteral("NEMPG")).asTrimmed(),
                                                                          formato), 7))
                      << CampoDataTexto(rs.value(QStringLiteral("DATAE")).asDate())
                      << CampoTexto(16, CampoNumerico(estornado, 16))
                      << CampoTexto(120, texto)
                      << CampoTexto(1, DataValida(rs.value(QStringLiteral("DTLIQ")).asDate()) ? QStringLiteral("S")
                                                                                                : QStringLiteral("N"))
                      << CampoTexto(6, RunValues::zeros);
        file.endRecord();
    }
    // Closes the file, even when the query returned no rows.
    file.finish();
}
