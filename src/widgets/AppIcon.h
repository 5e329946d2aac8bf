#pragma once

#include <QIcon>

// The program's own window icon, drawn here so that it needs no image file: a sheet
// of fixed-width text lines under an "S", in the sizes window managers ask for.
class AppIcon {
public:
    static QIcon icon();
};
