#pragma once
// The orders of the boarding absences (domain/schoollife/KorAbsenceInternat), run on the server;
// the table's routines build them and run them on the server itself. Literal messages.
//   TOrdreCreerAbsenceInternat   IdentAbsenceInternat (2, answer only), IdentEleve (3),
//       DateDebutAbsence (4), DateFinAbsence (5), IdentMotif (6; unknown: no reason). Dates are
//       not checked; a second absence of the student with the same start is refused
//       ("Impossible de créer le AbsenceInternat", the counter given back).
//   The single changes: IdentAbsenceInternat (2), the value (3), one field written; an unknown
//       ident answers "Impossible de modifier un article inexistant (<name>)", the letter-type
//       order naming itself "TOrdreModifierLettreTypeInternat" there. References travel as
//       idents; an unknown one sets none.
//   The array changes: TableauIdentAbsenceInternat (2), the value (3), each record through the
//       table's routine on its record number; one sub-result per failure under the class name.
//   TOrdreSupprimerAbsenceInternat (2) with its follow-ups; TOrdreSupprimerTableauAbsenceInternat
//       (2): "le AbsenceInternat %s n'a pas été supprimé!" per failure.
// Main thread only.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "database/xi/TableauIndices.h"
#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

class TOrdreCreerAbsenceInternat : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerAbsenceInternat, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerAbsenceInternat, TOrdreReseauKorVale,
                     {"IdentAbsenceInternat", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentEleve", "Cardinal", tkInteger, nullptr, 3, true},
                     {"DateDebutAbsence", "TDateTime", tkFloat, nullptr, 4, true},
                     {"DateFinAbsence", "TDateTime", tkFloat, nullptr, 5, true},
                     {"IdentMotif", "Cardinal", tkInteger, nullptr, 6, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // Student `eleve` and reason `motif` as record numbers.
  TOrdreCreerAbsenceInternat(uint32_t eleve, TDateTime debut, TDateTime fin, uint32_t motif);
  uint32_t IdentAbsenceInternat() { return LireParametreCardinal(2); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 2 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 2 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

namespace ordres_absence_internat {
// The kinds of value parameter 3 carries: how it is typed, stored and read for the record.
struct TDate {
  static constexpr const char* Type = "TDateTime";
  static constexpr TTypeKind Genre = tkFloat;
  static void Parametrer(TSerializable& o, TDateTime v) { o.EcrireParametreDateTime(3, v); }
  static TDateTime Lire(TSerializable& o) { return o.LireParametreDateTime(3); }
};
struct TBooleen {
  static constexpr const char* Type = "Boolean";
  static constexpr TTypeKind Genre = tkEnumeration;
  static void Parametrer(TSerializable& o, bool v) { o.EcrireParametreBooleen(3, v); }
  static uint8_t Lire(TSerializable& o) { return o.LireParametreBooleen(3) ? 1 : 0; }
};
// An ident of table `EXTENSION`, read as its record number (none when unknown; kept as it
// stands while no unit serves the table).
template <const char* EXTENSION>
struct TReference {
  static constexpr const char* Type = "Cardinal";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint32_t ident) { o.EcrireParametreCardinal(3, ident); }
  static uint32_t Lire(TSerializable& o) { return DonnerReferenceTableServie(EXTENSION, o.LireParametreCardinal(3)); }
};
inline constexpr char MOTIFS[] = ".MOS", LETTRES_TYPES[] = ".LTY", SMS_TYPES[] = ".STY";

// Field `Champ` of the current boarding absence rewritten with `valeur`; true when written.
template <auto Champ, class V>
bool EcrireChamp(const V& valeur) {
  TArticleAbsenceInternat a = AbsenceInternatCourante();
  // The record is packed: the field reached through the member pointer may be unaligned, so it
  // is written by copy.
  const std::remove_cvref_t<decltype(a.*Champ)> v = valeur;
  std::memcpy(&(a.*Champ), &v, sizeof v);
  return RefusAbsenceInternatDansBase(a).empty() && TableAbsenceInternat().ModifierArticle(OctetsArticle(a));
}

// A single change order: `B` gives Propriete, Echec, its value kind `Valeur` and `Champ`.
template <class B>
struct TChamp : B::Valeur {
  static constexpr const char* ProprieteIdent = "IdentAbsenceInternat";
  static constexpr bool IdentEntier = false;
  static constexpr bool NommerInexistant = true;
  static constexpr const char* Propriete = B::Propriete;
  static constexpr const char* Echec = B::Echec;
  static TTableDomaine& Table() { return TableAbsenceInternat(); }
  static bool Ecrire(TSerializable& o) { return EcrireChamp<B::Champ>(B::Valeur::Lire(o)); }
};
// An array change order: `B` gives Propriete, Format, its value kind `Valeur` and the
// table's routine on a record number `DeNumero`.
template <class B>
struct TTableau : B::Valeur {
  static constexpr const char* ProprieteTableau = "TableauIdentAbsenceInternat";
  static constexpr const char* Propriete = B::Propriete;
  static constexpr const char* Format = B::Format;
  static TTableDomaine& Table() { return TableAbsenceInternat(); }
  static auto Valeur(TSerializable& o) { return B::Valeur::Lire(o); }
  template <class V>
  static bool EcrireDeNumero(uint32_t numero, const V& valeur) { return B::DeNumero(numero, valeur); }
};

using TAAI = TArticleAbsenceInternat;
#define KORVALE_CHAMP_ABSENCE_INTERNAT(Struct, NomPropriete, TypeValeur, ChampArticle, TexteEchec) \
  struct Struct {                                                                                  \
    static constexpr const char* Propriete = NomPropriete;                                         \
    static constexpr const char* Echec = TexteEchec;                                               \
    using Valeur = TypeValeur;                                                                     \
    static constexpr auto Champ = &TAAI::ChampArticle;                                             \
  };
KORVALE_CHAMP_ABSENCE_INTERNAT(TDateDebut, "DateAbsence", TDate, DateDebut,
                               "Impossible de changer l'heure d\xE9part du AbsenceInternat")
KORVALE_CHAMP_ABSENCE_INTERNAT(TDateFin, "DateAbsence", TDate, DateFin,
                               "Impossible de changer l'heure d\xE9part du AbsenceInternat")
KORVALE_CHAMP_ABSENCE_INTERNAT(TMotif, "IdentMotif", TReference<MOTIFS>, Motif, "Impossible de changer le motif")
KORVALE_CHAMP_ABSENCE_INTERNAT(TReglement, "Reglement", TBooleen, Reglee, "Impossible de changer le Reglement")
KORVALE_CHAMP_ABSENCE_INTERNAT(TDateEcheance, "DateEcheance", TDate, Echeance, "Impossible de changer le DateEcheance")
KORVALE_CHAMP_ABSENCE_INTERNAT(TLettreType, "IdentLettreType", TReference<LETTRES_TYPES>, LettreType,
                               "Impossible de changer le LettreType")
KORVALE_CHAMP_ABSENCE_INTERNAT(TSMSType, "IdentSMSType", TReference<SMS_TYPES>, SMSType,
                               "Impossible de changer le SMSType")
KORVALE_CHAMP_ABSENCE_INTERNAT(TSelectionne, "Selectionne", TBooleen, Selection, "Impossible de changer le Selectionne")
KORVALE_CHAMP_ABSENCE_INTERNAT(TSMSSelectionne, "SMSSelectionne", TBooleen, SelectionSMS,
                               "Impossible de changer le SMSSelectionne")
#undef KORVALE_CHAMP_ABSENCE_INTERNAT
// The letter-type order names itself without "Absence" when its record is unknown.
struct TChampLettreType : TChamp<TLettreType> {
  static constexpr const char* NomInexistant = "TOrdreModifierLettreTypeInternat";
};

inline constexpr char ELEVE_NON_MODIFIE[] = "L'\xE9l\xE8ve %s n'a pas \xE9t\xE9 modifi\xE9!";
inline constexpr char ABSENCE_NON_MODIFIEE[] = "L'absence internat %s n'a pas \xE9t\xE9 modifi\xE9!";
#define KORVALE_TABLEAU_ABSENCE_INTERNAT(Struct, NomPropriete, TypeValeur, Routine, TexteFormat) \
  struct Struct {                                                                                \
    static constexpr const char* Propriete = NomPropriete;                                       \
    static constexpr const char* Format = TexteFormat;                                           \
    using Valeur = TypeValeur;                                                                   \
    static bool DeNumero(uint32_t numero, auto valeur) { return Routine(numero, valeur); }       \
  };
KORVALE_TABLEAU_ABSENCE_INTERNAT(TMotifTableau, "IdentMotif", TReference<MOTIFS>, ModifierMotifAbsenceInternatDeNumero,
                                 "Le motif %s n'a pas \xE9t\xE9 modifi\xE9!")
KORVALE_TABLEAU_ABSENCE_INTERNAT(TReglementTableau, "Reglement", TBooleen, ModifierReglementAbsenceInternatDeNumero,
                                 ELEVE_NON_MODIFIE)
KORVALE_TABLEAU_ABSENCE_INTERNAT(TSelectionTableau, "Selection", TBooleen, ModifierSelectionneAbsenceInternatDeNumero,
                                 ELEVE_NON_MODIFIE)
KORVALE_TABLEAU_ABSENCE_INTERNAT(TSMSSelectionTableau, "SMSSelection", TBooleen,
                                 ModifierSMSSelectionneAbsenceInternatDeNumero, ELEVE_NON_MODIFIE)
KORVALE_TABLEAU_ABSENCE_INTERNAT(TDateEcheanceTableau, "DateEcheance", TDate,
                                 ModifierDateEcheanceAbsenceInternatDeNumero, ELEVE_NON_MODIFIE)
KORVALE_TABLEAU_ABSENCE_INTERNAT(TLettreTypeTableau, "IdentLettreType", TReference<LETTRES_TYPES>,
                                 ModifierLettreTypeAbsenceInternatDeNumero, ABSENCE_NON_MODIFIEE)
KORVALE_TABLEAU_ABSENCE_INTERNAT(TSMSTypeTableau, "IdentSMSType", TReference<SMS_TYPES>,
                                 ModifierSMSTypeAbsenceInternatDeNumero, ABSENCE_NON_MODIFIEE)
#undef KORVALE_TABLEAU_ABSENCE_INTERNAT
}  // namespace ordres_absence_internat

namespace oai = ordres_absence_internat;
// The generated orders, under their wire names (compiled once in KorOrdresAbsenceInternat.cpp,
// registered in this order after the creation, before the deletions).
#define ORDRES_ABSENCE_INTERNAT(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                              \
  ORDRE(t, TOrdreModifierDateAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TDateDebut>>)            \
  ORDRE(t, TOrdreModifierDateFinAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TDateFin>>)           \
  ORDRE(t, TOrdreModifierMotifAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TMotif>>)               \
  ORDRE(t, TOrdreModifierReglementAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TReglement>>)       \
  ORDRE(t, TOrdreModifierDateEcheanceAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TDateEcheance>>) \
  ORDRE(t, TOrdreModifierLettreTypeAbsenceInternat, TOrdreModifierChampParIdent<oai::TChampLettreType>)             \
  ORDRE(t, TOrdreModifierSMSTypeAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TSMSType>>)           \
  ORDRE(t, TOrdreModifierSelectionneAbsenceInternat, TOrdreModifierChampParIdent<oai::TChamp<oai::TSelectionne>>)   \
  ORDRE(t, TOrdreModifierSMSSelectionneAbsenceInternat,                                                             \
        TOrdreModifierChampParIdent<oai::TChamp<oai::TSMSSelectionne>>)                                             \
  ORDRE(t, TOrdreModifierSelectionTableauAbsenceInternat,                                                           \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TSelectionTableau>>)                                  \
  ORDRE(t, TOrdreModifierReglementTableauAbsenceInternat,                                                           \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TReglementTableau>>)                                  \
  ORDRE(t, TOrdreModifierSMSSelectionTableauAbsenceInternat,                                                        \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TSMSSelectionTableau>>)                               \
  ORDRE(t, TOrdreModifierDateEcheanceTableauAbsenceInternat,                                                        \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TDateEcheanceTableau>>)                               \
  ORDRE(t, TOrdreModifierLettreTypeTableauAbsenceInternat,                                                          \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TLettreTypeTableau>>)                                 \
  ORDRE(t, TOrdreModifierSMSTypeTableauAbsenceInternat,                                                             \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TSMSTypeTableau>>)                                    \
  ORDRE(t, TOrdreModifierMotifTableauAbsenceInternat,                                                               \
        TOrdreModifierChampTableauParIdent<oai::TTableau<oai::TMotifTableau>>)
KORVALE_DECLARER_ORDRES(ORDRES_ABSENCE_INTERNAT)

class TOrdreSupprimerAbsenceInternat : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerAbsenceInternat, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerAbsenceInternat, TOrdreReseauKorVale,
                     {"IdentAbsenceInternat", "Cardinal", tkInteger, nullptr, 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  explicit TOrdreSupprimerAbsenceInternat(uint32_t ident) { EcrireParametreCardinal(2, ident); }
  TResultat* Traiter() override;
};

class TOrdreSupprimerTableauAbsenceInternat : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTableauAbsenceInternat, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauAbsenceInternat, TOrdreReseauKorVale,
                     {"TableauIdentAbsenceInternat", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

// Registers the nineteen classes (start-up of the table's unit).
void InitialiserOrdresAbsenceInternat();

}  // namespace korvale
