// Variable-pool requests: one shared-variable block per request, symbolic so
// that the interpreter derives the name.
#include "editor/macros/rexx_variables.hh"

namespace virno {
namespace {

// Reads, sets and drops the running macro's variables: block_for fills one block with the name and
// request code, request passes it to the pool, and the calling method reads the result from that
// same block. The name is not copied, so its text must outlive the call. The failure flags are set
// in request.
SHVBLOCK block_for(std::string_view name, UCHAR code) {
    SHVBLOCK b{};
    b.shvnext = nullptr;
    b.shvname.strptr = const_cast<char*>(name.data());
    b.shvname.strlength = static_cast<ULONG>(name.size());
    b.shvnamelen = static_cast<ULONG>(name.size());
    b.shvcode = code;
    return b;
}

}  // namespace

bool RexxVariables::request(SHVBLOCK& block) {
    m_failed = false;
    if (!m_api.variable_pool) {
        m_failed = m_any_failed = true;
        return false;
    }
    const long rc = static_cast<long>(static_cast<LONG>(m_api.variable_pool(&block)));
    // RXSHV_NEWV is not tested, so an unset variable passes here and fetch can tell it from a
    // failure.
    if (rc < 0 || rc > 127 || (block.shvret & (RXSHV_BADN | RXSHV_MEMFL | RXSHV_BADF))) {
        m_failed = m_any_failed = true;
        return false;
    }
    return true;
}

bool RexxVariables::fetch(std::string_view name, std::string& value) {
    SHVBLOCK b = block_for(name, RXSHV_SYFET);
    // No buffer of ours: the interpreter allocates one of the value's length,
    // so a value is never cut short.
    b.shvvalue.strptr = nullptr;
    b.shvvalue.strlength = 0;
    b.shvvaluelen = 0;
    const bool ok = request(b);
    if (ok && !(b.shvret & RXSHV_NEWV) && b.shvvalue.strptr) value.assign(b.shvvalue.strptr, b.shvvalue.strlength);
    const bool set = ok && !(b.shvret & RXSHV_NEWV);
    // Freed only after the copy, with the interpreter's own allocator, and also when the request
    // failed.
    if (b.shvvalue.strptr) m_api.free_block(b.shvvalue.strptr);
    if (set && !b.shvvalue.strptr) value.clear();
    return set;
}

bool RexxVariables::assign(std::string_view name, std::string_view value) {
    SHVBLOCK b = block_for(name, RXSHV_SYSET);
    static char empty[] = "";
    // An empty view may hold a null pointer; the static buffer gives a real address with length 0.
    b.shvvalue.strptr = value.empty() ? empty : const_cast<char*>(value.data());
    b.shvvalue.strlength = static_cast<ULONG>(value.size());
    b.shvvaluelen = static_cast<ULONG>(value.size());
    return request(b);
}

bool RexxVariables::drop(std::string_view name) {
    SHVBLOCK b = block_for(name, RXSHV_SYDRO);
    return request(b);
}

}  // namespace virno
