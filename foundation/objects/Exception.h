#pragma once
// Exception: the root of the system's exceptions (Delphi's base exception class, the "common
// exception class"). Only this family is caught by the handlers that turn an exception into an
// answer or a trace line; anything else (std::bad_alloc ...) passes through them.
//
// An exception carries its message (8-bit text) and, as a TObject, its class reference, so
// ClassName() answers the Delphi-style class name used in texts such as "EReadError : ...".
// Subclasses are declared with KORVALE_EXCEPTION(Nom, Parent) or, when they add fields, with
// KORVALE_CLASSE in their body. Thrown by value, caught by reference.
#include <exception>
#include <string>

#include "foundation/objects/Objet.h"

namespace korvale {

class Exception : public TObject, public std::exception {
  KORVALE_CLASSE(Exception, TObject)

  explicit Exception(std::string message = {}) : message_(std::move(message)) {}
  Exception(const Exception& autre) : TObject(), std::exception(autre), message_(autre.message_) {}
  Exception& operator=(const Exception& autre) {
    message_ = autre.message_;
    return *this;
  }

  const std::string& Message() const noexcept { return message_; }
  void DefinirMessage(std::string message) { message_ = std::move(message); }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

}  // namespace korvale

#define KORVALE_EXCEPTION(Nom, Parent)   \
  class Nom : public Parent {            \
    KORVALE_CLASSE(Nom, Parent)          \
    using Parent::Parent;                \
  }

namespace korvale {
// Stream errors of the platform's streams and of the formatters.
KORVALE_EXCEPTION(EStreamError, Exception);
KORVALE_EXCEPTION(EReadError, EStreamError);
KORVALE_EXCEPTION(EWriteError, EStreamError);
KORVALE_EXCEPTION(EFOpenError, EStreamError);
KORVALE_EXCEPTION(EFCreateError, EStreamError);
}  // namespace korvale
