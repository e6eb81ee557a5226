#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QUrl>

#include <memory>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class TBilledliste;
class TBrowser;
class TEventObject;
class TStruktur;
class TTomgang;

// The information browser: the topics of one structure on the left, the
// topic's page in an embedded browser on the right, a history of the pages
// visited and a full-text search of the structure's pages.
class Tinfoform : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tinfoform(QWidget* ejer);
    ~Tinfoform() override;

    // The two structures and how the program's buttons open them at a topic.
    static constexpr const char* programStruktur = "Rundbordet.txt";
    static constexpr const char* skakStruktur = "Skak.txt";
    void Information(const QString& S);
    void InformationSkak(const QString& S);

    QString strukturnavn;
    QString newNavn;
    QString strukturdir;
    QString Mappe;
    QString optFilnavn;
    int formTop = 0;
    int formLeft = 0;
    int formWidth = 0;
    int formHeight = 0;
    bool opstart = true;
    QString hjemmeside;
    int urlIndex = -1;
    bool naviKlikket = false;
    // The event object of the shown document; empty while none is loaded.
    QPointer<TEventObject> htmlDoc;
    QString globalUrl;
    // Where typed words that name no page are searched for.
    QString soegeadresse = QStringLiteral("https://www.google.dk");
    // The address the browser was last sent to.
    QUrl sidsteNavigation;

    QTabWidget* infoBog;
    TStruktur* Struktur;
    QToolBar* strukturBar;
    QToolButton* strukturKnap;
    QMenu* PUstruktur;
    QAction* programInfoPunkt;
    QAction* skakInfoPunkt;
    QToolButton* expandKnap;
    QToolButton* collapseKnap;
    QToolButton* urlListeKnap;
    QSplitter* Splitter1;
    QToolBar* naviBar;
    QLineEdit* Edit;
    QAction* Afirst;
    QAction* Aback;
    QAction* Aforward;
    QAction* Alast;
    QAction* Ago;
    QAction* aSearch;
    std::unique_ptr<TBrowser> Web;  // made at the first showing
    QStatusBar* infobar;
    QLineEdit* EditFind;
    QPushButton* sButton;
    QListWidget* Findis;
    TBilledliste* strukturImage;
    TBilledliste* infoKnapliste;

    void LoadStruktur();
    bool goToInfo(const QString& openNodetekst);
    void soegIStruktur(const QString& Soegetekst);
    // Opens a history entry (a name relative to the page folder).
    void aabnSide(const QString& indgang);
    void naviger(const QUrl& adresse);
    // The location name of an address: relative to the page folder for the
    // structure's own pages, else the whole address.
    QString stedNavn(const QUrl& adresse) const;

    void FormCreate();
    void FormShow();
    void FormClose();
    void StrukturClick();
    void expandKnapClick();
    void collapseKnapClick();
    void infoBogChange(int index);
    void urlListeKnapClick();
    void AfirstExecute();
    void AbackExecute();
    void AforwardExecute();
    void AlastExecute();
    void AgoExecute();
    void aSearchExecute();
    void FindisClick();
    void opdaterHandlinger();
    void WebBeforeNavigate2();
    void WebDocumentComplete(bool ok);
    bool WebNewWindow2();
    // Whether the browser may go to `adresse`: a page or file of the data
    // root only inside the structure shown; a link to the net opens in the
    // system's browser instead. Pages from the data root run no scripts.
    bool tilladNavigation(const QUrl& adresse, bool linkKlik, bool hovedramme);
    void WebMouseOver();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* opbygStrukturSide();
    QWidget* opbygSoegeSide();
    QWidget* opbygBrowserSide();
    void lavWeb();
    void historikKlik(int nyIndex);

    QWidget* m_browserSide = nullptr;
    TTomgang* m_tomgang = nullptr;
};

extern Tinfoform* infoform;
