// The running REXX macro's variables, reached through the interpreter's
// variable pool: what EXTRACT, READV and the query functions read and set
// while a REXX macro calls back into the editor.
#pragma once

#include <string>
#include <string_view>

#include "editor/macros/rexx_library.hh"
#include "editor/vexx/macro_host.hh"

namespace virno {

class RexxVariables final : public VariableAccess {
public:
    explicit RexxVariables(const RexxApi& api) : m_api(api) {}

    // Names are symbols as a macro writes them: the pool upper-cases them and
    // substitutes compound tails, as the VEXX interpreter does.
    bool fetch(std::string_view name, std::string& value) override;
    bool assign(std::string_view name, std::string_view value) override;
    bool drop(std::string_view name) override;

    // Whether the last request failed in the pool (a bad name, a memory
    // failure, a refused request), as against a variable that was not set.
    bool failed() const { return m_failed; }
    // Whether any request failed since the last clear (one command's worth).
    bool any_failed() const { return m_any_failed; }
    void clear_failures() { m_failed = m_any_failed = false; }

private:
    bool request(SHVBLOCK& block);

    const RexxApi& m_api;
    bool m_failed = false;
    bool m_any_failed = false;
};

}  // namespace virno
