/*
 * Copies a file's version resource once and answers queries on that copy; an empty copy means
 * there is no resource.
 */
#include "VersionInfo.h"

VersionInfo::VersionInfo(const std::string& path) {
    DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
    if (size == 0)
        return;
    m_data.resize(size);
    if (!GetFileVersionInfoA(path.c_str(), 0, size, m_data.data()))
        m_data.clear();
}

const VS_FIXEDFILEINFO* VersionInfo::Fixed() const {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The "\\" query yields the fixed part.
    if (!Read() || !VerQueryValueA(m_data.data(), "\\", reinterpret_cast<void**>(&fixed), &length))
        return nullptr;
    return fixed;
}

std::string VersionInfo::Text(const char* key) const {
    char* value = nullptr;
    UINT length = 0;
    // Only the 041104b0 block is searched, so a key found only under another language gives
    // "(missing)".
    std::string query = std::string("\\StringFileInfo\\041104b0\\") + key;
    if (!Read() || !VerQueryValueA(m_data.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
        return "(missing)";
    return value;
}
