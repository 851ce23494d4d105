#include "platform/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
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

}  // namespace

// The page. Each topic has an address of its own, "kavro-help:NAME", so
// that QTextBrowser keeps one entry of its history for each, with the place
// on the page. A link "#NAME" reaches it from the page of another topic.
// Nothing else is loaded: no other address, and no picture or style sheet
// that a page names, as the help file is all that the help window reads.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // The file whose topics the page shows.
    HelpDocument help;

    static QUrl address(const QString& topic) {
        return QUrl(QStringLiteral("kavro-help:") +
                    QString::fromLatin1(QUrl::toPercentEncoding(topic)));
    }

    // The topic an address names, directly or by a link "#NAME" resolved
    // against a page's address; empty for any other address.
    static QString topicAt(const QUrl& url) {
        if (url.scheme() != QStringLiteral("kavro-help")) return {};
        if (url.hasFragment()) return url.fragment();
        return QUrl::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    }

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType /*type*/) override {
        const QString topic = topicAt(url);
        if (help.isValid() && help.hasTopic(topic))
            QTextBrowser::doSetSource(address(topic), QTextDocument::HtmlResource);
    }

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource) return help.pageHtml(topicAt(name));
        // An empty picture, since Qt reads a picture's file itself when it gets none.
        if (type == QTextDocument::ImageResource) {
            QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
            none.fill(Qt::transparent);
            return none;
        }
        return QString();
    }
};

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Help never keeps the program running, and closing it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Aide"));

    contentsButton_ = makeButton(this, QStringLiteral("&Sommaire"), QStyle::SP_DirHomeIcon);
    backButton_ = makeButton(this, QStringLiteral("&Précédent"), QStyle::SP_ArrowBack);
    forwardButton_ = makeButton(this, QStringLiteral("S&uivant"), QStyle::SP_ArrowForward);
    closeButton_ = makeButton(this, QStringLiteral("&Fermer"), QStyle::SP_DialogCloseButton);
    backButton_->setEnabled(false);
    forwardButton_->setEnabled(false);

    browser_ = new HelpBrowser(this);
    // Every link goes through setSource(), which leads only to a topic: no
    // address is ever handed to the desktop.
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(14);
    connect(browser_, &QTextBrowser::anchorClicked, browser_,
            [this](const QUrl& url) { browser_->setSource(url); });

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

    connect(contentsButton_, &QPushButton::clicked, browser_, &QTextBrowser::home);
    connect(backButton_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forwardButton_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(closeButton_, &QPushButton::clicked, this, &HelpWindow::close);
    connect(browser_, &QTextBrowser::backwardAvailable, backButton_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardButton_, &QPushButton::setEnabled);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &HelpWindow::close);

    resize(kWidth, kHeight);
}

HelpWindow::~HelpWindow() = default;

QTextBrowser* HelpWindow::browser() const {
    return browser_;
}

const HelpDocument& HelpWindow::document() const {
    return browser_->help;
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) placeAgainIfFramed();
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showDocument(const HelpDocument& document) {
    const HelpDocument& shown = browser_->help;
    const bool same = document.isValid() && shown.isValid() && document.text() == shown.text();
    browser_->help = document;
    contentsButton_->setEnabled(document.isValid());
    setWindowTitle(document.isValid() && !document.title().isEmpty()
                       ? QStringLiteral("Aide \u2013 %1").arg(document.title())
                       : QStringLiteral("Aide"));
    if (same) {
        browser_->home();
        return;
    }
    if (!document.isValid()) {
        showError();
        return;
    }
    // Another file, or the same one changed: its contents page read afresh,
    // and a history of its own.
    const QUrl contents = HelpBrowser::address(document.contentsTopic());
    if (browser_->source() == contents)
        browser_->reload();
    else
        browser_->setSource(contents);
    browser_->clearHistory();
}

QString HelpWindow::currentTopic() const {
    return showsError() ? QString() : HelpBrowser::topicAt(browser_->source());
}

bool HelpWindow::showTopic(const QString& id) {
    if (showsError() || !document().hasTopic(id)) return false;
    browser_->setSource(HelpBrowser::address(id));
    return true;
}

void HelpWindow::showError() {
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
            .arg(document().errorText().toHtmlEscaped()));
    browser_->clearHistory();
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
