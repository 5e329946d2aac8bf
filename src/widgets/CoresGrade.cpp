/*
 * Gives a grid fixed row, text and selection colours in both the Active and Inactive colour groups
 * and turns on alternating row colours.
 */
#include "CoresGrade.h"

#include <QAbstractItemView>

void AplicaCoresGrade(QAbstractItemView* grade)
{
    QPalette pal = grade->palette();
    // The Disabled group is left as the style sets it.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, QColor(239, 239, 230));
        pal.setColor(group, QPalette::AlternateBase, QColor(247, 247, 239));
        pal.setColor(group, QPalette::Text, Qt::black);
        pal.setColor(group, QPalette::Highlight, QColor(247, 222, 156));
        pal.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    grade->setPalette(pal);
    grade->setAlternatingRowColors(true);
}
