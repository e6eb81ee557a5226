#pragma once

#include "board/skaktyper.h"
#include "braetvisning/tbraetvaert.h"
#include "platform/mapper.h"

#include "udskrift/udskrift.h"

#include <QMainWindow>
#include <QStringList>

namespace pgn {
struct TPgnParti;
}

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolButton;
class QWidget;
class TAktionsKnap;
class TBilledliste;
class TListeVisning;
class TTraekVisning;
class TMusElement;
class TMotorpanel;
class TDatabasepanel;
class TSkakur;
namespace database {
class TDatabase;
}
class TRadioGruppe;
class TTomgang;
struct TParti;

// The main window: the board control and every game-management control.
class TSpil;
struct TParti;

class Tmainform : public QMainWindow, public TBraetVaert
{
    Q_OBJECT
public:
    // The folders are made before the window (opretVinduer): the window
    // itself never fails to start.
    explicit Tmainform(const platform::TDatamapper& mapper, QWidget* ejer = nullptr);
    ~Tmainform() override;

    // The board control.
    TMusElement* braet() const { return skak; }

    // The game in hand: changed since it was last saved or loaded, and the
    // file it was last saved to or loaded from.
    bool erAendret() const { return skakModified; }
    void saetAendret(bool aendret) { skakModified = aendret; }
    QString spilFilnavn() const { return skakFilnavn; }
    // Pieces are being set up on the board.
    bool iOpstilling() const { return opstilling; }
    // The game in hand began from a position that was set up or loaded.
    bool spilFraOpstilling() const { return opstillingAktiv; }
    // The window has not been shown yet.
    bool foerFoersteVisning() const { return opstart; }

    // The files behind the rows of the game search and the position search.
    const QStringList& fundneSpil() const { return filnavneA; }
    const QStringList& fundneOpstillinger() const { return filnavneOpsA; }

    // The folders the program works in (full paths) and the user they
    // belong to, and the folder games are loaded from last.
    struct TMapper : platform::TDatamapper
    {
        QString hentMappe;
    };
    TMapper mapper() const;

    // The settings in force: board look (0 standard, 1-4), piece set (0-3),
    // program design and whether the comment box takes the focus by itself.
    int valgtLook() const { return lookNummer; }
    int valgtBriktype() const { return typeNummer; }
    QString valgtDesign() const { return designName; }
    bool autofokusValgt() const { return autoFokus; }

    // The pace of the automatic play, chosen in the interval dialog.
    int autospilInterval() const;
    void saetAutospilInterval(int ms);

    // What the board needs of the window.
    const TBilledliste* standardBriklist() const override;
    QMenu* spilMenu() const override;
    void skrivTurLabel(const QString& tekst) override;
    void skrivBrikLabel(const QString& tekst) override;
    bool kommentarFokusOenskes() const override;
    void fokuserKommentar() override;
    QChar getForvandlingsbrik(TSynsvinkel aTur) override;
    void tilfoejSlaaetBrik(int billede, const QString& tekst) override;
    void fjernSidsteSlaaetBrik() override;
    QStringList aabningsliste(TSynsvinkel side, int nummer) const override;
    void skrivAabning(const QString& navn, const QString& traek) override;
    void visKommentar(const QString& side, int nummer, const QString& tekst) override;
    void visFejl(const QString& tekst) override;
    QStringList memoLinjer() const;
    void saetMemoLinjer(const QStringList& linjer);
    QString kommentarTekst() const override;
    void skrivKommentarEtiketter(const QString& side, int nummer) override;

    // The game display and new games.
    void rydSpil(bool aMedNotation);
    void nytSpil(TSynsvinkel aFarve);

    // Set-up mode and position files.
    void opstilTomtBraet(TSynsvinkel aSynsvinkel);
    void aSpilSkakExecute();
    void aRedigerOpstillingExecute();
    void aGemOpstillingExecute();
    void aHentOpstillingExecute();
    void hvidCheckClick();
    void sortCheckClick();
    void TimerTimer();

    // The opening book.
    void hentBogListe(const QString& aFilnavn, int aNummer);
    void hentAabningsbog();
    void hentAabning(QListWidget* aListe, TSynsvinkel aFarve);
    void visBogListe(QListWidget* aListe, int aNummer);
    void aGemExecute();
    void aGetMoveForslagExecute();
    void aInsertInBookExecute();
    void aInsertExecute();
    int indfoerIListe(QListWidget* aListe);
    QListWidget* bogListe(int aNummer) const;
    void visForslag(const QStringList& raekker) override;

    // Settings and appearance.
    void hentEgenskaber();
    void gemEgenskaber();
    void saetBriktype(int aType);
    void saetLook(int aNummer);
    void designBoxChange(int index);
    int kommentarbogHoejde() const;
    void saetKommentarbogHoejde(int hoejde);

    // The searches.
    void findKnapClick();
    void findKnapSpecielClick();
    void spilListeDblClick();
    void findOpsKnapClick();
    void opsListeDblClick();

    // Comments and annotation marks.
    void aGemKommentarerExecute();
    void aNoteFokusExecute();
    void aInsertUdraabstegnExecute();
    void aInsertSpmTegnExecute();
    // Stores a comment being edited, as every navigation does first.

    // Shows one promotion dialog until a piece is chosen.
    QChar visHvidForvandling();
    QChar visSortForvandling();

    // Evaluates the enabled rule of every action; runs whenever the program idles.
    void opdaterHandlinger();
    QAction* handling(const QString& navn) const;
    // The menu bar's height: the window is that much taller than its fixed
    // size, so what lies below the bar keeps its geometry.
    int menuHoejde() const;

    // Asks about an unsaved game; true when the caller may go on.
    bool maaSpilKasseres();

    // Game files.
    QString spildataTilFilnavn(const QString& aExt) const;
    void filnavnTilSpildata(const QString& aNavn);
    void gemSpil();
    void aHentSpilExecute();
    void hentSpilFil(const QString& aNavn, bool aVisBesked);
    // Opens a file named on the command line as loading it in the program
    // would: a game (.txt), a position (.rec) or a PGN file (one game opens,
    // several offer the choice). A missing or unknown file is said so.
    void aabnFil(const QString& sti);
    // A PGN file's games: one is put on the board, several offer the choice.
    void importerPgnFil(const QString& sti);
    // The same for PGN text in hand; `kilde` names it in messages.
    void importerPgnTekst(const QString& tekst, const QString& kilde);
    // Every game of a PGN text into the game folders, with progress, a
    // cancel and a report at the end; the board is not touched.
    void importerAlle(const QList<pgn::TPgnParti>& spil, const QString& kilde);
    void hentOpstillingFil(const QString& aNavn, bool aVisBesked);
    void aReloadExecute();
    void genindlaesSpil();
    // The folder a game is proposed for: its century folder, "Ukendt", or the
    // solutions folder for a game from a position.
    QString spilmappe() const;
    // Refuses (with a message) data fields that cannot stand in a file name.
    bool spildataGyldigt() const;

    // Games and positions for other chess programs: PGN files and FEN text.
    void aEksporterPGNExecute();
    void aImporterPGNExecute();
    void aEksporterValgteExecute();
    void aKopierFENExecute();
    void aIndsaetFENExecute();
    // The game in hand as a whole, from the position it started in.
    TParti partiIHaanden() const;
    // Puts a game (or a bare position) on the board as loading a file does.
    void hentParti(const TParti& p);

    // The notation tab.
    void readonlyKnapClick();
    void aGemNotationExecute();
    void saetMemoSkrivebeskyttet(bool skrivebeskyttet);

    // The chess engine's tab: its analysis, a game against the computer,
    // the check of a whole game.
    TMotorpanel* motorpanel() const { return m_motorpanel; }
    TDatabasepanel* databasepanel() const { return m_databasepanel; }
    database::TDatabase* database() const { return m_database; }

    // The web site of the program, opened by "hjemmesideUrl".
    static const char* const hjemmesideAdresse;
    static const char* const hjemmesideNavn;

    // Open the program's own or the chess information at a topic.
    void Information(const QString& S);
    void InformationSkak(const QString& S);

signals:
    // A topic of the program's own (skak false) or the chess information.
    void informationOensket(const QString& emne, bool skak);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Folders (full paths), as the platform gives them, and the folder
    // games were last loaded from.
    platform::TDatamapper m_mapper;
    QString hentMappe;

    // State, in the order the window declares it.
    bool opstart = true;
    QStringList filnavneA;
    QStringList filnavneOpsA;
    bool opstilling = false;
    bool opstillingAktiv = false;
    // The comment editor is being filled from the game, not typed in.
    bool visesKommentar = false;
    // The game; the board, the move list, the comment panel and the memo show it.
    TSpil* spil = nullptr;
    TMusElement* skak = nullptr;
    bool anvendStoreBogstaver = true;
    bool anvendSmaaBogstaver = false;
    int lookNummer = 0;
    int typeNummer = 0;
    QString designName;
    int openListeNummer = 0;
    bool openKomPanel = true;
    bool skakModified = false;
    // The data root could not be written at start: the session shows and
    // reads, and writes no settings or recovery file behind the user's back.
    bool m_skrivebeskyttet = false;
    QString skakFilnavn;
    bool autoFokus = false;

    // Games and positions for other chess programs.
    QMenu* PUudveksling = nullptr;
    QMenu* PUspilListe = nullptr;  // the found games' pop-up menu
    QToolButton* udvekslingKnap = nullptr;
    QString pgnMappe;  // where the last PGN file was chosen

    // The chess engine.
    TMotorpanel* m_motorpanel = nullptr;
    database::TDatabase* m_database = nullptr;
    TDatabasepanel* m_databasepanel = nullptr;
    TSkakur* m_skakur = nullptr;
    // Opens a game of the database at the position after `ply` half-moves.
    void aabnDatabaseSpil(const QString& sti, int ply);

    // Image lists.
    TBilledliste* BriklistType1;
    TBilledliste* BriklistType2;
    TBilledliste* BriklistType3;
    TBilledliste* BriklistType4;
    TBilledliste* knapliste;

    // Timers.
    QTimer* Timer;
    QTimer* autoPlayTimer;

    QMenu* PUspillet;
    QMenu* PUtraekliste = nullptr;
    QStatusBar* infoBar;

    // Panels.
    QWidget* LeftPanel;
    QWidget* spilPanel;
    QWidget* rightPanel;
    QFrame* skakPanel;

    // The game panel.
    QLabel* turLabel;
    QLabel* brikLabel;
    QLineEdit* traekEdit;
    QPushButton* infoKnap;
    TAktionsKnap* vendSpilKnap;
    TAktionsKnap* gotoStartKnap;
    TAktionsKnap* tilbageKnap;
    TAktionsKnap* fremKnap;
    TAktionsKnap* gotoEndKnap;
    TAktionsKnap* opgivetKnap;
    TAktionsKnap* remisKnap;
    TAktionsKnap* AnnullerKnap;
    QPushButton* leftPanelKnap;
    TAktionsKnap* insertKnap;
    TAktionsKnap* forslagsKnap;
    QGroupBox* partiData;
    QLineEdit* aarstalEdit;
    QLineEdit* hvidSpillerEdit;
    QLineEdit* sortSpillerEdit;
    QLineEdit* opningEdit;
    QComboBox* vinderBox;
    TAktionsKnap* gemKnap;
    TAktionsKnap* hentKnap;
    TAktionsKnap* startKnapHvid;
    TAktionsKnap* startKnapSort;
    TAktionsKnap* autoSpilKnap;
    TAktionsKnap* Button1;
    QPushButton* autospilIntervalKnap;
    QPushButton* startUrKnap;
    QPushButton* pauseUrKnap;

    // Right panel: "Skakspillet".
    QTabWidget* hovedbogen;
    QWidget* sideH1;
    QTabWidget* skakBogen;
    QWidget* side1;
    TTraekVisning* Liste;
    TListeVisning* brikBox;
    QLabel* openLabel;
    QLabel* moveLabel;
    QWidget* side2;
    QListWidget* moveBox;
    QWidget* side4;
    QLabel* opstilInfoLabel;
    TAktionsKnap* spilSkakKnap;
    TAktionsKnap* TomHvidKnap;
    TAktionsKnap* TomSortKnap;
    TAktionsKnap* gemOpstillngsKnap;
    TAktionsKnap* hentOpstillngsKnap;
    TAktionsKnap* redigerKnap;
    QPushButton* infoKnapOpstilling;
    QPushButton* infoKnapOpsSpil;
    TListeVisning* brikboxHvid;
    TListeVisning* brikboxSort;
    QCheckBox* hvidFlyttetCheck;
    QCheckBox* sortFlyttetCheck;
    QRadioButton* hvidCheck;
    QRadioButton* sortCheck;
    QPushButton* infoknapFindOps;
    QLineEdit* findOpsEdit;
    QPushButton* findOpsKnap;
    QLabel* findOpsLabel;
    TListeVisning* opsListe;
    QWidget* findSiden;
    TRadioGruppe* spillerValg;
    TRadioGruppe* spillerResultat;
    QPushButton* infoKnapFindSpil;
    QPushButton* infoKnapAnalyse = nullptr;
    QPushButton* infoKnapDatabase = nullptr;
    QLineEdit* findEdit;
    QPushButton* findKnap;
    QPushButton* findKnapSpeciel;
    QLabel* antalLabel;
    QLabel* infoFelt;
    TListeVisning* spilListe;

    // Right panel: "Data".
    QWidget* sideH2;
    QTabWidget* dataBogen;
    QWidget* sideD1;
    QPushButton* infoKnapNotation;
    QPushButton* readonlyKnap;
    TAktionsKnap* Button2;
    QPlainTextEdit* Memo;
    QWidget* sideD2;
    QTabWidget* hvidBog;
    QListWidget* hvidLister[6];
    QLineEdit* moveEditHvid;
    QLineEdit* navnEditHvid;
    QPushButton* infoKnapHvid;
    TAktionsKnap* insertKnapHvid;
    QWidget* sideD3;
    QTabWidget* sortBog;
    QListWidget* sortLister[6];
    QLineEdit* moveEditSort;
    QLineEdit* navnEditSort;
    QPushButton* infoKnapSort;
    TAktionsKnap* insertKnapSort;
    QWidget* dataSide3;
    QPushButton* hvidKnapper[6];
    QPushButton* sortKnapper[6];
    QLabel* hvidLabel;
    QLabel* sortLabel;
    QPlainTextEdit* moveMemo;
    QPushButton* infoKnapOpenBog;
    TAktionsKnap* gemMoveKnap;

    // Left panel.
    QSplitter* leftSplitter;
    QTabWidget* leftBogen;
    QWidget* sideLB1;
    QLabel* kTurLabel;
    QLabel* kMoveLabel;
    QPlainTextEdit* kommentarMemo;
    TAktionsKnap* gemKommentarKnap;
    QPushButton* infoKnapKommentar;
    TAktionsKnap* gemSpmKnap;
    TAktionsKnap* gemUdrKnap;
    QWidget* sideLB2;
    QComboBox* designBox;
    QCheckBox* anvendSBcheck;
    QPushButton* lookStandardKnap;
    QPushButton* look1Knap;
    QPushButton* look2Knap;
    QPushButton* look3Knap;
    QPushButton* look4Knap;
    QPushButton* Briktype1Knap;
    QPushButton* Briktype2Knap;
    QPushButton* Briktype3Knap;
    QPushButton* Briktype4Knap;
    QCheckBox* autoFokusCheck;
    QCheckBox* snSBcheck;
    QCheckBox* openKomPanelCheck;
    QCheckBox* visTraekKnap;
    QComboBox* variantValg = nullptr;
    QPushButton* infoKnapEgenskaber;
    QPushButton* sspkKnap;
    QWidget* sideLB3;
    QPushButton* infoKnapSkakbog;
    QPushButton* infoKnapSimpleMat;
    QPushButton* infoKnapElementer;
    QPushButton* infoKnapOpning;
    QPushButton* infoKnapPosition;
    QPushButton* infoKnapKombination;
    QPushButton* infoKnapSlutspil;
    TAktionsKnap* infoHjemmesideKnap;


    void FormCreate();
    void FormShow();

    // The game in hand kept against a crash (mainform_gendannelse.cpp).
    QString gendannelsesfil() const;
    QStringList gendannelseslinjer() const;
    void skrivGendannelse();
    void fjernGendannelse();
    void tilbydGendannelse();
    QTimer* gendanTimer = nullptr;
    QStringList m_gendannelse;  // what the recovery file holds now
    void brikPlaceret();
    void brikOpstilt(Qt::MouseButton Button, const QString& Feltnavn, TSynsvinkel Brikfarve, QChar Briktype,
                     bool Flyttet);
    void standardEgenskaber();

    void opretHandlinger();
    // The window's smallest size as it was made; on a smaller screen the
    // window may be smaller, and its panels scroll.
    void saetMindste(const QSize& egen);
    QSize m_egenMindste;
    // The menu bar `hovedMenu`, built from the actions.
    void opbygMenu();
    void aKopierPGNExecute();
    // The game in hand as PGN; false, with the reason shown (`ingenSpil`
    // when no piece has moved), when there is none to write.
    bool spilSomPgn(QString& tekst, const QString& ingenSpil);
    void opbygVindue();
    // The widget the three panels stand in, inside the scrolling area.
    QWidget* m_klient = nullptr;
    QWidget* opbygSpilPanel();
    QWidget* opbygHoejrePanel();
    QWidget* opbygSpilSide();
    QWidget* opbygOpstilSide();
    QWidget* opbygFindSide();
    QWidget* opbygDataSide();
    QWidget* opbygBogSide(bool hvidSide);
    QWidget* opbygBogEditorSide();
    QWidget* opbygVenstrePanel();
    QWidget* opbygKommentarSide();
    QWidget* opbygEgenskabSide();
    QWidget* opbygInformationSide();
    QPushButton* infoKnapTil(const QString& navn, const QString& hint, QWidget* ejer);
    TAktionsKnap* knapTil(const QString& navn, const QString& handlingsnavn, QWidget* ejer);
    void leftPanelKnapClick();
    void forbindKommentarer();
    void forbindSpil();
    // The move list's pop-up menu and the editing of the game's lines.
    void forbindVarianter();
    void forbindFiler();
    void forbindOpstilling();
    void forbindSoegning();
    void forbindBog();
    void forbindEgenskaber();
    void forbindInformation();
    void forbindUdveksling();
    // Diagrams, printing and PDF.
    void forbindUdskrift();
    // The game's data as a printed page's head shows them.
    udskrift::TSpilinfo spilinfo() const;
    bool m_kortNotation = false;
    bool skrivBogListe(int aNummer);
    // The text encoding each book list was read in, to write it back so.
    struct TBogKodning
    {
        int kodning = 0;
        bool maerke = false;
    };
    TBogKodning m_bogKodning[12];
    void brikboxClick(bool hvidListe);
    // Asks to save anyway when the year is not filled in; true to go on.
    bool gemTrodsManglendeData();
    // Offers the memo's text for saving as a game file in the save dialog,
    // under the name from the game data, and writes it; true when written.
    bool gemMemoSomSpil();
    // Reads a game file (and the position file of a game in the solutions)
    // and replays it through the rules; false, with the reason shown, when
    // it cannot be read. Nothing of the game in hand changes.
    // `advarsler` gets the side lines left out.
    bool hentSpilfilTilParti(const QString& aNavn, QStringList& linjer, TSpil& proeve, QStringList* advarsler);
    // Says which side lines a game just shown was read without.
    static void visVariantAdvarsler(const QStringList& advarsler);
    void autoPlayTimerTimer();
    void brikBoxClick();
    void kommentarMemoChange();
    void indsaetTegn(QChar tegn);
    bool eventFilter(QObject* objekt, QEvent* haendelse) override;

    // The board, beyond the fixed window: it grows with the window, plays
    // typed half-moves, and steps through the game by keys.
    void forbindBraet();
    // The largest board that fits the space the window has grown by.
    void tilpasBraet();
    void traekEditReturn();
    // Left/Right/Home/End over the board or the move list; true when used.
    bool navigationsTast(int tast);
    void skiftFuldSkaerm();
    bool visTraek = true;
    // What a half-move made in an earlier position does: 0 a new side line,
    // 1 it replaces the rest of the game.
    int nytTraekValg = 0;
    int gemtBredde = 0;
    bool gemtMaksimeret = false;

    QList<QAction*> m_handlinger;
    TTomgang* m_tomgang = nullptr;
};

extern Tmainform* mainform;
