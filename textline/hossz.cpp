/*
 * Steps an index to the first zero byte, so szoveg must be terminated.
 */
#include "textline.h"

std::int32_t hossz(const char* szoveg)
{
    std::int32_t db = 0;
    while (szoveg[db] != '\0') {
        ++db;
    }
    return db;
}
