/*
 * Applies the changes to student fields that carry rules, such as regime, MEF, meals, B2I level
 * and exam series. A request reaches a row of REQUETES_CHAMPS_REGLES_ELEVE, which turns idents
 * into record numbers and calls a Modifier function or a hook. Single forms act on the current
 * student; list forms run them for each listed student through TraiterListe. Effects on other
 * tables go through the hooks of ServicesEleve(). ExecuterOrdreEleves is a separate way in, which
 * hands a field to the installed order hook or writes it here. EnregistrerRequetesEleve must run
 * before these requests can be answered.
 */
#include "domain/structure/KorEleveRequetes.h"

#include <cstring>

#include "database/xi/Xi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleveLogins.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

namespace {
namespace C = ChampEleve;

// The current record with `changer` applied, written in one rewrite under `operation`.
template <class Changer>
bool ReecrireEleve(uint16_t operation, Changer changer) {
  if (!EleveCourantExiste()) return false;
  // The changes are made on a copy, so the current record keeps its old values until
  // ModifierArticle writes them together.
  TArticleEleve a = EleveCourant();
  changer(a);
  return TableEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), operation);
}

// The canteen days of every weekday: `repas` on the days the school is open, 0 on the others.
void RepasJoursOuvres(uint8_t repas, uint8_t (&cantine)[7]) {
  const TCrochetUnique<bool(int32_t)>& ouvert = ServicesEleve().EstJourOuvert;
  // Without the calendar hook no day counts as open and all seven bytes become 0. With `repas` 3
  // and a school open on days 0 to 4, the result is 3, 3, 3, 3, 3, 0, 0.
  for (int32_t jour = 0; jour < 7; ++jour) cantine[jour] = ouvert && ouvert(jour) ? repas : 0;
}

uint8_t RepasDuRegime(uint32_t regime) {
  const TCrochetUnique<uint8_t(uint32_t)>& repas = ServicesEleve().RepasRegime;
  // No regime, or no hook, gives 0: applying it clears the canteen days.
  return regime != 0 && repas ? repas(regime) : 0;
}

// The record number of a referenced table's ident for field `champ`; false when a non-zero
// ident names no record (the change is then refused).
bool ReferenceDe(int16_t champ, uint32_t ident, uint32_t& numero) {
  numero = 0;
  if (ident == 0) return true;
  // The table to search comes from the field's own description, so a new reference field needs no
  // code here. A table that is absent counts as an ident that names nothing.
  const TTableDomaine* table = DonnerTableDomaine(DESCRIPTION_ELEVE.Champs[size_t(champ)].Nature.TableReferencee);
  numero = table ? table->DonnerReference(ident) : 0;
  return numero != 0;
}

// ---------------------------------------------------------------- request rows

inline constexpr TChampRequete LU_MEF_ELEVE[] = {lu::Entier, lu::Bourrage(1)};  // the MEF's ident, 1 unused
inline constexpr TChampRequete LU_REPAS_JOUR_ELEVE[] = {lu::Octet, lu::Entier};  // meal, day (0..6)
inline constexpr TChampRequete LU_PORTABLE_ELEVE[] = {lu::Texte(20), lu::Texte(20)};  // dialling code, number
inline constexpr TChampRequete LU_UN_OCTET_INUTILE[] = {lu::Bourrage(1)};
inline constexpr TChampRequete LU_MATIERE_ELEVE[] = {lu::Reference(".MAT")};

// Coefficient sets and brevet operations belong to the grades: the student's rules only pick
// the students and answer those the grades changed.
// The set a request names by its ident (0: none, the student's set taken away); false for an
// ident that names no set.
bool JeuCoefficientsRecu(uint32_t ident, uint32_t& jeu) {
  jeu = TContexteRequete::ReferenceDe(".JEU", ident);
  // Tells the two meanings of 0 apart: `jeu` is 0 both for "no set" and for an unknown ident, and
  // only the second is refused.
  return ident == 0 || jeu != 0;
}
bool ModifierJeuCoefficientsListeRecu(TContexteRequete& r) {
  const auto& modifier = ServicesEleve().ModifierJeuCoefficients;
  uint32_t jeu = 0;
  // The ident is resolved once, before the list is gone through, so an unknown set changes no
  // student.
  return modifier && JeuCoefficientsRecu(r.Parametre(), jeu) &&
         r.PourChaque([&] { return modifier(TableEleve().NumeroCourant(), jeu); });
}
// The value a brevet operation passes on: the parameter, none (0x024F), or the subject whose ident
// comes before the list (0x024E, 0x0250; one that names nothing: nothing done).
enum class TValeurBrevet { Parametre, Aucune, Matiere };
template <TValeurBrevet V>
bool OperationBrevetRecue(TContexteRequete& r) {
  const auto& brevet = ServicesEleve().OperationBrevet;
  // The source of the value is fixed by the template argument. The request's own code goes along
  // to the hook, which is how operations sharing this handler stay distinct.
  const uint32_t valeur = V == TValeurBrevet::Matiere ? r.Reference(0) : V == TValeurBrevet::Aucune ? 0 : r.Parametre();
  // For a subject, 0 means the ident named nothing, and the whole list is refused. The other two
  // kinds let 0 through as a value.
  if (!brevet || (V == TValeurBrevet::Matiere && valeur == 0)) return false;
  return r.PourChaque([&] { return brevet(TableEleve().NumeroCourant(), r.Operation(), valeur); });
}

// Rows come largely in pairs, one for the current student and one for a list. Those that receive
// an ident turn it into a record number first, because the functions they call expect record
// numbers.
inline constexpr TRequeteTable REQUETES_CHAMPS_REGLES_ELEVE[] = {
    {0x020A, lu::UN_ENTIER,
     [](TContexteRequete& r) {
       uint32_t regime = 0;
       return ReferenceDe(C::RegimeCourant, r.U32(0), regime) && ModifierRegimeEleve(regime);
     },
     TFormeRequete::Parametre},
    {0x020D, lu::UN_ENTIER,
     [](TContexteRequete& r) {
       const auto& modifier = ServicesEleve().ModifierJeuCoefficients;
       uint32_t jeu = 0;
       return modifier && JeuCoefficientsRecu(r.U32(0), jeu) && modifier(TableEleve().NumeroCourant(), jeu);
     },
     TFormeRequete::Parametre},
    {0x0213, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierMarqueCouranteEleve(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0217, {},
     [](TContexteRequete& r) {
       uint32_t regime = 0;
       // The list function returns nothing, so the comma supplies the True; False is left to mean
       // that the ident was unknown. The other list rows written this way follow the same rule.
       return ReferenceDe(C::RegimeCourant, r.Parametre(), regime) && (ModifierRegimeEleves(r.Liste(), regime), true);
     },
     TFormeRequete::Liste},
    {0x0218, {}, ModifierJeuCoefficientsListeRecu, TFormeRequete::Liste},
    {0x0219, {},
     [](TContexteRequete& r) {
       uint32_t serie = 0;
       return ReferenceDe(C::SerieExamen, r.Parametre(), serie) && (ModifierExamenEleves(r.Liste(), serie), true);
     },
     TFormeRequete::Liste},
    {0x021E, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierNiveauB2IEleve(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x021F, {},
     [](TContexteRequete& r) { return ModifierNiveauB2IEleves(r.Liste(), static_cast<uint8_t>(r.Parametre())), true; },
     TFormeRequete::Liste},
    {0x0232, LU_REPAS_JOUR_ELEVE,
     [](TContexteRequete& r) { return r.U32(1) <= 6 && ModifierRepasJourEleve(r.U32(1), r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0233, LU_REPAS_JOUR_ELEVE,
     [](TContexteRequete& r) { return r.U32(1) <= 6 && (ModifierRepasJourEleves(r.Liste(), r.U32(1), r.U8(0)), true); },
     TFormeRequete::Liste},
    {0x0234, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierRepasJoursOuvresEleve(r.U8(0)); },
     TFormeRequete::Parametre},
    {0x0235, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierRepasJoursOuvresEleves(r.Liste(), r.U8(0)), true; },
     TFormeRequete::Liste},
    {0x0236, LU_UN_OCTET_INUTILE,
     [](TContexteRequete& r) {
       // The list form takes the MEF's ident from the request's parameter, while the single form
       // below reads it from the fields.
       uint32_t mef = 0;
       return ReferenceDe(C::MEFCourant, r.Parametre(), mef) && (ModifierMEFEleves(r.Liste(), mef), true);
     },
     TFormeRequete::Liste},
    {0x0237, LU_MEF_ELEVE,
     [](TContexteRequete& r) {
       uint32_t mef = 0;
       return ReferenceDe(C::MEFCourant, r.U32(0), mef) && ModifierMEFEleve(mef);
     },
     TFormeRequete::Parametre},
    {0x0247, LU_PORTABLE_ELEVE, [](TContexteRequete& r) { return ModifierPortableEleve(r.Texte(0), r.Texte(1)); },
     TFormeRequete::Parametre},
    {0x024E, LU_MATIERE_ELEVE, OperationBrevetRecue<TValeurBrevet::Matiere>, TFormeRequete::Liste},
    {0x024F, {}, OperationBrevetRecue<TValeurBrevet::Aucune>, TFormeRequete::Liste},
    {0x0250, LU_MATIERE_ELEVE, OperationBrevetRecue<TValeurBrevet::Matiere>, TFormeRequete::Liste},
    {0x0251, {}, OperationBrevetRecue<TValeurBrevet::Parametre>, TFormeRequete::Liste},
    {0x0252, {}, OperationBrevetRecue<TValeurBrevet::Parametre>, TFormeRequete::Liste},
    {0x0253, {}, OperationBrevetRecue<TValeurBrevet::Parametre>, TFormeRequete::Liste},
};

}  // namespace

void EnregistrerRequetesEleve() {
  // The login requests are registered from here too, so the table's start-up has one call to make
  // for both sets.
  EnregistrerFamilleLignes(TableEleve(), REQUETES_CHAMPS_REGLES_ELEVE);
  EnregistrerRequetesLoginsEleve();
}

// ---------------------------------------------------------------- fields with rules

bool ModifierChampEleveDeNumero(uint32_t ident, int16_t champ, const void* valeur, uint16_t operation) {
  // Finds the student by ident, unlike the functions below, which need it to be current already.
  return TableEleve().ModifierChampDeIdent(ident, champ, valeur, operation);
}

void AppliquerRepasRegimeEleve(uint32_t regime, TArticleEleve& article) {
  // Only the article passed in is changed; writing it is left to the caller. This suits a record
  // still being filled in.
  RepasJoursOuvres(RepasDuRegime(regime), article.Cantine);
}

bool ModifierRegimeEleve(uint32_t regime) {
  // An unknown regime is refused before anything is copied or written.
  if (!TableEleve().ExisteReference(C::RegimeCourant, regime)) return false;
  // Regime and canteen days go out in a single rewrite, so the record is not stored with the new
  // regime and the old meals. Days chosen by hand are replaced.
  const bool ecrit = ReecrireEleve(0x020A, [&](TArticleEleve& a) {
    a.RegimeCourant = regime;
    RepasJoursOuvres(RepasDuRegime(regime), a.Cantine);
  });
  // Runs after a successful write only, so what it triggers finds the new regime in the record.
  if (ecrit) ServicesEleve().RegimeEleveModifie.Executer();
  return ecrit;
}

bool ModifierMEFEleve(uint32_t mef) {
  // False also means that the student already had this MEF, not just that the write failed.
  if (!EleveCourantExiste() || EleveCourant().MEFCourant == mef) return false;
  return TableEleve().ModifierChamp(C::MEFCourant, &mef, 0x0237);
}

bool ModifierNiveauB2IEleve(uint8_t niveau) {
  if (!EleveCourantExiste() || EleveCourant().NiveauB2I == niveau) return false;
  if (!TableEleve().ModifierChamp(C::NiveauB2I, &niveau, 0x021E)) return false;
  const TServicesEleve& s = ServicesEleve();
  const uint32_t eleve = TableEleve().NumeroCourant();
  // Reaching level 2 is passed on to the student's brevet, if there is one, after the level itself
  // is stored. The hook's answer does not alter the result, and going back to a lower level sends
  // nothing.
  if (niveau == 2 && s.ExisteBrevet && s.OperationBrevet && s.ExisteBrevet(eleve)) s.OperationBrevet(eleve, 0x0252, 1);
  return true;
}

bool ModifierMarqueCouranteEleve(uint8_t marque) {
  // The mark orders key 5 in this server's memory alone: no bracket, no file, no client.
  if (!EleveCourantExiste()) return false;
  EleveCourant().MarqueCourant = marque;
  if (TableEleve().EcrireEnMemoire()) return true;
  // When the write is refused the buffer still holds the new mark, so the stored record is read
  // again over it.
  RelireArticleCourantXi(TableEleve().Xi());
  return false;
}

bool ModifierRepasJourEleve(uint32_t jour, uint8_t repas) {
  if (jour > 6 || !EleveCourantExiste()) return false;
  uint8_t cantine[7];
  // The field is written as a whole, so the six other days have to be carried over: with 3
  // everywhere, setting day 2 to 1 gives 3, 3, 1, 3, 3, 3, 3.
  std::memcpy(cantine, EleveCourant().Cantine, 7);
  cantine[jour] = repas;
  return TableEleve().ModifierChamp(C::Cantine, cantine, 0x0232);
}

bool ModifierRepasJoursOuvresEleve(uint8_t repas) {
  uint8_t cantine[7];
  // All seven days are rebuilt, and a meal recorded on a closed day is lost.
  RepasJoursOuvres(repas, cantine);
  return TableEleve().ModifierChamp(C::Cantine, cantine, 0x0234);
}

bool ModifierPortableEleve(const std::string& indicatif, const std::string& numero) {
  // Dialling code and number are stored in one rewrite, so they cannot end up from two different
  // entries.
  return ReecrireEleve(0x0247, [&](TArticleEleve& a) {
    a.IndicatifPortable.Ecrire(indicatif);
    a.Portable.Ecrire(numero);
  });
}

bool ModifierExamenEleve(uint32_t serie) { return TableEleve().ModifierChamp(C::SerieExamen, &serie, 0x020F); }

// ---------------------------------------------------------------- list forms

void ModifierRegimeEleves(TListeNumeros& liste, uint32_t regime) {
  // Checked once for the list, so an unknown regime leaves every student untouched.
  if (!TableEleve().ExisteReference(C::RegimeCourant, regime)) return;
  // TraiterListe carries the list's own code, 0x0217, while each student is changed by the single
  // form, with its meals and its hook.
  TableEleve().TraiterListe(liste, 0x0217, [&] { return ModifierRegimeEleve(regime); });
}

void ModifierMEFEleves(TListeNumeros& liste, uint32_t mef) {
  if (!TableEleve().ExisteReference(C::MEFCourant, mef)) return;
  // Students who already have this MEF answer False in the single form and are not rewritten.
  TableEleve().TraiterListe(liste, 0x0236, [&] { return ModifierMEFEleve(mef); });
}

void ModifierNiveauB2IEleves(TListeNumeros& liste, uint8_t niveau) {
  // The single form also passes level 2 on to each student's brevet.
  TableEleve().TraiterListe(liste, 0x021F, [&] { return ModifierNiveauB2IEleve(niveau); });
}

void ModifierRepasJourEleves(TListeNumeros& liste, uint32_t jour, uint8_t repas) {
  // Repeats the bound of the single form, so a bad day is turned away before the list is started.
  if (jour > 6) return;
  TableEleve().TraiterListe(liste, 0x0233, [&] { return ModifierRepasJourEleve(jour, repas); });
}

void ModifierRepasJoursOuvresEleves(TListeNumeros& liste, uint8_t repas) {
  TableEleve().TraiterListe(liste, 0x0235, [&] { return ModifierRepasJoursOuvresEleve(repas); });
}

void ModifierExamenEleves(TListeNumeros& liste, uint32_t serie) {
  if (!TableEleve().ExisteReference(C::SerieExamen, serie)) return;
  const TServicesEleve& s = ServicesEleve();
  TableEleve().TraiterListe(liste, 0x0219, [&] {
    const uint32_t eleve = TableEleve().NumeroCourant();
    // The class of the student's last membership of the year takes the series when it has none.
    const uint32_t classe = s.DerniereClasseSurAnnee ? s.DerniereClasseSurAnnee(eleve) : 0;
    // The class keeps a series it already has. For a class without one, the first listed student
    // fills it in, and classmates further down the list then find it set. This happens even when
    // the student already holds the series.
    if (classe != 0 && serie != 0 && s.ExamenClasse && s.ModifierExamenClasse && s.ExamenClasse(classe) == 0)
      s.ModifierExamenClasse(classe, serie);
    if (EleveCourant().SerieExamen != serie) {
      // The subjects are adjusted while the record still shows the old series; the field is
      // changed just after.
      if (s.AppliquerMatieresSerie) s.AppliquerMatieresSerie(eleve, serie);
      ModifierExamenEleve(serie);
    }
    // True even for a student who already had the series, since its class may have been changed.
    return true;
  });
}

// ---------------------------------------------------------------- order-based fields

namespace {
// What an order sets on the server, done here while no order unit is installed: the field of the
// current student.
bool AppliquerChampOrdreEleve(TChampOrdreEleve champ, uint32_t valeur, double date, int32_t annee) {
  TTableDomaine& t = TableEleve();
  // 0 selects the previous year's fields and any other value the current year's.
  const bool courante = annee != 0;
  switch (champ) {
    // ModifierChamp receives only an address and no length, so how many bytes of `valeur` are used
    // depends on the field.
    case TChampOrdreEleve::Sexe: return t.ModifierChamp(C::Sexe, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::IdentSconetT: return t.ModifierChamp(C::IdentSconetT, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::AdhesionTransport: return t.ModifierChamp(C::AdhesionTransport, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::DossierMedical: return t.ModifierChamp(C::DossierMedical, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::Provenance: return t.ModifierChamp(C::Provenance, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::MotifSortie: return t.ModifierChamp(C::MotifSortie, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::TitulaireAFPS: return t.ModifierChamp(C::TitulaireAFPS, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::Statut:
      return t.ModifierChamp(courante ? C::StatutCourant : C::StatutPrecedent, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::LienParente:
      // Here `annee` does not stand for a year: 2 selects the second relationship field and
      // anything else the first.
      return t.ModifierChamp(annee == 2 ? C::LienParente2 : C::LienParente1, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::DebutScolarite:
      return t.ModifierChamp(courante ? C::DebutScolariteCourante : C::DebutScolaritePrecedente, &date, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::FinScolarite:
      return t.ModifierChamp(courante ? C::FinScolariteCourante : C::FinScolaritePrecedente, &date, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::RepasMidi:
    case TChampOrdreEleve::RepasSoir: {
      // Lunch is bit value 1 and evening 2, matching meals 0 and 1 in EleveMangeLeJour.
      const uint8_t bit = champ == TChampOrdreEleve::RepasMidi ? 1 : 2;
      uint8_t cantine[7];
      // Only the chosen meal's bit moves, on all seven days: taking evening away from a day at 3
      // leaves 1, and adding lunch to a day at 2 gives 3.
      for (int32_t jour = 0; jour < 7; ++jour)
        cantine[jour] = valeur != 0 ? EleveCourant().Cantine[jour] | bit : EleveCourant().Cantine[jour] & ~bit;
      return t.ModifierChamp(C::Cantine, cantine, OP_MODIFIER_ARTICLE);
    }
  }
  return false;
}
}  // namespace

bool ExecuterOrdreEleves(TChampOrdreEleve champ, const std::vector<uint32_t>& eleves, uint32_t valeur, double date,
                         int32_t annee) {
  // Numbers that name no student are dropped here, so the hook and the loop below work on existing
  // records. If none is left, nothing is done and the answer is false.
  std::vector<uint32_t> existants;
  for (uint32_t eleve : eleves)
    if (ExisteEleve(eleve)) existants.push_back(eleve);
  if (existants.empty()) return false;
  // An installed hook takes over the whole order, and its answer is returned as it stands.
  if (const auto& ordre = ServicesEleve().ExecuterOrdre) return ordre(champ, existants, valeur, date, annee);
  bool fait = true;
  for (uint32_t eleve : existants)
    fait = TableEleve().SurReference(eleve, [&] { return AppliquerChampOrdreEleve(champ, valeur, date, annee); }) && fait;
  return fait;
}

bool ExecuterOrdreEleve(TChampOrdreEleve champ, uint32_t valeur, double date, int32_t annee) {
  // With no current student the list holds a number that names nobody, and the answer is false.
  return ExecuterOrdreEleves(champ, {TableEleve().NumeroCourant()}, valeur, date, annee);
}

}  // namespace korvale
