#pragma once

#include <QHash>
#include <QString>
#include <optional>

// CODIGO -> DESCRICAO of one code list of the reference folder, as a relationship window
// keeps it beside its rows: codes are compared by their digits alone, so "0.1" finds
// "01". When the file is missing the list is absent and nothing is marked against it.
class CodigosReferencia {
public:
    // Reads `caminho` when it exists; an absent file leaves the list absent. Throws
    // DataPacketError for a damaged file.
    void carrega(const QString& caminho);
    bool existe() const { return existe_; }
    // The description of the entry whose CODIGO equals the digits of `codigo`.
    std::optional<QString> descricao(const QString& codigo) const;
    // A code the row must be marked for: blank, or not in a list that exists.
    bool marcado(const QString& codigo) const;
    // The band under the grid: 17 blanks and the description, empty when the code is not
    // in the list; nothing (the band is left as it is) when the file is missing.
    std::optional<QString> faixa(const QString& codigo) const;

private:
    bool existe_ = false;
    QHash<QString, QString> descricoes_;
};
