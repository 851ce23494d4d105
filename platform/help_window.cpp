#include "platform/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariant>
#include <QWindow>

#include "platform/window_placement.h"

namespace platform {

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 580;
// Smaller than this the page shows too little to be read comfortably.
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 240;

// The frame a window manager gives a window, as far as it is known: none
// before the window is shown.
QMargins frameOf(const QWidget& w) {
    const QRect inner = w.geometry();
    const QRect outer = w.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

QPushButton* makeButton(QWidget* parent, const QString& text, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    // The page keeps the focus: the buttons are reached by mouse or by their letter.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}

// The page's document loads nothing from any address, neither a picture
// nor a style sheet: the help file is all that the help window reads. A
// picture gets an empty one in its place, since Qt reads the picture's file
// itself when it gets none.
class PageDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl& /*name*/) override {
        if (type == QTextDocument::ImageResource) {
            QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
            none.fill(Qt::transparent);
            return none;
        }
        return QString();
    }
};

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Help never keeps the program running, and closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Aide"));

    contentsButton_ = makeButton(this, QStringLiteral("&Sommaire"), QStyle::SP_DirHomeIcon);
    backButton_ = makeButton(this, QStringLiteral("&Précédent"), QStyle::SP_ArrowBack);
    forwardButton_ = makeButton(this, QStringLiteral("S&uivant"), QStyle::SP_ArrowForward);
    closeButton_ = makeButton(this, QStringLiteral("&Fermer"), QStyle::SP_DialogCloseButton);

    browser_ = new QTextBrowser(this);
    browser_->setDocument(new PageDocument(browser_));
    // Links are ours to follow: only those between topics lead anywhere, and
    // nothing outside the file is ever opened.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    browser_->document()->setDocumentMargin(14);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(contentsButton_);
    bar->addWidget(backButton_);
    bar->addWidget(forwardButton_);
    bar->addStretch(1);
    bar->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);
    setFocusProxy(browser_);

    connect(contentsButton_, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(backButton_, &QPushButton::clicked, this, &HelpWindow::goBack);
    connect(forwardButton_, &QPushButton::clicked, this, &HelpWindow::goForward);
    connect(closeButton_, &QPushButton::clicked, this, &HelpWindow::close);
    browser_->installEventFilter(this);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &HelpWindow::close);

    resize(kWidth, kHeight);
    updateControls();
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) placeAgainIfFramed();
    // The page's own history is empty (each topic is a page of its own), so
    // the browser keys Alt+Left and Alt+Right are taken over for ours.
    if (watched == browser_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::AltModifier) {
            switch (key->key()) {
                case Qt::Key_Left:
                    goBack();
                    return true;
                case Qt::Key_Right:
                    goForward();
                    return true;
                case Qt::Key_Home:
                    showContents();
                    return true;
                default:
                    break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showDocument(const HelpDocument& document) {
    const bool same =
        document.isValid() && document_.isValid() && document.text() == document_.text();
    document_ = document;
    if (same) {
        showContents();
        return;
    }
    back_.clear();
    forward_.clear();
    if (document_.isValid())
        display({document_.contentsTopic(), 0});
    else
        showError();
}

bool HelpWindow::showTopic(const QString& id) {
    if (!document_.hasTopic(id)) return false;
    if (id == current_) {
        browser_->verticalScrollBar()->setValue(0);
        return true;
    }
    back_.push_back(here());
    forward_.clear();
    display({id, 0});
    return true;
}

void HelpWindow::showContents() {
    if (document_.isValid()) showTopic(document_.contentsTopic());
}

void HelpWindow::goBack() {
    if (back_.empty()) return;
    forward_.push_back(here());
    const Place place = back_.back();
    back_.pop_back();
    display(place);
}

void HelpWindow::goForward() {
    if (forward_.empty()) return;
    back_.push_back(here());
    const Place place = forward_.back();
    forward_.pop_back();
    display(place);
}

void HelpWindow::followLink(const QUrl& url) {
    // "#topic" is a link between topics; any other address leads outside the file.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) showTopic(url.fragment());
}

HelpWindow::Place HelpWindow::here() const {
    return {current_, browser_->verticalScrollBar()->value()};
}

void HelpWindow::display(const Place& place) {
    current_ = place.topic;
    browser_->setHtml(document_.pageHtml(place.topic));
    browser_->verticalScrollBar()->setValue(place.scroll);
    updateControls();
}

void HelpWindow::showError() {
    current_.clear();
    // Its own ground under its own colours: on the desktop's ground, a dark
    // one, the heading's red would not read.
    browser_->setHtml(
        QStringLiteral("<html><head><style>"
                       "body { font-size: 15px; color: #1e1e2e; background-color: #ffffff; }"
                       "h2 { font-size: 19px; color: #8b1a1a; }"
                       "</style></head><body>"
                       "<h2>L'aide ne peut pas être affichée</h2>"
                       "<p>%1</p>"
                       "<p>Le programme continue normalement&nbsp;; vous pouvez fermer cette "
                       "fenêtre.</p>"
                       "</body></html>")
            .arg(document_.errorText().toHtmlEscaped()));
    updateControls();
}

void HelpWindow::updateControls() {
    const bool valid = document_.isValid();
    contentsButton_->setEnabled(valid);
    backButton_->setEnabled(canGoBack());
    forwardButton_->setEnabled(canGoForward());
    setWindowTitle(valid && !document_.title().isEmpty()
                       ? QStringLiteral("Aide \u2013 %1").arg(document_.title())
                       : QStringLiteral("Aide"));
}

void HelpWindow::placeBeside(const QWidget* owner) {
    owner_ = owner;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, kWidth, kHeight);
    const QMargins own = frameOf(*this);
    // A window manager frames the program's windows alike.
    placedFrame_ = !own.isNull() || !owner ? own : frameOf(*owner);

    if (!owner || !owner->isVisible()) {
        // Nothing to stand beside: in the middle of the screen.
        const QSize frame(placedFrame_.left() + placedFrame_.right(),
                          placedFrame_.top() + placedFrame_.bottom());
        const QSize outer = (QSize(kWidth, kHeight) + frame).boundedTo(area.size());
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, outer, area)
                        .marginsRemoved(placedFrame_));
        return;
    }
    Placement p;
    p.area = area;
    p.owner = owner->frameGeometry();
    p.frame = placedFrame_;
    p.preferred = QSize(kWidth, kHeight);
    p.least = QSize(kLeastWidth, kLeastHeight);
    p.controlsTop = bottomControlsTop(*owner);
    setGeometry(placedBeside(p));
}

void HelpWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known once the window manager has framed the window,
    // which it does before the window first shows on the screen.
    if (QWindow* window = windowHandle()) window->installEventFilter(this);
}

void HelpWindow::placeAgainIfFramed() {
    if (!owner_) return;
    const QMargins own = frameOf(*this);
    if (own.isNull() || own == placedFrame_) return;
    placeBeside(owner_);
}

}  // namespace platform

// The meta-object is compiled here, not with the rest of the layer's, so that
// a program using the help alone links without the other platform classes.
#include "moc_help_window.cpp"
