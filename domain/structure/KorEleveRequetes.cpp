#include "domain/structure/KorEleveRequetes.h"

#include <cstring>

#include "database/xi/Xi.h"
#include "domain/structure/KorEleveLogins.h"
#include "foundation/values/Octets.h"
#include "network/orders/KorTraitementsRadirir.h"

namespace korvale {

namespace {
namespace C = ChampEleve;


// Runs `action` on the student of `ident`, the position kept; False when there is none.
bool SurEleveDeIdent(uint32_t ident, const std::function<bool()>& action) { return TableEleve().SurIdent(ident, action); }

bool EleveCourantExiste() { return TableEleve().Xi() != nullptr && TableEleve().Existe(TableEleve().NumeroCourant()); }

// The current record with `changer` applied, written in one rewrite under `operation`.
template <class Changer>
bool ReecrireEleve(uint16_t operation, Changer changer) {
  if (!EleveCourantExiste()) return false;
  TArticleEleve a = EleveCourant();
  changer(a);
  return TableEleve().ModifierArticle(reinterpret_cast<const uint8_t*>(&a), operation);
}

// The canteen days of every weekday: `repas` on the days the school is open, 0 on the others.
void RepasJoursOuvres(uint8_t repas, uint8_t (&cantine)[7]) {
  const TCrochetUnique<bool(int32_t)>& ouvert = ServicesEleve().EstJourOuvert;
  for (int32_t jour = 0; jour < 7; ++jour) cantine[jour] = ouvert && ouvert(jour) ? repas : 0;
}

uint8_t RepasDuRegime(uint32_t regime) {
  const TCrochetUnique<uint8_t(uint32_t)>& repas = ServicesEleve().RepasRegime;
  return regime != 0 && repas ? repas(regime) : 0;
}

// The record number of a referenced table's ident for field `champ`; false when a non-zero
// ident names no record (the change is then refused).
bool ReferenceDe(int16_t champ, uint32_t ident, uint32_t& numero) {
  numero = 0;
  if (ident == 0) return true;
  const TTableDomaine* table = DonnerTableDomaine(DESCRIPTION_ELEVE.Champs[size_t(champ)].Nature.TableReferencee);
  numero = table ? table->DonnerReference(ident) : 0;
  return numero != 0;
}

// ---------------------------------------------------------------- request handlers

using TLecture = TLecteurOctets;

// The list of a request's data from `debut`; false when the buffer runs past the block.
bool ListeDeRequete(const TRequeteRecue& r, uint32_t debut, TListeNumerosLocale& liste) {
  return TableEleve().LireTamponIdents(r.Donnees(), r.Longueur(), liste.liste, debut);
}

uint8_t Resultat(bool b) { return b ? 1 : 0; }

uint8_t TraiterRegime(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const uint32_t ident = l.U32();
  uint32_t regime = 0;
  if (!l.Ok() || !ReferenceDe(C::RegimeCourant, ident, regime)) return 0;
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierRegimeEleve(regime); }));
}

uint8_t TraiterRegimeListe(TRequeteRecue& r) {
  uint32_t regime = 0;
  TListeNumerosLocale liste;
  if (!ReferenceDe(C::RegimeCourant, r.Parametre(), regime) || !ListeDeRequete(r, 0, liste)) return 0;
  ModifierRegimeEleves(liste.liste, regime);
  return 1;
}

uint8_t TraiterMEF(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const uint32_t ident = l.U32();
  l.U8();  // not used
  uint32_t mef = 0;
  if (!l.Ok() || !ReferenceDe(C::MEFCourant, ident, mef)) return 0;
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierMEFEleve(mef); }));
}

uint8_t TraiterMEFListe(TRequeteRecue& r) {
  uint32_t mef = 0;
  TListeNumerosLocale liste;
  if (!ReferenceDe(C::MEFCourant, r.Parametre(), mef) || r.Longueur() < 1 || !ListeDeRequete(r, 1, liste)) return 0;
  ModifierMEFEleves(liste.liste, mef);
  return 1;
}

uint8_t TraiterB2I(TRequeteRecue& r) {
  if (r.Longueur() < 1) return 0;
  const uint8_t niveau = r.Donnees()[0];
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierNiveauB2IEleve(niveau); }));
}

uint8_t TraiterB2IListe(TRequeteRecue& r) {
  TListeNumerosLocale liste;
  if (!ListeDeRequete(r, 0, liste)) return 0;
  ModifierNiveauB2IEleves(liste.liste, static_cast<uint8_t>(r.Parametre()));
  return 1;
}

uint8_t TraiterMarqueCourante(TRequeteRecue& r) {
  if (r.Longueur() < 1) return 0;
  const uint8_t marque = r.Donnees()[0];
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierMarqueCouranteEleve(marque); }));
}

uint8_t TraiterRepasJour(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const uint8_t repas = l.U8();
  const uint32_t jour = l.U32();
  if (!l.Ok() || jour > 6) return 0;
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierRepasJourEleve(jour, repas); }));
}

uint8_t TraiterRepasJourListe(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const uint8_t repas = l.U8();
  const uint32_t jour = l.U32();
  TListeNumerosLocale liste;
  if (!l.Ok() || jour > 6 || !ListeDeRequete(r, 5, liste)) return 0;
  ModifierRepasJourEleves(liste.liste, jour, repas);
  return 1;
}

uint8_t TraiterRepasJoursOuvres(TRequeteRecue& r) {
  if (r.Longueur() < 1) return 0;
  const uint8_t repas = r.Donnees()[0];
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierRepasJoursOuvresEleve(repas); }));
}

uint8_t TraiterRepasJoursOuvresListe(TRequeteRecue& r) {
  TListeNumerosLocale liste;
  if (r.Longueur() < 1 || !ListeDeRequete(r, 1, liste)) return 0;
  ModifierRepasJoursOuvresEleves(liste.liste, r.Donnees()[0]);
  return 1;
}

uint8_t TraiterPortable(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const std::string indicatif = l.TexteCourt(20);
  const std::string numero = l.TexteCourt(20);
  if (!l.Ok()) return 0;
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return ModifierPortableEleve(indicatif, numero); }));
}

uint8_t TraiterExamenListe(TRequeteRecue& r) {
  uint32_t serie = 0;
  TListeNumerosLocale liste;
  if (!ReferenceDe(C::SerieExamen, r.Parametre(), serie) || !ListeDeRequete(r, 0, liste)) return 0;
  ModifierExamenEleves(liste.liste, serie);
  return 1;
}

// Coefficient sets and brevet operations belong to the grades: the student's rules only pick
// the students and answer those the grades changed.
uint8_t TraiterJeuCoefficients(TRequeteRecue& r) {
  TLecture l(r.Donnees(), r.Longueur());
  const uint32_t jeu = l.U32();
  const auto& modifier = ServicesEleve().ModifierJeuCoefficients;
  if (!l.Ok() || !modifier) return 0;
  return Resultat(SurEleveDeIdent(r.Parametre(), [&] { return modifier(TableEleve().NumeroCourant(), jeu); }));
}

uint8_t TraiterJeuCoefficientsListe(TRequeteRecue& r) {
  TListeNumerosLocale liste;
  const auto& modifier = ServicesEleve().ModifierJeuCoefficients;
  if (!modifier || !ListeDeRequete(r, 0, liste)) return 0;
  TableEleve().TraiterListe(liste.liste, 0x0218, [&] { return modifier(TableEleve().NumeroCourant(), r.Parametre()); });
  return 1;
}

uint8_t TraiterBrevetListe(TRequeteRecue& r) {
  const uint16_t operation = static_cast<uint16_t>(r.Code());
  const auto& brevet = ServicesEleve().OperationBrevet;
  // The subject operations carry a subject ident before the list; the others the value in the
  // parameter (0x024F none).
  const bool matiere = operation == 0x024E || operation == 0x0250;
  uint32_t valeur = operation == 0x024F ? 0 : r.Parametre();
  TListeNumerosLocale liste;
  if (matiere) {
    TLecture l(r.Donnees(), r.Longueur());
    const uint32_t ident = l.U32();
    const TTableDomaine* matieres = DonnerTableDomaine(".MAT");
    valeur = matieres && ident != 0 ? matieres->DonnerReference(ident) : 0;
    if (!l.Ok() || valeur == 0) return 0;  // a subject that names nothing: nothing done
  }
  if (!brevet || !ListeDeRequete(r, matiere ? 4 : 0, liste)) return 0;
  TableEleve().TraiterListe(liste.liste, operation, [&] { return brevet(TableEleve().NumeroCourant(), operation, valeur); });
  return 1;
}

struct TRequeteEleve {
  uint16_t Operation;
  uint8_t (*Traiter)(TRequeteRecue&);
};
constexpr TRequeteEleve REQUETES_ELEVE[] = {
    {0x020A, TraiterRegime}, {0x020D, TraiterJeuCoefficients}, {0x0213, TraiterMarqueCourante},
    {0x0217, TraiterRegimeListe}, {0x0218, TraiterJeuCoefficientsListe}, {0x0219, TraiterExamenListe},
    {0x021E, TraiterB2I}, {0x021F, TraiterB2IListe}, {0x0232, TraiterRepasJour}, {0x0233, TraiterRepasJourListe},
    {0x0234, TraiterRepasJoursOuvres}, {0x0235, TraiterRepasJoursOuvresListe}, {0x0236, TraiterMEFListe},
    {0x0237, TraiterMEF}, {0x0247, TraiterPortable}, {0x024E, TraiterBrevetListe}, {0x024F, TraiterBrevetListe},
    {0x0250, TraiterBrevetListe}, {0x0251, TraiterBrevetListe}, {0x0252, TraiterBrevetListe},
    {0x0253, TraiterBrevetListe}};

}  // namespace

void EnregistrerRequetesEleve() {
  for (const TRequeteEleve& q : REQUETES_ELEVE) EnregistrerRequeteEleve(0x802A0000u | q.Operation, q.Traiter);
  EnregistrerRequetesLoginsEleve();
}

// ---------------------------------------------------------------- fields with rules

bool ModifierChampEleveDeNumero(uint32_t ident, int16_t champ, const void* valeur, uint16_t operation) {
  return TableEleve().ModifierChampDeIdent(ident, champ, valeur, operation);
}

bool ModifierRegimeEleve(uint32_t regime) {
  if (!TableEleve().ExisteReference(C::RegimeCourant, regime)) return false;
  const bool ecrit = ReecrireEleve(0x020A, [&](TArticleEleve& a) {
    a.RegimeCourant = regime;
    RepasJoursOuvres(RepasDuRegime(regime), a.Cantine);
  });
  if (ecrit) ServicesEleve().RegimeEleveModifie.Executer();
  return ecrit;
}

bool ModifierMEFEleve(uint32_t mef) {
  if (!EleveCourantExiste() || EleveCourant().MEFCourant == mef) return false;
  return TableEleve().ModifierChamp(C::MEFCourant, &mef, 0x0237);
}

bool ModifierNiveauB2IEleve(uint8_t niveau) {
  if (!EleveCourantExiste() || EleveCourant().NiveauB2I == niveau) return false;
  if (!TableEleve().ModifierChamp(C::NiveauB2I, &niveau, 0x021E)) return false;
  const TServicesEleve& s = ServicesEleve();
  const uint32_t eleve = TableEleve().NumeroCourant();
  if (niveau == 2 && s.ExisteBrevet && s.OperationBrevet && s.ExisteBrevet(eleve)) s.OperationBrevet(eleve, 0x0252, 1);
  return true;
}

bool ModifierMarqueCouranteEleve(uint8_t marque) {
  // The mark orders key 5 in this server's memory alone: no bracket, no file, no client.
  if (!EleveCourantExiste()) return false;
  EleveCourant().MarqueCourant = marque;
  if (ModifierXi(TableEleve().Xi()) && StatutXi == 0) return true;
  RelireArticleCourantXi(TableEleve().Xi());
  return false;
}

bool ModifierRepasJourEleve(uint32_t jour, uint8_t repas) {
  if (jour > 6 || !EleveCourantExiste()) return false;
  uint8_t cantine[7];
  std::memcpy(cantine, EleveCourant().Cantine, 7);
  cantine[jour] = repas;
  return TableEleve().ModifierChamp(C::Cantine, cantine, 0x0232);
}

bool ModifierRepasJoursOuvresEleve(uint8_t repas) {
  uint8_t cantine[7];
  RepasJoursOuvres(repas, cantine);
  return TableEleve().ModifierChamp(C::Cantine, cantine, 0x0234);
}

bool ModifierPortableEleve(const std::string& indicatif, const std::string& numero) {
  return ReecrireEleve(0x0247, [&](TArticleEleve& a) {
    a.IndicatifPortable.Ecrire(indicatif);
    a.Portable.Ecrire(numero);
  });
}

bool ModifierExamenEleve(uint32_t serie) { return TableEleve().ModifierChamp(C::SerieExamen, &serie, 0x020F); }

// ---------------------------------------------------------------- list forms

void ModifierRegimeEleves(TListeNumeros& liste, uint32_t regime) {
  if (!TableEleve().ExisteReference(C::RegimeCourant, regime)) return;
  TableEleve().TraiterListe(liste, 0x0217, [&] { return ModifierRegimeEleve(regime); });
}

void ModifierMEFEleves(TListeNumeros& liste, uint32_t mef) {
  if (!TableEleve().ExisteReference(C::MEFCourant, mef)) return;
  TableEleve().TraiterListe(liste, 0x0236, [&] { return ModifierMEFEleve(mef); });
}

void ModifierNiveauB2IEleves(TListeNumeros& liste, uint8_t niveau) {
  TableEleve().TraiterListe(liste, 0x021F, [&] { return ModifierNiveauB2IEleve(niveau); });
}

void ModifierRepasJourEleves(TListeNumeros& liste, uint32_t jour, uint8_t repas) {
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
    if (classe != 0 && serie != 0 && s.ExamenClasse && s.ModifierExamenClasse && s.ExamenClasse(classe) == 0)
      s.ModifierExamenClasse(classe, serie);
    if (EleveCourant().SerieExamen != serie) {
      if (s.AppliquerMatieresSerie) s.AppliquerMatieresSerie(eleve, serie);
      ModifierExamenEleve(serie);
    }
    return true;
  });
}

// ---------------------------------------------------------------- order-based fields

namespace {
// What an order sets on the server, done here while no order unit is installed: the field of the
// current student.
bool AppliquerChampOrdreEleve(TChampOrdreEleve champ, uint32_t valeur, double date, int32_t annee) {
  TTableDomaine& t = TableEleve();
  const bool courante = annee != 0;
  switch (champ) {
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
      return t.ModifierChamp(annee == 2 ? C::LienParente2 : C::LienParente1, &valeur, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::DebutScolarite:
      return t.ModifierChamp(courante ? C::DebutScolariteCourante : C::DebutScolaritePrecedente, &date, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::FinScolarite:
      return t.ModifierChamp(courante ? C::FinScolariteCourante : C::FinScolaritePrecedente, &date, OP_MODIFIER_ARTICLE);
    case TChampOrdreEleve::RepasMidi:
    case TChampOrdreEleve::RepasSoir: {
      const uint8_t bit = champ == TChampOrdreEleve::RepasMidi ? 1 : 2;
      uint8_t cantine[7];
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
  std::vector<uint32_t> existants;
  for (uint32_t eleve : eleves)
    if (ExisteEleve(eleve)) existants.push_back(eleve);
  if (existants.empty()) return false;
  if (const auto& ordre = ServicesEleve().ExecuterOrdre) return ordre(champ, existants, valeur, date, annee);
  bool fait = true;
  for (uint32_t eleve : existants)
    fait = TableEleve().SurReference(eleve, [&] { return AppliquerChampOrdreEleve(champ, valeur, date, annee); }) && fait;
  return fait;
}

bool ExecuterOrdreEleve(TChampOrdreEleve champ, uint32_t valeur, double date, int32_t annee) {
  return ExecuterOrdreEleves(champ, {TableEleve().NumeroCourant()}, valeur, date, annee);
}

}  // namespace korvale
