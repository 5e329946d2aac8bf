/*
 * Shared seed data and helpers for the relation tests. kFichas is a script of revenue and expense
 * fichas for entities 1 and 2, with extra accounts, a budget unit and deductions, which tests pass
 * to ExportWorkspace::executeScript. erroDe runs a call and keeps whatever it throws, and
 * mensagemTraduzida turns that kept error into the text the application's handler would show.
 * gatilhoRecusa builds a script whose trigger raises E_RECUSADO, so a test can make a save fail
 * inside the database.
 */
#pragma once

#include "app/TrataErros.h"

#include <QString>
#include <exception>
#include <functional>

// Budget revenue fichas 1 to 4, extra-budget revenue fichas 5 to 7, extra-budget
// expense fichas 40 to 43 and two deductions, of entities 1 and 2.
inline const char* const kFichas = R"(
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1112.02.00', 'IPTU', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1113.05.00', 'ISS', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1721.01.02', 'FPM', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9510.00.00', 'DEDUCOES', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9511.12.00', 'DEDUCAO IPTU', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('9511.13.00', 'DEDUCAO ISS', 'S');
INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('2188.01.01', 'INSS RETIDO', 'S');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO_TCE) VALUES (1, 1, 'CONSIGNACOES', '218810101');
INSERT INTO EXTRA (EXTRA, EMPRESA, NOME, BALCO_TCE) VALUES (2, 2, 'DEPOSITOS', '218810102');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (1, 1, '1112.02.00', '1112.02.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (2, 2, '1113.05.00', NULL, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (3, 1, '1721.01.02', '1721010200', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (4, 1, '9510.00.00', NULL, 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, BALCO, FICHA_EXTRA, EXP_TCE)
  VALUES (5, 1, '2188.01.01', '10000014', 'S', '21881', 1, 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, BALCO, FICHA_EXTRA, BALCO_TCE)
  VALUES (6, 2, '2188.01.01', NULL, 'S', '21882', 2, '999');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, BALCO) VALUES (7, 1, '2188.01.01', '10000017', 'S', '32370101');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '010', '01', '0201001', 'GABINETE');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, FICHA_EXTRA, COD_TCE)
  VALUES (40, 1, '0201001', 'S', '21881', 1, '20000017');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (41, 2, '0201001', 'S', '32370101');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, COD_TCE)
  VALUES (42, 1, '0201001', 'S', '32110101', 'S', '20000010');
INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC) VALUES (43, 2, '0201001', 'S', '32110102', 'N');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (1, '9510.01.02', '9511.12.00');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (2, '9510.02', '9511.13.00');
INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (3, '9720.01', '9511.13.00');
)";


// The error a call throws; null when it throws none.
inline std::exception_ptr erroDe(const std::function<void()>& chamada)
{
    // catch (...) also takes exceptions that do not derive from std::exception, and the
    // exception_ptr keeps them for later classification.
    try {
        chamada();
    } catch (...) {
        // current_exception is called inside the handler, where it refers to the exception being
        // handled.
        return std::current_exception();
    }
    // A default exception_ptr is null, which is how a call that threw nothing is reported.
    return {};
}

// The text the application's handler shows for an error, as the windows report it.
inline QString mensagemTraduzida(std::exception_ptr erro)
{
    // The exception is classified, wrapped as AppException and converted to ErroTraduzido, the
    // path whose text the windows report.
    const ErroTraduzido traduzido = AppException(classificaErro(erro));
    // If the translated error carries no message, a null QString is returned.
    return traduzido.message ? traduzido.message->text : QString();
}

// A trigger that refuses some rows on `evento` (UPDATE, INSERT, "UPDATE OR DELETE"...),
// as a database rule would: the apply of a save that carries them fails.
inline QString gatilhoRecusa(const QString& tabela, const QString& condicao,
                             const QString& evento = QStringLiteral("UPDATE"))
{
    // %1 names both the trigger and its table, %2 is the refusing condition and %3 the event. A
    // single multi-argument arg() fills all three in one pass, so a % inside the condition is not
    // substituted again. SET TERM switches the terminator to ^ so the semicolons in the trigger
    // body do not end CREATE TRIGGER, and then restores it. Because each script creates
    // E_RECUSADO, the tests here run it once per workspace. Example: ("TABCATEC", "NEW.COD_TCE =
    // '3.3.90.30.44'") gives TABCATEC_RECUSA BEFORE UPDATE.
    return QStringLiteral("CREATE EXCEPTION E_RECUSADO 'Valor recusado pela base';\n"
                          "SET TERM ^ ;\n"
                          "CREATE TRIGGER %1_RECUSA FOR %1 BEFORE %3 AS BEGIN IF (%2) THEN EXCEPTION E_RECUSADO; END^\n"
                          "SET TERM ; ^\n"
                          "GRANT USAGE ON EXCEPTION E_RECUSADO TO PUBLIC;\n")
        .arg(tabela, condicao, evento);
}
