/*
 * Changes the fields of the people held in a guardian record, resets who receives bulletins, mail
 * and SMS, and deletes the person of a given rank. Field orders end in ModifierChamp or
 * ModifierChampTableau, which check the rank, open the modification and rewrite the current record
 * through one shared helper. On the calling side, the service installed at start-up picks the
 * order type from the field, turns record numbers into idents and chooses between single and array
 * orders.
 */
#include "domain/orders/KorOrdresResponsable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "netbase/NetXiKor.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_RESPONSABLE)

namespace ordres_responsable {

namespace {
constexpr const char* kRangResponsableRefuse = "Rang de responsable invalide";

// The current guardian rewritten after `changer` (no duplicate handler); false when refused.
template <class Changer>
bool ReecrireResponsableOrdre(Changer&& changer) {
  TArticleResponsable a = ResponsableCourant();
  changer(a);
  return TableResponsable().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), OP_MODIFIER_ARTICLE, false);
}

bool EcrireChampPersonne(uint32_t rang, int16_t champ1, uint32_t valeur) {
  // DePersonne combines champ1 with the rank to find the column, so rang must have been checked
  // before this is called.
  const TChampTable& c = DESCRIPTION_RESPONSABLE.Champs[size_t(ChampResponsable::DePersonne(champ1, int32_t(rang)))];
  return ReecrireResponsableOrdre([&](TArticleResponsable& a) {
    uint8_t* octets = reinterpret_cast<uint8_t*>(&a) + c.Offset;
    // The field is cleared first because valeur supplies at most 4 bytes, and the rest of a wider
    // field must not keep old data. A narrower field takes only the first bytes in memory: on a
    // little-endian machine, a 1-byte field stores 1 as 1 but 256 as 0.
    std::memset(octets, 0, c.Largeur);
    std::memcpy(octets, &valeur, std::min<size_t>(c.Largeur, 4));
  });
}
}  // namespace

// Turns an ident into a record number. Ident 0 means no reference and succeeds, while an ident
// that finds no record, or a missing table, also sets numero to 0 but answers false, so callers
// must test the result and not numero.
bool Reference(const char* extension, uint32_t ident, uint32_t& numero) {
  if (ident == 0) {
    numero = 0;
    return true;
  }
  const TTableDomaine* table = DonnerTableDomaine(extension);
  numero = table != nullptr ? table->DonnerReference(ident) : 0;
  return numero != 0;
}

TResultat* ModifierChamp(uint32_t identResponsable, uint32_t rang, int16_t champ1, uint32_t valeur) {
  // The rank decides which bytes of the record are written, so it is refused before the
  // modification opens.
  if (!EstRangResponsable(rang)) return ErreurTemporaire(kRangResponsableRefuse);
  TModificationBase modification;
  TTableDomaine& t = TableResponsable();
  TTableDomaine::TPosition position(t);
  if (!t.RechercherParIdent(identResponsable)) return ErreurTemporaire("Impossible de modifier un article inexistant ");
  if (!EcrireChampPersonne(rang, champ1, valeur)) return ErreurTemporaire("Affectation Responsable impossible");
  return nullptr;
}

TResultat* ModifierChampTableau(TTableauIndices* idents, uint32_t rang, int16_t champ1, uint32_t valeur,
                                const char* racine) {
  if (!EstRangResponsable(rang)) return ErreurTemporaire(kRangResponsableRefuse);
  TModificationBase modification;
  // The callback ignores the record number because EcrireChampPersonne writes to the table's
  // current guardian.
  return TraiterTableauIdentsOrdre(idents, TableResponsable().Xi(), racine,
                                   "Le responsable %s n'a pas \xE9t\xE9 modifi\xE9!",
                                   [&](uint32_t) { return EcrireChampPersonne(rang, champ1, valeur); });
}

}  // namespace ordres_responsable

namespace {
// Every guardian rewritten by `changer`; a refused write leaves that guardian and the walk goes on.
template <class Changer>
TResultat* ReinitialiserResponsables(Changer changer) {
  TModificationBase modification;
  // The false returned to Parcourir does not report a refusal; it makes the walk go on to the next
  // guardian.
  TableResponsable().Parcourir([&] {
    ordres_responsable::ReecrireResponsableOrdre(changer);
    return false;
  });
  return nullptr;
}
}  // namespace

TResultat* TOrdreReinitialiserDestBulletinEtCourrierResp::Traiter() {
  return ReinitialiserResponsables([](TArticleResponsable& a) {
    // The second person gets separate copies only when the addresses differ. With one shared
    // address the flags are 1 for the first person and 0 for the second; with two addresses they
    // are 1 for both.
    const uint8_t separe = AdressesResponsableDifferentes(a) ? 1 : 0;
    a.Personnes[0].DestinataireBulletin = a.Personnes[0].DestinataireCourrier = 1;
    a.Personnes[1].DestinataireBulletin = a.Personnes[1].DestinataireCourrier = separe;
  });
}

TResultat* TOrdreReinitialiserDestSMSResp::Traiter() {
  return ReinitialiserResponsables([](TArticleResponsable& a) {
    const bool separe = AdressesResponsableDifferentes(a);
    a.Personnes[0].DestinataireSMS = a.Personnes[0].TelephonePortable.Lire().empty() ? 0 : 1;
    // The second person needs both a mobile number and a different address. If both people have
    // mobiles but share an address, only the first is flagged.
    a.Personnes[1].DestinataireSMS = !a.Personnes[1].TelephonePortable.Lire().empty() && separe ? 1 : 0;
  });
}

TResultat* TOrdreSupprimerTableauResponsableDeRang::Traiter() {
  const uint32_t rang = LireParametreCardinal(3);
  if (!EstRangResponsable(rang)) return ErreurTemporaire("Rang de responsable invalide");
  TModificationBase modification;
  // Here the callback passes on the record number, since the deletion takes it as an argument.
  return TraiterTableauIdentsOrdre(GetTableauIdent(2), TableResponsable().Xi(), "TOrdreSupprimerTableauResponsableDeRang",
                                   "le Responsable %s n'a pas \xE9t\xE9 supprim\xE9!",
                                   [rang](uint32_t numero) { return SupprimerPersonneResponsable(numero, int32_t(rang)); });
}

namespace {
// The guardians' order service: field `champ1` of person `rang` of the guardians (record numbers),
// the value a record number for a reference.
template <class F>
bool ExecuterOrdreResponsables(const std::vector<uint32_t>& responsables, uint32_t valeur, int32_t rang) {
  // Orders carry idents, so the value of a reference field is converted from a record number, with
  // 0 staying 0. Other values pass unchanged.
  if constexpr (F::Extension != nullptr) {
    const TTableDomaine* table = DonnerTableDomaine(F::Extension);
    valeur = valeur == 0 || table == nullptr ? 0 : table->DonnerIdent(valeur);
  }
  // A field has an array order when the list names one.
  constexpr bool avecTableau = requires { TNomOrdre<TOrdreChampPersonneTableauResponsable<F>>::Nom; };
  // A field without an array order runs one single order per guardian. For such a field an empty
  // list therefore answers true without running an order.
  if (responsables.size() == 1 || !avecTableau) {
    bool ok = true;
    // The order stands before "&& ok", so one failure does not stop the later guardians, yet the
    // final answer is still false.
    for (uint32_t r : responsables)
      ok = ExecuterOrdreKorVale<TOrdreChampPersonneResponsable<F>>(DonnerNumeroResponsable(r), rang, valeur) && ok;
    return ok;
  }
  TTableauIndices idents;
  // Guardians whose ident is 0 are left out of the array.
  for (uint32_t r : responsables)
    if (const uint32_t ident = DonnerNumeroResponsable(r)) idents.Ajouter(ident);
  // The compile-time test keeps the array order from being instantiated for a field that has none;
  // such a field has already returned above.
  if constexpr (avecTableau)
    return ExecuterOrdreKorVale<TOrdreChampPersonneTableauResponsable<F>>(&idents, rang, valeur);
  return false;
}
}  // namespace

void InitialiserOrdresResponsable() {
  KORVALE_ENREGISTRER_ORDRES(ORDRES_RESPONSABLE)
  EnregistrerClassesOrdres<TOrdreReinitialiserDestBulletinEtCourrierResp, TOrdreReinitialiserDestSMSResp,
                           TOrdreSupprimerTableauResponsableDeRang>();
  ServicesResponsable().ExecuterOrdre.Installer(
      "KorOrdresResponsable",
      [](int16_t champ1, const std::vector<uint32_t>& responsables, uint32_t valeur, int32_t rang) {
        // The field is known only at run time but the order type is fixed at compile time, so each
        // supported field needs its own case here. Any other field answers false and no order is
        // run.
        switch (champ1) {
          case ChampResponsable::IdentSconetResp1: return ExecuterOrdreResponsables<TIdentSconetResponsable>(responsables, valeur, rang);
          case ChampResponsable::AutEmailProf1: return ExecuterOrdreResponsables<TAutEmailProfResponsable>(responsables, valeur, rang);
          case ChampResponsable::Profession1: return ExecuterOrdreResponsables<TProfessionResponsable>(responsables, valeur, rang);
          case ChampResponsable::Situation1: return ExecuterOrdreResponsables<TSituationResponsable>(responsables, valeur, rang);
          case ChampResponsable::Civilite1: return ExecuterOrdreResponsables<TCiviliteResponsable>(responsables, valeur, rang);
          default: return false;
        }
      });
}

}  // namespace korvale
