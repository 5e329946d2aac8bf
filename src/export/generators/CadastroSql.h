#pragma once

#include <QString>

// The statements of the registry files that tests compare with the statements they
// replaced.
namespace cadastro {

// The suppliers with commitments up to `dataFim` and the bidders registered as suppliers
// of the bids homologated between `dataIni` and `dataFim` (quoted literals), without
// repeated rows, ordered by every column. `filtroDotacao` is the export's entity
// condition on DESDIS (alias D), `filtroParticipante` on TCEPI_PARTICIPANTES (alias P);
// both empty when consolidated. Columns EMPRESA, INSMF, NOME, CODIF.
QString sqlFornecedores(const QString& dataIni, const QString& dataFim, const QString& filtroDotacao,
                        const QString& filtroParticipante);

} // namespace cadastro
