#include "app/Tdm.h"
#include "app/ui/MostraMensagem.h"
#include "app/ui/SagresApplication.h"
#include "app/ui/TFrmPrincipalPB2016.h"
#include "app/ui/TfrmAppException.h"
#include "core/UserMessage.h"
#include "export/ExportParameters.h"
#include "export/ui/TfrmGeraArquivoTXT.h"
#include "utils/ui/TfrmAcerto.h"
#include "utils/ui/TfrmCaminhoNotas.h"
#include "utils/ui/TfrmContaCorrentePI.h"

#include <QMap>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

QString optionValue(const QStringList& arguments, const QString& option)
{
    const qsizetype i = arguments.indexOf(option);
    return i >= 0 && i + 1 < arguments.size() ? arguments.at(i + 1) : QString();
}

// "--window NAME": the utility window opened at start, by the name its picture has in docs/.
std::optional<TFrmPrincipalPB2016::Janela> janelaInicial(const QString& nome)
{
    using Janela = TFrmPrincipalPB2016::Janela;
    static const QMap<QString, Janela> janelas{{QStringLiteral("acerto"), Janela::Acerto},
                                               {QStringLiteral("contas-correntes"), Janela::ContasCorrentes},
                                               {QStringLiteral("caminho-notas"), Janela::CaminhoNotas}};
    const auto it = janelas.constFind(nome);
    return it == janelas.constEnd() ? std::nullopt : std::optional(it.value());
}

} // namespace

int main(int argc, char* argv[])
{
    SagresApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    QApplication::setApplicationVersion(QStringLiteral(SAGRES_VERSION));
    InstalaAppException();

    const QString nomeJanela = optionValue(QApplication::arguments(), QStringLiteral("--window"));
    const std::optional<TFrmPrincipalPB2016::Janela> janela = janelaInicial(nomeJanela);
    if (!nomeJanela.isEmpty() && !janela) {
        std::fprintf(stderr, "sagres: unknown window '%s' (acerto, contas-correntes, caminho-notas)\n",
                     qPrintable(nomeJanela));
        return 64;
    }

    std::unique_ptr<Tdm> dm;
    try {
        dm = std::make_unique<Tdm>();
        dm->refreshCliente();   // the first query opens Conexao
        dm->DataModuleCreate();
    } catch (const FatalError& fatal) {
        MostraMensagem(fatal.message);
        return 1;
    } catch (...) {
        reportaExcecao(std::current_exception());
        return 1;
    }
    TfrmAppException::instance()->setDataModule(dm.get());

    int result = 0;
    {
        TFrmPrincipalPB2016 window(*dm);
        Tdm& modulo = *dm;
        window.setFabricaExportacao([&modulo](QWidget* parent) -> QWidget* {
            return new TfrmGeraArquivoTXT(modulo, parent);
        });
        using Janela = TFrmPrincipalPB2016::Janela;
        window.setFabricaDialogo(Janela::Acerto, [&modulo](QWidget* parent) -> QDialog* {
            return new TfrmAcerto(modulo, parent);
        });
        window.setFabricaDialogo(Janela::ContasCorrentes, [&modulo](QWidget* parent) -> QDialog* {
            return new TfrmContaCorrentePI(modulo, parent);
        });
        window.setFabricaDialogo(Janela::CaminhoNotas, [&modulo](QWidget* parent) -> QDialog* {
            return new TfrmCaminhoNotas(ExportParameters::iniPath(modulo.voraIni(), modulo.separator()), parent);
        });
        // "--screenshot FILE": opens the export window (or the window of "--window NAME"),
        // saves a picture of it and ends. Keeps the documentation's pictures current
        // (docs/take-screenshot.sh).
        const QString screenshot = optionValue(QApplication::arguments(), QStringLiteral("--screenshot"));
        if (!screenshot.isEmpty())
            window.resize(1280, 800);   // a virtual display has no window manager to maximise it
        window.showMaximized();

        if (janela)
            QTimer::singleShot(300, &window, [&window, janela] { window.acao(*janela)->trigger(); });
        if (!screenshot.isEmpty()) {
            if (!janela)
                QTimer::singleShot(300, &window, [&window] { window.btnGerarArquivosClick(); });
            QTimer::singleShot(1500, &window, [&window, screenshot] {
                // A utility window is the modal dialog on top; its dimmed layer is left out.
                QWidget* alvo = QApplication::activeModalWidget();
                const bool ok = (alvo ? alvo : &window)->grab().save(screenshot);
                QCoreApplication::exit(ok ? 0 : 2);
            });
        }
        result = app.exec();
        TfrmAppException::instance()->setDataModule(nullptr);
    }
    return result;
}
