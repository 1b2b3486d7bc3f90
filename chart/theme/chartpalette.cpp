/*
 * Turns the non-empty child elements of a palette node into an ordered list of colour pairs,
 * looked up by index. Each pair sits in a QPalette, the start colour under Light and the final one
 * under Dark. References taken from a filled list last only until the next readPalette.
 */
#include "chartpalette_p.h"

#include <QtXml/QDomElement>

ChartPalette::ChartPalette(QObject *parent) : QObject(parent) { }

void ChartPalette::readPalette(const QDomElement &element)
{
    m_entries.clear();
    if (element.isNull())
        return;
    // One palette reused for every entry: an entry with a single colour keeps
    // the final colour of the entry before it.
    QPalette palette;
    for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const QString text = e.text();
        if (text.isEmpty())
            continue;
        const QStringList parts = text.split(QLatin1Char(';'));
        for (int i = 0; i < parts.size(); ++i) {
            const QBrush brush{ QColor(parts.at(i)) };
            palette.setBrush(QPalette::All, i == 0 ? QPalette::Light : QPalette::Dark, brush);
        }
        m_entries.append(palette);
    }
}

const QColor &ChartPalette::startColor(int index) const
{
    static const QColor white(Qt::white);
    if (m_entries.isEmpty())
        return white;
    // Adding n folds negative indexes into range: with three entries, -1 % 3 is -1, plus 3 gives
    // 2, the last entry.
    const int n = int(m_entries.size());
    return m_entries.at(((index % n) + n) % n).color(QPalette::Active, QPalette::Light);
}

const QColor &ChartPalette::finalColor(int index) const
{
    static const QColor black(Qt::black);
    if (m_entries.isEmpty())
        return black;
    const int n = int(m_entries.size());
    return m_entries.at(((index % n) + n) % n).color(QPalette::Active, QPalette::Dark);
}
