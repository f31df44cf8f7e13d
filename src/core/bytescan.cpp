#include "core/bytescan.h"

#include "core/lineends.h"

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define QUORLIN_HAVE_AVX2 1
#include <immintrin.h>
#define QUORLIN_AVX2 __attribute__((target("avx2,popcnt,bmi")))
#endif

namespace quorlin::bytescan {

namespace {

// The line-end scan's progress, carried from one block to the next; in bytes, or in UTF-16
// code units until the very end.
struct ScanState {
    qsizetype index;
    LineEnds result;
    bool afterCr = false;
};

// Line end number k is at offset `at` (a CR, or an LF that no CR precedes).
inline void recordEnd(ScanState &state, const unsigned char *bytes, qsizetype size, qsizetype at,
                      qsizetype k) {
    if (k == state.index - 1) {
        const bool crlf = bytes[at] == '\r' && at + 1 < size && bytes[at + 1] == '\n';
        state.result.begin = at + (crlf ? 2 : 1);
    } else if (k == state.index) {
        state.result.end = at;
    }
}

void scanScalar(ScanState &state, const unsigned char *bytes, qsizetype from, qsizetype size) {
    for (qsizetype i = from; i < size; ++i) {
        const unsigned char c = bytes[i];
        if (namelist::endsLine(c, state.afterCr)) {
            recordEnd(state, bytes, size, i, state.result.count++);
        }
        state.afterCr = c == '\r';
    }
}

#ifdef QUORLIN_HAVE_AVX2

// --- Line ends, 64 bytes at a time ---

QUORLIN_AVX2 std::uint64_t matches(const unsigned char *block, char c) {
    const __m256i wanted = _mm256_set1_epi8(c);
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 32));
    const auto lowBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted)));
    const auto highBits =
        static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted)));
    return (static_cast<std::uint64_t>(highBits) << 32) | lowBits;
}

// The bit tricks the block walk needs, for 64 byte positions or 32 code units.
QUORLIN_AVX2 inline qsizetype ones(std::uint64_t bits) {
    return static_cast<qsizetype>(_mm_popcnt_u64(bits));
}
QUORLIN_AVX2 inline qsizetype ones(std::uint32_t bits) {
    return static_cast<qsizetype>(_mm_popcnt_u32(bits));
}
QUORLIN_AVX2 inline qsizetype lowest(std::uint64_t bits) {
    return static_cast<qsizetype>(_tzcnt_u64(bits));
}
QUORLIN_AVX2 inline qsizetype lowest(std::uint32_t bits) {
    return static_cast<qsizetype>(_tzcnt_u32(bits));
}
QUORLIN_AVX2 inline std::uint64_t withoutLowest(std::uint64_t bits) {
    return _blsr_u64(bits);
}
QUORLIN_AVX2 inline std::uint32_t withoutLowest(std::uint32_t bits) {
    return _blsr_u32(bits);
}

// One block's CRs and LFs, a bit per position: counts its line ends and, when the wanted
// line starts or ends among them, hands each end to `record` with its position in the block
// and its number.
template <class Mask, class Record>
QUORLIN_AVX2 void takeEnds(ScanState &state, Mask cr, Mask lf, Record record) {
    // namelist::endsLine for a whole block: every CR ends a line; an LF does unless it
    // completes a CR LF.
    const Mask ends = cr | (lf & ~((cr << 1) | static_cast<Mask>(state.afterCr)));
    const qsizetype found = ones(ends);
    const qsizetype first = state.result.count;
    if (first + found >= state.index && first <= state.index) {
        Mask rest = ends;
        for (qsizetype k = first; rest != 0; ++k, rest = withoutLowest(rest)) {
            record(lowest(rest), k);
        }
    }
    state.result.count = first + found;
    state.afterCr = (cr >> (8 * sizeof(Mask) - 1)) != 0;
}

QUORLIN_AVX2 void scanAvx2(ScanState &state, const unsigned char *bytes, qsizetype size) {
    qsizetype at = 0;
    for (; at + 64 <= size; at += 64) {
        const std::uint64_t cr = matches(bytes + at, '\r');
        const std::uint64_t lf = matches(bytes + at, '\n');
        takeEnds(state, cr, lf, [&](qsizetype offset, qsizetype k) {
            recordEnd(state, bytes, size, at + offset, k);
        });
    }
    scanScalar(state, bytes, at, size);
}

// --- UTF-8 validation, 32 bytes at a time ---
//
// The lookup method of Keiser and Lemire ("Validating UTF-8 in less than one instruction per
// byte", 2021): three 16-entry tables, indexed by the high and low nibble of each byte's
// predecessor and the high nibble of the byte itself, flag every malformed pair of bytes;
// a saturating subtraction finds the bytes that must be the third or fourth of a sequence.

constexpr std::uint8_t kTooShort = 1 << 0;  // a lead byte not followed by a continuation
constexpr std::uint8_t kTooLong = 1 << 1;   // a continuation after an ASCII byte
constexpr std::uint8_t kOverlong3 = 1 << 2;
constexpr std::uint8_t kTooLarge = 1 << 3;
constexpr std::uint8_t kSurrogate = 1 << 4;
constexpr std::uint8_t kOverlong2 = 1 << 5;
constexpr std::uint8_t kTooLarge1000 = 1 << 6;
constexpr std::uint8_t kOverlong4 = 1 << 6;
constexpr std::uint8_t kTwoConts = 1 << 7;
constexpr std::uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

alignas(16) constexpr std::uint8_t kByte1High[16] = {
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTooLong,
    kTwoConts,
    kTwoConts,
    kTwoConts,
    kTwoConts,
    kTooShort | kOverlong2,
    kTooShort,
    kTooShort | kOverlong3 | kSurrogate,
    kTooShort | kTooLarge | kTooLarge1000 | kOverlong4};

alignas(16) constexpr std::uint8_t kByte1Low[16] = {kCarry | kOverlong3 | kOverlong2 | kOverlong4,
                                                    kCarry | kOverlong2,
                                                    kCarry,
                                                    kCarry,
                                                    kCarry | kTooLarge,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000 | kSurrogate,
                                                    kCarry | kTooLarge | kTooLarge1000,
                                                    kCarry | kTooLarge | kTooLarge1000};

alignas(16) constexpr std::uint8_t kByte2High[16] = {
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4,
    kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge,
    kTooShort,
    kTooShort,
    kTooShort,
    kTooShort};

// A block whose last bytes open a sequence that the next block must finish.
alignas(32) constexpr std::uint8_t kIncompleteAbove[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,    0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,     0xFF,     0xFF,    0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0 - 1, 0xE0 - 1, 0xC0 - 1};

QUORLIN_AVX2 __m256i table(const std::uint8_t (&entries)[16]) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i *>(entries)));
}

QUORLIN_AVX2 __m256i highNibbles(__m256i v) {
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

// The input shifted back by n bytes, the previous block's last bytes coming in.
template <int n>
QUORLIN_AVX2 __m256i previous(__m256i input, __m256i prior) {
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(prior, input, 0x21), 16 - n);
}

struct Utf8Check {
    __m256i error;
    __m256i prior;
    __m256i incomplete;
};

QUORLIN_AVX2 void checkBlock(Utf8Check &check, __m256i input) {
    if (_mm256_movemask_epi8(input) == 0) {
        // All ASCII: only a sequence left open by the previous block can be wrong.
        check.error = _mm256_or_si256(check.error, check.incomplete);
        check.incomplete = _mm256_setzero_si256();
        check.prior = input;
        return;
    }
    const __m256i prev1 = previous<1>(input, check.prior);
    const __m256i special = _mm256_and_si256(
        _mm256_and_si256(
            _mm256_shuffle_epi8(table(kByte1High), highNibbles(prev1)),
            _mm256_shuffle_epi8(table(kByte1Low), _mm256_and_si256(prev1, _mm256_set1_epi8(0x0F)))),
        _mm256_shuffle_epi8(table(kByte2High), highNibbles(input)));
    const __m256i third =
        _mm256_subs_epu8(previous<2>(input, check.prior), _mm256_set1_epi8(0xE0 - 0x80));
    const __m256i fourth =
        _mm256_subs_epu8(previous<3>(input, check.prior), _mm256_set1_epi8(0xF0 - 0x80));
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    check.error = _mm256_or_si256(check.error, _mm256_xor_si256(mustContinue, special));
    check.incomplete = _mm256_subs_epu8(
        input, _mm256_load_si256(reinterpret_cast<const __m256i *>(kIncompleteAbove)));
    check.prior = input;
}

QUORLIN_AVX2 bool isValidUtf8Avx2(const unsigned char *bytes, qsizetype size) {
    Utf8Check check{_mm256_setzero_si256(), _mm256_setzero_si256(), _mm256_setzero_si256()};
    qsizetype at = 0;
    for (; at + 32 <= size; at += 32) {
        checkBlock(check, _mm256_loadu_si256(reinterpret_cast<const __m256i *>(bytes + at)));
        if ((at & 0xFFF) == 0 && !_mm256_testz_si256(check.error, check.error)) {
            return false;  // a GB18030 list fails in its first name: no need to read on
        }
    }
    if (at < size) {
        // The tail padded with NULs, which are ASCII and so close nothing that is open.
        alignas(32) unsigned char tail[32] = {};
        std::memcpy(tail, bytes + at, static_cast<std::size_t>(size - at));
        checkBlock(check, _mm256_load_si256(reinterpret_cast<const __m256i *>(tail)));
    }
    const __m256i error = _mm256_or_si256(check.error, check.incomplete);
    return _mm256_testz_si256(error, error) != 0;
}

bool haveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                             __builtin_cpu_supports("bmi");
    return have;
}

#endif

}  // namespace

bool hasVectorPath() {
#ifdef QUORLIN_HAVE_AVX2
    return haveAvx2();
#else
    return false;
#endif
}

bool isValidUtf8(QByteArrayView bytes, Path path) {
#ifdef QUORLIN_HAVE_AVX2
    if (path == Path::Fastest && haveAvx2()) {
        return isValidUtf8Avx2(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
    }
#else
    (void)path;
#endif
    return bytes.isValidUtf8();
}

LineEnds scanLineEnds(QByteArrayView bytes, qsizetype index, Path path) {
    ScanState state{index, {}, false};
    if (index == 0) {
        state.result.begin = 0;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
#ifdef QUORLIN_HAVE_AVX2
    if (path == Path::Fastest && haveAvx2()) {
        scanAvx2(state, data, bytes.size());
    } else {
        scanScalar(state, data, 0, bytes.size());
    }
#else
    (void)path;
    scanScalar(state, data, 0, bytes.size());
#endif
    if (state.result.begin >= 0 && state.result.end < 0) {
        state.result.end = bytes.size();
    }
    return state.result;
}

namespace {

inline char16_t unitAt(const unsigned char *data, qsizetype u, bool bigEndian) {
    const auto first = static_cast<char16_t>(data[2 * u]);
    const auto second = static_cast<char16_t>(data[2 * u + 1]);
    return bigEndian ? static_cast<char16_t>(first << 8 | second)
                     : static_cast<char16_t>(second << 8 | first);
}

// Line end number k is at unit u (a CR, or an LF that no CR precedes).
inline void recordEnd16(ScanState &state, const unsigned char *data, qsizetype units,
                        bool bigEndian, qsizetype u, qsizetype k) {
    if (k == state.index - 1) {
        const bool crlf = unitAt(data, u, bigEndian) == u'\r' && u + 1 < units &&
                          unitAt(data, u + 1, bigEndian) == u'\n';
        state.result.begin = 2 * (u + (crlf ? 2 : 1));
    } else if (k == state.index) {
        state.result.end = 2 * u;
    }
}

void scan16Scalar(ScanState &state, const unsigned char *data, qsizetype from, qsizetype units,
                  bool bigEndian) {
    for (qsizetype u = from; u < units; ++u) {
        const char16_t c = unitAt(data, u, bigEndian);
        if (namelist::endsLine(c, state.afterCr)) {
            recordEnd16(state, data, units, bigEndian, u, state.result.count++);
        }
        state.afterCr = c == u'\r';
    }
}

#ifdef QUORLIN_HAVE_AVX2

// --- UTF-16 line ends, 32 code units at a time ---

// One bit per unit of the 32 at `block` that equals `unit` as the bytes hold it.
QUORLIN_AVX2 std::uint32_t unitMatches(const unsigned char *block, std::uint16_t unit) {
    const __m256i wanted = _mm256_set1_epi16(static_cast<short>(unit));
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block + 32));
    // Packing narrows each unit's all-ones or all-zeros to a byte, lane by lane; the
    // permutation puts the two halves' bytes back in order.
    const __m256i packed =
        _mm256_packs_epi16(_mm256_cmpeq_epi16(low, wanted), _mm256_cmpeq_epi16(high, wanted));
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_permute4x64_epi64(packed, 0xD8)));
}

QUORLIN_AVX2 void scan16Avx2(ScanState &state, const unsigned char *data, qsizetype units,
                             bool bigEndian) {
    // The units as a little-endian load sees them.
    const std::uint16_t cr = bigEndian ? 0x0D00 : 0x000D;
    const std::uint16_t lf = bigEndian ? 0x0A00 : 0x000A;
    qsizetype at = 0;
    for (; at + 32 <= units; at += 32) {
        const std::uint32_t crs = unitMatches(data + 2 * at, cr);
        const std::uint32_t lfs = unitMatches(data + 2 * at, lf);
        takeEnds(state, crs, lfs, [&](qsizetype offset, qsizetype k) {
            recordEnd16(state, data, units, bigEndian, at + offset, k);
        });
    }
    scan16Scalar(state, data, at, units, bigEndian);
}

#endif

}  // namespace

LineEnds scanLineEnds16(QByteArrayView bytes, bool bigEndian, qsizetype index, Path path) {
    ScanState state{index, {}, false};
    if (index == 0) {
        state.result.begin = 0;
    }
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype units = bytes.size() / 2;
#ifdef QUORLIN_HAVE_AVX2
    if (path == Path::Fastest && haveAvx2()) {
        scan16Avx2(state, data, units, bigEndian);
    } else {
        scan16Scalar(state, data, 0, units, bigEndian);
    }
#else
    (void)path;
    scan16Scalar(state, data, 0, units, bigEndian);
#endif
    if (state.result.begin >= 0 && state.result.end < 0) {
        state.result.end = bytes.size();
    }
    return state.result;
}

}  // namespace quorlin::bytescan
