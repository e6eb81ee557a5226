#pragma once

#include <QDirIterator>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// What every test shares, with or without windows.

// A fresh, empty data root for one test, set in RUNDBORDETMAPPE.
class TTestRod
{
public:
    TTestRod()
        : m_mappe(std::make_unique<QTemporaryDir>())
    {
        qputenv("RUNDBORDETMAPPE", m_mappe->path().toLocal8Bit());
    }
    QString sti() const { return m_mappe->path(); }
    QString fil(const QString& rel) const { return m_mappe->filePath(rel); }

private:
    std::unique_ptr<QTemporaryDir> m_mappe;
};

// Every recursive entry below `rod`, relative, sorted; folders end with "/".
inline QStringList indhold(const QString& rod)
{
    QStringList ud;
    QDirIterator it(rod, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString rel = it.filePath().mid(rod.size() + 1);
        if (it.fileInfo().isDir())
            rel += u'/';
        ud.append(rel);
    }
    ud.sort();
    return ud;
}
