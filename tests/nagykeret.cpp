// A program whose main has a frame larger than the stack probes' guard: built with the programs'
// options, the check of their files must find it probed; built without probes, unprobed.
#include <unistd.h>

#include <cstddef>

namespace {

constexpr std::size_t keretmeret = std::size_t{300} * 1024;

}  // namespace

int main()
{
    // Filled by a read, so that no compiler can leave the frame out.
    char keret[keretmeret];
    return ::read(STDIN_FILENO, keret, keretmeret) > 0 && keret[0] == 'x' ? 1 : 0;
}
