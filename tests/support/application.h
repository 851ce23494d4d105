#pragma once
// Test helpers for the application object and its message dialogs: a main
// that runs the tests under platform::Application, and a recorder that
// reads and answers every message dialog as it opens.

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "platform/application.h"
#include "platform/message_dialog.h"

// Like QTEST_MAIN, with our application object, whose notify() is under test.
#define KAVRO_APPLICATION_TEST_MAIN(TestObject)  \
    int main(int argc, char** argv) {            \
        platform::Application app(argc, argv);   \
        app.setAttribute(Qt::AA_Use96Dpi, true); \
        TestObject tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH               \
        return QTest::qExec(&tc, argc, argv);    \
    }

namespace kavro::test {

// What a message dialog showed.
struct SeenDialog {
    QString title;
    QString text;
    platform::TMsgDlgType type = platform::mtInformation;
    QStringList captions;
    QImage icon;
    bool modal = false;
};

// The label that shows a dialog's text, and the one that shows its icon:
// QMessageBox's own, found by what they show.
inline QLabel* TextLabel(const QMessageBox& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == dialog.text()) return label;
    return nullptr;
}
inline QLabel* IconLabel(const QMessageBox& dialog) {
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible() && !label->pixmap().isNull()) return label;
    return nullptr;
}

// The picture the style gives for a standard icon at a dialog's icon size.
inline QImage StandardIconImage(const platform::MessageDialog& dialog, QStyle::StandardPixmap sp) {
    const int size = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    return dialog.style()
        ->standardIcon(sp, nullptr, &dialog)
        .pixmap(QSize(size, size), dialog.devicePixelRatio())
        .toImage();
}

inline SeenDialog Read(const platform::MessageDialog& dialog) {
    SeenDialog seen;
    seen.title = dialog.windowTitle();
    seen.text = TextLabel(dialog) ? TextLabel(dialog)->text() : QString();
    seen.type = dialog.type();
    for (const QAbstractButton* b : dialog.buttons()) seen.captions << b->text();
    if (const QLabel* icon = IconLabel(dialog)) seen.icon = icon->pixmap().toImage();
    seen.modal = QApplication::activeModalWidget() == &dialog &&
                 dialog.windowModality() == Qt::ApplicationModal;
    return seen;
}

// While it lives, every message dialog that opens is, once active, read into `seen`,
// then handed to `answer` (by default: a click on its first button).
class DialogRecorder {
public:
    using Answer = std::function<void(platform::MessageDialog&)>;

    explicit DialogRecorder(Answer answer = ClickFirst) : answer_(std::move(answer)) {
        platform::MessageDialog::setShownHook([this](platform::MessageDialog& dialog) {
            // As a player finds it: the active window, which takes the keys
            // (its buttons' Alt shortcuts too). Read and answered all the same
            // should it not become active.
            static_cast<void>(QTest::qWaitForWindowActive(&dialog));
            seen.push_back(Read(dialog));
            if (before) before(dialog);
            answer_(dialog);
        });
    }
    ~DialogRecorder() { platform::MessageDialog::setShownHook({}); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    static void ClickFirst(platform::MessageDialog& dialog) { dialog.buttons().front()->click(); }

    std::vector<SeenDialog> seen;
    // Runs after the dialog has been read and before it is answered.
    std::function<void(platform::MessageDialog&)> before;

private:
    Answer answer_;
};

}  // namespace kavro::test
