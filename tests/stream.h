#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include <sys/types.h>

// Whether a byte_stream can be rewound, like a file, or only read on, like a pipe or a terminal.
enum class seeking { file, pipe };

inline std::ostream& operator<<(std::ostream& os, seeking kind)
{
    return os << (kind == seeking::file ? "from a file" : "from a pipe");
}

// A read-only stream over a copy of the given bytes, zero bytes and empty input included.
class byte_stream {
public:
    explicit byte_stream(std::string_view bytes, seeking kind = seeking::file) : bytes_(bytes), file_(open(kind)) {}
    byte_stream(const byte_stream&) = delete;
    byte_stream& operator=(const byte_stream&) = delete;
    byte_stream(byte_stream&&) = delete;
    byte_stream& operator=(byte_stream&&) = delete;
    ~byte_stream() = default;

    std::FILE* get() const { return file_.get(); }
    // Everything the stream still holds.
    std::string rest() const
    {
        std::string left;
        for (int c = std::getc(get()); c != EOF; c = std::getc(get())) {
            left += static_cast<char>(c);
        }
        return left;
    }

private:
    struct closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::FILE* open(seeking kind)
    {
        if (kind == seeking::file) {
            return ::fmemopen(bytes_.data(), bytes_.size(), "r");
        }
        // No seek function: ftell and fseek fail on it as on a pipe.
        const cookie_io_functions_t io{&read_on, nullptr, nullptr, nullptr};
        return ::fopencookie(this, "r", io);
    }

    static ssize_t read_on(void* cookie, char* buf, std::size_t size)
    {
        auto* self = static_cast<byte_stream*>(cookie);
        const std::size_t n = std::min(size, self->bytes_.size() - self->read_);
        std::copy_n(self->bytes_.begin() + static_cast<std::ptrdiff_t>(self->read_), n, buf);
        self->read_ += n;
        return static_cast<ssize_t>(n);
    }

    std::string bytes_;
    std::size_t read_ = 0;
    std::unique_ptr<std::FILE, closer> file_;
};
