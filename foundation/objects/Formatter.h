#pragma once
// The formatter interface (IFormatter) and its abstract base (TCustomFormatter).
//
// A formatter writes and reads typed values, objects and class references on a byte stream,
// sequentially from the stream's position (callers rewind before reading back). Every typed
// operation answers the number of bytes written or consumed, or -1 when the transfer failed
// (short stream, malformed count); with LeverExceptions set it raises EReadError instead. A
// reader calls the same operations in the same order as the writer did: there are no tags.
//
// Objects travel as their meta-information name (class name in upper case) then the content
// their serialisation mode writes; no object is the text "NIL" (case-sensitive). Reading
// re-creates the object through its class's instanciator: only classes whose meta-information
// was asked for in this process (see TObjetSerialisable::DonnerMetaInfo) can be read; an
// unknown or ambiguous name raises Exception with MessageMetaInfoIncomplete(name).
//
// TCustomFormatter is created without destroy-at-zero: its creator frees it (Free), unless a
// container counts it. It owns its stream when told, or the memory stream it made itself.
// One thread at a time.
#include <cstdint>
#include <string>

#include "foundation/objects/Extended.h"
#include "foundation/objects/Flux.h"
#include "foundation/objects/ObjetInterfacable.h"

namespace korvale {

class TCustomFormatSerialisation;
// A serialisation mode: the one instance of a TCustomFormatSerialisation subclass.
using TModeSerialisation = const TCustomFormatSerialisation*;

class IFormatter : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{C69B3581-A8CD-40B4-A22A-2E1B4DFB30B3}");

  virtual void EcrireObjet(const IPtr<IInterface>& objet, TModeSerialisation mode) = 0;
  // The new object's IInterface, none for "NIL". The object is created without destroy-at-
  // zero: the caller frees it (Free); the reference answered is borrowed.
  virtual IPtr<IInterface> LireObjet(TModeSerialisation mode) = 0;
  virtual void EcrireObjet(TObject* objet, TModeSerialisation mode) = 0;
  // The new object (owned by the caller), none for "NIL".
  virtual TObject* LireObjetInstance(TModeSerialisation mode) = 0;

  virtual int32_t EcrireBooleen(bool valeur) = 0;
  virtual int32_t LireBooleen(bool& valeur) = 0;
  virtual int32_t EcrireChar(char valeur) = 0;
  virtual int32_t LireChar(char& valeur) = 0;
  virtual int32_t EcrireShortInt(int8_t valeur) = 0;
  virtual int32_t LireShortInt(int8_t& valeur) = 0;
  virtual int32_t EcrireSmallInt(int16_t valeur) = 0;
  virtual int32_t LireSmallInt(int16_t& valeur) = 0;
  virtual int32_t EcrireInteger(int32_t valeur) = 0;
  virtual int32_t LireInteger(int32_t& valeur) = 0;
  virtual int32_t EcrireInt64(int64_t valeur) = 0;
  virtual int32_t LireInt64(int64_t& valeur) = 0;
  virtual int32_t EcrireByte(uint8_t valeur) = 0;
  virtual int32_t LireByte(uint8_t& valeur) = 0;
  virtual int32_t EcrireWord(uint16_t valeur) = 0;
  virtual int32_t LireWord(uint16_t& valeur) = 0;
  virtual int32_t EcrireCardinal(uint32_t valeur) = 0;
  virtual int32_t LireCardinal(uint32_t& valeur) = 0;
  virtual int32_t EcrireReal(double valeur) = 0;
  virtual int32_t LireReal(double& valeur) = 0;
  virtual int32_t EcrireExtended(const TExtended& valeur) = 0;
  virtual int32_t LireExtended(TExtended& valeur) = 0;
  virtual int32_t EcrireString(const std::string& valeur) = 0;
  virtual int32_t LireString(std::string& valeur) = 0;
  virtual int32_t EcrireWideString(const std::u16string& valeur) = 0;
  virtual int32_t LireWideString(std::u16string& valeur) = 0;
  virtual int32_t EcrireClasse(TClasse classe) = 0;
  virtual int32_t LireClasse(TClasse& classe) = 0;
  virtual int32_t EcrireGuid(const TGUID& valeur) = 0;
  virtual int32_t LireGuid(TGUID& valeur) = 0;
  virtual int32_t OuvrirBlocEcriture() = 0;
  virtual int32_t OuvrirBlocLecture(std::string& nom) = 0;
  virtual int32_t FermerBlocEcriture() = 0;
  virtual int32_t FermerBlocLecture() = 0;
  virtual TFlux* DonnerFlux() = 0;

 protected:
  ~IFormatter() = default;
};

class TCustomFormatter : public TObjetInterfacable, public virtual IFormatter {
  KORVALE_CLASSE(TCustomFormatter, TObjetInterfacable)

  // With a stream: used, and owned as told. Without: a new memory stream, always owned.
  explicit TCustomFormatter(TFlux* flux = nullptr, bool possedeFlux = false, IInterface* conteneur = nullptr);
  // Creates the file empty when it does not exist, then opens it in `mode` (fmOpenRead ...),
  // owned. Failures raise EFCreateError / EFOpenError.
  TCustomFormatter(const std::string& nomFichier, uint16_t mode, IInterface* conteneur = nullptr);
  ~TCustomFormatter() override;

  // Raise EReadError on a failed transfer instead of answering -1. False after creation.
  bool LeverExceptions = false;

  TFlux* DonnerFlux() override { return flux_; }
  // Width of the size put before each value: 0 here.
  virtual int32_t DonnerTailleEnTete() { return 0; }
  // Kept for its place among the operations; 0 in every formatter.
  virtual int32_t DonnerEntier() { return 0; }

  void EcrireObjet(const IPtr<IInterface>& objet, TModeSerialisation mode) override;
  IPtr<IInterface> LireObjet(TModeSerialisation mode) override;
  void EcrireObjet(TObject* objet, TModeSerialisation mode) override;
  TObject* LireObjetInstance(TModeSerialisation mode) override;
  // The class's meta-information name ("NIL" for no class).
  int32_t EcrireClasse(TClasse classe) override;
  // -1 and no class when the name read is not a registered class.
  int32_t LireClasse(TClasse& classe) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TObject* Instancier(const std::string& nom);
  TFlux* flux_;
  bool possedeFlux_;
};

}  // namespace korvale
