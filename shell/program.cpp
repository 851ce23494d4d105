#include "shell/program.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/help_engine.h"
#include "platform/hint_manager.h"
#include "resources/pictures.h"
#include "window/unit1.h"

namespace kavro {

namespace {

constexpr const char* kHelpFileName = "KAVRO99.HLP";

// While the application object opens the display, Qt's own messages are held
// back: when no display can be opened, the player gets one clear line of our
// own instead of Qt's, and the program ends with code 1.
bool openingDisplay = false;
std::vector<std::string> heldMessages;

void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (openingDisplay && type == QtFatalMsg) {
        std::fputs(
            "kavro99 : impossible d'ouvrir l'affichage ; lancez le jeu depuis une session "
            "graphique (variable DISPLAY ou WAYLAND_DISPLAY).\n",
            stderr);
        std::_Exit(1);
    }
    const std::string line = message.toLocal8Bit().toStdString() + "\n";
    if (openingDisplay)
        heldMessages.push_back(line);
    else
        std::fputs(line.c_str(), stderr);
}

// Where the window stands when it is first shown: centred on the screen,
// never above or left of its edge.
QPoint centredOnScreen(const QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect s = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    return {s.left() + std::max(0, (s.width() - outer.width()) / 2),
            s.top() + std::max(0, (s.height() - outer.height()) / 2)};
}

}  // namespace

int RunProgram(int argc, char** argv) {
    qInstallMessageHandler(startupMessageHandler);
    openingDisplay = true;
    platform::Application app(argc, argv);
    openingDisplay = false;
    for (const std::string& line : heldMessages) std::fputs(line.c_str(), stderr);
    heldMessages.clear();
    qInstallMessageHandler(nullptr);

    // The window's font is Arial; Liberation Sans has the same metrics.
    QFont::insertSubstitution("Arial", "Liberation Sans");
    app.setWindowIcon(res::programIcon());
    // The main window ends the program itself, once its close query said yes.
    app.setQuitOnLastWindowClosed(false);
    app.setHelpFile(kHelpFileName);
    platform::HelpWindowEngine helpEngine;
    app.setHelpEngine(&helpEngine);
    platform::HintManager hints;

    try {
        TForm1 form;
        app.setMainForm(&form);
        auto formClose = form.OnClose;
        form.OnClose = [formClose](QObject* sender, platform::CloseAction& action) {
            if (formClose) formClose(sender, action);
            if (action != platform::CloseAction::caNone) QCoreApplication::quit();
        };

        // Logging off or shutting down asks the close query alone: no cancels
        // the session's end where the session allows it.
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &form,
                         [&form](QSessionManager& manager) {
                             if (!manager.allowsInteraction()) return;
                             bool canClose = true;
                             form.FormCloseQuery(&form, canClose);
                             manager.release();
                             if (!canClose) manager.cancel();
                         });

        form.move(centredOnScreen(form));
        form.show();
        // The frame is known once the window manager has framed the window.
        QTimer::singleShot(0, &form, [&form] { form.move(centredOnScreen(form)); });

        const int code = app.exec();
        app.setHelpEngine(nullptr);
        return code;
    } catch (const std::exception& e) {
        platform::ShowFatalError(QString::fromUtf8(e.what()));
    } catch (...) {
        platform::ShowFatalError(QStringLiteral("Erreur inattendue"));
    }
    app.setHelpEngine(nullptr);
    return 1;
}

}  // namespace kavro
