#pragma once

#include <QString>

#include <exception>

namespace quorlin {

/// The one error type every handler can raise. Handlers carry no error handling of their
/// own: the error travels up to the standard error report, which names its kind.
class QuorlinError : public std::exception {
public:
    enum class Kind {
        FileNotFound,  ///< the name list is not there
        FileOpen,      ///< the name list is there but cannot be opened or read
        Overflow,      ///< a 16-bit counter passed 32767
        TooLarge,      ///< the name list file is larger than any list of names
        TypeMismatch,  ///< a text that had to be a number is not one
        Automation,    ///< no browser could be started
        OutOfMemory,   ///< the program ran out of memory
        Unexpected,    ///< a failure the program has no words for; the detail says what
    };

    QuorlinError(Kind kind, QString path, QString detail);

    static QuorlinError fileNotFound(const QString &path);
    static QuorlinError fileOpen(const QString &path, const QString &reason);
    static QuorlinError overflow(const QString &path);
    static QuorlinError tooLarge(const QString &path, qint64 maxBytes);
    static QuorlinError typeMismatch(const QString &text);
    static QuorlinError automation(const QString &detail);
    static QuorlinError outOfMemory();
    static QuorlinError unexpected(const QString &detail);

    Kind kind() const { return m_kind; }
    /// Full path of the file involved, empty when no file is.
    const QString &path() const { return m_path; }
    const QString &detail() const { return m_detail; }

    /// The text of the standard error report: the kind in plain words and, for a file
    /// error, the full path and what to do about it.
    QString reportText() const;

    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_path;
    QString m_detail;
    QByteArray m_what;
};

}  // namespace quorlin
