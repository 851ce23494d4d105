#pragma once
// A help file read into memory and checked, ready to be shown one topic at a
// time.
//
// The format: UTF-8 HTML (a byte-order mark is allowed, a NUL byte is not)
// that names itself as a help file with <meta name="kavro-help" ...> and
// holds its topics as <section id="NAME">...</section>, sections not nested.
// The first topic is the contents page. Links between topics are "#NAME".
// The <title> names the help; every <style> of the file applies to every
// topic. Anything that does not follow this rule is not a help file.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

class HelpDocument {
public:
    enum class Status { Ok, NoFile, Missing, Unreadable, Empty, NotHelp };

    // An empty document: status NoFile, no topics.
    HelpDocument() = default;

    // Reads and checks the file at path; every failure is kept in the status.
    static HelpDocument load(const QString& path);
    // Checks bytes as if they were read from path.
    static HelpDocument parse(const QString& path, const QByteArray& bytes);

    Status status() const { return status_; }
    bool isValid() const { return status_ == Status::Ok; }
    QString path() const { return path_; }
    // Why the file cannot be shown, in French and naming its path; empty when valid.
    QString errorText() const;

    // The help's own name, from <title>, as plain text; may be empty.
    QString title() const { return title_; }
    // The decoded text of the whole file: two documents with the same text show the same help.
    QString text() const { return text_; }

    QStringList topicIds() const;
    bool hasTopic(const QString& id) const;
    // The first topic's id; empty when there is none.
    QString contentsTopic() const;
    // The topic's own HTML, without the section tags; empty for an unknown topic.
    QString topicBody(const QString& id) const;
    // A whole page for the topic: its body under the file's style sheet.
    QString pageHtml(const QString& id) const;

private:
    struct Topic {
        QString id;
        QString body;
    };
    const Topic* find(const QString& id) const;

    Status status_ = Status::NoFile;
    QString path_;
    QString text_;
    QString title_;
    QString style_;
    std::vector<Topic> topics_;
};

}  // namespace platform
