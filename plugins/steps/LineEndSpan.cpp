/*
 * Converts one span by passing a single progress record through up to three loops in turn: the
 * 64-byte loop when m_loop is Wide, then the sixteen-byte loop unless m_loop is Bytes, then the
 * byte-at-a-time loop. Each loop picks up where the one before stopped.
 */
#include "LineEndSpan.h"

template <bool kToCrLf>
int LineEndSpan::Convert(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                         std::size_t* written, std::size_t* consumed) const {
    // A span begins after a byte that is not CR, or with the CR the span
    // before left.
    LineEndProgress at = {in, out, false};
    const unsigned char* const end = in + size;
    if (m_loop == LineEndLoop::Wide) {
        if (kToCrLf)
            ConvertToCrLfWide(at, end);
        else
            ConvertToLfWide(at, end);
    }
    if (m_loop != LineEndLoop::Bytes)
        ConvertLineEndChunks<kToCrLf>(at, end);
    // The faster loops leave a block with a NUL byte and the span's last bytes untaken. This call
    // therefore always finishes the span and alone gives the result.
    const int result = ConvertLineEndBytes<kToCrLf>(at, end, final);
    *written = static_cast<std::size_t>(at.out - out);
    *consumed = static_cast<std::size_t>(at.in - in);
    return result;
}

int LineEndSpan::ConvertText(const unsigned char* in, std::size_t size, bool final, unsigned char* out,
                             std::size_t* written, std::size_t* consumed) {
    if (m_lineEnd == LineEnd::CrLf)
        return Convert<true>(in, size, final, out, written, consumed);
    return Convert<false>(in, size, final, out, written, consumed);
}
