#pragma once

#include "reports/AnexoParametros.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class Report;
class Tdm;

// The reports window ("Anexos PB"): a month or a period, an entity (optional) and the list
// of annexes; a click on an annex prints it in the preview.
class TfrmAnexosTCE : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAnexosTCE(Tdm& dm, QWidget* parent = nullptr);

    // Shows a printed annex; by default a maximised preview at 100 % (print, PDF).
    using Mostra = std::function<void(std::shared_ptr<const Report>, const QString& nomePdf)>;
    void setMostraRelatorio(Mostra mostra) { mostra_ = std::move(mostra); }

    // The chosen entity (none: "00 - CONSOLIDADO"), from the number kept with the line.
    const std::optional<qint64>& CodEmp() const { return CodEmp_; }
    const AnexoParametros& parametros() const { return parametros_; }

    void FormShow();
    void cboEntChange();
    void lstMunicipaisClick(int linha);

private:
    Tdm& dm_;
    QComboBox* CBMES_;
    QComboBox* cboEnt_;
    QLineEdit* evDataIni_;
    QLineEdit* evDataFim_;
    QTreeWidget* lstMunicipais_;
    std::optional<qint64> CodEmp_;
    AnexoParametros parametros_;
    Mostra mostra_;
};
