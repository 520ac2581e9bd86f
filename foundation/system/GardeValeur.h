#pragma once
// TGardeValeur: a variable holds a value for the time of a scope and gets its former value back
// on every way out (a "filling in progress" flag that the handlers of the controls being filled
// read to do nothing).
#include <utility>

namespace korvale {

template <class T>
class TGardeValeur {
 public:
  TGardeValeur(T& variable, T valeur) : variable_(variable), avant_(std::exchange(variable, std::move(valeur))) {}
  ~TGardeValeur() { variable_ = std::move(avant_); }
  TGardeValeur(const TGardeValeur&) = delete;
  TGardeValeur& operator=(const TGardeValeur&) = delete;

 private:
  T& variable_;
  T avant_;
};

// The usual form: a flag raised for the scope.
class TGardeDrapeau : public TGardeValeur<bool> {
 public:
  explicit TGardeDrapeau(bool& drapeau) : TGardeValeur<bool>(drapeau, true) {}
};

}  // namespace korvale
