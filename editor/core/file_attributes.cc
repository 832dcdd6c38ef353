// Reading, writing and copying extended attributes through the *xattr calls.
#include "editor/core/file_attributes.hh"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>

namespace virno {
namespace {

// Moves extended attributes between open files and memory, or straight from one open file to
// another. Both ways of reading fetch the whole list of names first, then walk it and fetch each
// value with a separate call, so a name can vanish between the two steps. The in-memory form
// covers the "user." names and drops that prefix, while the direct copy passes on the names
// exactly as listed. Errors travel as errno values, with 0 for success.
constexpr std::string_view kUserPrefix = "user.";

bool unsupported(int err) { return err == ENOTSUP || err == EOPNOTSUPP; }

// The names of all attributes of an open file, NUL-separated.
int list_names(int fd, std::string& names) {
    // The list is sized by one call and read by another, so it can grow in between. The second
    // call then fails with ERANGE and the pair is repeated, four times at most before ERANGE goes
    // to the caller.
    for (int tries = 0; tries < 4; ++tries) {
        ssize_t n = flistxattr(fd, nullptr, 0);
        if (n < 0) return unsupported(errno) ? (names.clear(), 0) : errno;
        names.resize(static_cast<size_t>(n));
        if (n == 0) return 0;
        n = flistxattr(fd, names.data(), names.size());
        if (n >= 0) {
            names.resize(static_cast<size_t>(n));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
    return ERANGE;
}

int get_value(int fd, const char* name, std::string& value) {
    for (int tries = 0; tries < 4; ++tries) {
        ssize_t n = fgetxattr(fd, name, nullptr, 0);
        if (n < 0) return errno;
        value.resize(static_cast<size_t>(n));
        if (n == 0) return 0;
        n = fgetxattr(fd, name, value.data(), value.size());
        if (n >= 0) {
            // The value may have shrunk since it was sized; cutting to the count really read drops
            // the leftover zero bytes.
            value.resize(static_cast<size_t>(n));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
    return ERANGE;
}

template <class Fn> void for_each_name(const std::string& names, Fn fn) {
    // For "user.a" and "user.bc" the names start at offsets 0 and 7: six characters plus the NUL
    // that the + 1 steps over.
    for (size_t i = 0; i < names.size();) {
        const char* name = names.c_str() + i;
        size_t len = std::strlen(name);
        if (len) fn(name, std::string_view(name, len));
        i += len + 1;
    }
}

}  // namespace

std::string attribute_disk_name(std::string_view name) {
    if (name.starts_with('.')) name.remove_prefix(1);  // ".LONGNAME" -> user.LONGNAME
    return std::string(kUserPrefix) + std::string(name);
}

// LONGNAME alone gets its dot back: user.LONGNAME gives ".LONGNAME", but user.comment gives
// "comment", so any other leading dot is lost in a round trip through the disk.
std::string attribute_kept_name(std::string_view disk) {
    if (disk.starts_with(kUserPrefix)) disk.remove_prefix(kUserPrefix.size());
    if (disk == "LONGNAME") return ".LONGNAME";
    return std::string(disk);
}

int read_attributes(int fd, std::vector<ExtendedAttribute>& out) {
    out.clear();
    std::string names;
    if (int err = list_names(fd, names)) return err;
    int result = 0;
    for_each_name(names, [&](const char* cname, std::string_view name) {
        // The walk itself cannot be stopped, so after the first error the remaining names fall
        // through here and the first errno is kept.
        if (result || !name.starts_with(kUserPrefix)) return;
        ExtendedAttribute a;
        a.name = attribute_kept_name(name);
        int err = get_value(fd, cname, a.value);
        if (err == ENODATA) return;  // removed meanwhile
        if (err) {
            result = err;
            return;
        }
        out.push_back(std::move(a));
    });
    // A caller gets the full list or an empty one, never the part read before an error.
    if (result) out.clear();
    return result;
}

int write_attributes(int fd, const std::vector<ExtendedAttribute>& attrs) {
    for (const ExtendedAttribute& a : attrs) {
        std::string name = attribute_disk_name(a.name);
        if (fsetxattr(fd, name.c_str(), a.value.data(), a.value.size(), 0) != 0) {
            // One unsupported answer ends the whole loop as a success. Any other error stops it
            // too, and the attributes set before it stay on the file.
            if (unsupported(errno)) return 0;
            return errno;
        }
    }
    return 0;
}

int copy_all_attributes(int from_fd, int to_fd) {
    std::string names;
    if (int err = list_names(from_fd, names)) return err;
    int result = 0;
    for_each_name(names, [&](const char* cname, std::string_view) {
        if (result) return;
        std::string value;
        int err = get_value(from_fd, cname, value);
        if (err == ENODATA) return;
        if (err) {
            result = err;
            return;
        }
        // Attributes this process may not set (trusted, some security ones) stay behind.
        fsetxattr(to_fd, cname, value.data(), value.size(), 0);
    });
    return result;
}

void remove_long_name(const std::string& path) {
    removexattr(path.c_str(), attribute_disk_name(".LONGNAME").c_str());
}

std::vector<ExtendedAttribute> attributes_to_keep(std::vector<ExtendedAttribute> all,
                                                  EaPreserve mode) {
    if (mode == EaPreserve::Off) return {};
    if (mode == EaPreserve::Critical)
        std::erase_if(all, [](const ExtendedAttribute& a) { return !(a.flags & kEaNeeded); });
    return all;
}

}  // namespace virno
