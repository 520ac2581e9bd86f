#pragma once
// What the attendance tables share, chiefly their reason tables (absence reasons ".MOS", lateness reasons
// ".MOR"): their default colours, the making of their default rows, the import of a reason of
// another base, and the queries of which reasons the absences or the lateness use.
//
// Rules:
//   1. The i-th default reason takes colour i mod 12 of the grid's colour list.
//   2. A default whose label exists already (in any case) is skipped; the others are made.
//   3. An import finds the reason by its label (key 2) or creates it; a value-lists import writes
//      the other base's fields over it, an absences-and-lateness import only over one it created.
//      Letter and SMS types are translated (none without a translation) and the reason table's
//      translation is recorded.
//   4. "Used" walks the records that name reasons (absences, lateness): reason 0 asks whether some
//      record has none; an unknown reason is unused.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/text/TranslateurCle.h"

namespace korvale {

// Aqua, fuchsia, blue, yellow, lime, red, teal, purple, navy, green, olive, maroon (0x00BBGGRR).
inline constexpr uint32_t COULEURS_MOTIFS[12] = {0x00FFFF00, 0x00FF00FF, 0x00FF0000, 0x0000FFFF,
                                                 0x0000FF00, 0x000000FF, 0x00808000, 0x00800080,
                                                 0x00800000, 0x00008000, 0x00008080, 0x00000080};
constexpr uint32_t CouleurMotifParDefaut(size_t rang) { return COULEURS_MOTIFS[rang % std::size(COULEURS_MOTIFS)]; }

// Rules 1 and 2 over the defaults `defauts` (each with `Code` and `Libelle`), when `motifs` is
// empty: `completer` puts into the new reason what else the default gives.
template <class TArticle, class TDefauts, class F>
void CreerMotifsParDefaut(TTableDomaine& motifs, const TDefauts& defauts, bool (*creer)(std::string_view),
                          bool (*modifier)(const TArticle&), F&& completer) {
  if (motifs.Nombre() != 0) return;
  for (size_t i = 0; i < std::size(defauts); ++i) {
    if (!creer(defauts[i].Libelle)) continue;
    TArticle a = ArticleDe<TArticle>(motifs);
    a.Code.Ecrire(defauts[i].Code);
    a.Couleur = CouleurMotifParDefaut(i);
    completer(a, defauts[i]);
    modifier(a);
  }
}

// Rule 3 for `autre`, a reason of another base (memory layout, its references that base's)
// whose record there is `identifiant`.
template <class TArticle>
void ImporterMotif(TTableDomaine& motifs, const TArticle& autre, uint32_t identifiant, TImportateurAutreBase& importateur,
                   bool (*creer)(std::string_view), bool (*modifier)(const TArticle&)) {
  if (motifs.Xi() == nullptr) return;
  TArticle a = autre;
  a.LettreType = TraduireReferenceImport(importateur.Translateur, ".LTY", autre.LettreType);
  a.SMSType = TraduireReferenceImport(importateur.Translateur, ".STY", autre.SMSType);
  TArticle modele{};
  modele.Libelle = autre.Libelle;
  bool cree = false;
  if (!motifs.Rechercher(2, OctetsArticle(modele))) {
    if (!creer(autre.Libelle.Lire())) return;
    cree = true;
  }
  if (importateur.Forme != TFormeImportateur::AbsencesRetards || cree) modifier(a);
  importateur.Translateur.AjouterTraduction(motifs.Description().Extension, identifiant, motifs.NumeroCourant());
}

// The letter and SMS proposed for a new absence or lateness: the reason's letter and SMS types,
// or without a reason the base's defaults (idents, looked up in their tables); no SMS type for a
// student without guardian; due at once when a letter type is set.
struct TCourrierPropose {
  uint32_t LettreType = 0, SMSType = 0;
  double Echeance = 0;
};
TCourrierPropose ProposerCourrier(uint32_t eleve, bool avecMotif, uint32_t lettreMotif, uint32_t smsMotif,
                                  uint32_t lettreDefaut, uint32_t smsDefaut);
// A letter or SMS type named by a client's ident: its record number (0 for 0 or an unknown
// ident). While no unit serves the table, the engine keeps such references as idents: so here.
uint32_t ReferenceTypeCourrier(const char* extension, uint32_t ident);
// A letter or SMS type given as a record number exists (0 does); while no unit serves its table,
// every number stands as it is.
bool ExisteTypeCourrier(const char* extension, uint32_t numero);

// A reference written into field `champ` of `table`'s current record as the whole record: a
// number of a table no unit serves yet (a letter or SMS type) stands as the ident it is, where a
// field change would refuse it.
template <class TArticle>
bool EcrireReferenceServie(TTableDomaine& table, uint32_t TArticle::*champ, uint32_t numero, uint16_t operation) {
  TArticle a = ArticleDe<TArticle>(table);
  a.*champ = numero;
  return table.ModifierArticle(OctetsArticle(a), operation);
}

// Request routines: a letter or SMS type ident (unknown: none) given to writer `F`, read from the
// data's first value or, for the list forms, from the parameter.
inline constexpr char LETTRES_TYPES[] = ".LTY";
inline constexpr char SMS_TYPES[] = ".STY";
template <bool (*F)(uint32_t), const char* EXTENSION>
bool TypeCourrierRecu(TContexteRequete& r) {
  return F(ReferenceTypeCourrier(EXTENSION, r.U32(0)));
}
template <bool (*F)(uint32_t), const char* EXTENSION>
bool TypeCourrierListeRecu(TContexteRequete& r) {
  return F(ReferenceTypeCourrier(EXTENSION, r.Parametre()));
}

// The retries of a shift whose rewrites a collision refused: each round goes back through
// `refusees` from its end, dropping what `essayer` now places; a round that places none ends
// them, so two records that keep colliding never loop. What is left stays where it was.
template <class T, class F>
void ReessayerParTours(std::vector<T>& refusees, F&& essayer) {
  for (bool place = true; place && !refusees.empty();) {
    place = false;
    for (size_t i = refusees.size(); i-- > 0;)
      if (essayer(refusees[i])) {
        refusees.erase(refusees.begin() + std::ptrdiff_t(i));
        place = true;
      }
  }
}

// The records of table `Utilisateurs` name a reason of table `Motifs` by the 32-bit field at
// `OffsetMotif` of their memory record.
struct TUsageMotifs {
  const char* Motifs;
  const char* Utilisateurs;
  uint16_t OffsetMotif;
};
bool EstMotifEmploye(const TUsageMotifs& usage, uint32_t motif);
// The reasons used, plus one when some record has none.
uint32_t CompterMotifsEmployes(const TUsageMotifs& usage);
uint32_t CompterMotifsEmployesDeListe(const TUsageMotifs& usage, const TListeNumeros& liste);
// The first of `liste` that is used; `trouve` false and 0 when none.
uint32_t DonnerPremierMotifEmploye(const TUsageMotifs& usage, const TListeNumeros& liste, bool& trouve);

// A comment shown on one line: each CR LF pair becomes a blank.
inline std::string SurUneLigne(std::string texte) {
  for (size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 1)) texte.replace(i, 2, " ");
  return texte;
}

// A day as the attendance lists show it: "dd/mm" (the locale's date separator), after the short
// weekday name and a space with `avecJour` ("lun. 01/09").
std::string DonnerTexteJourDate(TDateTime date, bool avecJour);

// The students of the current class over [debut, fin] (each once, by record number), each made
// current in turn for `parEleve` (a walk of that student's records); stops at the first true.
// The student table's position is kept.
bool ParcourirElevesClasseEntreDates(TDateTime debut, TDateTime fin, const std::function<bool()>& parEleve);

}  // namespace korvale
