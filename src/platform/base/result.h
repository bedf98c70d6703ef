#pragma once
// What a reader returns: its value, or why it has none. Readers below the
// programs never show a message themselves; they hand the failure up, and the
// program decides how its user hears of it (a message box, an error line).
// Exceptions stay for the programmer's errors.

#include <cassert>
#include <string>
#include <utility>
#include <variant>

#include "platform/base/file_result.h"

namespace mtw {

// A failure: the system's cause, the file it is about and, in Polish and in
// Mazovia, what the user is told ("Plik X.DIC nie jest plikiem tekstowym").
struct Error {
    int err = 0;         // an errno value or a kErr... code; 0 when the system had no part in it
    std::string path;    // the file the failure is about, as the user named it
    std::string detail;  // the whole message, ready to be shown
    // The file was opened and the failure came while it was read.
    bool while_reading = false;
    // The reader's own code for the callers that must tell its failures
    // apart (a wrong password from a damaged file): each reader documents
    // its codes (the test file's are BladTestu); 0 when it has none.
    int kind = 0;

    // CauseText(err).
    std::string Cause() const { return CauseText(err); }
};

// The kind of a save's failure that was its backup copy's
// (ReplaceOptions::backup in replace.h): the target was not touched.
inline constexpr int kErrorKindBackup = 1;

// The failure of a step on a whole file: cause `err` about `path`, with the
// cause's text (CauseText) as its detail; `backup` when it was the backup
// copy's (kErrorKindBackup).
inline Error FileError(int err, std::string path, bool backup = false) {
    return Error{err, std::move(path), CauseText(err), false, backup ? kErrorKindBackup : 0};
}

template <class T>
class [[nodiscard]] Result {
  public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failure for one is the caller's mistake.
    T& value() & {
        assert(ok());
        return std::get<0>(v_);
    }
    const T& value() const& {
        assert(ok());
        return std::get<0>(v_);
    }
    T&& value() && {
        assert(ok());
        return std::get<0>(std::move(v_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const {
        assert(!ok());
        return std::get<1>(v_);
    }

  private:
    std::variant<T, Error> v_;
};

// A step that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        assert(failed_);
        return error_;
    }

  private:
    Error error_;
    bool failed_ = false;
};

}  // namespace mtw

// Handing a failure on. Inside a function that returns a Result (of any
// value), MTW_TRY(step) returns the step's Error when the step failed and
// goes on otherwise; MTW_TRY_ASSIGN(declaration, step) does the same and
// then declares the variable with the step's value:
//
//     MTW_TRY(MiesciSie(nazwa, ile, kol));
//     MTW_TRY_ASSIGN(const std::string bytes, CzytajPlikImportu(nazwa));
//
// A macro, because only a macro can return from its caller.
#define MTW_TRY(...)                                                                         \
    do {                                                                                     \
        if (auto&& mtw_try_step = (__VA_ARGS__); !mtw_try_step) return mtw_try_step.error(); \
    } while (false)

#define MTW_TRY_CONCAT_(a, b) a##b
#define MTW_TRY_NAME_(line) MTW_TRY_CONCAT_(mtw_try_step_, line)
#define MTW_TRY_ASSIGN_(step, declaration, ...) \
    auto step = (__VA_ARGS__);                  \
    if (!step) return step.error();             \
    declaration = std::move(*step)
#define MTW_TRY_ASSIGN(declaration, ...) \
    MTW_TRY_ASSIGN_(MTW_TRY_NAME_(__LINE__), declaration, __VA_ARGS__)
