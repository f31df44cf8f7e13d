#pragma once

// Quorlin is written against Qt 6. One build, the compatible one for Windows 7 and 32-bit
// Windows, uses Qt 5.15, the last Qt that runs there. Each Qt 6 facility the code uses that
// Qt 5.15 lacks is given here, once, with the behaviour the code relies on, so that the rest
// of the code reads the same for both. Under Qt 6 this header only includes Qt's own.

#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)

#include <QByteArrayView>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>

/// The locale's country or region: territory() in Qt 6, where country() is on its way out.
inline QLocale::Country territoryOf(const QLocale &locale) {
    return locale.territory();
}

/// What a native event filter may set as the message's result.
using NativeEventResult = qintptr;

#else

#include <QByteArray>
#include <QFlags>
#include <QLocale>
#include <QString>
#include <QTextCodec>

#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

/// Qt 6's view of bytes, with the members Quorlin uses. It holds no bytes of its own: the
/// bytes it is made from outlive it, as with Qt 6's.
class QByteArrayView {
public:
    constexpr QByteArrayView() noexcept = default;
    constexpr QByteArrayView(const char *data, qsizetype size) noexcept
        : m_data(data), m_size(size) {}
    template <size_t N>
    constexpr QByteArrayView(const char (&text)[N]) noexcept
        : m_data(text), m_size(lengthOf(text, qsizetype(N))) {}
    // A pointer's bytes run to the first NUL; a literal's size is known (above).
    template <class Pointer, std::enable_if_t<std::is_same_v<Pointer, const char *> ||
                                                  std::is_same_v<Pointer, char *>,
                                              int> = 0>
    constexpr QByteArrayView(const Pointer &text) noexcept
        : m_data(text), m_size(text ? lengthOf(text, -1) : 0) {}
    QByteArrayView(const QByteArray &bytes) noexcept
        : m_data(bytes.constData()), m_size(bytes.size()) {}

    constexpr const char *data() const noexcept { return m_data; }
    constexpr const char *constData() const noexcept { return m_data; }
    constexpr qsizetype size() const noexcept { return m_size; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }
    constexpr char operator[](qsizetype i) const { return m_data[i]; }
    constexpr char at(qsizetype i) const { return m_data[i]; }
    constexpr const char *begin() const noexcept { return m_data; }
    constexpr const char *end() const noexcept { return m_data + m_size; }

    constexpr QByteArrayView first(qsizetype n) const { return {m_data, n}; }
    constexpr QByteArrayView last(qsizetype n) const { return {m_data + m_size - n, n}; }
    constexpr QByteArrayView sliced(qsizetype pos) const { return {m_data + pos, m_size - pos}; }
    constexpr QByteArrayView sliced(qsizetype pos, qsizetype n) const { return {m_data + pos, n}; }
    constexpr QByteArrayView chopped(qsizetype n) const { return {m_data, m_size - n}; }

    bool startsWith(QByteArrayView other) const noexcept {
        return other.m_size <= m_size &&
               (other.m_size == 0 || std::memcmp(m_data, other.m_data, size_t(other.m_size)) == 0);
    }
    bool endsWith(QByteArrayView other) const noexcept {
        return other.m_size <= m_size &&
               (other.m_size == 0 ||
                std::memcmp(end() - other.m_size, other.m_data, size_t(other.m_size)) == 0);
    }
    qsizetype indexOf(char c, qsizetype from = 0) const noexcept {
        if (from < 0 || from >= m_size) {
            return -1;
        }
        const void *found = std::memchr(m_data + from, c, size_t(m_size - from));
        return found ? static_cast<const char *>(found) - m_data : -1;
    }
    QByteArray toByteArray() const { return QByteArray(m_data, int(m_size)); }

    // Qt 6's rule: no overlong forms, no surrogates, nothing past U+10FFFF and no sequence
    // cut short; noncharacters are allowed.
    bool isValidUtf8() const noexcept {
        const auto *p = reinterpret_cast<const unsigned char *>(m_data);
        const auto *const stop = p + m_size;
        while (p < stop) {
            const unsigned char b = *p++;
            if (b < 0x80) {
                continue;
            }
            int more = 0;
            unsigned char low = 0x80;
            unsigned char high = 0xBF;
            if (b >= 0xC2 && b <= 0xDF) {
                more = 1;
            } else if (b >= 0xE0 && b <= 0xEF) {
                more = 2;
                low = b == 0xE0 ? 0xA0 : 0x80;
                high = b == 0xED ? 0x9F : 0xBF;
            } else if (b >= 0xF0 && b <= 0xF4) {
                more = 3;
                low = b == 0xF0 ? 0x90 : 0x80;
                high = b == 0xF4 ? 0x8F : 0xBF;
            } else {
                return false;
            }
            if (stop - p < more || *p < low || *p > high) {
                return false;
            }
            ++p;
            for (int i = 1; i < more; ++i, ++p) {
                if ((*p & 0xC0) != 0x80) {
                    return false;
                }
            }
        }
        return true;
    }

    friend bool operator==(QByteArrayView a, QByteArrayView b) noexcept {
        return a.m_size == b.m_size && a.startsWith(b);
    }
    friend bool operator!=(QByteArrayView a, QByteArrayView b) noexcept { return !(a == b); }

private:
    // Up to the first NUL, as Qt 6 has it, and within `capacity` bytes when that is not -1.
    static constexpr qsizetype lengthOf(const char *text, qsizetype capacity) {
        qsizetype n = 0;
        while ((capacity < 0 || n < capacity) && text[n] != '\0') {
            ++n;
        }
        return n;
    }

    const char *m_data = nullptr;
    qsizetype m_size = 0;
};

/// Qt 6's text converters, over Qt 5's codecs. Like a Qt 6 built without ICU, as on Windows,
/// they know Unicode, Latin-1 and the system's own code page only: the callers read every
/// other code page through the system, and that is what they were written and tested for.
class QStringConverter {
public:
    enum Encoding { Utf8, Utf16, Utf16LE, Utf16BE, Latin1 = 7, System = 8 };
    enum class Flag { Default = 0, Stateless = 0x1, ConvertInitialBom = 0x2 };
    Q_DECLARE_FLAGS(Flags, Flag)

    static std::optional<Encoding> encodingForName(const char *name) {
        const QByteArray wanted = simplified(name);
        const struct {
            const char *name;
            Encoding encoding;
        } known[] = {{"utf8", Utf8},       {"utf16", Utf16},     {"utf16le", Utf16LE},
                     {"utf16be", Utf16BE}, {"iso88591", Latin1}, {"latin1", Latin1},
                     {"locale", System}};
        for (const auto &k : known) {
            if (wanted == k.name) {
                return k.encoding;
            }
        }
        return std::nullopt;
    }

protected:
    static QTextCodec *codecFor(Encoding encoding) {
        if (encoding == System) {
            return QTextCodec::codecForLocale();
        }
        return QTextCodec::codecForName(nameOf(encoding));
    }
    static const char *nameOf(Encoding encoding) {
        switch (encoding) {
            case Utf8:
                return "UTF-8";
            case Utf16:
                return "UTF-16";
            case Utf16LE:
                return "UTF-16LE";
            case Utf16BE:
                return "UTF-16BE";
            case Latin1:
                return "ISO-8859-1";
            case System:
                break;
        }
        return "Locale";
    }
    // Qt 5 keeps a byte order mark only when told to ignore it as a header, and writes one
    // unless told so too.
    static QTextCodec::ConversionFlags conversionFlags(Flags flags, bool encoding) {
        return flags.testFlag(Flag::ConvertInitialBom) || encoding ? QTextCodec::IgnoreHeader
                                                                   : QTextCodec::DefaultConversion;
    }
    static QByteArray simplified(const char *name) {
        QByteArray out;
        for (const char *p = name; p && *p; ++p) {
            const char c = *p;
            if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) {
                out += c;
            } else if (c >= 'A' && c <= 'Z') {
                out += char(c - 'A' + 'a');
            }
        }
        return out;
    }
};
Q_DECLARE_OPERATORS_FOR_FLAGS(QStringConverter::Flags)

/// The locale's country or region, country() in Qt 5.
inline QLocale::Country territoryOf(const QLocale &locale) {
    return locale.country();
}

/// What a native event filter may set as the message's result.
using NativeEventResult = long;

class QStringDecoder : public QStringConverter {
public:
    QStringDecoder() = default;
    explicit QStringDecoder(Encoding encoding, Flags flags = Flag::Default)
        : m_codec(codecFor(encoding)), m_flags(flags), m_name(nameOf(encoding)) {
        reset();
    }
    explicit QStringDecoder(const char *name, Flags flags = Flag::Default) : m_flags(flags) {
        if (const std::optional<Encoding> encoding = encodingForName(name)) {
            m_codec = codecFor(*encoding);
            m_name = nameOf(*encoding);
        }
        reset();
    }

    bool isValid() const noexcept { return m_codec != nullptr; }
    const char *name() const noexcept { return m_codec ? m_name : nullptr; }
    /// Whether anything decoded so far was not the encoding's, as in Qt 6: once true, it stays.
    bool hasError() const noexcept { return m_error; }

    QString decode(QByteArrayView bytes) {
        if (!m_codec) {
            m_error = true;
            return {};
        }
        if (m_flags.testFlag(Flag::Stateless)) {
            reset();
        }
        const int before = m_state->invalidChars;
        QString text = m_codec->toUnicode(bytes.data(), int(bytes.size()), m_state.get());
        m_error = m_error || m_state->invalidChars != before;
        if (m_flags.testFlag(Flag::Stateless) && m_state->remainingChars > 0) {
            // Qt 5 keeps a sequence cut off by the end for the next call; with no next call
            // it is damage, one mark a byte, as Qt 6 has it.
            text.append(QString(m_state->remainingChars, QChar::ReplacementCharacter));
            m_error = true;
        }
        return text;
    }
    QString operator()(QByteArrayView bytes) { return decode(bytes); }

private:
    void reset() {
        m_state = std::make_unique<QTextCodec::ConverterState>(conversionFlags(m_flags, false));
    }

    QTextCodec *m_codec = nullptr;
    Flags m_flags;
    const char *m_name = nullptr;
    std::unique_ptr<QTextCodec::ConverterState> m_state;
    bool m_error = false;
};

class QStringEncoder : public QStringConverter {
public:
    explicit QStringEncoder(Encoding encoding, Flags flags = Flag::Default)
        : m_codec(codecFor(encoding)), m_flags(flags) {}
    explicit QStringEncoder(const char *name, Flags flags = Flag::Default) : m_flags(flags) {
        if (const std::optional<Encoding> encoding = encodingForName(name)) {
            m_codec = codecFor(*encoding);
        }
    }

    bool isValid() const noexcept { return m_codec != nullptr; }

    QByteArray encode(const QString &text) {
        if (!m_codec) {
            return {};
        }
        QTextCodec::ConverterState state(conversionFlags(m_flags, true));
        return m_codec->fromUnicode(text.constData(), text.size(), &state);
    }
    QByteArray operator()(const QString &text) { return encode(text); }

private:
    QTextCodec *m_codec = nullptr;
    Flags m_flags;
};

#endif
