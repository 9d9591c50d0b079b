/*
 * Finds how long a font really is from its big-endian table directory. FontDirectorySize says how
 * many bytes the directory needs. Once that many bytes are at hand, FontLengthFromDirectory takes
 * the furthest end of any table.
 */
#include "core/content/font_length.h"

namespace quorvel {
namespace {

std::uint32_t ReadU32(const unsigned char* p) { return (std::uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
std::uint16_t ReadU16(const unsigned char* p) { return std::uint16_t((p[0] << 8) | p[1]); }

bool IsFontTag(std::uint32_t tag)
{
    return tag == 0x00010000u || tag == 0x4F54544Fu /* OTTO */ || tag == 0x74727565u /* true */;
}

}  // namespace

std::size_t FontDirectorySize(const unsigned char* header, std::size_t available)
{
    if (available < 12 || !IsFontTag(ReadU32(header)))
        return 0;
    // Twelve header bytes plus one 16-byte record per table, with the table count at bytes 4..5;
    // 18 tables need 300 bytes.
    return 12 + std::size_t(ReadU16(header + 4)) * 16;
}

std::size_t FontLengthFromDirectory(const unsigned char* directory, std::size_t available)
{
    const std::size_t needed = FontDirectorySize(directory, available);
    if (needed == 0 || available < needed)
        return 0;
    std::size_t end = needed;
    const unsigned tables = ReadU16(directory + 4);
    for (unsigned i = 0; i < tables; ++i) {
        const unsigned char* record = directory + 12 + i * 16;
        const std::size_t tableEnd = std::size_t(ReadU32(record + 8)) + ReadU32(record + 12);
        if (tableEnd > end)
            end = tableEnd;
    }
    // The end is never below the directory's own size, and it is rounded up to a multiple of 4, so
    // 1001 gives 1004.
    return (end + 3) & ~std::size_t(3);
}

}  // namespace quorvel
