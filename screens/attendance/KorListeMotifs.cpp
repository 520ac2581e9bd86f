/*
 * Reads, sorts, edits, creates and deletes the reasons of both lists through one set of functions,
 * the list kind choosing the table and the record type at each call. Code, label, colour and flag
 * edits go through a shared helper that changes a copy of the current record and writes it back,
 * while templates and the dispensed flag have modifiers of their own. Sorting takes two steps: the
 * sort table is filled first, then ranks are turned into record numbers or back. Nothing is cached
 * here, so each read goes to the tables again.
 */
#include "screens/attendance/KorListeMotifs.h"

#include <cstdio>
#include <type_traits>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "ui/lists/TableDeTri.h"

namespace korvale {

namespace {

bool Retards(TGenreListeMotifs genre) { return genre == TGenreListeMotifs::Retards; }
TTableDomaine& TableMotifs(TGenreListeMotifs genre) {
  return Retards(genre) ? TableMotifRetard() : TableMotifAbsence();
}


// Reason `numero` current, `modifier` applied to its record and the record written.
template <class Modifier>
bool EcrireMotif(TGenreListeMotifs genre, uint32_t numero, Modifier&& modifier) {
  // The modifier changes a local copy, so the table sees nothing until the final write, whose
  // result is what the caller gets.
  return TableMotifs(genre).SurReference(numero, [&] {
    if (Retards(genre)) {
      // A modifier typed for absence records alone cannot compile against a lateness record; this
      // test drops the call at compile time, and such a modifier then gives false for a lateness
      // reason. Generic modifiers are compiled for both types, so their bodies must suit both.
      if constexpr (std::is_invocable_v<Modifier&, TArticleMotifRetard&>) {
        TArticleMotifRetard a = MotifRetardCourant();
        modifier(a);
        return ModifierMotifRetard(a);
      }
      return false;
    }
    TArticleMotifAbsence a = MotifAbsenceCourant();
    modifier(a);
    return ModifierMotifAbsence(a);
  });
}

// The index in the base's templates for new reasons: letters 0 and 1, SMS 2 and 3.
int32_t IndiceModele(TGenreListeMotifs genre, bool sms) { return (sms ? 2 : 0) + (Retards(genre) ? 1 : 0); }

}  // namespace

TMotifListe LireMotif(TGenreListeMotifs genre, uint32_t numero) {
  TMotifListe m;
  // Number 0 or a table without its Xi gives the default fields, so callers can read the result
  // without testing first.
  if (numero == 0 || TableMotifs(genre).Xi() == nullptr) return m;
  if (Retards(genre)) {
    const auto a = CopieArticle<TArticleMotifRetard>(TableMotifRetard(), numero);
    m = {a.Code.Lire(), a.Libelle.Lire(), a.Couleur, a.LettreType, a.SMSType};
  } else {
    const auto a = CopieArticle<TArticleMotifAbsence>(TableMotifAbsence(), numero);
    // The values are matched by position to the fields of TMotifListe. The four flags share one
    // type, so reordering them on one side only would swap them without a compile error. The
    // lateness branch stops after the SMS template and leaves them at 0.
    m = {a.Code.Lire(), a.Libelle.Lire(), a.Couleur, a.LettreType, a.SMSType, a.Sante, a.Recevable, a.HE, a.Disp};
  }
  return m;
}

uint32_t CompterMotifs(TGenreListeMotifs genre) {
  TTableDomaine& t = TableMotifs(genre);
  return t.Xi() ? t.Nombre() : 0;
}

std::vector<uint32_t> NumerosMotifs(TGenreListeMotifs genre) {
  std::vector<uint32_t> numeros;
  TTableDomaine& t = TableMotifs(genre);
  if (t.Xi() == nullptr) return numeros;
  // The comma expression yields false for each record, so the walk goes on to the last one.
  // Callers then read the records by number, outside the walk.
  t.Parcourir([&] { return numeros.push_back(t.NumeroCourant()), false; }, 0);
  return numeros;
}

std::string TexteOuiNonMotif(bool oui) {
  return oui ? TraduireCleOuDefaut("EcnParametreGrilleOUI", "OUI") : TraduireCleOuDefaut("EcnParametreGrilleNON", "NON");
}

std::string CleDeTriMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view colonne) {
  if (numero == 0) return {};
  const TMotifListe m = LireMotif(genre, numero);
  if (colonne == COLONNE_MOTIF_COULEUR) {
    char texte[16];
    // Colour 65535 gives "4294901760" and colour 16777215 gives "4278190080", so the larger value
    // sorts first in text order. The zero padding keeps text order equal to number order; ten
    // digits and the terminator fit in the 16 bytes.
    std::snprintf(texte, sizeof texte, "%010u", 0xFFFFFFFFu - m.Couleur);
    return texte;
  }
  if (colonne == COLONNE_MOTIF_CODE) return m.Code;
  if (colonne == COLONNE_MOTIF_LIBELLE) return m.Libelle;
  // Lateness records carry no flags, so the flag columns give them an empty key instead of a
  // misleading "NON".
  if (Retards(genre)) return {};
  if (colonne == COLONNE_MOTIF_RECEVABLE) return TexteOuiNonMotif(m.Recevable != 0);
  if (colonne == COLONNE_MOTIF_HORS_ETAB) return TexteOuiNonMotif(m.HE != 0);
  if (colonne == COLONNE_MOTIF_SANTE) return TexteOuiNonMotif(m.Sante != 0);
  return {};
}

void RemplirTableTriMotifs(PXi& table, TGenreListeMotifs genre, std::string_view colonne) {
  CreerTableDeTri(table);
  for (uint32_t numero : NumerosMotifs(genre)) {
    // The row is completed in a zeroed local and copied into the table's row before AjouterXi adds
    // it, so nothing of the previous row is left in it.
    TLigneDeTri ligne{};
    ChaineVersCleDeTri(CleDeTriMotif(genre, numero, colonne), ligne.Cle1);
    ligne.Numero = int32_t(numero);
    LigneDeTri(table) = ligne;
    AjouterXi(table);
  }
}

uint32_t MotifDuRangDeTri(PXi table, int32_t rang) {
  // The rank is tested before the cast, since a negative one would become a huge unsigned rank.
  if (table == nullptr || rang < 1 || !PositionnerXi(table, 1, uint32_t(rang))) return 0;
  return uint32_t(LigneDeTri(table).Numero);
}

int32_t RangDeTriDuMotif(PXi table, uint32_t numero) {
  if (table == nullptr) return 0;
  const uint32_t nombre = DonnerNombreArticlesXi(table);
  // Several rows may share the same key, so the reason is found by its stored number, rank after
  // rank. The search moves the sort table's current row.
  for (uint32_t rang = 1; rang <= nombre; ++rang)
    if (PositionnerXi(table, 1, rang) && uint32_t(LigneDeTri(table).Numero) == numero) return int32_t(rang);
  return 0;
}

// The reason's own record is skipped, so giving it back its present code, or the same letters in
// another case, is not a clash.
bool EstCodeMotifAttribue(TGenreListeMotifs genre, uint32_t numero, std::string_view code) {
  if (code.empty()) return false;
  for (uint32_t autre : NumerosMotifs(genre))
    if (autre != numero && ComparerTextesSansCasse(LireMotif(genre, autre).Code, code) == 0) return true;
  return false;
}

bool ModifierCodeMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view code) {
  // The cut comes before the test: "ABC" is stored as "AB" and must be refused when another reason
  // has "ab".
  const std::string_view coupe = code.substr(0, LONGUEUR_CODE_MOTIF);
  if (EstCodeMotifAttribue(genre, numero, coupe)) return false;
  return EcrireMotif(genre, numero, [&](auto& a) { a.Code.Ecrire(coupe); });
}

bool ModifierLibelleMotif(TGenreListeMotifs genre, uint32_t numero, std::string_view libelle) {
  return EcrireMotif(genre, numero, [&](auto& a) { a.Libelle.Ecrire(libelle.substr(0, LONGUEUR_LIBELLE_MOTIF)); });
}

bool ModifierCouleurMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t couleur) {
  return EcrireMotif(genre, numero, [&](auto& a) { a.Couleur = couleur; });
}

uint32_t CreerMotifEnAttente(TGenreListeMotifs genre, TMotifEnAttente& enAttente) {
  // The pending row is copied and emptied before the creation is tried, which is why it ends up
  // empty on a refusal too.
  const TMotifEnAttente m = enAttente;
  enAttente.Vider();
  const std::string libelle = m.Libelle.substr(0, LONGUEUR_LIBELLE_MOTIF);
  if (!(Retards(genre) ? CreerMotifRetard(libelle) : CreerMotifAbsence(libelle))) return 0;
  // The creation leaves the new reason current; its number has to be taken here, before anything
  // else moves the table.
  const uint32_t numero = TableMotifs(genre).NumeroCourant();
  EcrireMotif(genre, numero, [&](auto& a) {
    a.Code.Ecrire(std::string_view(m.Code).substr(0, LONGUEUR_CODE_MOTIF));
    a.Couleur = COULEUR_NOUVEAU_MOTIF;
    // This lambda is compiled for both record types; the test leaves the flag lines out for
    // lateness records, which have no such fields.
    if constexpr (requires { a.Recevable; }) {
      a.Sante = 0;
      a.Recevable = 1;
      a.HE = 1;
    }
  });
  return numero;
}

bool BasculerDrapeauMotifAbsence(uint32_t numero, TDrapeauMotif drapeau, bool (*appliquer)(uint32_t numero)) {
  // A pointer to member picks the byte to invert, so a single write serves the three flags.
  uint8_t TArticleMotifAbsence::* champ = drapeau == TDrapeauMotif::Recevable ? &TArticleMotifAbsence::Recevable
                                          : drapeau == TDrapeauMotif::HorsEtab ? &TArticleMotifAbsence::HE
                                                                               : &TArticleMotifAbsence::Sante;
  if (!EcrireMotif(TGenreListeMotifs::Absences, numero, [&](TArticleMotifAbsence& a) { a.*champ = a.*champ ? 0 : 1; }))
    return false;
  // The flag is already written here, so declining still returns true and only the absences stay
  // as they were. A null `appliquer` counts as yes. It is called after the write and can read the
  // new value from the record.
  if (!EstMotifAbsenceEmploye(numero) || (appliquer && !appliquer(numero))) return true;
  switch (drapeau) {
    case TDrapeauMotif::Recevable: PropagerRecevableMotif(numero); break;
    case TDrapeauMotif::HorsEtab: PropagerHEMotif(numero); break;
    case TDrapeauMotif::Sante: PropagerSanteMotif(numero); break;
  }
  return true;
}

bool BasculerDispenseMotifAbsence(uint32_t numero, bool (*confirmer)()) {
  if (confirmer && !confirmer()) return false;
  // The present value is read inside the callback because the reason is current only there.
  return TableMotifAbsence().SurReference(
      numero, [] { return ModifierDispMotifAbsence(MotifAbsenceCourant().Disp ? 0 : 1); });
}

bool ModifierLettreTypeMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t modele) {
  // The modifiers take no record number: they act on the reason that SurReference has made
  // current.
  return TableMotifs(genre).SurReference(numero, [&] {
    return Retards(genre) ? ModifierLettreTypeMotifRetard(modele) : ModifierLettreTypeMotifAbsence(modele);
  });
}

bool ModifierSMSTypeMotif(TGenreListeMotifs genre, uint32_t numero, uint32_t modele) {
  return TableMotifs(genre).SurReference(numero, [&] {
    return Retards(genre) ? ModifierSMSTypeMotifRetard(modele) : ModifierSMSTypeMotifAbsence(modele);
  });
}

uint32_t DonnerLettreTypeNouveauMotif(TGenreListeMotifs genre) {
  if (TableLettreType().Xi() == nullptr) return 0;
  return DonnerReferenceLettreType(ParametresBase().ModelesCourriersEtSMS[IndiceModele(genre, false)]);
}
uint32_t DonnerSMSTypeNouveauMotif(TGenreListeMotifs genre) {
  if (TableSMSType().Xi() == nullptr) return 0;
  return DonnerReferenceSMSType(ParametresBase().ModelesCourriersEtSMS[IndiceModele(genre, true)]);
}
void ModifierLettreTypeNouveauMotif(TGenreListeMotifs genre, uint32_t modele) {
  // Writing goes by one order code per list, whereas the getters above read the same setting by
  // its index in the base's array.
  ModifierModeleCourrierOuSMS(Retards(genre) ? CodeModifierModeleCourrier2 : CodeModifierModeleCourrier1, modele);
}
void ModifierSMSTypeNouveauMotif(TGenreListeMotifs genre, uint32_t modele) {
  ModifierModeleCourrierOuSMS(Retards(genre) ? CodeModifierModeleSMS2 : CodeModifierModeleSMS1, modele);
}

std::string DonnerTexteLettreTypeMotif(TGenreListeMotifs genre, uint32_t numero) {
  // Number 0 stands for the creation row, which shows the base's template for new reasons.
  const uint32_t modele = numero ? LireMotif(genre, numero).LettreType : DonnerLettreTypeNouveauMotif(genre);
  return modele && TableLettreType().Xi() ? DonnerLibelleLettreType(modele) : std::string();
}
std::string DonnerTexteSMSTypeMotif(TGenreListeMotifs genre, uint32_t numero) {
  const uint32_t modele = numero ? LireMotif(genre, numero).SMSType : DonnerSMSTypeNouveauMotif(genre);
  return modele && TableSMSType().Xi() ? DonnerLibelleSMSTypeDeReference(modele) : std::string();
}

TResultatSuppressionMotif SupprimerMotifLibre(TGenreListeMotifs genre, uint32_t numero) {
  TTableDomaine& t = TableMotifs(genre);
  // Existence is tested before use, so a reason deleted meanwhile gives mrsAbsent. The use test
  // must stay ahead of the deletion, which does not ask again here.
  if (numero == 0 || t.Xi() == nullptr || !EstArticleXi(t.Xi(), numero)) return mrsAbsent;
  if (Retards(genre) ? EstMotifRetardUtilise(numero) : EstMotifAbsenceEmploye(numero)) return mrsUtilise;
  Retards(genre) ? SupprimerMotifRetardNumero(numero) : SupprimerMotifAbsenceNumero(numero);
  return mrsSupprime;
}

}  // namespace korvale
