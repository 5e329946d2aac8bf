#pragma once

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

// Checks the SAGRES files of an export folder against their layouts: for every file
// named in `lengths` (file name in the folder -> record length), the file exists, ends
// with CRLF when it has data, and each record has exactly its length before the CRLF
// with no other CR or LF in it. The failure lists every problem (file, record number,
// length found).
//
//   EXPECT_TRUE(recordLengthsMatch(out, {{"201001032016Ordenador.txt", 73}}));
::testing::AssertionResult recordLengthsMatch(const QString& folder, const QHash<QString, int>& lengths);

// A record that fits the layout of the SAGRES file `fileName` ("Ordenador.txt"): zeros
// in digit fields, a zero amount, 01/01/2016 in dates, blanks in texts. For tests that
// need records of a real file name but not its real contents.
QString recordFittingLayout(const QString& fileName);
