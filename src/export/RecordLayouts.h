#pragma once

#include "RecordLayout.h"

#include <QString>

// The record layouts of the 37 SAGRES files, described once: the generators' records
// are checked against them as they are written, and `sagres-export validate` checks
// delivered files with them.
namespace RecordLayouts {

// The layout of a SAGRES file name without its prefix ("Empenhos.txt"), or null.
const RecordLayout* forFile(const QString& fileName);

// The layout whose file name ends `name` (a prefixed name such as
// "201001032016Empenhos.txt"); the longest such name wins, so that
// "...RelacionamentoReceitaExtra.txt" is not taken for "ReceitaExtra.txt".
const RecordLayout* endingName(const QString& name);

} // namespace RecordLayouts
