#pragma once

#include "export/ExportObserver.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// The five 16x16 state images of the status list and its legend, drawn here so that
// they need no image file. Their order is the status codes': 0 "Dados incorretos",
// 1 "Gerado com Sucesso", 2 "Sendo Preenchido", 3 "Nenhuma Informação", 4 "Não Gerado".
class StatusIcons {
public:
    static constexpr int kSize = 16;
    static constexpr int kCount = 5;

    static QPixmap pixmap(FileState state);
    static QIcon icon(FileState state);
    // The legend label of the image.
    static QString legenda(FileState state);
};
