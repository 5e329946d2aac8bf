#!/usr/bin/env bash
# Retakes the pictures of docs/ over a fresh demo workspace, on a virtual X display
# (xvfb-run): screenshot-main.png (the main window with the export window open) and one
# picture per relationship and utility window, screenshot-<window>.png, the reports window,
# annex I in its print preview and the first page of annex I (anexo-I.png, from
# sagres-export report and pdftoppm).
#   docs/take-screenshot.sh            (build folder: build)
#   BUILD=build-x docs/take-screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
cmake --build "$BUILD" --target sagres sagres-export
demo="$PWD/$BUILD/screenshot-demo"
rm -rf "$demo"
"$BUILD/sagres-export" demo "$demo" >/dev/null
shoot() {   # shoot FILE [--window NAME]
    VORA_INI_DIR="$demo" xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD/sagres" --screenshot "$PWD/docs/$1" "${@:2}"
    echo "docs/$1 written"
}
shoot screenshot-main.png
for window in TFSagreEntidade TFSagresUnidade TFrmPesqUnidadeOrc TFM9 TFM9-ReceitaExtra TFM9-DespesaExtra \
    TFM9-Deducao TFLista TFListaOrc TFrmTipoFolha TFrmAgPoliticoOrdenador TfrmAcerto TfrmContaCorrentePI \
    TfrmCaminhoNotas TFrmRelacionarFonte TFrmPesquisaVinculo TFrmRelacionarPrograma TFrmRelacionarCATEC \
    TFListaCATEC TfrmCosulta TfrmAnexosTCE ReportPreview; do
    shoot "screenshot-$window.png" --window "$window"
done
"$BUILD/sagres-export" --ini "$demo" report 1 --month 03 --entity 1 --pdf "$demo/anexo-I.pdf" >/dev/null
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$demo/anexo-I.pdf" docs/anexo-I
echo "docs/anexo-I.png written"
