#pragma once
// What the routine of a request row (LignesRequetes.h) receives: one object over the request,
// built by the engine's dispatcher once the row's layout was read.
//   - the request: its table, its row, code, operation and parameter;
//   - the layout's values, by their index in the row's layout (`U8(0)`, `Texte(1)`,
//     `Reference(2)` ...), each read through the checked reader: a value is only there once the
//     whole layout fitted in the block;
//   - the reader over what follows the layout (`Lecteur()`: the same checked reader, which never
//     reads past the block and fails every read after a short one);
//   - the ident buffer after the layout (`Liste()`, read by the dispatcher for the list forms, or
//     by `LireListe()`);
//   - the helpers of the current record: `SurIdent`, `SurParametre`, `PourChaque` (the engine's
//     `TraiterListe` under the row's operation) and `ReferenceDe` (an ident of another table);
//   - the answer: `Reponse()` writes its bytes, `Repondre` sends them after the success byte.
// A row of a domain table gets the context built over its table (its constructor, and the reads
// and helpers that need the table, are the domain engine's: domain/structure/ContexteRequete.cpp);
// a row with no table, the one built here, on its layout alone.
// Lives for one request; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/system/ListeNumeros.h"
#include "foundation/values/Octets.h"
#include "network/orders/LignesRequetes.h"

namespace korvale {

class TTableDomaine;

class TContexteRequete {
 public:
  TContexteRequete(TTableDomaine& table, const TRequeteTable& ligne, uint32_t code, uint32_t parametre,
                   uint32_t longueur, const void* donnees);
  // A row of a family that no table owns (LignesRequetes.h, `TRequeteFamille` with no table).
  TContexteRequete(const TRequeteTable& ligne, uint32_t code, uint32_t parametre, uint32_t longueur,
                   const void* donnees);
  TContexteRequete(const TContexteRequete&) = delete;
  TContexteRequete& operator=(const TContexteRequete&) = delete;

  // The row's table (a row with none never asks: std::logic_error).
  TTableDomaine& Table() const;
  const TRequeteTable& Ligne() const noexcept { return ligne_; }
  uint32_t Code() const noexcept { return code_; }
  uint16_t Operation() const noexcept { return static_cast<uint16_t>(code_); }
  uint32_t Parametre() const noexcept { return parametre_; }

  // Reads the row's layout (the dispatcher does): false when the block is short, when it is
  // longer than a layout of one value, or when a field change names no record; nothing is then
  // to be done.
  bool LireDisposition();
  // Reads an ident buffer [count][idents] from the reader's position into `Liste()` (idents that
  // name no record left out): false when the block is short or the count runs past it.
  bool LireListe();
  // The same for an ident buffer of another table (the classes a service's code names): the
  // records of `table` into `liste`.
  bool LireListe(const TTableDomaine& table, TListeNumeros& liste);

  // ---- The layout's values ----
  uint8_t U8(size_t i) const { return static_cast<uint8_t>(valeurs_[i].Entier); }
  uint16_t U16(size_t i) const { return static_cast<uint16_t>(valeurs_[i].Entier); }
  uint32_t U32(size_t i) const { return valeurs_[i].Entier; }
  int32_t I32(size_t i) const { return static_cast<int32_t>(valeurs_[i].Entier); }
  // Reel, Simple: the real read; Simple: the single-precision value as it came.
  double Reel(size_t i) const { return valeurs_[i].Reel; }
  float Simple(size_t i) const;
  int64_t I64(size_t i) const { return valeurs_[i].Long; }
  // A text of the layout (Texte: clamped to its capacity; TexteCompte: its bytes; TexteTermine:
  // up to its 0 byte; Codee: its bytes, the coded string a record's coded field holds).
  std::string Texte(size_t i) const;
  // The bytes of an Octets, Texte, TexteCompte or Article field, in the request's block.
  const uint8_t* Octets(size_t i) const { return valeurs_[i].Octets; }
  // Reference: the ident read (`U32`) and the record it names in its table (0: ident 0, no such
  // record, or the table not served).
  uint32_t Ident(size_t i) const { return valeurs_[i].Entier; }
  uint32_t Reference(size_t i) const { return valeurs_[i].Reference; }
  // Each Reference value of `indices` names a record or is ident 0 (none).
  bool ReferencesConnues(std::initializer_list<size_t> indices) const {
    for (size_t i : indices)
      if (Ident(i) != 0 && Reference(i) == 0) return false;
    return true;
  }
  // Champ / ChampEnParametre: the field's value in memory form.
  const uint8_t* Valeur(size_t i) const;

  // The reader over the request's bytes, at the end of the layout.
  TLecteurOctets& Lecteur() noexcept { return lecteur_; }
  // The bytes after the layout, whole: a block the routine hands as it is to a reader of its
  // own (a logo's image; a setting's value, whose width and form the settings list holds).
  std::string_view Suite() const noexcept;
  // The records of the ident buffer.
  TListeNumeros& Liste() noexcept { return liste_.liste; }

  // ---- The current record ----
  // Runs `action` with the record of `ident` current, the position kept; false when none.
  bool SurIdent(uint32_t ident, const std::function<bool()>& action);
  bool SurParametre(const std::function<bool()>& action) { return SurIdent(parametre_, action); }
  // `action` on each record of the list, current in turn, under the row's operation (its
  // brackets, its answer of the idents kept); true.
  bool PourChaque(const std::function<bool()>& action);
  // The record of table `extension` that `ident` names (0: ident 0, none, or no such table).
  static uint32_t ReferenceDe(const char* extension, uint32_t ident);

  // ---- The answer ----
  TEcrivainOctets& Reponse() noexcept { return ecrivain_; }
  // Sends the success byte and what `Reponse()` holds, under the request's code (in its
  // processing bracket, opened here when the routine holds none).
  void Repondre(uint8_t succes);

 private:
  struct TValeurLue {
    uint32_t Entier = 0;
    uint32_t Reference = 0;
    double Reel = 0;
    int64_t Long = 0;
    const uint8_t* Octets = nullptr;
    uint16_t Taille = 0;
    uint16_t Memoire = 0;  // Champ: offset of the field in `article_`
  };
  bool LireChamp(const TChampRequete& c, TValeurLue& v);
  bool EstValeurSeule() const;
  // The fields read in the table's form (Article, Champ, ChampEnParametre): the domain engine's,
  // set by the constructor over a table (none on a row with no table, which has no such field).
  bool LireChampTable(const TChampRequete& c, TValeurLue& v);
  bool EstChampTableSeul(const TChampRequete& c) const;
  bool (TContexteRequete::*lireChampTable_)(const TChampRequete&, TValeurLue&) = nullptr;
  bool (TContexteRequete::*champTableSeul_)(const TChampRequete&) const = nullptr;
  TTableDomaine* table_;
  const TRequeteTable& ligne_;
  uint32_t code_, parametre_;
  const uint8_t* donnees_;
  uint32_t longueur_;
  TLecteurOctets lecteur_;
  std::array<TValeurLue, CHAMPS_LUS_MAX> valeurs_{};
  std::vector<uint8_t> article_;
  TListeNumerosLocale liste_;
  std::string reponse_;
  TEcrivainOctets ecrivain_{reponse_};
};

}  // namespace korvale
