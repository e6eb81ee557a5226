// The engine and what is said to it live in the core (TMotor, uci, the
// game check's job); this panel reads its controls, asks the engine and
// shows its answers.

#include "hovedvindue/tmotorpanel.h"

#include "board/fen.h"
#include "braetvisning/tmuselement.h"
#include "main/spil.h"
#include "motor/motor.h"
#include "motor/partitjek.h"
#include "motor/uci.h"
#include "vinduer/beskeder.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tevalbar.h"
#include "vinduer/tevalgraf.h"
#include "board/traekdata.h"
#include "braetvisning/tmuselement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// "1,2 mio." or "850.000": the speed as a Danish reader reads numbers.
QString knuderTekst(qint64 n)
{
    // Numbers of a million and up are shown in millions with one decimal and a comma, e.g. 1234567
    // becomes 1.234567, then "1.2", then "1,2 mio.".
    if (n >= 1000000)
        return QStringLiteral("%1 mio.").arg(QString::number(double(n) / 1e6, 'f', 1).replace(u'.', u','));
    QString s = QString::number(n);
    // Dots are put in from the right, every three digits, and stop before index 0 so there is no
    // leading dot: "850000" gets one at index 3, giving "850.000", and "1234" gets one at index 1,
    // giving "1.234". Each insert lies to the left of the ones still to come, so the later indexes
    // stay valid.
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, u'.');
    return s;
}

} // namespace

// The thread count is set before the controls are built, so a settings page built later starts
// from it. opbyg must run before forbind, because forbind connects to the buttons, list and graph
// that opbyg creates. Both read the analyse and spilModComputer actions, so those actions must not
// be null.
TMotorpanel::TMotorpanel(TSpil* spil, const THandlinger& handlinger, TVaert vaert, QWidget* infoKnap, QWidget* ejer)
    : QWidget(ejer), m_spil(spil), m_handlinger(handlinger), m_vaert(std::move(vaert))
{
    setObjectName(QStringLiteral("analyseSide"));
    m_valg.traade = standardTraade();
    opbyg(infoKnap);
    forbind();
}

// The engine is a child and quits with the panel; nothing to do by hand.
TMotorpanel::~TMotorpanel() = default;

int TMotorpanel::standardTraade()
{
    // On a machine where Qt reports one core, 1 - 1 gives 0 and qMax raises it to 1, so the engine
    // always gets at least one thread.
    return qMax(1, QThread::idealThreadCount() - 1);
}

void TMotorpanel::opbyg(QWidget* infoKnap)
{
    auto* lod = new QVBoxLayout(this);

    m_analyseKnap = new QPushButton(QStringLiteral("Analyse"), this);
    m_analyseKnap->setObjectName(QStringLiteral("analyseKnap"));
    m_analyseKnap->setCheckable(true);
    // The tooltip is copied from the action once; later changes to the action do not reach the
    // button.
    m_analyseKnap->setToolTip(m_handlinger.analyse->toolTip());
    m_evalLabel = new QLabel(QString(), this);
    m_evalLabel->setObjectName(QStringLiteral("evalLabel"));
    QFont stor = m_evalLabel->font();
    stor.setBold(true);
    stor.setPointSizeF(stor.pointSizeF() * 1.4);
    m_evalLabel->setFont(stor);
    m_evalLabel->setMinimumWidth(120);
    auto* top = new QHBoxLayout;
    if (infoKnap)
        top->addWidget(infoKnap);
    top->addWidget(m_analyseKnap);
    top->addWidget(m_evalLabel, 1);
    lod->addLayout(top);
    // The hint stays until the engine's name, its speed or an error replaces it.
    m_infoLabel = new QLabel(QStringLiteral("Tryk F2 for at lade skakmotoren vurdere stillingen."), this);
    m_infoLabel->setObjectName(QStringLiteral("analyseInfoLabel"));
    m_infoLabel->setWordWrap(true);
    lod->addWidget(m_infoLabel);

    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("analyseListe"));
    m_liste->setHeaderLabels({QStringLiteral("Vurdering"), QStringLiteral("Bedste fortsættelse")});
    m_liste->setRootIsDecorated(false);
    // A line longer than the list ends in "..."; its tooltip holds it all.
    m_liste->header()->setStretchLastSection(true);
    // The score column is kept narrow so the stretched last column gets the rest of the width.
    m_liste->setColumnWidth(0, 80);
    m_liste->setToolTip(QStringLiteral("Dobbeltklik på en linje for at sætte den ind i spillet som variant"));
    lod->addWidget(m_liste, 1);

    auto* computer = new QGroupBox(QStringLiteral("Spil mod computeren"), this);
    computer->setObjectName(QStringLiteral("computerGruppe"));
    auto* cg = new QGridLayout(computer);
    m_farveBox = new QComboBox(computer);
    m_farveBox->setObjectName(QStringLiteral("motorFarveBox"));
    m_farveBox->addItems({QStringLiteral("Computeren spiller sort"), QStringLiteral("Computeren spiller hvid")});
    m_styrkeBox = new QComboBox(computer);
    m_styrkeBox->setObjectName(QStringLiteral("styrkeBox"));
    // The box holds the strength names in the order uci::styrker gives them. kig turns the chosen
    // text back into a strength with uci::styrke, so the text shown is the key.
    for (const uci::TStyrke& s : uci::styrker())
        m_styrkeBox->addItem(s.navn);
    m_styrkeBox->setCurrentIndex(0);
    m_tankeTidBox = new QSpinBox(computer);
    m_tankeTidBox->setObjectName(QStringLiteral("tankeTidBox"));
    // 0 shows as "Efter styrke". kig multiplies the value by 1000, so 0 seconds gives a tidMs of 0
    // and 5 seconds gives 5000.
    m_tankeTidBox->setRange(0, 60);
    m_tankeTidBox->setSuffix(QStringLiteral(" sek."));
    m_tankeTidBox->setSpecialValueText(QStringLiteral("Efter styrke"));
    m_tankeTidBox->setToolTip(QStringLiteral("Computerens tænketid pr. træk"));
    // The button takes its label from the action it mirrors; forbind ties their checked states
    // together.
    m_computerKnap = new QPushButton(m_handlinger.spilModComputer->text(), computer);
    m_computerKnap->setObjectName(QStringLiteral("spilModComputerKnap"));
    m_computerKnap->setCheckable(true);
    cg->addWidget(m_farveBox, 0, 0, 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("Styrke:"), computer), 1, 0);
    cg->addWidget(m_styrkeBox, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Tænketid:"), computer), 2, 0);
    cg->addWidget(m_tankeTidBox, 2, 1);
    cg->addWidget(m_computerKnap, 3, 0, 1, 2);
    lod->addWidget(computer);

    auto* tjek = new QGroupBox(QStringLiteral("Analysér hele spillet"), this);
    tjek->setObjectName(QStringLiteral("spiltjekGruppe"));
    auto* tjekLod = new QVBoxLayout(tjek);
    auto* tg = new QHBoxLayout;
    m_tjekTidBox = new QDoubleSpinBox(tjek);
    m_tjekTidBox->setObjectName(QStringLiteral("tjekTidBox"));
    // The check takes 0.1 to 10 seconds per half-move. tjekSpillet turns it into milliseconds with
    // int(value * 1000), so 0.5 gives 500.
    m_tjekTidBox->setRange(0.1, 10.0);
    m_tjekTidBox->setSingleStep(0.1);
    m_tjekTidBox->setDecimals(1);
    // "0,5", as the scores are written.
    m_tjekTidBox->setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
    m_tjekTidBox->setValue(0.5);
    m_tjekTidBox->setSuffix(QStringLiteral(" sek. pr. træk"));
    // The button triggers the analyserSpil action, which forbind connects to tjekSpillet.
    auto* tjekKnap = new TAktionsKnap(QStringLiteral("analyserSpilKnap"), m_handlinger.analyserSpil, tjek);
    tg->addWidget(m_tjekTidBox, 1);
    tg->addWidget(tjekKnap);
    tjekLod->addLayout(tg);
    // What the check found, side by side, and the game's curve; both show
    // when the game has them.
    m_resume = new QLabel(tjek);
    m_resume->setObjectName(QStringLiteral("tjekResume"));
    m_resume->setWordWrap(true);
    // Hidden until opdaterGennemgang finds a summary in the game's root comment.
    m_resume->hide();
    tjekLod->addWidget(m_resume);
    m_graf = new TEvalGraf(QStringLiteral("evalGraf"), tjek);
    m_graf->setMinimumHeight(60);
    m_graf->hide();
    tjekLod->addWidget(m_graf);
    lod->addWidget(tjek);

    // The bar stands beside the board while the analysis runs; hidden, the
    // board is centred as before.
    m_evalBar = new TEvalBar(QStringLiteral("evalBar"), this);
    // The bar has this panel as its parent but is not in the panel's layout; the window places it,
    // and analyseSlaaet shows or hides it.
    m_evalBar->hide();
}

// The settings controls are seeded from m_valg, and their signals are connected only after the
// values are set, so building them triggers no stop. Until this runs, m_motorEdit and the other
// setting controls are null, which saetValg checks for.
void TMotorpanel::opbygIndstillinger(QWidget* side, QBoxLayout* lod)
{
    m_motorEdit = new QLineEdit(side);
    m_motorEdit->setObjectName(QStringLiteral("motorEdit"));
    // The placeholder is the same path motorKlar falls back to when the program is empty.
    m_motorEdit->setPlaceholderText(QStringLiteral("/usr/games/stockfish"));
    m_motorEdit->setToolTip(QStringLiteral("Skakmotoren (et UCI-program), fx /usr/games/stockfish"));
    m_motorEdit->setAccessibleName(QStringLiteral("Skakmotor"));
    m_motorEdit->setText(m_valg.program);
    auto* vaelgKnap = new QPushButton(QStringLiteral("..."), side);
    vaelgKnap->setObjectName(QStringLiteral("motorVaelgKnap"));
    vaelgKnap->setFixedWidth(30);
    vaelgKnap->setToolTip(QStringLiteral("Vælg skakmotor"));
    vaelgKnap->setAccessibleName(QStringLiteral("Vælg skakmotor"));
    auto* r1 = new QHBoxLayout;
    auto* motorLabel = new QLabel(QStringLiteral("Skakmotor:"), side);
    motorLabel->setBuddy(m_motorEdit);
    r1->addWidget(motorLabel);
    r1->addWidget(m_motorEdit, 1);
    r1->addWidget(vaelgKnap);
    lod->addLayout(r1);
    m_traadeBox = new QSpinBox(side);
    m_traadeBox->setObjectName(QStringLiteral("traadeBox"));
    // A stored thread count above 64 is clamped by the box when shown.
    m_traadeBox->setRange(1, 64);
    m_traadeBox->setValue(m_valg.traade);
    m_traadeBox->setToolTip(QStringLiteral("Hvor mange af maskinens kerner skakmotoren må bruge"));
    m_hashBox = new QSpinBox(side);
    m_hashBox->setObjectName(QStringLiteral("hashBox"));
    m_hashBox->setRange(1, 4096);
    m_hashBox->setValue(m_valg.hash);
    m_hashBox->setSuffix(QStringLiteral(" MB"));
    m_hashBox->setToolTip(QStringLiteral("Skakmotorens hukommelse til stillinger"));
    auto* r2 = new QHBoxLayout;
    auto* traadeLabel = new QLabel(QStringLiteral("Tråde:"), side);
    traadeLabel->setBuddy(m_traadeBox);
    auto* hashLabel = new QLabel(QStringLiteral("Hukommelse:"), side);
    hashLabel->setBuddy(m_hashBox);
    r2->addWidget(traadeLabel);
    r2->addWidget(m_traadeBox);
    r2->addWidget(hashLabel);
    r2->addWidget(m_hashBox, 1);
    lod->addLayout(r2);
    m_visPilBox = new QCheckBox(QStringLiteral("Vis motorens bedste træk som pil"), side);
    m_visPilBox->setObjectName(QStringLiteral("visPilBox"));
    m_visPilBox->setToolTip(QStringLiteral("Under analysen viser en blå pil på brættet motorens bedste træk"));
    m_visPilBox->setChecked(m_valg.visPil);
    lod->addWidget(m_visPilBox);
    // Switching the arrow off clears it at once; switching it on draws nothing until the next
    // analysis output reaches motorAnalyse.
    connect(m_visPilBox, &QCheckBox::toggled, this, [this](bool til) {
        m_valg.visPil = til;
        if (!til && m_braet)
            m_braet->saetMotorPil(QString());
    });

    connect(vaelgKnap, &QPushButton::clicked, this, [this] {
        // The dialog opens in the folder of the current path, or in /usr/games when the field is
        // empty.
        const QString start =
            m_motorEdit->text().isEmpty() ? QStringLiteral("/usr/games") : QFileInfo(m_motorEdit->text()).absolutePath();
        const QString valgt = QFileDialog::getOpenFileName(window(), QStringLiteral("Vælg skakmotor"), start);
        if (valgt.isEmpty())
            return;
        m_motorEdit->setText(valgt);
        // Emitting editingFinished sends a chosen file through the same cleaning and restart as a
        // typed path.
        emit m_motorEdit->editingFinished();
    });
    connect(m_motorEdit, &QLineEdit::editingFinished, this, [this] {
        // A path is one line in the settings file.
        const QString ny = m_motorEdit->text().remove(u'\r').remove(u'\n').trimmed();
        // An unchanged path returns here, so leaving the field without editing it does not stop
        // the engine.
        if (ny == m_valg.program)
            return;
        m_valg.program = ny;
        // stop ends the running engine and unchecks its uses; the next motorKlar starts the new
        // program.
        stop();
    });
    connect(m_traadeBox, &QSpinBox::valueChanged, this, [this](int v) {
        // saetValg assigns m_valg before it sets the boxes, so the valueChanged it causes finds
        // equal values and does not stop the engine a second time.
        if (v != m_valg.traade) {
            m_valg.traade = v;
            stop();
        }
    });
    connect(m_hashBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != m_valg.hash) {
            m_valg.hash = v;
            stop();
        }
    });
}

void TMotorpanel::saetValg(const TValg& v)
{
    // Only the program, threads and hash need a new engine process; a change of visPil alone
    // leaves a running engine alone.
    const bool ny = v.program != m_valg.program || v.traade != m_valg.traade || v.hash != m_valg.hash;
    m_valg = v;
    if (m_motorEdit) {
        m_motorEdit->setText(v.program);
        m_traadeBox->setValue(v.traade);
        m_hashBox->setValue(v.hash);
        // setChecked fires the toggled handler, so turning visPil off here also clears an arrow
        // already on the board.
        m_visPilBox->setChecked(v.visPil);
    }
    if (ny && m_motor)
        stop();
}

void TMotorpanel::forbind()
{
    // Action and button are synced both ways. The action's toggled sets the button, and the
    // button's clicked sets the action. clicked fires only on a user's click, not on setChecked,
    // so the pair does not loop.
    QAction* analyse = m_handlinger.analyse;
    analyse->setCheckable(true);
    connect(analyse, &QAction::toggled, this, &TMotorpanel::analyseSlaaet);
    connect(analyse, &QAction::toggled, m_analyseKnap, &QPushButton::setChecked);
    connect(m_analyseKnap, &QPushButton::clicked, analyse, &QAction::setChecked);

    QAction* computer = m_handlinger.spilModComputer;
    computer->setCheckable(true);
    connect(computer, &QAction::toggled, this, &TMotorpanel::computerSlaaet);
    connect(computer, &QAction::toggled, m_computerKnap, &QPushButton::setChecked);
    connect(m_computerKnap, &QPushButton::clicked, computer, &QAction::setChecked);

    connect(m_handlinger.analyserSpil, &QAction::triggered, this, &TMotorpanel::tjekSpillet);

    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* r) {
        // A row's index picks its move list in m_linjer. A row with no moves, or a click while the
        // game is replayed or the board is set up, does nothing.
        const int i = r ? m_liste->indexOfTopLevelItem(r) : -1;
        if (i < 0 || i >= m_linjer.size() || m_linjer[i].isEmpty() || m_vaert.afspiller() || m_vaert.stillerOp())
            return;
        QString grund;
        if (m_computerSpil) {
            // Against the computer the player's move is played on, as ever.
            if (!m_braet->spilTekst(r->data(1, Qt::UserRole).toString(), &grund))
                emit besked(grund);
            return;
        }
        // The line goes into the game beside what is recorded there, and
        // the board shows its first half-move; a loaded game is opened for
        // moves, as "Aktiver spil" would.
        if (m_braet->brikLoeftet())
            return;
        if (m_braet->SpilLoaded())
            m_braet->setSpilLoaded(false);
        // A null node means the line could not go in at the current node; grund says why.
        TKnude* k = m_spil->indsaetLinje(m_spil->aktuel(), m_linjer[i], &grund);
        if (!k) {
            emit besked(grund);
            return;
        }
        m_braet->gaaTilKnude(k);
        emit spilRedigeret();
    });

    m_kigTimer = new QTimer(this);
    m_kigTimer->setObjectName(QStringLiteral("analyseTimer"));
    // A single-shot timer with interval 0 fires once control returns to the event loop. Several
    // starts in one turn restart it, so they give a single kig.
    m_kigTimer->setInterval(0);
    m_kigTimer->setSingleShot(true);
    connect(m_kigTimer, &QTimer::timeout, this, &TMotorpanel::kig);
    connect(m_graf, &TEvalGraf::knudeValgt, this, [this](TKnude* k) {
        if (m_braet && !m_vaert.stillerOp() && !m_vaert.afspiller())
            m_braet->gaaTilKnude(k);
    });
    connect(m_spil, &TSpil::aendret, this, [this](TSpil::TAendring a) {
        // Another game: the engine forgets what it learnt of this one.
        if (a == TSpil::TAendring::Nyt && m_motor)
            m_motor->nytSpil();
        opdaterGennemgang();
        if (analyseAktiv() || m_computerSpil)
            m_kigTimer->start();
    });
}

void TMotorpanel::opdaterGennemgang()
{
    // The graph is shown only when the check left evaluations in the game.
    m_graf->saetPunkter(partitjek::graf(*m_spil), m_spil->aktuel());
    m_graf->setVisible(m_graf->harVurderinger());
    // "Gennemgang: Hvid: ... Sort: ..." as two lines.
    QString linje = partitjek::resumelinje(m_spil->rod()->post.kommentar);
    if (!linje.isEmpty()) {
        // Everything before "Hvid: " is cut, and " Sort: " becomes a line break, so "Gennemgang:
        // Hvid: ... Sort: ..." shows as "Hvid: ..." over "Sort: ...".
        linje.remove(0, linje.indexOf(QStringLiteral("Hvid: ")));
        linje.replace(QStringLiteral(" Sort: "), QStringLiteral("\nSort: "));
    }
    m_resume->setText(linje);
    m_resume->setVisible(!linje.isEmpty());
}

void TMotorpanel::braetVendt()
{
    // kig turns the bar to the board's new side. The position key does not change with the view,
    // so a running analysis is not asked again.
    if (analyseAktiv() || m_computerSpil)
        m_kigTimer->start();
}

TMotor* TMotorpanel::motorKlar()
{
    // An engine that is not stopped is reused as it is.
    if (m_motor && m_motor->tilstand() != TMotor::Tilstand::stoppet)
        return m_motor;
    if (!m_motor) {
        // The engine object is created and connected once; after a stop, the same object is
        // started again, so its signals are never connected twice.
        m_motor = new TMotor(this);
        m_motor->setObjectName(QStringLiteral("motor"));
        connect(m_motor, &TMotor::fejl, this, &TMotorpanel::motorFejl);
        connect(m_motor, &TMotor::analyse, this, &TMotorpanel::motorAnalyse);
        connect(m_motor, &TMotor::traekFundet, this, &TMotorpanel::motorTraekFundet);
        connect(m_motor, &TMotor::ingenLovligeTraek, this, &TMotorpanel::motorIngenTraek);
        connect(m_motor, &TMotor::klar, this, [this](const QString& navn) {
            if (analyseAktiv())
                m_infoLabel->setText(navn);
        });
    }
    const QString program = m_valg.program.isEmpty() ? QStringLiteral("/usr/games/stockfish") : m_valg.program;
    // A bare name is looked for on the path, as a shell would.
    const QString fundet = TMotor::findProgram(program);
    // A name that findProgram cannot resolve is passed on unchanged, and the start then reports
    // its own error.
    if (!m_motor->start(fundet.isEmpty() ? program : fundet, m_valg.traade, m_valg.hash))
        return nullptr;  // the engine said why through fejl
    return m_motor;
}

void TMotorpanel::stop()
{
    // Unchecking runs analyseSlaaet(false) and computerSlaaet(false) first, so their displays and
    // state are reset before the engine is ended.
    if (QAction* a = m_handlinger.analyse; a && a->isChecked())
        a->setChecked(false);
    if (QAction* a = m_handlinger.spilModComputer; a && a->isChecked())
        a->setChecked(false);
    if (m_motor)
        m_motor->afslut();
}

bool TMotorpanel::analyseAktiv() const
{
    QAction* a = m_handlinger.analyse;
    return a && a->isChecked();
}

void TMotorpanel::motorFejl(const QString& tekst)
{
    // The engine has stopped: every use of it ends, and the board is as it was.
    m_analyseId = m_computerId = 0;
    if (QAction* a = m_handlinger.analyse; a->isChecked())
        a->setChecked(false);
    if (QAction* a = m_handlinger.spilModComputer; a->isChecked())
        a->setChecked(false);
    m_infoLabel->setText(tekst);
    platform::visBesked(tekst);
}

QString TMotorpanel::stillingsNoegle() const
{
    const TSpildata& s = m_braet->spildata();
    // The FEN gets suffixes, so the same squares while setting up, or after a resignation or draw,
    // form a new key. kig then sees a new position without any half-move being played.
    return fen::afSpil(s) + (m_vaert.stillerOp() ? QStringLiteral(" opstilling") : QString())
           + ((s.opgivet || s.remis) ? QStringLiteral(" slut") : QString());
}

void TMotorpanel::visVurdering(const QString& tekst, double hvidsAndel)
{
    // The label and the bar always show the same text. A share of 0.5 is used for the neutral
    // cases: remis, stalemate and a refused analysis.
    m_evalLabel->setText(tekst);
    m_evalBar->saetAndel(hvidsAndel, tekst);
}

void TMotorpanel::analyseSlaaet(bool til)
{
    if (!til) {
        m_analyseId = 0;
        m_analyseNoegle.clear();
        // When the analysis is switched off, the engine is stopped only if neither the computer's
        // game nor a check still uses it. The timer keeps running for a game against the computer.
        if (m_motor && !m_computerSpil && !m_tjekKoerer)
            m_motor->stop();
        if (!m_computerSpil)
            m_kigTimer->stop();
        m_evalBar->hide();
        m_evalLabel->clear();
        m_liste->clear();
        if (m_braet)
            m_braet->saetMotorPil(QString());
        return;
    }
    // The analysis and the computer's game share the engine; the player
    // against the computer does not see its thoughts.
    if (m_computerSpil)
        m_handlinger.spilModComputer->setChecked(false);
    if (!motorKlar()) {
        // Unchecking re-enters this slot with false, which clears the bar, list and arrow.
        m_handlinger.analyse->setChecked(false);
        return;
    }
    // The tab shows itself, wherever the window has put it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest QTabWidget among the ancestors is made to show this panel.
        if (auto* bog = qobject_cast<QTabWidget*>(w)) {
            bog->setCurrentWidget(this);
            break;
        }
    }
    m_evalBar->saetHvidNederst(m_braet->Synsvinkel() != sort);
    m_evalBar->show();
    m_infoLabel->setText(m_motor->navn().isEmpty() ? QStringLiteral("Skakmotoren starter ...") : m_motor->navn());
    // The key is cleared so kig starts the analysis even when the position is the one last
    // analysed. The queued look that follows finds the same key and does not ask again.
    m_analyseNoegle.clear();
    kig();
    m_kigTimer->start();
}

void TMotorpanel::kig()
{
    if (!m_motor)
        return;
    const QString noegle = stillingsNoegle();
    // The bar turns with the board.
    m_evalBar->saetHvidNederst(m_braet->Synsvinkel() != sort);
    // A new key resets m_analyseId before anything else, so answers about the previous position
    // are dropped. The computer's branch runs only when the analysis has nothing new to do.
    if (analyseAktiv() && noegle != m_analyseNoegle) {
        m_analyseNoegle = noegle;
        m_liste->clear();
        m_braet->saetMotorPil(QString());
        QString grund;
        const TSpildata& s = m_braet->spildata();
        m_analyseId = 0;
        // In a finished game the engine is stopped and the result is shown in place of a score.
        if (s.opgivet || s.remis) {
            visVurdering(s.opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), 0.5);
            m_motor->stop();
            return;
        }
        m_analyseId = m_motor->analyser(partitjek::forloeb(*m_spil, m_spil->aktuel()), 3, &grund);
        // An id of 0 means the engine refused the request; grund tells why.
        if (m_analyseId == 0) {
            visVurdering(QStringLiteral("–"), 0.5);
            m_infoLabel->setText(grund);
        }
        return;
    }
    if (!m_computerSpil)
        return;
    // The game against the computer ends where a game ends.
    const TSpildata& s = m_braet->spildata();
    // The game against the computer also ends when replaying or setup begins, since every look
    // checks for them.
    if (m_vaert.afspiller() || m_vaert.stillerOp() || s.opgivet || s.remis) {
        m_handlinger.spilModComputer->setChecked(false);
        emit besked(QStringLiteral("Spillet mod computeren er slut."));
        return;
    }
    // The computer is asked only on its own turn, with no mate, no piece in hand, and a position
    // not already given to it.
    if (s.tur != m_computerFarve || s.ErMat || noegle == m_computerNoegle || m_braet->brikLoeftet())
        return;
    // The key is stored before the search, so repeated looks during the search do not ask again,
    // and motorTraekFundet can tell if the position moved on.
    m_computerNoegle = noegle;
    TSoegning soeg;
    soeg.styrke = uci::styrke(m_styrkeBox->currentText());
    soeg.tidMs = m_tankeTidBox->value() * 1000;
    // Clocks are passed only when the window supplies a function for them.
    if (m_vaert.ur)
        soeg.ur = m_vaert.ur();
    QString grund;
    m_computerId = m_motor->soeg(partitjek::forloeb(*m_spil, m_spil->aktuel()), soeg, &grund);
    if (m_computerId == 0) {
        // A refused search ends the game against the computer and shows the reason.
        m_handlinger.spilModComputer->setChecked(false);
        platform::visBesked(QStringLiteral("Computeren kan ikke spille videre fra denne stilling:\n%1").arg(grund));
        return;
    }
    emit besked(QStringLiteral("Computeren tænker ..."));
}

void TMotorpanel::motorAnalyse(quint64 id, const QList<TAnalyseLinje>& linjer)
{
    // Answers with an old or zero id, or with no lines, are ignored.
    if (id == 0 || id != m_analyseId || linjer.isEmpty())
        return;
    const TAnalyseLinje& bedste = linjer.first();
    visVurdering(bedste.scoreTekst, bedste.hvidsAndel);
    m_infoLabel->setText(QStringLiteral("%1 · dybde %2 · %3 stillinger/sek.")
                                  .arg(m_motor->navn())
                                  .arg(bedste.dybde)
                                  .arg(knuderTekst(bedste.knuderPrSek)));
    // The rows are kept and rewritten, so a line being read does not jump.
    for (int i = 0; i < linjer.size(); ++i) {
        // Existing rows are rewritten and missing ones are added; the surplus is removed at the
        // end. With three rows shown and two lines, the third row is deleted.
        QTreeWidgetItem* r = m_liste->topLevelItem(i);
        if (!r)
            r = new QTreeWidgetItem(m_liste);
        r->setText(0, linjer[i].scoreTekst);
        r->setText(1, linjer[i].linje.tekst);
        r->setToolTip(1, linjer[i].linje.tekst);
        r->setData(1, Qt::UserRole, linjer[i].linje.notation.value(0));
    }
    // m_linjer is rebuilt in row order, so row i of the list always matches m_linjer[i] for the
    // double-click.
    m_linjer.clear();
    for (const TAnalyseLinje& l : linjer)
        m_linjer.append(l.linje.traek);
    if (m_valg.visPil && m_braet) {
        // value(0) gives a default-made move for an empty line. The arrow is drawn only when both
        // squares pass paaBraettet; otherwise it is cleared.
        const TTraek t = bedste.linje.traek.value(0);
        m_braet->saetMotorPil(paaBraettet(t.fraX, t.fraY) && paaBraettet(t.tilX, t.tilY)
                                  ? traekdata::pil(u'B', t.fraX, t.fraY, t.tilX, t.tilY)
                                  : QString());
    }
    while (m_liste->topLevelItemCount() > linjer.size())
        delete m_liste->topLevelItem(m_liste->topLevelItemCount() - 1);
}

void TMotorpanel::motorIngenTraek(quint64 id, bool mat)
{
    // An answer to the computer's own search ends its game, with mate or stalemate named in the
    // message.
    if (id != 0 && id == m_computerId) {
        // The computer has no move: the game against it is over.
        m_computerId = 0;
        m_handlinger.spilModComputer->setChecked(false);
        emit besked(mat ? QStringLiteral("Computeren er sat mat.") : QStringLiteral("Pat. Spillet mod computeren er slut."));
        return;
    }
    if (id == 0 || id != m_analyseId)
        return;
    m_liste->clear();
    if (!mat) {
        visVurdering(QStringLiteral("Pat"), 0.5);
        return;
    }
    // The side to move is mated.
    const bool hvidVandt = m_braet->spildata().tur == sort;
    visVurdering(uci::scoreTekst(uci::TScore::matSat(hvidVandt)), hvidVandt ? 1.0 : 0.0);
}

void TMotorpanel::computerSlaaet(bool til)
{
    if (!til) {
        m_computerSpil = false;
        m_computerId = 0;
        m_computerNoegle.clear();
        // The board is turned back only if it was turned for this game and still shows Black
        // below.
        if (m_vendtForComputer) {
            m_vendtForComputer = false;
            if (m_braet && m_braet->Synsvinkel() == sort) {
                m_braet->vendSpil();
                braetVendt();
            }
        }
        // The engine stops only if no analysis or check is using it; the timer stops only when the
        // analysis is off too.
        if (m_motor && !analyseAktiv() && !m_tjekKoerer)
            m_motor->stop();
        if (!analyseAktiv())
            m_kigTimer->stop();
        return;
    }
    // Switching on is refused while setting up or replaying.
    if (m_vaert.stillerOp() || m_vaert.afspiller()) {
        m_handlinger.spilModComputer->setChecked(false);
        platform::visBesked(QStringLiteral("Der kan ikke spilles mod computeren, mens brikkerne stilles op eller "
                                           "spillet afspilles."));
        return;
    }
    if (analyseAktiv())
        m_handlinger.analyse->setChecked(false);
    if (!motorKlar()) {
        m_handlinger.spilModComputer->setChecked(false);
        return;
    }
    // A loaded game is played on from the position shown.
    m_braet->setSpilLoaded(false);
    m_computerSpil = true;
    // Index 1 of the colour box is "Computeren spiller hvid".
    m_computerFarve = m_farveBox->currentIndex() == 1 ? hvid : sort;
    m_computerNoegle.clear();
    // The player's own side at the bottom, for the length of the game.
    if (m_computerFarve == hvid && m_braet->Synsvinkel() == hvid) {
        m_braet->vendSpil();
        braetVendt();
        m_vendtForComputer = true;
    }
    emit besked(QStringLiteral("Du spiller %1 mod computeren (%2).")
                           .arg(m_computerFarve == sort ? QStringLiteral("hvid") : QStringLiteral("sort"),
                                m_styrkeBox->currentText().toLower()));
    // The look runs at once, so a computer with the move starts thinking without waiting for a
    // change.
    kig();
    m_kigTimer->start();
}

void TMotorpanel::motorTraekFundet(quint64 id, const TSoegeresultat& r)
{
    if (!m_computerSpil || id == 0 || id != m_computerId)
        return;
    // The id is cleared first, so a second answer to the same search is ignored.
    m_computerId = 0;
    // The position may have changed while the engine thought: the answer
    // is for the position it was asked about only.
    if (stillingsNoegle() != m_computerNoegle)
        return;
    QString grund;
    // The engine's move is played as a typed move; if it fails, the game against the computer ends
    // and the reason is shown.
    if (!m_braet->spilTekst(r.notation, &grund)) {
        m_handlinger.spilModComputer->setChecked(false);
        platform::visBesked(QStringLiteral("Computerens træk %1 kunne ikke udføres:\n%2").arg(r.notation, grund));
    }
}

void TMotorpanel::tjekSpillet()
{
    // The searches run as a job of the core; the window shows how far it
    // has come and what it found.
    auto* koersel = new partitjek::TKoersel(nullptr, m_spil, int(m_tjekTidBox->value() * 1000), this);
    const int n = koersel->antalHalvtraek();
    if (n == 0) {
        delete koersel;
        platform::visBesked(QStringLiteral("Der er ingen træk at analysere."));
        return;
    }
    if (analyseAktiv())
        m_handlinger.analyse->setChecked(false);
    if (m_computerSpil)
        m_handlinger.spilModComputer->setChecked(false);
    // The analysis and the computer's game are switched off before the job takes the engine.
    TMotor* m = motorKlar();
    if (!m) {
        delete koersel;
        return;
    }
    koersel->saetMotor(m);

    auto* fremskridt = new QProgressDialog(QStringLiteral("Skakmotoren gennemgår spillets %1 halvtræk ...").arg(n),
                                           QStringLiteral("Annuller"), 0, n + 1, window());
    fremskridt->setObjectName(QStringLiteral("spiltjekDialog"));
    fremskridt->setWindowTitle(QStringLiteral("Analysér hele spillet"));
    fremskridt->setWindowModality(Qt::ApplicationModal);
    fremskridt->setAutoClose(false);
    fremskridt->setAutoReset(false);
    fremskridt->setMinimumDuration(0);
    fremskridt->setValue(0);

    // Both objects are freed with deleteLater, because afslut runs inside their own signals.
    // Clearing m_tjekKoerer lets the next switch-off stop the engine again.
    const auto afslut = [this, koersel, fremskridt] {
        m_tjekKoerer = false;
        fremskridt->hide();
        fremskridt->deleteLater();
        koersel->deleteLater();
    };
    connect(koersel, &partitjek::TKoersel::fremskridt, fremskridt, &QProgressDialog::setValue);
    // Cancel asks the job to stop; its afbrudt signal then closes the dialog through afslut.
    connect(fremskridt, &QProgressDialog::canceled, koersel, &partitjek::TKoersel::afbryd);
    connect(koersel, &partitjek::TKoersel::afbrudt, this, [afslut](const QString&) { afslut(); });
    connect(koersel, &partitjek::TKoersel::faerdig, this,
            [this, afslut](const QList<partitjek::TFejltraek>& fejl) {
                afslut();
                if (fejl.isEmpty()) {
                    emit besked(QStringLiteral("Skakmotoren fandt ingen fejltræk."));
                    return;
                }
                // The marks and comments are in the game; the comment of the
                // position shown is shown again.
                emit spilAnnoteret();
                emit besked(fejl.size() == 1
                                       ? QStringLiteral("Skakmotoren fandt 1 fejltræk.")
                                       : QStringLiteral("Skakmotoren fandt %1 fejltræk.").arg(fejl.size()));
            });
    // The flag is set before the start, so switching a use off during the check does not stop the
    // engine the job is using.
    m_tjekKoerer = true;
    fremskridt->show();
    QString grund;
    // If the job cannot start, the dialog is closed and freed, and the reason is shown.
    if (!koersel->start(&grund)) {
        afslut();
        platform::visBesked(grund);
    }
}

// The meta-object code in this file, so a program links the class only
// when it uses it.
#include "moc_tmotorpanel.cpp"
