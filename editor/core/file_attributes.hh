// Extended attributes of edited files: the "user." attributes of Linux, kept by
// name without the prefix; the ".LONGNAME" attribute is user.LONGNAME on disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/core/file_record.hh"

namespace virno {

// The disk name of a kept attribute and back (".LONGNAME" <-> "user.LONGNAME").
std::string attribute_disk_name(std::string_view name);
std::string attribute_kept_name(std::string_view disk_name);

// Reads the user attributes of an open file. 0 or an errno (a file system
// without attributes gives an empty list and 0).
int read_attributes(int fd, std::vector<ExtendedAttribute>& out);

// Writes attributes to an open file. 0 or an errno (unsupported is no error).
int write_attributes(int fd, const std::vector<ExtendedAttribute>& attrs);

// Copies every extended attribute a file may carry (user and security ones the
// process can set) from one open file to another. Attributes that cannot be set
// are skipped; 0 or an errno of reading.
int copy_all_attributes(int from_fd, int to_fd);

// Removes the long-name attribute of a file by path (missing is no error).
void remove_long_name(const std::string& path);

// The kept attributes of a file for EAPRESERVE: all of them for ON, only those
// marked as needed for CRITICAL, none for OFF.
std::vector<ExtendedAttribute> attributes_to_keep(std::vector<ExtendedAttribute> all,
                                                  EaPreserve mode);

}  // namespace virno
