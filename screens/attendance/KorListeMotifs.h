#pragma once
// KorListeMotifs: the rules of the absence and lateness reason lists of the attendance parameters
// page, free of controls. One sort table holds a row per reason of the list shown (its record
// number, its sort key for the list's sort column); the row typed on the list's creation row waits
// in a pending code and label until the reason is made.
//
// - A new absence reason is made with the pending label, then given the pending code, the colour
//   65535 (yellow), admissible and off-site on, health off; a new lateness reason with the pending
//   code and the colour 65535. A label another reason holds (any case) is refused by the table.
// - A code another reason of the same list already holds is refused (the reasons' table keeps no
//   key on codes, so the list checks it); an empty code is always accepted.
// - The colour's sort key orders the rows by decreasing colour value: the key is the complement
//   of the colour written on 10 digits, so that the sort table's increasing text order is the
//   decreasing order of the values over the whole colour range.
// - A reason that some absence or lateness carries is never deleted.
// Main thread only, on the current base.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/xi/Xi.h"

namespace korvale {

// The two lists: the absence reasons (".MOS") and the lateness reasons (".MOR").
enum class TGenreListeMotifs : uint8_t { Absences, Retards };

// The columns a list may show, by their names in the list.
inline constexpr const char* COLONNE_MOTIF_COULEUR = "Couleur";
inline constexpr const char* COLONNE_MOTIF_CODE = "Code";
inline constexpr const char* COLONNE_MOTIF_LIBELLE = "LibelleMotif";
inline constexpr const char* COLONNE_MOTIF_RECEVABLE = "Recevable";
inline constexpr const char* COLONNE_MOTIF_HORS_ETAB = "HorsEtab";
inline constexpr const char* COLONNE_MOTIF_SANTE = "Sante";
inline constexpr const char* COLONNE_MOTIF_DISPENSE = "Dispense";
inline constexpr const char* COLONNE_MOTIF_LETTRE = "LettreType";
inline constexpr const char* COLONNE_MOTIF_SMS = "SMSType";

inline constexpr uint32_t COULEUR_NOUVEAU_MOTIF = 65535;
inline constexpr uint32_t LONGUEUR_CODE_MOTIF = 2;
inline constexpr uint32_t LONGUEUR_LIBELLE_MOTIF = 28;

// The code and label typed on a list's creation row.
struct TMotifEnAttente {
  std::string Code, Libelle;
  void Vider() { Code.clear(), Libelle.clear(); }
};

// The flags of an absence reason that the list switches.
enum class TDrapeauMotif : uint8_t { Recevable, HorsEtab, Sante };

// The fields a list shows of reason `numero` (record number); all empty for 0 or none.
struct TMotifListe {
  std::string Code, Libelle;
  uint32_t Couleur = 0, LettreType = 0, SMSType = 0;
  uint8_t Sante = 0, Recevable = 0, HE = 0, Disp = 0;  // absence reasons only
};
TMotifListe LireMotif(TGenreListeMotifs genre, uint32_t numero);

uint32_t CompterMotifs(TGenreListeMotifs genre);
// The record numbers of the list's reasons, in record order.
std::vector<uint32_t> NumerosMotifs(TGenreListeMotifs genre);

// "OUI" / "NON" as the lists show a flag.
std::string TexteOuiNonMotif(bool oui);
// The sort key of reason `numero` in column `colonne` (empty for a column that gives none), cut
// to the sort table's 40 characters by the caller.
std::string CleDeTriMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view colonne);
// The sort table made again: one row per reason (`Numero` its record number, `Cle1` its key in
// `colonne`), in record order.
void RemplirTableTriMotifs(PXi& table, TGenreListeMotifs genre, std::string_view colonne);
// The reason of the `rang`-th row (from 1) of the sort table in its key order; 0 when none.
uint32_t MotifDuRangDeTri(PXi table, int32_t rang);
// The rank (from 1) of reason `numero` in the sort table's key order; 0 when absent.
int32_t RangDeTriDuMotif(PXi table, uint32_t numero);

// Some other reason of the list than `numero` has the code (compared without case).
bool EstCodeMotifAttribue(TGenreListeMotifs genre, uint32_t numero, std::string_view code);
// The code (cut to 2 characters) stored on reason `numero`: false, nothing written, when another
// reason has it or the write is refused.
bool ModifierCodeMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view code);
// The label (cut to 28 characters): false when another reason holds it or the write is refused.
bool ModifierLibelleMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view libelle);
bool ModifierCouleurMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t couleur);
// The reason made from the creation row (rules above); its record number, 0 when refused. The
// pending row is emptied either way.
uint32_t CreerMotifEnAttente(TGenreListeMotifs genre, TMotifEnAttente& enAttente);

// An absence reason's flag inverted and written. When absences carry the reason, `appliquer` is
// asked (with the new value) whether they take it too; yes: each of them does.
bool BasculerDrapeauMotifAbsence(uint32_t numero, TDrapeauMotif drapeau, bool (*appliquer)(uint32_t numero));
// The dispensed flag inverted (its order recounts the reason's absences) after `confirmer` says yes.
bool BasculerDispenseMotifAbsence(uint32_t numero, bool (*confirmer)());
// The letter (SMS) template `modele` (a record number, 0 none) given to reason `numero`.
bool ModifierLettreTypeMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t modele);
bool ModifierSMSTypeMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t modele);
// The base's template for new reasons of the list (record numbers; 0 none), and its setter.
uint32_t DonnerLettreTypeNouveauMotif(TGenreListeMotifs genre);
uint32_t DonnerSMSTypeNouveauMotif(TGenreListeMotifs genre);
void ModifierLettreTypeNouveauMotif(TGenreListeMotifs genre, uint32_t modele);
void ModifierSMSTypeNouveauMotif(TGenreListeMotifs genre, uint32_t modele);
// The name of reason `numero`'s letter (SMS) template; empty when none.
std::string DonnerTexteLettreTypeMotif(TGenreListeMotifs genre, uint32_t numero);
std::string DonnerTexteSMSTypeMotif(TGenreListeMotifs genre, uint32_t numero);

// Reason `numero` deleted unless some absence (lateness) carries it: `mrsUtilise` then, and
// nothing changes.
enum TResultatSuppressionMotif : uint8_t { mrsSupprime, mrsUtilise, mrsAbsent };
TResultatSuppressionMotif SupprimerMotifLibre(TGenreListeMotifs genre, uint32_t numero);

}  // namespace korvale
