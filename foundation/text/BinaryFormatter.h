#pragma once
// Binary formatters: the byte encoding of every value, object and order on the wire and in the
// formatter files.
//
// TBinaryFormatter: fixed little-endian layout without tags.
//   Boolean 1 byte (0/1); Char, ShortInt, Byte 1; SmallInt, Word 2; Integer, Cardinal 4;
//   Int64 8; Real 8 (IEEE binary64); Extended 10 (x87); GUID 16 (Data1, Data2, Data3 LE, Data4);
//   String: 32-bit signed byte count N then N bytes; WideString: its UTF-8 form (code unit by
//   code unit, so a surrogate pair gives two 3-byte sequences) written as a String; class and
//   object names as Strings; "NIL" for no object; stream content as count + bytes.
// TBinaryFormatterWithSize: every fixed-width value is preceded by its width (32-bit), and
//   blocks nest: a block is its byte count followed by everything written inside it. A reader
//   that finds another width than the one it expects skips the value (answers -1, its variable
//   unchanged).
//
// Statuses: every operation answers the bytes written or consumed, -1 on failure; with
// LeverExceptions set, failures raise EReadError ("Erreur de lecture du flux", or "Erreur
// d'écriture dans le flux" for a stream-content shortfall; texts are Windows-1252).
// A stored count is never trusted beyond the bytes that remain: a count larger than the rest
// fails the same way, before any allocation; a negative or zero count reads as empty content
// (its 4 bytes consumed). A sized value of another width is skipped forward only, never past
// the end.
// One thread at a time; the formatter frees its stream only when it owns it.
#include <string>
#include <vector>

#include "foundation/objects/Formatter.h"

namespace korvale {

class IBinaryFormatter : public virtual IFormatter {
 public:
  static constexpr TGUID IID = GuidDe("{8108BB82-8C3D-43F2-9B13-B5E18CE1B96A}");
  virtual int32_t EcrireTampon(const void* tampon, int32_t nombre) = 0;
  virtual int32_t LireTampon(void* tampon, int32_t nombre) = 0;
  virtual int32_t EcrireContenuFlux(TFlux& source) = 0;
  virtual int32_t LireContenuFlux(TFlux& destination) = 0;

 protected:
  ~IBinaryFormatter() = default;
};

class TBinaryFormatter : public TCustomFormatter, public virtual IBinaryFormatter {
  KORVALE_CLASSE(TBinaryFormatter, TCustomFormatter)
  using TCustomFormatter::TCustomFormatter;

  int32_t EcrireBooleen(bool valeur) override;
  int32_t LireBooleen(bool& valeur) override;
  int32_t EcrireChar(char valeur) override;
  int32_t LireChar(char& valeur) override;
  int32_t EcrireShortInt(int8_t valeur) override;
  int32_t LireShortInt(int8_t& valeur) override;
  int32_t EcrireSmallInt(int16_t valeur) override;
  int32_t LireSmallInt(int16_t& valeur) override;
  int32_t EcrireInteger(int32_t valeur) override;
  int32_t LireInteger(int32_t& valeur) override;
  int32_t EcrireInt64(int64_t valeur) override;
  int32_t LireInt64(int64_t& valeur) override;
  int32_t EcrireByte(uint8_t valeur) override;
  int32_t LireByte(uint8_t& valeur) override;
  int32_t EcrireWord(uint16_t valeur) override;
  int32_t LireWord(uint16_t& valeur) override;
  int32_t EcrireCardinal(uint32_t valeur) override;
  int32_t LireCardinal(uint32_t& valeur) override;
  int32_t EcrireReal(double valeur) override;
  int32_t LireReal(double& valeur) override;
  int32_t EcrireExtended(const TExtended& valeur) override;
  int32_t LireExtended(TExtended& valeur) override;
  int32_t EcrireString(const std::string& valeur) override;
  int32_t LireString(std::string& valeur) override;
  int32_t EcrireWideString(const std::u16string& valeur) override;
  int32_t LireWideString(std::u16string& valeur) override;
  int32_t EcrireGuid(const TGUID& valeur) override;
  int32_t LireGuid(TGUID& valeur) override;
  // Nothing in this encoding: they answer 0 (OuvrirBlocLecture empties the name).
  int32_t OuvrirBlocEcriture() override { return 0; }
  int32_t OuvrirBlocLecture(std::string& nom) override;
  int32_t FermerBlocEcriture() override { return 0; }
  int32_t FermerBlocLecture() override { return 0; }

  // One raw transfer of n bytes on the current stream (DonnerFlux).
  virtual int32_t EcrireOctets(const void* tampon, int32_t nombre);
  virtual int32_t LireOctets(void* tampon, int32_t nombre);
  // Here the same as EcrireOctets / LireOctets; sized in TBinaryFormatterWithSize.
  int32_t EcrireTampon(const void* tampon, int32_t nombre) override { return EcrireOctets(tampon, nombre); }
  int32_t LireTampon(void* tampon, int32_t nombre) override { return LireOctets(tampon, nombre); }
  // Count (32-bit) then the whole source from its position 0.
  int32_t EcrireContenuFlux(TFlux& source) override;
  // Count then that many bytes, written into the destination at its position.
  int32_t LireContenuFlux(TFlux& destination) override;

  // Running total: -1 once a step failed, else the sum of the steps.
  static void AjouterResultat(int32_t& total, int32_t etape) noexcept { total = (total == -1 || etape == -1) ? -1 : total + etape; }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  template <class T>
  int32_t EcrireValeur(T valeur);
  template <class T>
  int32_t LireValeur(T& valeur);
  int32_t EcrireCompteEtOctets(const uint8_t* octets, int32_t nombre);
  int32_t Echec(const char* message);
};

class TBinaryFormatterWithSize : public TBinaryFormatter {
  KORVALE_CLASSE(TBinaryFormatterWithSize, TBinaryFormatter)
  using TBinaryFormatter::TBinaryFormatter;
  ~TBinaryFormatterWithSize() override;

  // The buffer of the innermost open block, or the formatter's stream outside blocks.
  TFlux* DonnerFlux() override;
  int32_t DonnerTailleEnTete() override { return 4; }
  int32_t OuvrirBlocEcriture() override;
  int32_t OuvrirBlocLecture(std::string& nom) override;
  // -1 at depth 0; otherwise the block (count + bytes) goes into the enclosing level.
  int32_t FermerBlocEcriture() override;
  // -1 at depth 0; whatever was left unread in the block is skipped.
  int32_t FermerBlocLecture() override;
  int32_t EcrireTampon(const void* tampon, int32_t nombre) override;
  int32_t LireTampon(void* tampon, int32_t nombre) override;

  int32_t Profondeur() const noexcept { return profondeur_; }

 private:
  TFluxMemoire* TamponDuNiveau();
  std::vector<TFluxMemoire*> tampons_;
  int32_t profondeur_ = 0;
};

// UTF-8 -> UTF-16 as the wide strings travel (written with EncoderUTF8; a malformed sequence
// makes the whole decoded text empty).
std::u16string Utf8VersUtf16(const std::string& texte);

}  // namespace korvale
