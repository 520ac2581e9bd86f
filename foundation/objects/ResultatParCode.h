#pragma once
// Results by code: a result identified by three numbers, Code (the module that produced it, 0
// for success), CodeSecondaire (the kind of failure; 1 to 136 have standard messages) and
// Numero (the element being processed).
//
// Creation takes the three numbers by name, so that no call site can swap them:
//   Creer<TResultatParCode>(TArgumentsResultatParCode{.Code = 160, .CodeSecondaire = 3, .Numero = 42})
// Results by code are temporary when created (the collection frees them unless a holder keeps
// them). Deep code raises the light TExceptionInfosResultatParCode (LeverExceptionResultatParCode
// (kind, element)); the order handler turns it into a result with its own module number
// (CreerResultatParCodeDepuisException). A TResultatParCode is raised as
// TExceptionResultatParCode. Messages never raise: a failure while building one gives the text
// built so far. One thread at a time.
#include <cstdint>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Resultat.h"

namespace korvale {

class TResultatParCode;

// The three numbers of a result by code, named.
struct TArgumentsResultatParCode {
  uint32_t Code = 0;            // the module ("Module" in texts)
  uint32_t CodeSecondaire = 0;  // the kind of failure ("Code" in texts)
  uint32_t Numero = 0;          // the element ("Num(du traiter)" in texts)
};

class IResultatParCode : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{E293B162-A9CA-4573-9636-2594E6819720}");
  virtual uint32_t DonnerCode() = 0;
  virtual uint32_t DonnerNumero() = 0;
  virtual uint32_t DonnerCodeSecondaire() = 0;
  virtual uint32_t DonnerCodeSecondaireOuZero() = 0;
  virtual bool EstCodeStandard() = 0;
  virtual bool EstCodeSpecifique() = 0;
  virtual bool EstCumul() = 0;
  virtual std::string DonnerTexteDetaille(int32_t indentation, bool versDebogueur) = 0;
  virtual std::string DonnerMessage() = 0;
  virtual TResultatParCode* DonnerObjet() = 0;

 protected:
  ~IResultatParCode() = default;
};

class IExceptionResultat : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{5A50F28E-6841-4858-A813-D02405ED1A5F}");
  virtual TResultatParCode* DonnerResultatParCode() = 0;

 protected:
  ~IExceptionResultat() = default;
};

class TResultatParCode : public TResultat, public virtual IResultatParCode {
  KORVALE_CLASSE(TResultatParCode, TResultat)
  KORVALE_PROPRIETES(TResultatParCode, TResultat, {"Code", "Cardinal", tkInteger, nullptr, 0, true},
                     {"CodeSecondaire", "Cardinal", tkInteger, nullptr, 1, true},
                     {"Numero", "Cardinal", tkInteger, nullptr, 2, true})
  using TResultat::TResultat;
  // Temporary, no container, no destruction at zero.
  explicit TResultatParCode(const TArgumentsResultatParCode& arguments);
  // Code 1, CodeSecondaire 0, Numero 0xFFFFFFFF, wrapping `resultat` (whose message it gives).
  static TResultatParCode* CreerDepuisResultat(IResultat* resultat);

  uint32_t DonnerCode() override;
  uint32_t DonnerNumero() override;
  uint32_t DonnerCodeSecondaire() override;
  uint32_t DonnerCodeSecondaireOuZero() override;
  bool EstCodeStandard() override;
  bool EstCodeSpecifique() override;
  bool EstCumul() override;
  std::string DonnerTexteDetaille(int32_t indentation, bool versDebogueur) override;
  std::string DonnerMessage() override;
  TResultatParCode* DonnerObjet() override { return this; }
  // Code not 0, or at least one sub-result.
  bool EstErreur() override;
  // Raises TExceptionResultatParCode when this is an error; otherwise nothing.
  void Lever() override;
  const IPtr<IResultat>& Enveloppe() const noexcept { return enveloppe_; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  IPtr<IResultat> enveloppe_;
};

class TExceptionResultatParCode : public EResultat, public virtual IExceptionResultat {
  KORVALE_CLASSE(TExceptionResultatParCode, EResultat)
  explicit TExceptionResultatParCode(IPtr<IResultat> resultat = {}) : EResultat(std::move(resultat)) {}
  static TExceptionResultatParCode CreerDepuisResultatParCode(IResultatParCode* resultat);
  static TExceptionResultatParCode CreerAvecCode(const TArgumentsResultatParCode& arguments);
  // The carried result by code, none when it carries another kind of result.
  TResultatParCode* DonnerResultatParCode() override;
  int32_t QueryInterface(const TGUID& iid, IInterface** objet) override;
};

// The light exception of deep code: the kind of failure and the element; its message is its
// class name (not meant for users).
class TExceptionInfosResultatParCode : public Exception {
  KORVALE_CLASSE(TExceptionInfosResultatParCode, Exception)
  TExceptionInfosResultatParCode(uint32_t codeSecondaire, uint32_t numero);
  uint32_t CodeSecondaire;
  uint32_t Numero;
};

// Raised for CodeSecondaire 37 (the element already exists).
class TExceptionInfosRPCArticleExistant : public TExceptionInfosResultatParCode {
  KORVALE_CLASSE(TExceptionInfosRPCArticleExistant, TExceptionInfosResultatParCode)
  TExceptionInfosRPCArticleExistant(uint32_t codeSecondaire, uint32_t numero);
};

// The standard message of a kind (1 to 136), "" for one without.
std::string MessageStandardResultatParCode(uint32_t codeSecondaire);

// True for none or a non-error; otherwise False with `sortie` the result by code (itself, or a
// new wrapping one).
bool EstResultatSucces(IResultat* resultat, IPtr<IResultatParCode>& sortie);
// True for none or a non-error; otherwise the failure (as a result by code) starts the
// accumulator or joins it as a sub-result, and False.
bool CumulerResultat(IResultat* resultat, TResultat*& accumulateur);
// True for a success; otherwise the accumulator is created with `arguments` when empty and the
// failure joins it as a sub-result; False.
bool CumulerResultatParCode(IResultat* resultat, TResultat*& accumulateur, const TArgumentsResultatParCode& arguments);
// Raises TExceptionResultatParCode when the result is a failure.
void LeverSiErreur(IResultatParCode* resultat);
// Raises TExceptionInfosRPCArticleExistant for 37, TExceptionInfosResultatParCode otherwise.
[[noreturn]] void LeverExceptionResultatParCode(uint32_t codeSecondaire, uint32_t numero);
// (module, the exception's kind, the exception's element).
TResultatParCode* CreerResultatParCodeDepuisException(const TExceptionInfosResultatParCode& exception, uint32_t module);

// Where DonnerTexteDetaille sends its lines when asked to (none by default: nothing is sent).
TCrochetUnique<void(const std::string& ligne)>& SortieDebogueur();

// Start-up of the unit: makes TResultatParCode (with its parameters) and
// TExceptionResultatParCode known by name.
void InitialiserResultatParCode();

}  // namespace korvale
