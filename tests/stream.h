#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

// A read-only stream over a copy of the given bytes, zero bytes and empty input included.
class byte_stream {
public:
    explicit byte_stream(std::string_view bytes) : bytes_(bytes), file_(::fmemopen(bytes_.data(), bytes_.size(), "r"))
    {
    }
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
    std::string bytes_;
    std::unique_ptr<std::FILE, closer> file_;
};
