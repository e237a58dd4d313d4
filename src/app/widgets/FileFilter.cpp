/*
 * Rewrites a list of description and pattern pairs as a Qt filter string.
 */
#include "app/widgets/FileFilter.h"

#include <QStringList>

namespace kiv {

QString QtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split('|');
    QStringList filters;
    // Takes the parts two by two. "Maps (*.a)|*.a;*.b|All Files (*.*)|*.*||" gives "Maps (*.a
    // *.b);;All Files (*)"; the empty parts after the closing bars end the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString description = parts[i];
        const qsizetype open = description.indexOf('(');
        if (open >= 0) description.truncate(open);
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == "*.*") pattern = "*";
        }
        filters << description.trimmed() + " (" + patterns.join(' ') + ")";
    }
    return filters.join(";;");
}

} // namespace kiv
