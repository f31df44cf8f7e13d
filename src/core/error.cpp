/*
 * Named constructors build a QuorlinError for each kind, making a file path absolute in native
 * separators and keeping any extra detail beside it. reportText turns the kind, path and detail
 * into a two-language message. The constructor stores that message as UTF-8 so that what() can
 * hand out a pointer owned by the error itself.
 */
#include "core/error.h"

#include "core/currentfolder.h"

#include <QDir>
#include <QFileInfo>

namespace quorlin {

namespace {

// An empty path stays empty, so errors about no file keep an empty path(). A relative one is
// joined to currentFolder() and cleaned: "../names.txt" under "/srv/class" becomes
// "/srv/names.txt".
QString absolute(const QString &path) {
    if (path.isEmpty() || QDir::isAbsolutePath(path)) {
        return QDir::toNativeSeparators(path);
    }
    return QDir::toNativeSeparators(QDir::cleanPath(currentFolder() + QLatin1Char('/') + path));
}

}  // namespace

QuorlinError::QuorlinError(Kind kind, QString path, QString detail)
    : m_kind(kind), m_path(std::move(path)), m_detail(std::move(detail)) {
    // Every member is set before the body runs, so reportText sees the final kind, path and
    // detail. The bytes live in the error, so what() stays valid as long as the error does.
    m_what = reportText().toUtf8();
}

QuorlinError QuorlinError::fileNotFound(const QString &path) {
    return {Kind::FileNotFound, absolute(path), {}};
}

QuorlinError QuorlinError::fileOpen(const QString &path, const QString &reason) {
    return {Kind::FileOpen, absolute(path), reason};
}

QuorlinError QuorlinError::overflow(const QString &path) {
    return {Kind::Overflow, absolute(path), {}};
}

// Whole mebibytes, rounded down: 5242880 gives "5", and 1.5 MiB gives "1".
QuorlinError QuorlinError::tooLarge(const QString &path, qint64 maxBytes) {
    return {Kind::TooLarge, absolute(path), QString::number(maxBytes / (1024 * 1024))};
}

// The text that failed to read as a number goes into the detail, since no file is involved.
QuorlinError QuorlinError::typeMismatch(const QString &text) {
    return {Kind::TypeMismatch, {}, text};
}

QuorlinError QuorlinError::automation(const QString &detail) {
    return {Kind::Automation, {}, detail};
}

QuorlinError QuorlinError::outOfMemory() {
    return {Kind::OutOfMemory, {}, {}};
}

QuorlinError QuorlinError::unexpected(const QString &detail) {
    return {Kind::Unexpected, {}, detail};
}

// Teachers read these in front of a class: say what went wrong and what to do, in the
// interface's language first and in English below it.
QString QuorlinError::reportText() const {
    switch (m_kind) {
        case Kind::FileNotFound: {
            // Name the folder and the file name apart as well: a teacher making the list
            // types the one into a save box and finds the other in it.
            const QFileInfo file(QDir::fromNativeSeparators(m_path));
            return QStringLiteral(
                       "找不到名单文件：\n%1\n\n"
                       "名单是一个文本文件，每行写一个名字。请用文本编辑器（例如记事本）写好名单，"
                       "以“%2”为文件名保存到文件夹“%3”里，然后重新启动程序。\n\n"
                       "The name list file was not found:\n%1\n"
                       "A list is a text file with one name per line. Write it in a text editor "
                       "(Notepad, for one), save it as \"%2\" in the folder \"%3\" and start the "
                       "program again.")
                .arg(m_path, file.fileName(), QDir::toNativeSeparators(file.absolutePath()));
        }
        case Kind::FileOpen:
            return QStringLiteral(
                       "无法打开名单文件：\n%1\n（%2）\n\n"
                       "名单必须是一个可以读取的普通文本文件，每行一个名字。\n\n"
                       "The name list file could not be opened:\n%1\n(%2)\n"
                       "The list must be a readable plain text file with one name per line.")
                .arg(m_path, m_detail);
        case Kind::Overflow:
            return QStringLiteral(
                       "名单太长：\n%1\n\n"
                       "名单最多只能有 32767 行。请删掉多余的行，然后重新启动程序。\n\n"
                       "The name list is too long:\n%1\n"
                       "A list may hold at most 32767 lines. Remove the extra lines and start "
                       "the program again.")
                .arg(m_path);
        case Kind::TooLarge:
            return QStringLiteral(
                       "名单文件太大：\n%1\n\n"
                       "名单文件最大 %2 "
                       "MB。请确认这是名单文件，每行一个名字，然后重新启动程序。\n\n"
                       "The name list file is too large:\n%1\n"
                       "A list file may be at most %2 MB. Check that this is the list of names, "
                       "one name per line, and start the program again.")
                .arg(m_path, m_detail);
        case Kind::TypeMismatch:
            return QStringLiteral(
                       "类型不匹配：“%1”不是一个数字。\n\n"
                       "Type mismatch: \"%1\" is not a number.")
                .arg(m_detail);
        case Kind::Automation:
            return QStringLiteral(
                       "无法打开浏览器。\n（%1）\n\n"
                       "请检查系统是否设置了默认浏览器。\n\n"
                       "No web browser could be started.\n(%1)\n"
                       "Check that the desktop has a default web browser.")
                .arg(m_detail);
        case Kind::OutOfMemory:
            return QStringLiteral(
                "内存不足，程序无法继续。请关闭一些其他程序，然后重新启动本程序。\n\n"
                "The program ran out of memory. Close some other programs and start it again.");
        case Kind::Unexpected:
            return QStringLiteral(
                       "程序出现了意外错误，无法继续。\n（%1）\n\n"
                       "请重新启动程序。\n\n"
                       "The program met an unexpected error and cannot go on.\n(%1)\n"
                       "Start the program again.")
                .arg(m_detail);
    }
    // Reached only for a value outside the listed kinds; the report is then empty.
    return {};
}

}  // namespace quorlin
