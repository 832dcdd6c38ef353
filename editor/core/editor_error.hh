// The editor's numbered error and its cancel, thrown deep and caught at the
// command executor's recovery point.
#pragma once

#include <exception>
#include <new>
#include <string_view>

#include "editor/core/error_numbers.hh"

namespace virno {

// A numbered error (a row of the error table) that ends the command in progress.
// The message was already shown (or suppressed while silent) when it is thrown.
class EditorError : public std::exception {
public:
    explicit EditorError(int number) : m_number(number) {}
    int number() const { return m_number; }
    const char* what() const noexcept override { return "virno editor error"; }

private:
    int m_number;
};

// Ctrl-Break (SIGINT) ends the command in progress. It is error 80 not yet
// shown: the executor's recovery point reports it, naming the command it ended.
// Code that catches EditorError to go on must let this one through.
class BreakInterrupt : public EditorError {
public:
    BreakInterrupt() : EditorError(kErrBreak) {}
    const char* what() const noexcept override { return "virno break"; }
};

// Ends the command in progress because of a break.
[[noreturn]] void raise_break();

// raise_break when a break was asked for: the poll of long loops.
void poll_break();

// Reports error `number` (with the WordBuffer as its operand) and ends the command.
[[noreturn]] void raise_error(int number);

// Copies the operand into the WordBuffer first, then raise_error.
[[noreturn]] void raise_error(int number, std::string_view operand);

// For the results of low-level operations: nothing when 0.
inline void raise_if_error(int number) {
    if (number != 0) raise_error(number);
}
inline void raise_if_error(int number, std::string_view operand) {
    if (number != 0) raise_error(number, operand);
}

// kErrNoMemory for a null pointer, else the pointer.
template <class T> T* check_allocation(T* p) {
    if (!p) raise_error(kErrNoMemory);
    return p;
}

// Runs f, turning an allocation failure into error `number` (kErrNoMemory by default).
template <class F> decltype(auto) guard_allocation(F&& f, int number = kErrNoMemory) {
    try {
        return f();
    } catch (const std::bad_alloc&) {
        raise_error(number);
    }
}

}  // namespace virno
