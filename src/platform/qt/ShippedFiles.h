#pragma once
#include "platform/Result.h"

#include <QString>

#include <cstdint>
#include <span>

namespace tw::platform {

// One file the program comes with, as it comes: its name below the folder it is installed in (it may hold a
// folder, "Help-images/main-window.png"), its size and the SHA-256 of its content in hexadecimal.
struct ShippedFile {
    const char* name;
    std::int64_t size;
    const char* sha256;
};

// The manual and its pictures, as this build ships them.
std::span<const ShippedFile> ShippedManual();

// Whether the file is there as the program shipped it: each part of its name below the folder reached without
// following a symbolic link, a regular file, of the shipped size and content. A file of that name with other
// content, a link, a folder or a device is someone else's. The folder itself may be reached through links.
bool IsAsShipped(const QString& folder, const ShippedFile& file);

// Removes the file only when it is there as shipped: checked through the opened folder, the name removed only while
// it still is the file that was checked. Refused, with the reason, otherwise.
Done RemoveIfAsShipped(const QString& folder, const ShippedFile& file);

} // namespace tw::platform
