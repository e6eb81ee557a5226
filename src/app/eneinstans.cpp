#include "app/eneinstans.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <unistd.h>

TEneInstans::TEneInstans(const QString& rod, QObject* ejer)
    : QObject(ejer)
    , m_rod(QDir(rod).absolutePath())
    , m_navn(navnFor(rod))
{
}

TEneInstans::~TEneInstans() = default;

QString TEneInstans::navnFor(const QString& rod)
{
    // The socket lives in the temporary folder all users share: the name
    // holds the user and a digest of the root's path.
    const QByteArray sti = QDir(rod).absolutePath().toUtf8();
    return QStringLiteral("rundbordet-%1-%2")
        .arg(::getuid())
        .arg(QString::fromLatin1(QCryptographicHash::hash(sti, QCryptographicHash::Sha256).toHex().left(24)));
}

bool TEneInstans::send(const QString& fil, int ventMs)
{
    QLocalSocket s;
    s.connectToServer(m_navn);
    if (!s.waitForConnected(ventMs))
        return false;
    s.write(fil.toUtf8() + '\n');
    if (!s.waitForBytesWritten(2000))
        return false;
    // The running program says it has the file before this one goes.
    return s.waitForReadyRead(5000) && s.readAll().startsWith("ok");
}

bool TEneInstans::overgivTilKoerende(const QString& filnavn)
{
    // The running program has a folder of its own: the path goes whole.
    const QString fil = filnavn.isEmpty() ? filnavn : QFileInfo(filnavn).absoluteFilePath();
    if (send(fil, 500))
        return true;
    QDir().mkpath(m_rod);
    m_laas = std::make_unique<QLockFile>(m_rod + QStringLiteral("/.rundbordet.lock"));
    // A lock whose program is gone is stale at once; QLockFile takes it over.
    m_laas->setStaleLockTime(0);
    if (m_laas->tryLock(0))
        return false;
    // Only another program's lock is worth waiting for: in a data root where
    // no lock can be made (read-only, or not a folder) this start works on
    // at once, and the window says what is wrong with the root.
    if (m_laas->error() != QLockFile::LockFailedError) {
        m_laas.reset();
        return false;
    }
    // A program holds the root and is starting: it listens in a moment.
    QElapsedTimer ur;
    ur.start();
    while (ur.elapsed() < 5000) {
        if (send(fil, 200))
            return true;
        if (m_laas->tryLock(0))
            return false;
        QThread::msleep(100);
    }
    // Neither answered nor gone: this start works on, as before there was
    // a lock, rather than refuse the user.
    m_laas.reset();
    return false;
}

void TEneInstans::lyt()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a program that crashed would stop the listening.
    QLocalServer::removeServer(m_navn);
    if (!m_server->listen(m_navn))
        return;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (!s->canReadLine())
                    return;
                const QString fil = QString::fromUtf8(s->readLine()).chopped(1);
                s->write("ok\n");
                s->flush();
                emit filOensket(fil);
            });
        }
    });
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_eneinstans.cpp"
