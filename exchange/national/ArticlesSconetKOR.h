#pragma once
// The product's SCONET records: each record class of the family (ArticlesSconet.h) again, whose
// records bring themselves into the school base (`TransfererDansBase`).
//
// What a record class does is one row of a table of members (`MembresSconetKOR`): its target
// (a national nomenclature, subjects, MEF, programmes, profession-situation pairs, countries,
// towns, the school's identity, divisions, groups, or nothing), the properties of its national
// code, whether the short label is set too, and how far it moves the wait window's gauge.
// - A nomenclature record is found by its label in its base table, else created; the XML record
//   is then linked to it (`NumeroArticleTableXi`) and its code (and short label) set. An empty
//   label is the transfer warning.
// - Countries and towns of the geography file are only found (by label, by name), never created;
//   the found ones take the file's code.
// - The school's identity is written to the base parameters, each value only when it differs.
// - A student is matched with the base's (`TrouverEleveSconet`): matched, it takes the file's
//   values when `MettreAJourEleves` (a no-information student with a leaving date keeps both);
//   unmatched, a candidate by identifier or identity goes to the student correspondence, else
//   with `ImporterNouveauxEleves` the student is created in the class of its first "D" row.
// - A student's class row (all class rows come before the group rows): a class other than the
//   student's of the year is a class change, proposed to the class-change window when the
//   student had a class (the dates after its last grades), made at once when it had none; a
//   group row of a student in a class this year is kept for the group changes.
// - A student's previous year: its MEF, its school (created from the schools file, else found by
//   code; also the school of origin of a student entering 6EME or 2NDE without repeating) and its
//   class (by name, through a class correspondence, else a new history class).
// - A student's option: the subject found by label and management code, else created, at the
//   option's rank of the student's subjects (the next free one when taken).
// - A guardian link writes person 1 (legal guardian 1) or 2 (legal guardian 2) of the student's
//   guardian record: a known person takes the values the file gives; another person gets a new
//   record of its own for this student (the old one stays for the siblings); a student without
//   record gets one. A link of another contact ("0") becomes one of the student's three contact
//   telephones (none past the third), which an update of the student first empties.
// - A division the base does not hold as a current class, and a group it does not hold, go to
//   the correspondence work tables (`DivisionsARapprocher`, `GroupesARapprocher`) numbered by the
//   table's sequence; the window opened after the table links them.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "exchange/bases/NomenclaturesNationales.h"
#include "exchange/national/ArticlesSconet.h"

namespace korvale {

enum class TCibleSconetKOR : uint8_t {
  Aucune,
  Nomenclature,
  Matiere,
  MEF,
  Programme,
  ProfessionSituation,
  Pays,
  Commune,
  Progression,  // nothing but the gauge
  Etablissement,
  Division,
  Groupe,
  Eleve,
  StructureEleve,
  OptionEleve,
  ScolariteAnDernier,
  LienResponsable,
};

struct TMembreSconetKOR {
  const char* Classe;  // record class without the prefix
  TCibleSconetKOR Cible;
  TNomenclatureNationale Nomenclature = TNomenclatureNationale::LienParente;
  const char* Code = nullptr;  // property of the national code, none: no code
  bool Court = false;          // the short label is set too
  uint8_t Jauge = 1;           // steps of the gauge per record
};
const std::vector<TMembreSconetKOR>& MembresSconetKOR();
// The member of that record class (the empty one, no target and no gauge, when none).
const TMembreSconetKOR& MembreSconetKOR(const std::string& classe);

class TArticleDbSconetKOR : public TArticleDbSconet {
  KORVALE_CLASSE(TArticleDbSconetKOR, TArticleDbSconet)
  explicit TArticleDbSconetKOR(const TClasseArticleSconet& classe);
  TErreurStatut* TransfererDansBase() override;
  const TMembreSconetKOR& Membre;

 private:
  TErreurStatut* TransfererNomenclature();
  TErreurStatut* TransfererMatiere();
  TErreurStatut* TransfererMEF();
  TErreurStatut* TransfererProgramme();
  TErreurStatut* TransfererProfessionSituation();
  TErreurStatut* TransfererPays();
  TErreurStatut* TransfererCommune();
  TErreurStatut* TransfererEtablissement();
  TErreurStatut* TransfererStructure(bool groupe);
  TErreurStatut* TransfererEleve();
  TErreurStatut* TransfererStructureEleve();
  TErreurStatut* TransfererOptionEleve();
  TErreurStatut* TransfererScolariteAnDernier();
  TErreurStatut* TransfererLienResponsable();
  TErreurStatut* TransfererResponsableLegal(int32_t rang);
  // The student record the file gives (place of birth aside), the class of its first "D" row
  // and whether it has "G" rows.
  TArticleEleve ConstruireEleve(uint32_t& classe, bool& avecGroupes) const;
  // The record text of the transfer warning.
  std::string Texte() const;
  const std::string& Txt(const char* propriete) const { return Valeur(propriete).Texte; }
  // The base record a linked XML record became (0: none).
  uint32_t Lie(const char* propriete) const;
};

// The student of the base a students-file record designates (`TrouverEleveSconet`), left as the
// students table's current record: by national identifier (13 characters) when the file gives
// one; else, or when none holds it, the first student at or after (name, first name, birth date)
// in the name index, when its name in plain ASCII is the file's (case kept), its first name
// (formatted, else as stored) in plain ASCII upper case is the file's, and its birth date is
// the file's exactly.
bool TrouverEleveSconet(const TArticleDbSconet& eleve);

// The name of a place of birth: the town followed by the departement's number, "(75)" for
// "075" up to "095" (the 2nd and 3rd characters, "(2A)" for "02A"), the whole code for an
// overseas one ("970" to "990" exclusive); any other code, or none, gives the town alone.
std::string NomLieuNaissanceSconet(const std::string& ville, const std::string& departement);

// A foreign town text of a guardian's address: trimmed, its leading digits followed by a blank
// are the postcode and the trimmed rest the town; another text is the town with no postcode.
// An empty text changes nothing (false).
bool DecouperCommuneEtrangere(const std::string& commune, std::string& codePostal, std::string& ville);

// A person's full address as the recipient rule compares it: lines 1 to 4 and the postcode each
// followed by a blank, then the town, a line and its blank cut to 33 characters, the postcode
// and its blank to 11, the running text to 66, 99, 132, 143 and 175 after each part; trimmed,
// in plain ASCII upper case.
std::string AdresseCompleteSconet(const std::string (&lignes)[4], const std::string& codePostal,
                                  const std::string& ville);

// A country of the file (`TArticleDbSconetBEEGeoPaysNationalite`) in the base, found or created
// (0: neither). Nationality form: by country label, else nationality label, `LibelleLong`;
// created with both labels `LibelleLong`. Country form: by country label `LibelleCourt`, else
// nationality label `LibelleLong`; created with those two.
uint32_t PaysSconet(const TArticleDbSconet& pays, bool nationalite);

// A guardian's civility: the civility of the file's label (20 characters), created when absent;
// without a label (or when the creation failed) the default one of the kinship code ("1" Mister,
// "2" Mrs, "0" Mister and Mrs) when the base holds it; 0: none.
uint32_t CiviliteSconet(const std::string& libelle, const std::string& codeParente);

// A student's place of birth (0: none), from its birth town (the commune record's, else the
// text) named after the departement (`NomLieuNaissanceSconet`) and found by that exact name, or
// created with its departement, country and INSEE code. A departement of metropolitan France is
// kept under its two-digit code ("75", "2A"), created from the geography file when absent;
// without departement, a town with a country is created under its own name; with neither, no
// place.
uint32_t LieuNaissanceSconet(const TArticleDbSconet& eleve);

// The product's class of that record class (without the prefix); an unknown name raises.
const TClasseArticleSconet& ClasseArticleSconetKOR(const std::string& nom);

}  // namespace korvale
