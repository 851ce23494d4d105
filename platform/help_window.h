#pragma once
// The help window: one topic of a help file at a time, with links between
// topics, and the buttons "Sommaire", "Précédent", "Suivant" and "Fermer".
// The page is a QTextBrowser that goes from topic to topic on its own
// history (backward, forward, home; Alt+Left, Alt+Right and Alt+Up too) and
// loads nothing but the topics of the help file. A file that cannot be
// shown is reported on the page itself. The window is not modal and lives
// beside the program's other windows; closing it destroys it.

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/help_document.h"

class QPushButton;
class QTextBrowser;

namespace platform {

class HelpBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the document at its contents page. The history is kept when the
    // document is the one already shown, and starts afresh otherwise.
    void showDocument(const HelpDocument& document);
    const HelpDocument& document() const;
    // True while the page reports a file that cannot be shown.
    bool showsError() const { return !document().isValid(); }

    // The topic shown; empty while an error is shown.
    QString currentTopic() const;
    // Goes to a topic of the document, as a link to it would; false for an unknown topic.
    bool showTopic(const QString& id);

    // Gives the window its size and place beside owner's window, wholly on
    // the owner's screen, frame included (window_placement.h). Until the
    // window has a frame of its own the owner's serves as a guess; once its
    // own is known and differs, the window is placed again.
    void placeBeside(const QWidget* owner);

    QTextBrowser* browser() const;
    QPushButton* contentsButton() const { return contentsButton_; }
    QPushButton* backButton() const { return backButton_; }
    QPushButton* forwardButton() const { return forwardButton_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showError();
    void placeAgainIfFramed();

    HelpBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;

    // The window placed beside, and the frame that its place was worked out for.
    QPointer<const QWidget> owner_;
    QMargins placedFrame_;
};

}  // namespace platform
