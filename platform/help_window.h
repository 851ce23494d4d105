#pragma once
// The help window: one topic of a help file at a time, with links between
// topics, a history to go back and forward through, and the buttons
// "Sommaire", "Précédent", "Suivant" and "Fermer". A file that cannot be
// shown is reported on the page itself. The window is not modal and lives
// beside the program's other windows; closing it destroys it.

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/help_document.h"

class QPushButton;
class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows the document at its contents page. The history is kept when the
    // document is the one already shown, and starts afresh otherwise.
    void showDocument(const HelpDocument& document);
    const HelpDocument& document() const { return document_; }
    // True while the page reports a file that cannot be shown.
    bool showsError() const { return !document_.isValid(); }

    // The topic shown; empty while an error is shown.
    QString currentTopic() const { return current_; }
    // Goes to a topic of the document, as a link to it would; false for an unknown topic.
    bool showTopic(const QString& id);
    void showContents();
    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }
    void goBack();
    void goForward();

    // Gives the window its size and place beside owner's window, wholly on
    // the owner's screen, frame included (window_placement.h). Until the
    // window has a frame of its own the owner's serves as a guess; once its
    // own is known and differs, the window is placed again.
    void placeBeside(const QWidget* owner);

    QTextBrowser* browser() const { return browser_; }
    QPushButton* contentsButton() const { return contentsButton_; }
    QPushButton* backButton() const { return backButton_; }
    QPushButton* forwardButton() const { return forwardButton_; }
    QPushButton* closeButton() const { return closeButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Place {
        QString topic;
        int scroll = 0;
    };

    void followLink(const QUrl& url);
    Place here() const;
    void display(const Place& place);
    void showError();
    void updateControls();
    void placeAgainIfFramed();

    HelpDocument document_;
    QString current_;
    std::vector<Place> back_;
    std::vector<Place> forward_;

    QTextBrowser* browser_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;

    // The window placed beside, and the frame that its place was worked out for.
    QPointer<const QWidget> owner_;
    QMargins placedFrame_;
};

}  // namespace platform
