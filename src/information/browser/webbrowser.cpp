// The information window's browser on Qt WebEngine, built as a library of
// its own (rundbordet-browser.so) that the program loads when the window
// first shows. It uses Qt alone: nothing of the program's own code is linked
// in, so the program and the library share no state but what passes through
// TBrowser.
#include "information/tbrowser.h"

#include <QFile>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

constexpr quint32 scriptVerden = QWebEngineScript::ApplicationWorld;

// The page: a request for a new window and every navigation are the
// window's to answer.
class TSide : public QWebEnginePage
{
public:
    TSide(const TBrowser::TVaert& vaert, QObject* ejer)
        : QWebEnginePage(ejer)
        , m_vaert(vaert)
    {
    }

protected:
    QWebEnginePage* createWindow(WebWindowType) override
    {
        return m_vaert.nytVindue && m_vaert.nytVindue() ? nullptr : this;
    }
    bool acceptNavigationRequest(const QUrl& adresse, NavigationType type, bool hovedramme) override
    {
        return !m_vaert.tilladNavigation
            || m_vaert.tilladNavigation(adresse, type == NavigationTypeLinkClicked, hovedramme);
    }

private:
    TBrowser::TVaert m_vaert;
};

class TWebBrowser final : public TBrowser
{
public:
    TWebBrowser(QWidget* ejer, const TVaert& vaert)
        : m_visning(new QWebEngineView(ejer))
    {
        m_visning->setObjectName(QStringLiteral("Web"));
        m_side = new TSide(vaert, m_visning);
        m_visning->setPage(m_side);
        m_kanal = new QWebChannel(m_side);
        m_side->setWebChannel(m_kanal, scriptVerden);
        QFile kanalScript(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        if (kanalScript.open(QIODevice::ReadOnly)) {
            QWebEngineScript s;
            s.setName(QStringLiteral("qwebchannel"));
            s.setSourceCode(QString::fromUtf8(kanalScript.readAll()));
            s.setInjectionPoint(QWebEngineScript::DocumentCreation);
            s.setWorldId(scriptVerden);
            s.setRunsOnSubFrames(false);
            m_side->scripts().insert(s);
        }
        if (vaert.startet)
            QObject::connect(m_side, &QWebEnginePage::loadStarted, m_visning, vaert.startet);
        if (vaert.faerdig)
            QObject::connect(m_side, &QWebEnginePage::loadFinished, m_visning, vaert.faerdig);
    }

    QWidget* widget() override { return m_visning; }
    void hent(const QUrl& adresse) override { m_visning->load(adresse); }
    QUrl adresse() const override { return m_visning->url(); }
    QString titel() const override { return m_side->title(); }
    bool henter() const override { return m_side->isLoading(); }
    void koerScript(const QString& script, std::function<void(const QVariant&)> svar) override
    {
        if (svar)
            m_side->runJavaScript(script, scriptVerden, std::move(svar));
        else
            m_side->runJavaScript(script, scriptVerden);
    }
    void saetScripts(bool til) override
    {
        m_side->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, til);
    }
    void saetKanalobjekt(const QString& navn, QObject* objekt) override
    {
        const auto gamle = m_kanal->registeredObjects();
        for (QObject* gammel : gamle) {
            m_kanal->deregisterObject(gammel);
            gammel->deleteLater();
        }
        m_kanal->registerObject(navn, objekt);
    }

private:
    QWebEngineView* m_visning;
    TSide* m_side;
    QWebChannel* m_kanal;
};

} // namespace

extern "C" Q_DECL_EXPORT TBrowser* rundbordet_lav_browser(QWidget* ejer, const TBrowser::TVaert& vaert)
{
    return new TWebBrowser(ejer, vaert);
}
