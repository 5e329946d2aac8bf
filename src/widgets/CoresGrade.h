#pragma once

class QAbstractItemView;

// The grids' colours: rows alternately RGB(239,239,230) and RGB(247,247,239) with black
// text, the selected or focused cell RGB(247,222,156). Windows whose colours carry a
// meaning paint over these with their own delegate.
void AplicaCoresGrade(QAbstractItemView* grade);
