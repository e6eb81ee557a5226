#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

// One program per data root. The first start takes a lock file in the data
// root and listens on a local socket named after the root; a later start on
// the same root hands its file (or none) to it and ends, and the running
// program opens the file and comes to the front. A lock left by a program
// that crashed is taken over. The converter takes no lock and may run beside.
class TEneInstans : public QObject
{
    Q_OBJECT
public:
    explicit TEneInstans(const QString& rod, QObject* ejer = nullptr);
    ~TEneInstans() override;

    // True when a program already runs on this data root and has been given
    // `fil` (empty: only to come to the front); this start should end.
    bool overgivTilKoerende(const QString& fil);
    // The first start listens for the later ones.
    void lyt();

    static QString navnFor(const QString& rod);

signals:
    // A later start's file, empty when it only asked for the window.
    void filOensket(const QString& fil);

private:
    bool send(const QString& fil, int ventMs);

    QString m_rod;
    QString m_navn;
    std::unique_ptr<QLockFile> m_laas;
    QLocalServer* m_server = nullptr;
};
