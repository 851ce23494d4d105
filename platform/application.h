#pragma once
// The application object: its title, its help file and help command, and
// the one place where an error that escapes an event handler is caught and
// shown (the standard error report).

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

namespace platform {

// Help commands understood by the help engine.
inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 3;

// What shows a help file. The application hands every help command to it.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    // owner: the main window; file: the help file's full path, as the bytes
    // the system names it by. Returns true on success.
    virtual bool command(QWidget* owner, const QByteArray& file, int command, long data) = 0;
};

class Application : public QApplication {
    Q_OBJECT
public:
    // Also makes Title() the application's name.
    Application(int& argc, char** argv);
    ~Application() override;

    // The running Application, or nullptr when the program runs a plain QApplication.
    static Application* instance();

    // ProgramTitle(), as it was when the object was made.
    QString Title() const { return title_; }

    // The help file's path as the system names it: bytes, which need not be
    // UTF-8 (a folder's name can hold any byte but "/" and NUL).
    QByteArray HelpFile() const { return helpFile_; }
    void setHelpFile(const QByteArray& file) { helpFile_ = file; }
    // Hands command and data to the help engine for the help file, with the
    // main window as owner. False when there is no file or no engine.
    bool HelpCommand(int command, long data);
    void setHelpEngine(HelpEngine* engine) { helpEngine_ = engine; }
    HelpEngine* helpEngine() const { return helpEngine_; }

    QWidget* MainForm() const { return mainForm_; }
    void setMainForm(QWidget* form) { mainForm_ = form; }

    // Catches an error escaping an event handler and shows the standard
    // error report; the event ends there and the next one is handled.
    bool notify(QObject* receiver, QEvent* event) override;
    // The standard error report: cancels a mouse capture, then an error box
    // under the application's title with ReportText(message) and one OK
    // button. Returns when the box has been closed.
    void ShowException(const std::exception& e);
    void ShowException(const QString& message);

private:
    QString title_;
    QByteArray helpFile_;
    HelpEngine* helpEngine_ = nullptr;
    QWidget* mainForm_ = nullptr;
};

// The application's title for a program file: the file name without its
// folder and without everything from its first "." on, its first character
// unchanged and the others in lower case ("/usr/games/KAVRO99.EXE" gives
// "Kavro99", "/usr/games/kavro99" gives "kavro99").
QString TitleFromPath(const QString& path);

// TitleFromPath() of the running program's file.
QString ProgramTitle();

// The text of the standard error report: the message, with a full stop
// appended when it is not empty and its last character's code is above
// that of ".".
QString ReportText(const QString& message);

// The folder part of a path: everything up to and including its last "/",
// or "" when it has none. "/" is the only separator; a colon or a backslash
// is an ordinary file-name character.
QByteArray FolderOf(const QByteArray& path);

// The full path of the running program's file, as the bytes the system
// gives for it; the current folder and the command line play no part.
// Nothing when the system cannot tell (no /proc, as in some containers, or a
// path longer than the system's limit): then nothing may be looked for
// beside the program.
std::optional<QByteArray> ProgramFile();

// The folder of the running program's file, ending with "/"; nothing when
// the program's file is unknown.
std::optional<QByteArray> ProgramFolder();

// A path as it is shown to the player: its bytes decoded as UTF-8, any byte
// that is not shown as U+FFFD.
QString DisplayPath(const QByteArray& path);

// The box shown when the program fails before its event loop runs: title
// "Erreur d'application", the error icon, the text and one OK button.
// Returns when the box has been closed.
void ShowFatalError(const QString& text);

}  // namespace platform
