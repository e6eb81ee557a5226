// The chess engine at the board: the analysis of the position shown, a game
// against the computer and the check of a whole game. The engine and what is
// said to it live in the core (TMotor, uci); this file reads the controls,
// asks the engine and shows its answers. One engine serves one use at a
// time: the analysis stops while the computer plays or a game is checked.

#include "hovedvindue/mainform.h"

#include "board/fen.h"
#include "braetvisning/tmuselement.h"
#include "main/spil.h"
#include "motor/motor.h"
#include "motor/partitjek.h"
#include "motor/uci.h"
#include "vinduer/beskeder.h"
#include "vinduer/taktionsknap.h"
#include "vinduer/tevalbar.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRegularExpression>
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
    // At a million or more the speed is shown in millions with one decimal and a comma: 1234567
    // becomes "1.2" and then "1,2 mio.".
    if (n >= 1000000)
        return QStringLiteral("%1 mio.").arg(QString::number(double(n) / 1e6, 'f', 1).replace(u'.', u','));
    QString s = QString::number(n);
    // Dots are put in every three digits, counted from the right. For 850000 (six digits) i starts
    // at 3, giving "850.000"; the next i is 0, which ends the loop, so no dot is put before the
    // first digit.
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, u'.');
    return s;
}

} // namespace

// Builds the analysis page in skakBogen and keeps its widgets in members. forbindMotor connects
// them, and the engine slots fill them, so this must run before forbindMotor.
QWidget* Tmainform::opbygAnalyseSide()
{
    analyseSide = new QWidget(skakBogen);
    analyseSide->setObjectName(QStringLiteral("analyseSide"));
    auto* lod = new QVBoxLayout(analyseSide);

    analyseKnap = new QPushButton(QStringLiteral("Analyse"), analyseSide);
    analyseKnap->setObjectName(QStringLiteral("analyseKnap"));
    analyseKnap->setCheckable(true);
    // The button borrows the tooltip of the aAnalyse action. forbindMotor keeps the checked state
    // of the button and of the action the same.
    analyseKnap->setToolTip(handling(QStringLiteral("aAnalyse"))->toolTip());
    evalLabel = new QLabel(QString(), analyseSide);
    evalLabel->setObjectName(QStringLiteral("evalLabel"));
    QFont stor = evalLabel->font();
    stor.setBold(true);
    // The score is drawn bold at 1.4 times the normal point size.
    stor.setPointSizeF(stor.pointSizeF() * 1.4);
    evalLabel->setFont(stor);
    evalLabel->setMinimumWidth(120);
    infoKnapAnalyse =
        infoKnapTil(QStringLiteral("infoKnapAnalyse"), QStringLiteral("Information: Skakmotor og analyse"), analyseSide);
    auto* top = new QHBoxLayout;
    top->addWidget(infoKnapAnalyse);
    top->addWidget(analyseKnap);
    top->addWidget(evalLabel, 1);
    lod->addLayout(top);
    analyseInfoLabel = new QLabel(QStringLiteral("Tryk F2 for at lade skakmotoren vurdere stillingen."), analyseSide);
    analyseInfoLabel->setObjectName(QStringLiteral("analyseInfoLabel"));
    analyseInfoLabel->setWordWrap(true);
    lod->addWidget(analyseInfoLabel);

    analyseListe = new QTreeWidget(analyseSide);
    analyseListe->setObjectName(QStringLiteral("analyseListe"));
    analyseListe->setHeaderLabels({QStringLiteral("Vurdering"), QStringLiteral("Bedste fortsættelse")});
    analyseListe->setRootIsDecorated(false);
    // A line longer than the list ends in "..."; its tooltip holds it all.
    analyseListe->header()->setStretchLastSection(true);
    // Column 0 holds only the short score, so it gets a fixed 80 pixels and the line of moves gets
    // the rest.
    analyseListe->setColumnWidth(0, 80);
    analyseListe->setToolTip(QStringLiteral("Dobbeltklik på en linje for at spille dens første træk"));
    lod->addWidget(analyseListe, 1);

    auto* computer = new QGroupBox(QStringLiteral("Spil mod computeren"), analyseSide);
    computer->setObjectName(QStringLiteral("computerGruppe"));
    auto* cg = new QGridLayout(computer);
    motorFarveBox = new QComboBox(computer);
    motorFarveBox->setObjectName(QStringLiteral("motorFarveBox"));
    motorFarveBox->addItems({QStringLiteral("Computeren spiller sort"), QStringLiteral("Computeren spiller hvid")});
    styrkeBox = new QComboBox(computer);
    styrkeBox->setObjectName(QStringLiteral("styrkeBox"));
    // The entries are the names from uci::styrker(). motorTik turns the chosen text back into a
    // strength with uci::styrke(currentText()), so this name is the key for that lookup.
    for (const uci::TStyrke& s : uci::styrker())
        styrkeBox->addItem(s.navn);
    styrkeBox->setCurrentIndex(0);
    tankeTidBox = new QSpinBox(computer);
    tankeTidBox->setObjectName(QStringLiteral("tankeTidBox"));
    // At 0 the box shows "Efter styrke", and motorTik sends 0 * 1000 = 0 ms as the thinking time.
    tankeTidBox->setRange(0, 60);
    tankeTidBox->setSuffix(QStringLiteral(" sek."));
    tankeTidBox->setSpecialValueText(QStringLiteral("Efter styrke"));
    tankeTidBox->setToolTip(QStringLiteral("Computerens tænketid pr. træk"));
    spilModComputerKnap = new QPushButton(handling(QStringLiteral("aSpilModComputer"))->text(), computer);
    spilModComputerKnap->setObjectName(QStringLiteral("spilModComputerKnap"));
    spilModComputerKnap->setCheckable(true);
    cg->addWidget(motorFarveBox, 0, 0, 1, 2);
    cg->addWidget(new QLabel(QStringLiteral("Styrke:"), computer), 1, 0);
    cg->addWidget(styrkeBox, 1, 1);
    cg->addWidget(new QLabel(QStringLiteral("Tænketid:"), computer), 2, 0);
    cg->addWidget(tankeTidBox, 2, 1);
    cg->addWidget(spilModComputerKnap, 3, 0, 1, 2);
    lod->addWidget(computer);

    auto* tjek = new QGroupBox(QStringLiteral("Analysér hele spillet"), analyseSide);
    tjek->setObjectName(QStringLiteral("spiltjekGruppe"));
    auto* tg = new QHBoxLayout(tjek);
    tjekTidBox = new QDoubleSpinBox(tjek);
    tjekTidBox->setObjectName(QStringLiteral("tjekTidBox"));
    // aAnalyserSpilExecute turns this into whole milliseconds: 0.5 becomes 500.
    tjekTidBox->setRange(0.1, 10.0);
    tjekTidBox->setSingleStep(0.1);
    tjekTidBox->setDecimals(1);
    // "0,5", as the scores are written.
    tjekTidBox->setLocale(QLocale(QLocale::Danish, QLocale::Denmark));
    tjekTidBox->setValue(0.5);
    tjekTidBox->setSuffix(QStringLiteral(" sek. pr. træk"));
    // The button is driven by the aAnalyserSpil action, so the menu entry and the button start the
    // same check of the game.
    analyserSpilKnap = new TAktionsKnap(QStringLiteral("analyserSpilKnap"), handling(QStringLiteral("aAnalyserSpil")), tjek);
    tg->addWidget(tjekTidBox, 1);
    tg->addWidget(analyserSpilKnap);
    lod->addWidget(tjek);
    return analyseSide;
}

// Adds the engine rows (program, threads, hash) to the given settings layout. forbindMotor reacts
// to each of them by stopping the engine, and the next use starts it again with the new values.
void Tmainform::opbygMotorIndstillinger(QWidget* side, QBoxLayout* lod)
{
    motorEdit = new QLineEdit(side);
    motorEdit->setObjectName(QStringLiteral("motorEdit"));
    // The placeholder is the program that motorKlar falls back to when no path is set.
    motorEdit->setPlaceholderText(QStringLiteral("/usr/games/stockfish"));
    motorEdit->setToolTip(QStringLiteral("Skakmotoren (et UCI-program), fx /usr/games/stockfish"));
    motorEdit->setAccessibleName(QStringLiteral("Skakmotor"));
    motorVaelgKnap = new QPushButton(QStringLiteral("..."), side);
    motorVaelgKnap->setObjectName(QStringLiteral("motorVaelgKnap"));
    motorVaelgKnap->setFixedWidth(30);
    motorVaelgKnap->setToolTip(QStringLiteral("Vælg skakmotor"));
    motorVaelgKnap->setAccessibleName(QStringLiteral("Vælg skakmotor"));
    auto* r1 = new QHBoxLayout;
    auto* motorLabel = new QLabel(QStringLiteral("Skakmotor:"), side);
    motorLabel->setBuddy(motorEdit);
    r1->addWidget(motorLabel);
    r1->addWidget(motorEdit, 1);
    r1->addWidget(motorVaelgKnap);
    lod->addLayout(r1);
    traadeBox = new QSpinBox(side);
    traadeBox->setObjectName(QStringLiteral("traadeBox"));
    // Threads run from 1 to 64 and hash from 1 to 4096 MB. motorKlar passes both values to
    // TMotor::start.
    traadeBox->setRange(1, 64);
    traadeBox->setToolTip(QStringLiteral("Hvor mange af maskinens kerner skakmotoren må bruge"));
    hashBox = new QSpinBox(side);
    hashBox->setObjectName(QStringLiteral("hashBox"));
    hashBox->setRange(1, 4096);
    hashBox->setSuffix(QStringLiteral(" MB"));
    hashBox->setToolTip(QStringLiteral("Skakmotorens hukommelse til stillinger"));
    auto* r2 = new QHBoxLayout;
    auto* traadeLabel = new QLabel(QStringLiteral("Tråde:"), side);
    traadeLabel->setBuddy(traadeBox);
    auto* hashLabel = new QLabel(QStringLiteral("Hukommelse:"), side);
    hashLabel->setBuddy(hashBox);
    r2->addWidget(traadeLabel);
    r2->addWidget(traadeBox);
    r2->addWidget(hashLabel);
    r2->addWidget(hashBox, 1);
    lod->addLayout(r2);
}

// Links the analysis, computer-game and game-check actions to their handlers and widgets, and sets
// up the timer that drives motorTik. It uses widgets made by opbygAnalyseSide and
// opbygMotorIndstillinger, so it runs after both. Action toggled sets the button, and button
// clicked sets the action. Qt's setChecked does not emit clicked, so this pairing does not loop.
void Tmainform::forbindMotor()
{
    QAction* analyse = handling(QStringLiteral("aAnalyse"));
    analyse->setCheckable(true);
    connect(analyse, &QAction::toggled, this, &Tmainform::aAnalyseToggled);
    connect(analyse, &QAction::toggled, analyseKnap, &QPushButton::setChecked);
    connect(analyseKnap, &QPushButton::clicked, analyse, &QAction::setChecked);

    QAction* computer = handling(QStringLiteral("aSpilModComputer"));
    computer->setCheckable(true);
    connect(computer, &QAction::toggled, this, &Tmainform::aSpilModComputerToggled);
    connect(computer, &QAction::toggled, spilModComputerKnap, &QPushButton::setChecked);
    connect(spilModComputerKnap, &QPushButton::clicked, computer, &QAction::setChecked);

    connect(handling(QStringLiteral("aAnalyserSpil")), &QAction::triggered, this, &Tmainform::aAnalyserSpilExecute);

    // Column 1 of each row holds, under UserRole, the first move of that line; motorAnalyse puts
    // it there. A row with no move holds an empty string and is ignored.
    connect(analyseListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* r) {
        const QString traek = r ? r->data(1, Qt::UserRole).toString() : QString();
        if (traek.isEmpty())
            return;
        // The line is asked for by name: a loaded game is opened for moves,
        // as "Aktiver spil" would.
        if (skak->SpilLoaded() && !autoPlayTimer->isActive())
            skak->setSpilLoaded(false);
        // If the move cannot be played, spilTekst returns false and the reason is shown under the
        // board.
        QString grund;
        if (!skak->spilTekst(traek, &grund))
            brikLabel->setText(grund);
    });

    // The engine follows the game: a change of it (or of the board's side)
    // asks for one look at the position, gathered into one per turn of the
    // event loop; nothing polls.
    analyseTimer = new QTimer(this);
    analyseTimer->setObjectName(QStringLiteral("analyseTimer"));
    // A single-shot timer with interval 0 runs once the event loop is free. Further start() calls
    // before that only restart it, so several changes in one turn lead to a single motorTik.
    analyseTimer->setInterval(0);
    analyseTimer->setSingleShot(true);
    connect(analyseTimer, &QTimer::timeout, this, &Tmainform::motorTik);
    // Changes to the game only wake the engine while the analysis or the computer game is on.
    connect(spil, &TSpil::aendret, this, [this] {
        if (analyseAktiv() || computerSpil)
            analyseTimer->start();
    });
    connect(handling(QStringLiteral("aVendSpil")), &QAction::triggered, this, [this] {
        if (analyseAktiv() || computerSpil)
            analyseTimer->start();
    });

    connect(motorVaelgKnap, &QPushButton::clicked, this, [this] {
        // The dialog opens in the folder of the current path, or in /usr/games when the field is
        // empty.
        const QString start = motorEdit->text().isEmpty() ? QStringLiteral("/usr/games") : QFileInfo(motorEdit->text()).absolutePath();
        const QString valgt = QFileDialog::getOpenFileName(this, QStringLiteral("Vælg skakmotor"), start);
        if (valgt.isEmpty())
            return;
        motorEdit->setText(valgt);
        // The chosen path goes through the same editingFinished handler as a typed one, so it is
        // cleaned and stored in the same way.
        emit motorEdit->editingFinished();
    });
    connect(motorEdit, &QLineEdit::editingFinished, this, [this] {
        // A path is one line in the settings file.
        const QString ny = motorEdit->text().remove(u'\r').remove(u'\n').trimmed();
        // An unchanged path keeps the engine that is running. Focus leaving the field also emits
        // editingFinished.
        if (ny == motorProgram)
            return;
        motorProgram = ny;
        // stopMotor unchecks both uses and quits the process; the next motorKlar starts the new
        // program.
        stopMotor();
    });
    // Only a real change restarts the engine, so setting the box to the value already stored does
    // nothing.
    connect(traadeBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != motorTraade) {
            motorTraade = v;
            stopMotor();
        }
    });
    connect(hashBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != motorHash) {
            motorHash = v;
            stopMotor();
        }
    });
}

// Returns an engine ready for a request, or nullptr. The TMotor object is made once and its
// signals are connected once, inside the !motor branch, so restarting never doubles the
// connections. Every caller unchecks its own action when it gets nullptr.
TMotor* Tmainform::motorKlar()
{
    // Any state other than stoppet counts as usable, including one in which the engine has not yet
    // told its name. aAnalyseToggled shows "starter ..." for that case.
    if (motor && motor->tilstand() != TMotor::Tilstand::stoppet)
        return motor;
    if (!motor) {
        motor = new TMotor(this);
        motor->setObjectName(QStringLiteral("motor"));
        connect(motor, &TMotor::fejl, this, &Tmainform::motorFejl);
        connect(motor, &TMotor::analyse, this, &Tmainform::motorAnalyse);
        connect(motor, &TMotor::traekFundet, this, &Tmainform::motorTraekFundet);
        connect(motor, &TMotor::ingenLovligeTraek, this, &Tmainform::motorIngenTraek);
        // The engine's name replaces the startup text only while the analysis is showing.
        connect(motor, &TMotor::klar, this, [this](const QString& navn) {
            if (analyseAktiv())
                analyseInfoLabel->setText(navn);
        });
    }
    const QString program = motorProgram.isEmpty() ? QStringLiteral("/usr/games/stockfish") : motorProgram;
    // A bare name is looked for on the path, as a shell would.
    const QString fundet = TMotor::findProgram(program);
    // When findProgram finds nothing, the text is tried as it stands.
    if (!motor->start(fundet.isEmpty() ? program : fundet, motorTraade, motorHash))
        return nullptr;  // the engine said why through fejl
    return motor;
}

// Unchecking the actions runs their toggled(false) handlers, which clear the ids, keys and timer.
// Only after that is the process ended with afslut.
void Tmainform::stopMotor()
{
    if (QAction* a = handling(QStringLiteral("aAnalyse")); a && a->isChecked())
        a->setChecked(false);
    if (QAction* a = handling(QStringLiteral("aSpilModComputer")); a && a->isChecked())
        a->setChecked(false);
    if (motor)
        motor->afslut();
}

// The checked state of the aAnalyse action is the only flag for whether analysis is on.
bool Tmainform::analyseAktiv() const
{
    QAction* a = handling(QStringLiteral("aAnalyse"));
    return a && a->isChecked();
}

void Tmainform::motorFejl(const QString& tekst)
{
    // The engine has stopped: every use of it ends, and the board is as it was.
    analyseId = computerId = 0;
    if (QAction* a = handling(QStringLiteral("aAnalyse")); a->isChecked())
        a->setChecked(false);
    if (QAction* a = handling(QStringLiteral("aSpilModComputer")); a->isChecked())
        a->setChecked(false);
    analyseInfoLabel->setText(tekst);
    // The reason is shown both on the page and in a message box.
    platform::visBesked(tekst);
}

// Two calls give the same key only for the same FEN, the same setup mode and the same ended state.
// motorTik uses this to skip positions it has already asked about. For example, the same board
// after a resignation gets " slut" added, so the analysis is redrawn as "Opgivet".
QString Tmainform::stillingsNoegle() const
{
    const TSpildata& s = skak->spildata();
    return fen::afSpil(s) + (opstilling ? QStringLiteral(" opstilling") : QString())
           + ((s.opgivet || s.remis) ? QStringLiteral(" slut") : QString());
}

// hvidsAndel is white's share of the bar, from 0 to 1; 0.5 is drawn as an even position, as for
// remis and pat.
void Tmainform::visVurdering(const QString& tekst, double hvidsAndel)
{
    evalLabel->setText(tekst);
    evalBar->saetAndel(hvidsAndel, tekst);
}

// Turns the analysis on or off. The engine, the timer and the board's bar are shared with the
// computer game and the game check, so switching off only stops what no other use needs.
void Tmainform::aAnalyseToggled(bool til)
{
    if (!til) {
        analyseId = 0;
        analyseNoegle.clear();
        // The search is only stopped when neither the computer game nor the game check is using
        // the engine.
        if (motor && !computerSpil && !spiltjekKoerer)
            motor->stop();
        // The timer keeps running while the computer game needs it for its turns.
        if (!computerSpil)
            analyseTimer->stop();
        evalBar->hide();
        evalLabel->clear();
        analyseListe->clear();
        return;
    }
    // The analysis and the computer's game share the engine; the player
    // against the computer does not see its thoughts.
    if (computerSpil)
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
    // If the engine does not start, the action is unchecked, which runs this handler again with
    // til false and clears the page.
    if (!motorKlar()) {
        handling(QStringLiteral("aAnalyse"))->setChecked(false);
        return;
    }
    skakBogen->setCurrentWidget(analyseSide);
    evalBar->saetHvidNederst(skak->Synsvinkel() != sort);
    evalBar->show();
    analyseInfoLabel->setText(motor->navn().isEmpty() ? QStringLiteral("Skakmotoren starter ...") : motor->navn());
    // Clearing the key makes motorTik analyse even if the position is the one analysed last time.
    analyseNoegle.clear();
    motorTik();
    // The queued tick finds the key unchanged and does nothing unless the position has changed in
    // the meantime.
    analyseTimer->start();
}

// The analysis branch runs first and returns when the position is new. Otherwise the computer-game
// branch may ask for a move. The two toggle handlers uncheck each other, so only one of the
// branches is in use at a time.
void Tmainform::motorTik()
{
    if (!motor)
        return;
    const QString noegle = stillingsNoegle();
    // The bar turns with the board.
    evalBar->saetHvidNederst(skak->Synsvinkel() != sort);
    if (analyseAktiv() && noegle != analyseNoegle) {
        analyseNoegle = noegle;
        analyseListe->clear();
        QString grund;
        const TSpildata& s = skak->spildata();
        // The id is cleared before the new request, so answers to the previous search are dropped.
        analyseId = 0;
        if (s.opgivet || s.remis) {
            visVurdering(s.opgivet ? QStringLiteral("Opgivet") : QStringLiteral("Remis"), 0.5);
            motor->stop();
            return;
        }
        // The engine gets the game's history up to the move shown and is asked for 3 lines. An id
        // of 0 means it refused, with the reason in grund.
        analyseId = motor->analyser(partitjek::forloeb(*spil, spil->aktuel()), 3, &grund);
        if (analyseId == 0) {
            visVurdering(QStringLiteral("–"), 0.5);
            analyseInfoLabel->setText(grund);
        }
        return;
    }
    if (!computerSpil)
        return;
    // The game against the computer ends where a game ends.
    const TSpildata& s = skak->spildata();
    // Auto-play, setup mode, a resignation or a draw each end the game against the computer.
    if (autoPlayTimer->isActive() || opstilling || s.opgivet || s.remis) {
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        brikLabel->setText(QStringLiteral("Spillet mod computeren er slut."));
        return;
    }
    // The engine is only asked when it is its colour to move, there is no mate, the position has
    // not already been asked about and no piece is held by the user. computerNoegle therefore
    // stops the same position being sent twice.
    if (s.tur != computerFarve || s.ErMat || noegle == computerNoegle || skak->brikLoeftet())
        return;
    computerNoegle = noegle;
    TSoegning soeg;
    soeg.styrke = uci::styrke(styrkeBox->currentText());
    // Seconds become milliseconds: 5 becomes 5000, and 0 stays 0.
    soeg.tidMs = tankeTidBox->value() * 1000;
    QString grund;
    computerId = motor->soeg(partitjek::forloeb(*spil, spil->aktuel()), soeg, &grund);
    if (computerId == 0) {
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        platform::visBesked(QStringLiteral("Computeren kan ikke spille videre fra denne stilling:\n%1").arg(grund));
        return;
    }
    brikLabel->setText(QStringLiteral("Computeren tænker ..."));
}

// Lines carrying an id other than the current analysis are left over from an earlier search and
// are ignored. The first line is taken as the best one.
void Tmainform::motorAnalyse(quint64 id, const QList<TAnalyseLinje>& linjer)
{
    if (id == 0 || id != analyseId || linjer.isEmpty())
        return;
    const TAnalyseLinje& bedste = linjer.first();
    visVurdering(bedste.scoreTekst, bedste.hvidsAndel);
    analyseInfoLabel->setText(QStringLiteral("%1 · dybde %2 · %3 stillinger/sek.")
                                  .arg(motor->navn())
                                  .arg(bedste.dybde)
                                  .arg(knuderTekst(bedste.knuderPrSek)));
    // The rows are kept and rewritten, so a line being read does not jump.
    for (int i = 0; i < linjer.size(); ++i) {
        QTreeWidgetItem* r = analyseListe->topLevelItem(i);
        if (!r)
            r = new QTreeWidgetItem(analyseListe);
        r->setText(0, linjer[i].scoreTekst);
        r->setText(1, linjer[i].linje.tekst);
        r->setToolTip(1, linjer[i].linje.tekst);
        // value(0) gives an empty string when the line has no moves, and the double-click handler
        // then does nothing.
        r->setData(1, Qt::UserRole, linjer[i].linje.notation.value(0));
    }
    // Deleting a QTreeWidgetItem takes it out of its tree, so spare rows are trimmed from the end:
    // 3 rows and 2 lines leaves 2 rows.
    while (analyseListe->topLevelItemCount() > linjer.size())
        delete analyseListe->topLevelItem(analyseListe->topLevelItemCount() - 1);
}

// The computer's request is checked before the analysis, and an id of 0 matches neither.
void Tmainform::motorIngenTraek(quint64 id, bool mat)
{
    if (id != 0 && id == computerId) {
        // The computer has no move: the game against it is over.
        computerId = 0;
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        brikLabel->setText(mat ? QStringLiteral("Computeren er sat mat.") : QStringLiteral("Pat. Spillet mod computeren er slut."));
        return;
    }
    if (id == 0 || id != analyseId)
        return;
    analyseListe->clear();
    if (!mat) {
        visVurdering(QStringLiteral("Pat"), 0.5);
        return;
    }
    // The side to move is mated.
    const bool hvidVandt = skak->spildata().tur == sort;
    visVurdering(uci::scoreTekst(uci::TScore::matSat(hvidVandt)), hvidVandt ? 1.0 : 0.0);
}

// Starts or ends the game against the computer. Like aAnalyseToggled, it keeps the engine running
// for any other use when switched off.
void Tmainform::aSpilModComputerToggled(bool til)
{
    if (!til) {
        computerSpil = false;
        computerId = 0;
        computerNoegle.clear();
        if (motor && !analyseAktiv() && !spiltjekKoerer)
            motor->stop();
        if (!analyseAktiv())
            analyseTimer->stop();
        return;
    }
    // Unchecking here runs this handler again with til false, which resets the game state.
    if (opstilling || autoPlayTimer->isActive()) {
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        platform::visBesked(QStringLiteral("Der kan ikke spilles mod computeren, mens brikkerne stilles op eller "
                                           "spillet afspilles."));
        return;
    }
    if (analyseAktiv())
        handling(QStringLiteral("aAnalyse"))->setChecked(false);
    if (!motorKlar()) {
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        return;
    }
    // A loaded game is played on from the position shown.
    skak->setSpilLoaded(false);
    computerSpil = true;
    // Index 1 is "Computeren spiller hvid"; any other index gives black.
    computerFarve = motorFarveBox->currentIndex() == 1 ? hvid : sort;
    computerNoegle.clear();
    // The player's colour is the opposite of the computer's.
    brikLabel->setText(QStringLiteral("Du spiller %1 mod computeren (%2).")
                           .arg(computerFarve == sort ? QStringLiteral("hvid") : QStringLiteral("sort"),
                                styrkeBox->currentText().toLower()));
    // The immediate tick lets the computer start at once when it is already its turn.
    motorTik();
    analyseTimer->start();
}

// Plays the computer's answer, but only for the current request of a game that is still running.
void Tmainform::motorTraekFundet(quint64 id, const TSoegeresultat& r)
{
    if (!computerSpil || id == 0 || id != computerId)
        return;
    // The id is cleared, but computerNoegle is kept, so motorTik will not ask again about the same
    // position.
    computerId = 0;
    // The position may have changed while the engine thought: the answer
    // is for the position it was asked about only.
    if (stillingsNoegle() != computerNoegle)
        return;
    QString grund;
    // A move the board will not play ends the game against the computer and shows the move and the
    // reason.
    if (!skak->spilTekst(r.notation, &grund)) {
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
        platform::visBesked(QStringLiteral("Computerens træk %1 kunne ikke udføres:\n%2").arg(r.notation, grund));
    }
}

void Tmainform::aAnalyserSpilExecute()
{
    // The searches run as a job of the core; the window shows how far it
    // has come and what it found.
    auto* koersel = new partitjek::TKoersel(nullptr, spil, int(tjekTidBox->value() * 1000), this);
    const int n = koersel->antalHalvtraek();
    if (n == 0) {
        delete koersel;
        platform::visBesked(QStringLiteral("Der er ingen træk at analysere."));
        return;
    }
    // The check needs the single engine, so the analysis and the computer game are switched off
    // first.
    if (analyseAktiv())
        handling(QStringLiteral("aAnalyse"))->setChecked(false);
    if (computerSpil)
        handling(QStringLiteral("aSpilModComputer"))->setChecked(false);
    TMotor* m = motorKlar();
    if (!m) {
        delete koersel;
        return;
    }
    koersel->saetMotor(m);

    auto* fremskridt = new QProgressDialog(QStringLiteral("Skakmotoren gennemgår spillets %1 halvtræk ...").arg(n),
                                           QStringLiteral("Annuller"), 0, n + 1, this);
    fremskridt->setObjectName(QStringLiteral("spiltjekDialog"));
    fremskridt->setWindowTitle(QStringLiteral("Analysér hele spillet"));
    // The dialog blocks the whole application while the check runs. With autoClose and autoReset
    // off it stays open at its maximum until afslut hides it.
    fremskridt->setWindowModality(Qt::ApplicationModal);
    fremskridt->setAutoClose(false);
    fremskridt->setAutoReset(false);
    fremskridt->setMinimumDuration(0);
    fremskridt->setValue(0);

    // The same ending is used for cancel, finish and a failed start. deleteLater is used because
    // afslut runs inside signals of koersel itself.
    const auto afslut = [this, koersel, fremskridt] {
        spiltjekKoerer = false;
        fremskridt->hide();
        fremskridt->deleteLater();
        koersel->deleteLater();
    };
    connect(koersel, &partitjek::TKoersel::fremskridt, fremskridt, &QProgressDialog::setValue);
    connect(fremskridt, &QProgressDialog::canceled, koersel, &partitjek::TKoersel::afbryd);
    connect(koersel, &partitjek::TKoersel::afbrudt, this, [afslut](const QString&) { afslut(); });
    connect(koersel, &partitjek::TKoersel::faerdig, this,
            [this, afslut](const QList<partitjek::TFejltraek>& fejl) {
                afslut();
                if (fejl.isEmpty()) {
                    brikLabel->setText(QStringLiteral("Skakmotoren fandt ingen fejltræk."));
                    return;
                }
                // The marks and comments are in the game; the comment of the
                // position shown is shown again.
                skak->visKommentar(true);
                // Marks and comments have been added to the game, so it counts as changed.
                skakModified = true;
                brikLabel->setText(fejl.size() == 1
                                       ? QStringLiteral("Skakmotoren fandt 1 fejltræk.")
                                       : QStringLiteral("Skakmotoren fandt %1 fejltræk.").arg(fejl.size()));
            });
    // The flag is set before the start, so toggle handlers that run meanwhile leave the engine
    // running for the check.
    spiltjekKoerer = true;
    fremskridt->show();
    QString grund;
    // If the job cannot start, the dialog and job are removed and the reason is shown.
    if (!koersel->start(&grund)) {
        afslut();
        platform::visBesked(grund);
    }
}
