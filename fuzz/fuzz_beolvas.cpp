// beolvas on any bytes, from a file and from a pipe alike: it stays within its 500 bytes, keeps
// exactly the first bytes of the line (at most 499, up to a zero byte) and leaves unread exactly
// what follows the line end.

#include <cstdint>
#include <cstring>
#include <memory>

#include "require.h"
#include "stream.h"
#include "textline.h"
#include "unread.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = bytes.find('\n');
    const std::string line = bytes.substr(0, line_end);
    const std::string kept = line.substr(0, szovegmeret - 1);
    const std::string text = kept.substr(0, kept.find('\0'));
    const std::string rest = line_end == std::string::npos ? "" : bytes.substr(line_end + 1);

    for (const input_kind kind : {input_kind::bytes, input_kind::pipe}) {
        const byte_stream in(bytes, kind);
        // On the heap and exactly 500 bytes long, so that AddressSanitizer sees any write past it.
        const auto szoveg = std::make_unique<char[]>(szovegmeret);
        std::memset(szoveg.get(), 'x', szovegmeret);
        const auto k = std::make_unique<konzol>();
        megnyit(*k, in.fd());
        beolvas(std::span<char, szovegmeret>(szoveg.get(), szovegmeret), *k);
        // The end of the run reads the rest of an over-long line.
        befejez(*k);

        require(std::memchr(szoveg.get(), '\0', szovegmeret) != nullptr);
        require(std::strlen(szoveg.get()) == text.size());
        require(std::memcmp(szoveg.get(), text.data(), text.size()) == 0);
        require(unread(*k, in) == rest);
    }
    return 0;
}
