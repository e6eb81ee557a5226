#pragma once

#include <QDialog>

class QAction;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QToolBar;
class QTreeView;

// The program's own dialog for choosing a file to save to or load from. The
// folder it shows is the process's working folder, as the callers rely on.
//
// Callers: choose the mode, set the folder (`saetMappe`), refresh the file
// list, set the name (save) or select a file (load), `exec()`, and on 1 read
// `gemEdit` as a name relative to the working folder.
class Tgemhentform : public QDialog
{
    Q_OBJECT
public:
    explicit Tgemhentform(QWidget* ejer);

    QString optFilnavn;
    QLineEdit* gemEdit;
    QPushButton* gemKnap;
    QPushButton* hentKnap;
    QListView* filbox;
    QTreeView* mappebox;
    QComboBox* drevbox;
    QLineEdit* mappeEdit;
    QPushButton* skjulKnap;
    QPushButton* visKnap;
    QPushButton* annullerKnap;
    QToolBar* ToolBar1;
    QMenu* PUfilbox;
    QMenu* PUmappebox;
    QAction* aRename;
    QAction* aDelete;
    QAction* mOpdaterFilbox;
    QAction* mOpenInStifinder;
    QAction* mOpdater;
    QAction* mOpretmappe;

    void saetGemmetilstand();
    void saetHentetilstand();
    // Makes a folder current: the working folder, the folder list and the
    // file list follow. False (and nothing changes) if it does not exist.
    bool saetMappe(const QString& mappe);
    QString mappe() const;
    void opdaterFilliste();
    // Selects a file by its path, moving to its folder.
    void vaelgFil(const QString& sti);
    // The file selected in the file list, as a full path; empty if none.
    QString valgtFil() const;

    // Writes "gemhent.txt": top, left, height and whether the folder list shows.
    void gemOpt();
    void hentOpt();

    static QString sidsteMappenavn(const QString& aSti);
    static bool FileDeleteRB(const QString& AFileName);

    void gemKnapClick();
    void aRenameExecute();
    void aDeleteExecute();
    void mOpretmappeClick();
    void visMappe(const QString& mappe);

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;

signals:
    // A file was renamed (both names) or moved to the trash here.
    void filAendret(const QString& sti);

private:
    void mappeboxChange();
    void opdaterHandlinger();

    // Opens the folder tree at the current folder.
    void visMappeITraeet();

    QFileSystemModel* m_filer;
    QFileSystemModel* m_mapper;
};

extern Tgemhentform* gemhentform;
