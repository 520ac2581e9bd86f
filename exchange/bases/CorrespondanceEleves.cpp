/*
 * Proposes a match between imported students and those already in the base, lets the user accept
 * or refuse each one, then updates or creates students accordingly. The two search functions add a
 * row per match found, while the incoming records, with their groups, phones, subjects and
 * classes, wait in module-wide tables. The window shows the rows sorted by identity, and Valider
 * goes through them in order of addition, pairing the n-th row with the n-th incoming record. Both
 * tables must therefore be filled in step. The option bits in EtatCorrespondanceEleves must be set
 * before the window is built, and its destruction empties the tables.
 */
#include "exchange/bases/CorrespondanceEleves.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorGroupe.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {
// The lists tie their lines to a student through the record number in NouveauxEleves, so they mean
// nothing once that table has been destroyed or rebuilt. This is why they are cleared together
// with it.
struct TEtatTables {
  PXi ElevesARapprocher = nullptr;
  PXi NouveauxEleves = nullptr;
  std::vector<TGroupeEleveEntrant> Groupes;
  std::vector<TTelephoneEleveEntrant> Telephones;
  std::vector<TMatiereEleveEntrant> Matieres;
  std::map<uint32_t, uint32_t> Classes;  // incoming record number -> class record number
};
TEtatTables& Tables() {
  static TEtatTables tables;
  return tables;
}

// The identity key of both tables: name, first name (without regard to case), birth date.
template <class A>
void DefinirCleIdentite(PXi h) {
  // The table pointer also serves as the address of the current record's buffer, so each segment
  // is given as h plus the field's offset. Key 1 orders both tables by identity, whereas key 0
  // gives the order of addition. A record type used here needs Nom, Prenom and an 8-byte real
  // DateNaissance.
  DefinirCleXi(h, 1, 3, false);
  DefinirSegmentCleXi(h, 1, 1, h + offsetof(A, Nom), sizeof(A::Nom), ComparerChainesSansCasse);
  DefinirSegmentCleXi(h, 1, 2, h + offsetof(A, Prenom), sizeof(A::Prenom), ComparerChainesSansCasse);
  DefinirSegmentCleXi(h, 1, 3, h + offsetof(A, DateNaissance), 8, ComparerReels);
}

// The record numbers of a table in order of addition.
std::vector<uint32_t> NumerosDansLOrdre(PXi h) {
  std::vector<uint32_t> numeros;
  if (h == nullptr) return numeros;
  // The guard gives the table back its position after the full read. Valider works from the
  // collected numbers, so its loop does not depend on the current record of either table.
  TGardePositionXi position(h);
  for (bool ok = LirePremierXi(h, 0); ok; ok = LireSuivantXi(h, 0)) numeros.push_back(DonnerNumeroCourantXi(h));
  return numeros;
}

// A proposed row for the current base student; the incoming tables made on first need; the
// student table left on the match during an update of students.
bool AjouterRapprochement(const std::string& nom, const std::string& prenom, double naissance, uint32_t eleve) {
  PXi h = TableElevesARapprocher();
  if (h == nullptr) CreerTableElevesARapprocher(), h = TableElevesARapprocher();
  TEleveARapprocher& l = *reinterpret_cast<TEleveARapprocher*>(h);
  // `l` is the table's own record buffer, not a copy. Without this reset, a field left unset would
  // carry over the value of the last row read or added.
  l = {};
  l.Nom.Ecrire(nom);
  l.Prenom.Ecrire(prenom);
  l.DateNaissance = naissance;
  l.Eleve = eleve;
  // A new row starts as accepted; the user has to act to refuse a match.
  l.Appliquer = 1;
  if (!AjouterXi(h)) return false;
  // Creation also empties the lists of groups, phones, subjects and classes, hence the test: a
  // table already in place must not be rebuilt for each new row.
  if (TableNouveauxEleves() == nullptr) CreerTablesElevesEntrants();
  return true;
}

bool EnMiseAJourEleves() {
  const TEtatCorrespondanceEleves& e = EtatCorrespondanceEleves();
  // The two sources are tested differently. For GEP the value must be exactly 0x08, so 0x0C
  // (import and update) answers false; for the timetable the bit is enough, so 0x06 answers true.
  return e.OptionsImportGEP == 0x08 || (e.OptionsImportLum & 0x04) != 0;
}

// Runs a search on the student table and answers the student found (0: none); the table's
// position and the last status are given back, unless the update of students wants the match
// current.
template <class F>
uint32_t Rechercher(F&& chercher) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr) return 0;
  const int32_t statut = StatutXi;
  EmpilerPositionXi(t.Xi());
  // The number is taken before the position is popped, because popping moves the table away from
  // the match. `chercher` must leave the student found as the current record when it answers true.
  const uint32_t trouve = chercher() ? t.NumeroCourant() : 0;
  DepilerPositionXi(t.Xi());
  // The match is read again after the pop, so that it ends up current instead of the earlier
  // position. StatutXi is put back last because the calls above may change it.
  if (trouve != 0 && EnMiseAJourEleves()) LireArticleXi(t.Xi(), trouve);
  StatutXi = statut;
  return trouve;
}
}  // namespace

void CreerTableElevesARapprocher() {
  // Any earlier table goes first, so rows of a previous import never mix with the new ones.
  DetruireTableElevesARapprocher();
  PXi& h = Tables().ElevesARapprocher;
  CreerXi(h, 0, sizeof(TEleveARapprocher), 1);
  DefinirCleIdentite<TEleveARapprocher>(h);
}
void DetruireTableElevesARapprocher() {
  if (Tables().ElevesARapprocher) DetruireXi(Tables().ElevesARapprocher);
}
PXi TableElevesARapprocher() { return Tables().ElevesARapprocher; }
uint32_t DonnerNombreElevesARapprocher() {
  return Tables().ElevesARapprocher ? DonnerNombreArticlesXi(Tables().ElevesARapprocher) : 0;
}

void CreerTablesElevesEntrants() {
  // Rebuilding the table also clears the four lists, since their lines refer to record numbers of
  // the table being replaced.
  DetruireTablesElevesEntrants();
  PXi& h = Tables().NouveauxEleves;
  CreerXi(h, 0, sizeof(TArticleEleve), 1);
  DefinirCleIdentite<TArticleEleve>(h);
}
void DetruireTablesElevesEntrants() {
  if (Tables().NouveauxEleves) DetruireXi(Tables().NouveauxEleves);
  Tables().Groupes.clear();
  Tables().Telephones.clear();
  Tables().Matieres.clear();
  Tables().Classes.clear();
}
PXi TableNouveauxEleves() { return Tables().NouveauxEleves; }
uint32_t AjouterNouvelEleve(const TArticleEleve& eleve) {
  // Add a student before its groups, phones, subjects and class: when the table does not exist
  // yet, creating it here empties those lists.
  if (Tables().NouveauxEleves == nullptr) CreerTablesElevesEntrants();
  return AjouterDepuisXi(Tables().NouveauxEleves, &eleve);
}
// A second call for the same incoming student replaces its class, while the three functions below
// append a line at each call, duplicates included.
void AssocierClasseEleveEntrant(uint32_t entrant, uint32_t classe) { Tables().Classes[entrant] = classe; }
void AjouterGroupeEleveEntrant(const TGroupeEleveEntrant& groupe) { Tables().Groupes.push_back(groupe); }
void AjouterTelephoneEleveEntrant(const TTelephoneEleveEntrant& telephone) { Tables().Telephones.push_back(telephone); }
void AjouterMatiereEleveEntrant(const TMatiereEleveEntrant& matiere) { Tables().Matieres.push_back(matiere); }

namespace {
template <class E>
bool AEntrants(const std::vector<E>& lignes, uint32_t entrant) {
  return std::any_of(lignes.begin(), lignes.end(), [entrant](const E& e) { return e.Eleve == entrant; });
}
}  // namespace

void CreerTelephonesEleveEntrant(uint32_t entrant, uint32_t eleve, bool remplacer) {
  // The test on incoming lines comes before any deletion: a student for whom the import brings no
  // phone keeps those of the base, even with `remplacer`.
  if (TableTelephone().Xi() == nullptr || !AEntrants(Tables().Telephones, entrant)) return;
  if (remplacer) {
    TTableDomaine::TPosition position(TableEleve());
    // The deletion walks the phones of the current student, so that student has to be read first.
    // The guard then gives the student table back its position for the caller.
    if (LireArticleXi(TableEleve().Xi(), eleve)) ParcourirTelephonesEleveCourant(SupprimerTelephoneCourant);
  }
  for (const TTelephoneEleveEntrant& t : Tables().Telephones)
    if (t.Eleve == entrant) CreerTelephone(eleve, t.Rang, t.Identite, t.Personnel, t.Professionnel, t.Portable);
}

void CreerMatieresEleveEntrant(uint32_t entrant, uint32_t eleve, bool remplacer) {
  if (TableRelationMatiereEleve().Xi() == nullptr || !AEntrants(Tables().Matieres, entrant)) return;
  // Both years, 0 and 1, are emptied even if the incoming lines concern only one of them. With
  // lines for year 0 alone, the student ends up with no subject in year 1.
  if (remplacer)
    for (uint8_t annee : {uint8_t{0}, uint8_t{1}}) SupprimerMatieresDeEleve(eleve, annee);
  for (const TMatiereEleveEntrant& m : Tables().Matieres)
    if (m.Eleve == entrant) CreerRelationMatiereEleve(m.Matiere, eleve, m.Ordre, true, m.Annee);
}

TEtatCorrespondanceEleves& EtatCorrespondanceEleves() {
  static TEtatCorrespondanceEleves etat;
  return etat;
}
TServicesCorrespondanceEleves& ServicesCorrespondanceEleves() {
  static TServicesCorrespondanceEleves services;
  return services;
}

bool RechercherEleveParIdentifiant(const std::string& nom, const std::string& prenom, uint32_t externe,
                                   const std::string& ine, double naissance) {
  TTableDomaine& t = TableEleve();
  const uint32_t trouve = Rechercher([&] {
    // A given INE decides alone: if it finds nobody, the external number is not tried. The
    // comparison uses the INE read back from the model, so both sides have the form the field
    // holds.
    if (!ine.empty()) {
      TArticleEleve modele{};
      modele.INE.Ecrire(ine);
      return t.Rechercher(6, reinterpret_cast<const uint8_t*>(&modele)) &&
             EleveCourant().INE.Lire() == modele.INE.Lire() && !EstEleveSansInformation();
    }
    // Without an INE, 0 means no external number, and searching for it could match a student who
    // has none. The number is only compared together with the establishment code, taken from the
    // service when one is set and otherwise from the base's parameters.
    if (externe == 0) return false;
    const auto& code = ServicesCorrespondanceEleves().CodeEtablissementBase;
    TArticleEleve modele{};
    modele.ELENOET = externe;
    modele.CodeRNE.Ecrire(code ? code() : ParametresBase().NumeroEtablissement.Lire());
    return t.RechercherDepuis(3, reinterpret_cast<const uint8_t*>(&modele)) && EleveCourant().ELENOET == externe &&
           EleveCourant().CodeRNE.Lire() == modele.CodeRNE.Lire();
  });
  return trouve != 0 && AjouterRapprochement(nom, prenom, naissance, trouve);
}

bool RechercherEleveParIdentite(const std::string& nom, const std::string& prenom, uint32_t classe,
                                const std::string& /*ine*/, double naissance) {
  TTableDomaine& t = TableEleve();
  TArticleEleve modele{};
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  // Name and first name are tried first, then name and birth date, which catches a first name
  // written differently. Each attempt tests only the student on which the search stops, and the
  // equality tests refuse a neighbour in the key.
  const uint32_t trouve = Rechercher([&] {
    const auto sansInformation = [] { return EstEleveSansInformation(); };
    bool ok = t.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&modele)) && !sansInformation() &&
              EleveCourant().Nom.Lire() == modele.Nom.Lire() && EleveCourant().Prenom.Lire() == modele.Prenom.Lire();
    if (!ok) {
      TArticleEleve parDate{};
      parDate.Nom.Ecrire(nom);
      parDate.DateNaissance = naissance;
      ok = t.RechercherDepuis(2, reinterpret_cast<const uint8_t*>(&parDate)) && !sansInformation() &&
           EleveCourant().Nom.Lire() == parDate.Nom.Lire() && EleveCourant().DateNaissance == naissance;
    }
    // The class is required in both cases: with class 0 no match is proposed. A student found by
    // name and first name but in another class ends the search, without an attempt by birth date.
    return ok && classe != 0 && DonnerClasseAnnuelleDeEleve(t.NumeroCourant()) == classe;
  });
  return trouve != 0 && AjouterRapprochement(modele.Nom.Lire(), modele.Prenom.Lire(), naissance, trouve);
}

void AppliquerEleveEntrant(const TArticleEleve& entrant, TArticleEleve& eleve, bool importTexte) {
  // The other first names: kept when the incoming ones are empty, cleared when equal to the main
  // first name.
  for (auto membre : {&TArticleEleve::Prenom2, &TArticleEleve::Prenom3}) {
    // The copy comes before the comparison, so the test applies to the final value. With a main
    // first name "Paul", an incoming Prenom2 of "Paul" is copied and then cleared. The main first
    // name is still the base's here, as Valider writes the row's identity afterwards.
    if (!(entrant.*membre).Lire().empty()) eleve.*membre = entrant.*membre;
    if ((eleve.*membre).Lire() == eleve.Prenom.Lire()) (eleve.*membre).Ecrire("");
  }
  const auto texte = [&](auto membre) {
    if (!(entrant.*membre).Lire().empty()) eleve.*membre = entrant.*membre;
  };
  const auto valeur = [&](auto membre) {
    // Zero counts as not supplied, so an import can replace one of these values but cannot clear
    // it.
    if (entrant.*membre != 0) eleve.*membre = entrant.*membre;
  };
  valeur(&TArticleEleve::ELENOET);
  texte(&TArticleEleve::INE);
  valeur(&TArticleEleve::DateNaissance);
  valeur(&TArticleEleve::LieuNaissance);
  valeur(&TArticleEleve::Nationalite);
  valeur(&TArticleEleve::DateEntree);
  valeur(&TArticleEleve::DateSortie);
  texte(&TArticleEleve::Portable);
  texte(&TArticleEleve::EMail);
  for (auto membre : {&TArticleEleve::Adresse1, &TArticleEleve::Adresse2, &TArticleEleve::Adresse3, &TArticleEleve::Adresse4})
    texte(membre);
  texte(&TArticleEleve::CodePostal);
  texte(&TArticleEleve::Ville);
  for (auto membre : {&TArticleEleve::MEFCourant, &TArticleEleve::MEFPrecedent, &TArticleEleve::EtablissementPrecedent,
                      &TArticleEleve::DernierEtablissement, &TArticleEleve::ClassePrecedente,
                      &TArticleEleve::RegimeCourant, &TArticleEleve::StatutCourant})
    valeur(membre);
  // Both 0 and -1 count as no identifier here, so neither replaces the one in the base.
  if (entrant.IdentSconetT != 0 && entrant.IdentSconetT != -1) eleve.IdentSconetT = entrant.IdentSconetT;
  // These two are copied whatever their value, since no value of theirs is treated as missing.
  eleve.Sexe = entrant.Sexe;
  eleve.RedoublementCourant = entrant.RedoublementCourant;
  // The test is on the resulting mobile number, whether just imported or already in the base, so
  // this line has to come after the copy of Portable. With no number at all, the earlier consent
  // stays as it was.
  if (!eleve.Portable.Lire().empty()) eleve.AccepteSMS = entrant.AccepteSMS;
  if (importTexte) {
    eleve.Login = entrant.Login;
    eleve.MotDePasse = entrant.MotDePasse;
    eleve.MotDePasseChoisi = entrant.MotDePasseChoisi;
    eleve.Login2 = entrant.Login2;
  }
}

void AppliquerResponsableEntrant(const TArticleResponsable& entrant, TArticleResponsable& responsable) {
  using P = TPersonneResponsable;
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const P& de = PersonneResponsable(entrant, rang);
    P& vers = PersonneResponsable(responsable, rang);
    // A person with neither name nor first name is taken as absent: nothing of theirs is copied,
    // flags included. Otherwise both names are replaced together, so an empty incoming first name
    // does clear the old one.
    if (de.Nom.Lire().empty() && de.Prenom.Lire().empty()) continue;
    vers.Nom = de.Nom;
    vers.Prenom = de.Prenom;
    for (auto membre : {&P::Adresse1, &P::Adresse2, &P::Adresse3, &P::Adresse4, &P::Ville})
      if (!(de.*membre).Lire().empty()) vers.*membre = de.*membre;
    for (auto membre : {&P::TelephoneFixe, &P::IndicatifPortable, &P::TelephonePortable, &P::TelephoneBureau})
      if (!(de.*membre).Lire().empty()) vers.*membre = de.*membre;
    if (!de.CodePostal.Lire().empty()) vers.CodePostal = de.CodePostal;
    if (!de.EMail.Lire().empty()) vers.EMail = de.EMail;
    if (!de.Identifiant.Lire().empty()) vers.Identifiant = de.Identifiant;
    if (!de.MotDePasse.Lire().empty()) vers.MotDePasse = de.MotDePasse;
    for (auto membre : {&P::Pays, &P::Situation, &P::Civilite, &P::Profession})
      if (de.*membre != 0) vers.*membre = de.*membre;
    // The two flags: whether the record has no second person (the first person's, which a
    // second person clears) and whether the person receives the report cards.
    if (rang == 1)
      vers.SansSecondResponsable = de.SansSecondResponsable;
    else
      PersonneResponsable(responsable, 1).SansSecondResponsable = 0;
    vers.DestinataireBulletin = de.DestinataireBulletin;
  }
}

void AffecterGroupesEleveEntrant(uint32_t entrant, uint32_t eleve) {
  // The dates carried by each group are used only when the GEP option is exactly 0x04. With 0x0C
  // the groups run over the whole school year and the timetable import's groups are added too.
  const bool datesDuGEP = EtatCorrespondanceEleves().OptionsImportGEP == 0x04;
  for (const TGroupeEleveEntrant& g : Tables().Groupes) {
    if (g.Eleve != entrant || !TableGroupe().Existe(g.Groupe)) continue;
    if (datesDuGEP)
      AffecterEleveAGroupe(eleve, g.Groupe, g.Debut, g.Fin);
    else
      AffecterEleveAGroupe(eleve, g.Groupe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
  }
  // The timetable import's groups of the student, for the whole school year.
  if (!datesDuGEP)
    for (uint32_t groupe : GroupesEleveImporteEntrant(entrant))
      if (TableGroupe().Existe(groupe))
        AffecterEleveAGroupe(eleve, groupe, DonnerDebutAnneeScolaireClasses(), DonnerFinAnneeScolaireClasses());
}

// ---------------------------------------------------------------- the window

namespace {
// The texts of the window by source mode: the first row whose condition holds.
struct TTextesSource {
  // The conditions are called when the window is built, so they see the options of that moment.
  // The seven keys follow the order of `textes_`, whose first text is also the title of Valider's
  // message.
  bool (*Condition)(bool sconet, bool texte);
  uint8_t Source;
  const char* Cles[7];
};
// All the requested bits must be set, not just one: Lum(0x06) fails when the option is 0x02.
bool Lum(uint8_t bits) { return (EtatCorrespondanceEleves().OptionsImportLum & bits) == bits; }
bool Gep(uint8_t bits) { return (EtatCorrespondanceEleves().OptionsImportGEP & bits) == bits; }
// The order matters. An option of 0x0C also satisfies Gep(0x04) and Gep(0x08), so the combined
// rows must stay ahead of the single-bit ones or their texts would never appear.
const TTextesSource TEXTES_SOURCES[] = {
    {[](bool s, bool) { return s; }, SE_Sconet,
     {"EcnCorrespondanceEleveTitreMAJ", "EcnCorrespondanceEleveTitreSconet", "EcnCorrespondanceEleveIdentiteSCONET",
      "EcnCorrespondanceEleveLabelEleves1Sco", "EcnCorrespondanceEleveLabelEleves2Sco",
      "EcnCorrespondanceEleveLabelEleves3Sco", "EcnCorrespondanceEleveLabelEleves4Sco"}},
    {[](bool, bool t) { return t; }, SE_Texte,
     {"EcnCorrespondanceEleveTitreImportEtMAJ", "EcnCorrespondanceEleveTitreASCII",
      "EcnCorrespondanceEleveIdentiteFichier", "EcnCorrespondanceEleveLabelEleves1ASCII",
      "EcnCorrespondanceEleveLabelEleves2Sco", "EcnCorrespondanceEleveLabelEleves3ASCII",
      "EcnCorrespondanceEleveLabelEleves4Sco"}},
    {[](bool, bool) { return Lum(0x06); }, SE_EmploiDuTemps,
     {"EcnCorrespondanceEleveTitreImportEtMAJ", "EcnCorrespondanceEleveTitreLUM", "EcnCorrespondanceEleveIdentiteLUM",
      "EcnCorrespondanceEleveLabelImportEleve1LUM", "EcnCorrespondanceEleveLabelImportEleve2LUM",
      "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM", "EcnCorrespondanceEleveLabelImportEleveMAJEleve4LUM"}},
    {[](bool, bool) { return Gep(0x0C); }, SE_GEP,
     {"EcnCorrespondanceEleveTitreImportEtMAJ", "EcnCorrespondanceEleveTitreGEP", "EcnCorrespondanceEleveIdentiteGEP",
      "EcnCorrespondanceEleveLabelElevesImportEtMAJEleveGEP1", "EcnCorrespondanceEleveLabelEleves2",
      "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM3", "EcnCorrespondanceEleveLabelImportEtMAJEleve3LUM4"}},
    {[](bool, bool) { return Gep(0x04); }, SE_GEP,
     {"EcnCorrespondanceEleveTitreImport", "EcnCorrespondanceEleveTitreGEP", "EcnCorrespondanceEleveIdentiteGEP",
      "EcnCorrespondanceEleveLabelImportEleve1", "EcnCorrespondanceEleveLabelImportEleve2",
      "EcnCorrespondanceEleveLabelImportEleve3", "EcnCorrespondanceEleveLabelImportEleve4"}},
    {[](bool, bool) { return Lum(0x02); }, SE_EmploiDuTemps,
     {"EcnCorrespondanceEleveTitreImport", "EcnCorrespondanceEleveTitreLUM", "EcnCorrespondanceEleveIdentiteLUM",
      "EcnCorrespondanceEleveLabelImportEleve1LUM", "EcnCorrespondanceEleveLabelImportEleve2LUM",
      "EcnCorrespondanceEleveLabelImportEleve3LUM", "EcnCorrespondanceEleveLabelImportEleve4LUM"}},
    {[](bool, bool) { return Lum(0x04); }, SE_EmploiDuTemps,
     {"EcnCorrespondanceEleveTitreMAJ", "EcnCorrespondanceEleveTitreLUM", "EcnCorrespondanceEleveIdentiteLUM",
      "EcnCorrespondanceEleveLabelEleves1LUM", "EcnCorrespondanceEleveLabelEleves2LUM",
      "EcnCorrespondanceEleveLabelEleves3LUM", "EcnCorrespondanceEleveLabelEleves4LUM"}},
    {[](bool, bool) { return Gep(0x08); }, SE_GEP,
     {"EcnCorrespondanceEleveTitreMAJ", "EcnCorrespondanceEleveTitreGEP", "EcnCorrespondanceEleveIdentiteGEP",
      "EcnCorrespondanceEleveLabelEleves1", "EcnCorrespondanceEleveLabelEleves2",
      "EcnCorrespondanceEleveLabelEleves3", "EcnCorrespondanceEleveLabelEleves4"}},
};

TEleveARapprocher LigneDeRang(int32_t rang) {
  TEleveARapprocher l{};
  PXi h = TableElevesARapprocher();
  // The rank is 1-based and counts in key 1, the identity order, not the order of addition. A rank
  // below 1 or a missing table gives a blank row.
  if (h && rang >= 1) CopierArticleALaPositionXi(h, 1, uint32_t(rang), &l);
  return l;
}
}  // namespace

TFicheCorrespondanceEleve::TFicheCorrespondanceEleve(bool sconet, bool texte) : source_(SE_GEP) {
  // Default texts, kept along with the source SE_GEP when no condition holds, for instance with no
  // option set.
  textes_ = {"Mise en correspondance des \xE9l\xE8ves", "  TABLEAU DE CORRESPONDANCE DES ELEVES GEP/KORVALE",
             "Identit\xE9 GEP", "Identit\xE9 KORVALE", "", "", ""};
  for (const TTextesSource& t : TEXTES_SOURCES) {
    if (!t.Condition(sconet, texte)) continue;
    source_ = t.Source;
    for (size_t i = 0; i < textes_.size(); ++i) textes_[i] = Traduire(t.Cles[i]);
    break;
  }
}

TFicheCorrespondanceEleve::~TFicheCorrespondanceEleve() {
  // The rows and the incoming students live no longer than the window, so whatever must be kept
  // from them has to be used before it is destroyed.
  DetruireTableElevesARapprocher();
  DetruireTablesElevesEntrants();
}

int32_t TFicheCorrespondanceEleve::NombreLignes() const { return static_cast<int32_t>(DonnerNombreElevesARapprocher()); }

TFicheCorrespondanceEleve::TLigne TFicheCorrespondanceEleve::Ligne(int32_t rang) const {
  TLigne ligne;
  const TEleveARapprocher l = LigneDeRang(rang);
  TArticleEleve base{};
  // A row without a base student is shown beside a blank record.
  if (l.Eleve != 0) base = CopieArticle<TArticleEleve>(TableEleve(), l.Eleve);
  const std::string dateEntrante = DateCourteVersTexte(l.DateNaissance), dateBase = DateCourteVersTexte(base.DateNaissance);
  ligne.Cellules = {base.INE.Lire(), l.Nom.Lire(),      l.Prenom.Lire(),      dateEntrante,
                    l.Appliquer ? "Oui" : "Non", base.Nom.Lire(), base.Prenom.Lire(), dateBase};
  // Name comparisons are exact.
  const bool nom = l.Nom.Lire() != base.Nom.Lire(), prenom = l.Prenom.Lire() != base.Prenom.Lire(),
             date = l.DateNaissance != base.DateNaissance;
  // The flags run parallel to the cells, so a difference marks both sides: a differing name sets 1
  // and 5. "DUPONT" against "Dupont" is marked, although the table's key sorts them as equal.
  ligne.Differe = {false, nom, prenom, date, false, nom, prenom, date};
  return ligne;
}

void TFicheCorrespondanceEleve::BasculerAppliquer(int32_t rang) {
  PXi h = TableElevesARapprocher();
  if (h == nullptr || rang < 1 || !PositionnerXi(h, 1, uint32_t(rang))) return;
  TEleveARapprocher& l = *reinterpret_cast<TEleveARapprocher*>(h);
  // Appliquer is not part of key 1, so the row keeps its rank on screen after the change.
  l.Appliquer = l.Appliquer ? 0 : 1;
  ModifierXi(h);
}

int32_t TFicheCorrespondanceEleve::Valider() {
  NonCrees.clear();
  PXi lignes = TableElevesARapprocher(), entrants = TableNouveauxEleves();
  if (lignes == nullptr || entrants == nullptr || DonnerNombreArticlesXi(entrants) == 0) return 1;
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  const TEtatCorrespondanceEleves& etat = EtatCorrespondanceEleves();
  const bool gep = source_ == SE_GEP, lum = source_ == SE_EmploiDuTemps;
  // Both flags of a source can be true at once: with 0x0C, gepMaj and gepNouveaux both hold and
  // both treatments apply below.
  const bool gepMaj = gep && (etat.OptionsImportGEP & 0x08), gepNouveaux = gep && (etat.OptionsImportGEP & 0x04);
  const bool lumMaj = lum && (etat.OptionsImportLum & 0x04), lumNouveaux = lum && (etat.OptionsImportLum & 0x02);
  const auto completer = [&](uint32_t entrant, uint32_t eleve) {
    // The service is optional, and the student is made current before it is called.
    if (const auto& c = ServicesCorrespondanceEleves().CompleterLigne; c && LireArticleXi(eleves.Xi(), eleve))
      c(source_, entrant, eleve);
  };
  // The incoming student created in `classe` (record number, 0: none) with its groups, contacts
  // and subjects; its record number, 0 when refused.
  const auto creer = [&](const TArticleEleve& article, uint32_t classe, uint32_t entrant) -> uint32_t {
    if (!CreerEleveDepuisArticle(article, classe)) return 0;
    // The number is read straight after the creation, while the new student is still current; the
    // calls that follow may move the table.
    const uint32_t nouveau = eleves.NumeroCourant();
    AffecterGroupesEleveEntrant(entrant, nouveau);
    CreerTelephonesEleveEntrant(entrant, nouveau);
    CreerMatieresEleveEntrant(entrant, nouveau);
    completer(entrant, nouveau);
    return nouveau;
  };
  const std::vector<uint32_t> numerosLignes = NumerosDansLOrdre(lignes), numerosEntrants = NumerosDansLOrdre(entrants);
  // Rows and incoming students are paired by rank of addition, up to the shorter of the two lists.
  // Going through key 1 would risk pairing them wrongly, as the row and the record may carry
  // different names.
  for (size_t i = 0; i < numerosLignes.size() && i < numerosEntrants.size(); ++i) {
    TEleveARapprocher ligne{};
    TArticleEleve entrant{};
    if (!CopierArticleXi(lignes, numerosLignes[i], &ligne) || !CopierArticleXi(entrants, numerosEntrants[i], &entrant))
      continue;
    if (!LireArticleXi(eleves.Xi(), ligne.Eleve)) continue;
    // Both are noted now because creating a student moves the table off the base student.
    const uint32_t numero = eleves.NumeroCourant(), ident = eleves.IdentCourant();
    const uint32_t numeroEntrant = numerosEntrants[i];
    const auto classeAssociee = [&] {
      const auto c = Tables().Classes.find(numeroEntrant);
      return c == Tables().Classes.end() ? 0u : c->second;
    };
    bool cree = true;
    if (ligne.Appliquer) {
      // The incoming student is that base student: SCONET and the text file give their values,
      // an update of GEP or of the timetable its whole record; then the row's identity, written
      // in one change.
      TArticleEleve eleve = EleveCourant();
      // With GEP or the timetable in import mode only (0x04 or 0x02 respectively), neither branch
      // runs and just the identity below changes. The whole-record copy leaves the first 8 bytes
      // of the base record untouched.
      if (source_ == SE_Sconet || source_ == SE_Texte)
        AppliquerEleveEntrant(entrant, eleve, source_ == SE_Texte);
      else if (gepMaj || lumMaj)
        std::memcpy(reinterpret_cast<uint8_t*>(&eleve) + 8, reinterpret_cast<const uint8_t*>(&entrant) + 8,
                    sizeof(TArticleEleve) - 8);
      // The identity comes last because the whole-record copy has just overwritten these fields
      // with the incoming ones.
      eleve.Nom = ligne.Nom;
      eleve.Prenom = ligne.Prenom;
      eleve.DateNaissance = ligne.DateNaissance;
      ModifierArticleEleve(eleve, true);
      if (source_ == SE_Texte || gepMaj || lumMaj) {
        // A text import adds its phones and subjects to the existing ones; GEP and the timetable
        // replace them, provided they bring some.
        CreerTelephonesEleveEntrant(numeroEntrant, numero, source_ != SE_Texte);
        CreerMatieresEleveEntrant(numeroEntrant, numero, source_ != SE_Texte);
      }
      // A GEP student met again is neither a former student nor one to create.
      if (gepNouveaux) {
        std::erase(ElevesPresentsAvantImport(), ident);
        if (TablesGEP()) TablesGEP()->Eleves.Retirer(ligne.Nom.Lire(), ligne.Prenom.Lire());
      }
      if (lumNouveaux) LierEleveImporteEntrant(numeroEntrant, 0);
      completer(numeroEntrant, numero);
    } else if (source_ == SE_Sconet || source_ == SE_Texte) {
      if (source_ == SE_Texte) SupprimerChangementsClasseEleve(ident);
      cree = creer(entrant, classeAssociee(), numeroEntrant) != 0;
    } else if (gep) {
      // A GEP update creates nobody: the base student stays one GEP did not meet.
      if (gepMaj && TablesGEP() && !TablesGEP()->ElevesMAJ.empty()) ElevesPresentsAvantImport().push_back(ident);
      // With 0x0C, a refused row both lists the base student above and creates the incoming one
      // here. With 0x08 alone, `cree` stays true, so the student is not reported as a failure.
      if (gepNouveaux) cree = creer(entrant, classeAssociee(), numeroEntrant) != 0;
    } else if (lum) {
      SupprimerChangementsClasseEleve(ident);
      if (lumNouveaux) {
        // Created with the row's identity in the class of its source class, when that exists.
        TArticleEleve article = entrant;
        article.Nom = ligne.Nom;
        article.Prenom = ligne.Prenom;
        article.DateNaissance = ligne.DateNaissance;
        uint32_t classe = ClasseEleveImporteEntrant(numeroEntrant);
        // The associated class is only a fallback; if it is missing too, the student is created
        // without a class.
        if (classe == 0) classe = classeAssociee();
        const uint32_t nouveau = creer(article, classe, numeroEntrant);
        cree = nouveau != 0;
        if (cree) LierEleveImporteEntrant(numeroEntrant, eleves.DonnerIdent(nouveau));
      } else {
        LierEleveImporteEntrant(numeroEntrant, 0);
      }
    }
    if (!cree) NonCrees.push_back(entrant.Nom.Lire() + " " + entrant.Prenom.Lire());
  }
  // A student that could not be created (a name clash or a refusal) is named, not passed over.
  if (!NonCrees.empty()) {
    std::string texte = "Les \xE9l\xE8ves suivants n'ont pas pu \xEAtre cr\xE9\xE9s :";
    for (const std::string& nom : NonCrees) texte += "\n" + nom;
    AfficherMessage(true, texte, textes_[0], kmAlerte, bmOk);
  }
  // The answer is 1 even when some creations failed; NonCrees holds their names until the next
  // call.
  return 1;
}

int32_t AfficherCorrespondanceEleves(bool sconet, bool texte) {
  TFicheCorrespondanceEleve fiche(sconet, texte);
  const auto& executer = ServicesCorrespondanceEleves().Executer;
  // Without a service to run the window the answer is 2 and nothing is applied. In both cases
  // `fiche` is destroyed on return, which empties the tables, so the searches must be run again
  // before another display.
  return executer ? executer(fiche) : 2;
}

KORVALE_ATTEINDRE_CROCHETS(CorrespondanceEleves_ServicesCorrespondanceEleves, ServicesCorrespondanceEleves())

}  // namespace korvale
