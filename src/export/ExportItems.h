#pragma once

#include <QString>
#include <span>

class ExportRun;

// One entry of the check list: the SAGRES file of item `number` and its generator.
struct ExportItem {
    int number;
    QString caption;
    QString fileName;
    void (ExportRun::*generator)();
};

std::span<const ExportItem> exportItems();
const ExportItem* exportItem(int number);
