#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QObject;
class QWidget;

// The embedded browser of the information window, as the window sees it.
// The web engine behind it is large: it lives in a library of its own that
// is loaded the first time the window shows, so a start of the program does
// not load it. Nothing here names the web engine.
class TBrowser
{
public:
    // What the page asks of the window.
    struct TVaert
    {
        // A link asked for a new window; true when the window took it.
        std::function<bool()> nytVindue;
        // Whether the page may go to the address (link: a click on a link;
        // hovedramme: the whole page, not a frame in it).
        std::function<bool(const QUrl& adresse, bool link, bool hovedramme)> tilladNavigation;
        std::function<void()> startet;
        std::function<void(bool ok)> faerdig;
    };

    virtual ~TBrowser() = default;

    // The browser's widget, owned by the parent it was made with.
    virtual QWidget* widget() = 0;
    virtual void hent(const QUrl& adresse) = 0;
    virtual QUrl adresse() const = 0;
    virtual QString titel() const = 0;
    virtual bool henter() const = 0;
    // Runs a script in the program's own script world, which the page's own
    // scripts neither see nor disturb; `svar` gets its result.
    virtual void koerScript(const QString& script, std::function<void(const QVariant&)> svar = {}) = 0;
    virtual void saetScripts(bool til) = 0;
    // Puts `objekt` where the program's scripts reach it under `navn`; the
    // objects put there before go, and are deleted later.
    virtual void saetKanalobjekt(const QString& navn, QObject* objekt) = 0;
};

// The library's one entry point.
using TLavBrowser = TBrowser* (*)(QWidget* ejer, const TBrowser::TVaert& vaert);
inline constexpr const char* lavBrowserNavn = "rundbordet_lav_browser";

// Loads the browser's library and makes a browser in `ejer`; null with a
// Danish reason in `fejl` when the library is not there or cannot load.
TBrowser* lavBrowser(QWidget* ejer, const TBrowser::TVaert& vaert, QString* fejl);
