#pragma once
// The application object: its title, its help file and help command, and
// the one place where an error that escapes an event handler is caught and
// shown (the standard error report).

#include <QApplication>
#include <QString>
#include <exception>

namespace platform {

// Help commands understood by the help engine.
inline constexpr int HELP_CONTEXT = 1;
inline constexpr int HELP_QUIT = 2;
inline constexpr int HELP_CONTENTS = 3;

// What shows a help file. The application hands every help command to it.
class HelpEngine {
public:
    virtual ~HelpEngine() = default;
    // owner: the main window; file: the help file's full path. Returns true on success.
    virtual bool command(QWidget* owner, const QString& file, int command, long data) = 0;
};

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    static Application* instance();

    // The program's file name without folder and without everything from
    // its first "." on, first character kept, the rest in lower case.
    QString Title() const;

    QString HelpFile() const { return helpFile_; }
    void setHelpFile(const QString& file) { helpFile_ = file; }
    // Hands command and data to the help engine for the help file, with the
    // main window as owner. False when there is no file or no engine.
    bool HelpCommand(int command, long data);
    void setHelpEngine(HelpEngine* engine) { helpEngine_ = engine; }
    HelpEngine* helpEngine() const { return helpEngine_; }

    QWidget* MainForm() const { return mainForm_; }
    void setMainForm(QWidget* form) { mainForm_ = form; }

    // Catches an error escaping an event handler and shows the standard error report.
    bool notify(QObject* receiver, QEvent* event) override;
    // The standard error report: cancels a mouse capture, then an error box
    // under the application's title with the message (a full stop added when
    // its last character's code is above "."'s).
    void ShowException(const std::exception& e);
    void ShowException(const QString& message);

private:
    QString helpFile_;
    HelpEngine* helpEngine_ = nullptr;
    QWidget* mainForm_ = nullptr;
};

// The folder of the running program's file, ending with "/".
QString ProgramFolder();

}  // namespace platform
