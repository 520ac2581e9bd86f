/*
 * Creates, corrects, locks and deletes the daily canteen control records, whose counts are held in
 * two-element arrays indexed by meal kind. The constructors copy one meal's values out of a local
 * record into numbered parameters, and Traiter puts them back into the same meal's slots. Every
 * order that modifies a record goes through ModifierControle, which finds it, checks the kind,
 * applies a small change to a copy and rewrites it. Parameter numbers must agree between
 * constructor, Traiter and the property list, and they differ from one order to the next.
 */
#include "domain/orders/KorOrdresControleDemiPension.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_SUPPRESSION_CONTROLE_DEMI_PENSION)
TTableDomaine& TSuppressionControleDemiPension::Table() { return TableControleDemiPension(); }

namespace {
constexpr const char* ECHEC_COMPTES = "Impossible de changer le NombreRepasRectifies";

TErreur* ErreurInexistant(const char* ordre) {
  return ErreurTemporaire(std::string("Impossible de modifier un article inexistant (") + ordre + ")");
}

// The record of `ident` rewritten by `changer` (its copy and the meal kind), in one modification
// bracket; the kind checked first.
template <class Changer>
TResultat* ModifierControle(uint32_t ident, uint32_t genre, const char* ordre, const char* echec, Changer&& changer) {
  // The lookup runs before the meal kind test, so an unknown ident with a bad kind answers with
  // the missing-record message.
  TModificationBase modification;
  TTableDomaine& t = TableControleDemiPension();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(ident)) return ErreurInexistant(ordre);
  // The kind is tested at full width before it is narrowed to a byte. Otherwise 256 would become 0
  // and be written as the midday meal.
  if (!EstGenreRepas(genre)) return ErreurTemporaire(echec);
  TArticleControleDemiPension a = ControleDemiPensionCourant();
  // Only the copy is touched here, so a refused rewrite leaves no half-made change in the article
  // the table holds.
  changer(a, uint8_t(genre));
  if (!t.ModifierArticle(OctetsArticle(a))) return ErreurTemporaire(echec);
  return nullptr;
}
}  // namespace

TOrdreCreerControleDemiPension::TOrdreCreerControleDemiPension(const TArticleControleDemiPension& a, uint8_t genre) {
  // An invalid kind reads the midday slots merely to keep the array index in range. The kind sent
  // below is the original one, so Traiter still refuses the order.
  const uint8_t g = EstGenreRepas(genre) ? genre : REPAS_MIDI;
  EcrireParametreCardinal(2, 0);
  EcrireParametreDateTime(3, a.Date);
  EcrireParametreDateTime(4, a.Heure);
  EcrireParametreBooleen(5, a.Verrouille[g] != 0);
  EcrireParametreCardinal(6, genre);
  EcrireParametreCardinal(7, a.NbInscrits[g]);
  EcrireParametreCardinal(8, a.NbAPreparer[g]);
  EcrireParametreCardinal(9, a.NbAPreparerSup[g]);
  EcrireParametreCardinal(10, a.NbServis[g]);
  EcrireParametreCardinal(11, a.NbServisSup[g]);
}

TResultat* TOrdreCreerControleDemiPension::Traiter() {
  TModificationBase modification;
  const uint32_t genre = LireParametreCardinal(6);
  const char* echec = "Impossible de cr\xE9" "er Controle demi pension";
  // This has to come before the assignments below, which use the kind as an array index.
  if (!EstGenreRepas(genre)) return ErreurTemporaire(echec);
  // Zeroed first because only one meal is filled: with kind 1, every count at index 0 stays 0.
  TArticleControleDemiPension a{};
  a.Date = LireParametreDateTime(3);
  a.Heure = LireParametreDateTime(4);
  a.Verrouille[genre] = LireParametreBooleen(5) ? 1 : 0;
  a.NbInscrits[genre] = LireParametreCardinal(7);
  a.NbAPreparer[genre] = LireParametreCardinal(8);
  a.NbAPreparerSup[genre] = LireParametreCardinal(9);
  a.NbServis[genre] = LireParametreCardinal(10);
  a.NbServisSup[genre] = LireParametreCardinal(11);
  TTableDomaine& t = TableControleDemiPension();
  if (!t.Creer(OctetsArticle(a))) return ErreurTemporaire(echec);
  // Fills the answer's ident from the record Creer has just made current.
  EcrireParametreCardinal(2, t.IdentCourant());
  return nullptr;
}

TOrdreModifierControleDemiPension::TOrdreModifierControleDemiPension(const TArticleControleDemiPension& a,
                                                                     uint8_t genre) {
  // Same fallback as in the creating order: g is only for reading, and the kind sent is the one
  // given.
  const uint8_t g = EstGenreRepas(genre) ? genre : REPAS_MIDI;
  EcrireParametreCardinal(2, a.Ident);
  EcrireParametreCardinal(3, genre);
  EcrireParametreCardinal(4, a.NbInscrits[g]);
  EcrireParametreCardinal(5, a.NbAbsents[g]);
  EcrireParametreCardinal(6, a.NbAPreparer[g]);
  EcrireParametreCardinal(7, a.NbServis[g]);
  EcrireParametreCardinal(8, a.NbServisSup[g]);
}

TResultat* TOrdreModifierControleDemiPension::Traiter() {
  return ModifierControle(LireParametreCardinal(2), LireParametreCardinal(3), "TOrdreModifierControleDemiPension",
                          ECHEC_COMPTES, [this](TArticleControleDemiPension& a, uint8_t g) {
                            // The extra meals to prepare are not carried by this order, so
                            // NbAPreparerSup keeps its stored value, as do all counts of the other
                            // meal.
                            a.NbInscrits[g] = LireParametreCardinal(4);
                            a.NbAbsents[g] = LireParametreCardinal(5);
                            a.NbAPreparer[g] = LireParametreCardinal(6);
                            a.NbServis[g] = LireParametreCardinal(7);
                            a.NbServisSup[g] = LireParametreCardinal(8);
                          });
}

template <uint32_t (TArticleControleDemiPension::*Compte)[2]>
TResultat* TOrdreNombreRepasDemiPension<Compte>::Traiter() {
  // One body serves several orders, so the class name is asked for at run time to name the right
  // order in the missing-record message.
  return ModifierControle(LireParametreCardinal(2), LireParametreCardinal(4), ClassName(), ECHEC_COMPTES,
                          [this](TArticleControleDemiPension& a, uint8_t g) {
                            // The record is packed: the count reached through the member pointer
                            // may be unaligned, so it is written by copy.
                            const std::remove_cvref_t<decltype((a.*Compte)[g])> n = LireParametreCardinal(3);
                            // The address is worked out in bytes from the start of the pair: with
                            // 4-byte counts, g = 1 writes at offset 4 and leaves the midday count
                            // alone.
                            std::memcpy(reinterpret_cast<char*>(&(a.*Compte)) + g * sizeof n, &n, sizeof n);
                          });
}
// The template's Traiter is defined only in this source, so its instantiations belong here, after
// the definition.
KORVALE_INSTANCIER_ORDRES(ORDRES_NOMBRES_REPAS)

TOrdreModifierVerrouillageDemiPension::TOrdreModifierVerrouillageDemiPension(const TArticleControleDemiPension& a,
                                                                             uint8_t genre) {
  const uint8_t g = EstGenreRepas(genre) ? genre : REPAS_MIDI;
  EcrireParametreCardinal(2, a.Ident);
  EcrireParametreBooleen(3, a.Verrouille[g] != 0);
  EcrireParametreCardinal(4, genre);
  EcrireParametreDateTime(5, a.Heure);
  EcrireParametreCardinal(6, a.NbInscrits[g]);
  EcrireParametreCardinal(7, a.NbAPreparer[g]);
  EcrireParametreCardinal(8, a.NbServis[g]);
}

TResultat* TOrdreModifierVerrouillageDemiPension::Traiter() {
  return ModifierControle(LireParametreCardinal(2), LireParametreCardinal(4), "TOrdreModifierVerrouillageDemiPension",
                          "Impossible de changer le Verrouillage", [this](TArticleControleDemiPension& a, uint8_t g) {
                            a.Verrouille[g] = LireParametreBooleen(3) ? 1 : 0;
                            // The time is a single field for the record, not one per meal, so
                            // locking or unlocking either meal replaces it.
                            a.Heure = LireParametreDateTime(5);
                            // The lock also freshens three counts of the meal; its absents and
                            // both extra counts stay as stored.
                            a.NbInscrits[g] = LireParametreCardinal(6);
                            a.NbAPreparer[g] = LireParametreCardinal(7);
                            a.NbServis[g] = LireParametreCardinal(8);
                          });
}

void InitialiserOrdresControleDemiPension() {
  // The four groups are registered in sequence: creation and change, single counts, lock, then
  // deletion.
  EnregistrerClassesOrdres<TOrdreCreerControleDemiPension, TOrdreModifierControleDemiPension>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_NOMBRES_REPAS)
  EnregistrerClassesOrdres<TOrdreModifierVerrouillageDemiPension>();
  KORVALE_ENREGISTRER_ORDRES(ORDRES_SUPPRESSION_CONTROLE_DEMI_PENSION)
}

}  // namespace korvale
