/*
 * Matches the students and guardians of an export with those of the base, writes the students
 * matched by identity at once and leaves those matched by national number to the correspondence
 * window. A student that is kept gets a row in the working table of imported students, and the
 * guardian links find the student through that row. Guardians are held in a map in memory, which
 * the links draw on and complete with the base record each person went to. Students and guardians
 * therefore have to be read before the links between them. Class and group changes of an update
 * are only recorded for a later step.
 */
#include "exchange/bases/lum/ElevesLum.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/ImportElevesEmploiDuTemps.h"
#include "exchange/bases/lum/ChampsLum.h"
#include "exchange/bases/lum/ConstantesLum.h"
#include "exchange/bases/lum/PlanImportLum.h"
#include "exchange/bases/lum/ReferencesLum.h"
#include "exchange/bases/lum/StructureLum.h"

namespace korvale {
namespace {

// The record number in the base table `extension` of the base ident that export ident `ident`
// of working table `table` stands for (0: none).
uint32_t ReferenceElevesLum(std::string_view extension, int32_t table, uint32_t ident) {
  // Three numbers are chained: the export ident gives a base ident through the working table, and
  // the base ident gives a record number. A break anywhere gives 0, which some callers store as
  // "no reference" and others ignore to keep the old value.
  TTableDomaine* t = DonnerTableDomaine(extension);
  const uint32_t lien = ident == 0 ? 0 : LienReferenceLum(table, ident);
  return t == nullptr || lien == 0 ? 0 : t->DonnerReference(lien);
}

template <size_t N>
void LireTexteElevesLum(TFichierDBase& f, const char* champ, TTexteCourt<N>& cible, size_t longueur) {
  // A missing or blank field leaves `cible` untouched, so the text the base holds is not erased.
  if (!ExisteChampDBase(f, champ)) return;
  const std::string v = TexteChampLum(f, champ, longueur);
  if (!v.empty()) cible.Ecrire(v);
}

// A field present and not empty: its bytes in the record, of whatever type, not all blank.
bool EstRenseigneElevesLum(const TFichierDBase& f, const char* champ) {
  // The raw bytes are tested, so a numeric field holding 0 counts as filled and can overwrite a
  // value, while spaces and null bytes count as empty. The bound on `Tampon` stops a declared
  // width longer than the record from reading past it.
  for (const TChampDBase& c : f.Champs) {
    if (c.Nom() != champ) continue;
    for (size_t i = c.Offset; i < size_t(c.Offset) + c.Longueur() && i < f.Tampon.size(); ++i)
      if (f.Tampon[i] != ' ' && f.Tampon[i] != 0) return true;
    return false;
  }
  return false;
}

// The schooling block of year kind `annee` (1 current, 0 previous) from the fields suffixed
// `suffixe`; its MEF is `mef` when the block names none.
void LireScolariteElevesLum(TFichierDBase& f, TArticleEleve& e, int32_t annee, const char* suffixe, uint32_t mef) {
  const auto champ = [suffixe](const char* nom) { return std::string(nom) + suffixe; };
  TScolariteEleve& s = ScolariteEleve(e, annee);
  if (EstRenseigneElevesLum(f, champ("REGIME").c_str())) {
    const uint32_t regime =
        ReferenceElevesLum(".RGM", TABLE_REGIMES_IMPORTES, EntierChampLum<uint32_t>(f, champ("REGIME").c_str()));
    // The meals follow the regime of the block when it changes.
    if (regime != s.Regime) AppliquerRepasRegimeEleve(regime, e);
    s.Regime = regime;
  }
  if (EstRenseigneElevesLum(f, champ("STATUT").c_str()))
    s.Statut = ReferenceElevesLum(".STE", TABLE_STATUTS_ELEVE_IMPORTES, EntierChampLum<uint32_t>(f, champ("STATUT").c_str()));
  if (EstRenseigneElevesLum(f, champ("RED").c_str())) s.Redoublement = EntierChampLum<uint8_t>(f, champ("RED").c_str());
  if (EstRenseigneElevesLum(f, champ("DEBSCO").c_str())) s.Debut = DateChampLum(f, champ("DEBSCO").c_str());
  if (EstRenseigneElevesLum(f, champ("FINSCO").c_str())) s.Fin = DateChampLum(f, champ("FINSCO").c_str());
  // There are three cases: a filled field is resolved, possibly to 0; a field present but blank
  // leaves the block's MEF alone; a file without the field takes `mef` when that is not 0.
  if (EstRenseigneElevesLum(f, champ("IMEF").c_str()))
    s.MEF = ReferenceElevesLum(".MEF", TABLE_MEFS_IMPORTES, EntierChampLum<uint32_t>(f, champ("IMEF").c_str()));
  else if (!ExisteChampDBase(f, champ("IMEF").c_str()) && mef != 0)
    s.MEF = mef;
}

// The student fields of the export, one row each: the field and how it goes into the record.
struct TChampEleveLum {
  // `LireDetailsEleve` calls `Lire` only for a filled field, so these functions do not test for a
  // blank one.
  const char* Champ;
  void (*Lire)(TFichierDBase& f, const char* champ, TArticleEleve& e);
};

#define KORVALE_TEXTE_ELEVE_LUM(membre, longueur) \
  [](TFichierDBase& f, const char* c, TArticleEleve& e) { LireTexteElevesLum(f, c, e.membre, longueur); }
// An ident that cannot be resolved writes 0 into the member, unlike IPAYS below, which then keeps
// the old country.
#define KORVALE_REFERENCE_ELEVE_LUM(membre, extension, table) \
  [](TFichierDBase& f, const char* c, TArticleEleve& e) {     \
    e.membre = ReferenceElevesLum(extension, table, EntierChampLum<uint32_t>(f, c)); \
  }

const TChampEleveLum kChampsElevesLum[] = {
    {"LIEUN",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       const std::string nom = TexteChampLum(f, c, 30);
       // Both the search and the creation leave `TableLieu` on the wanted place, so its current
       // record number serves for either.
       if (RechercherLieuParNom(nom) || CreerLieu(0, 0, nom)) e.LieuNaissance = TableLieu().NumeroCourant();
     }},
    {"NAT",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       if (const uint32_t pays = TPays::RechercherParLibelle(TexteChampLum(f, c))) e.Nationalite = pays;
     }},
    {"SEXE", [](TFichierDBase& f, const char* c, TArticleEleve& e) { e.Sexe = EntierChampLum<uint8_t>(f, c); }},
    {"IMEF", KORVALE_REFERENCE_ELEVE_LUM(MEFCourant, ".MEF", TABLE_MEFS_IMPORTES)},
    {"RED", [](TFichierDBase& f, const char* c, TArticleEleve& e) { e.RedoublementCourant = EntierChampLum<uint8_t>(f, c); }},
    {"ADRESSE1", KORVALE_TEXTE_ELEVE_LUM(Adresse1, 32)},
    {"ADRESSE2", KORVALE_TEXTE_ELEVE_LUM(Adresse2, 32)},
    {"ADRESSE3", KORVALE_TEXTE_ELEVE_LUM(Adresse3, 32)},
    {"ADRESSE4", KORVALE_TEXTE_ELEVE_LUM(Adresse4, 32)},
    {"CODEPOST", KORVALE_TEXTE_ELEVE_LUM(CodePostal, 10)},
    {"IVILLE",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       const std::string ville = NomVilleExportLum(EntierChampLum<uint32_t>(f, c));
       if (!ville.empty()) e.Ville.Ecrire(ville.substr(0, 32));
     }},
    {"IPAYS",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       if (const uint32_t pays = ReferenceElevesLum(".PAY", TABLE_PAYS_IMPORTES, EntierChampLum<uint32_t>(f, c)))
         e.PaysAdresse = pays;
     }},
    {"TELEPHON", KORVALE_TEXTE_ELEVE_LUM(Portable, 20)},
    {"MAIL", KORVALE_TEXTE_ELEVE_LUM(EMail, 60)},
    {"DATESORT", [](TFichierDBase& f, const char* c, TArticleEleve& e) { e.DateSortie = DateChampLum(f, c); }},
    {"MOTIFSORTI", KORVALE_REFERENCE_ELEVE_LUM(MotifSortie, ".MSE", TABLE_MOTIFS_SORTIE_IMPORTES)},
    {"PROVENANCE", KORVALE_REFERENCE_ELEVE_LUM(Provenance, ".PRV", TABLE_PROVENANCES_IMPORTEES)},
    {"ADHTRANS", [](TFichierDBase& f, const char* c, TArticleEleve& e) { e.AdhesionTransport = EntierChampLum<int32_t>(f, c) == 1; }},
    {"IREGIME",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       // The meals are applied even when the regime has not changed, whereas the schooling blocks
       // apply them only on a change.
       e.RegimeCourant = ReferenceElevesLum(".RGM", TABLE_REGIMES_IMPORTES, EntierChampLum<uint32_t>(f, c));
       AppliquerRepasRegimeEleve(e.RegimeCourant, e);
     }},
    {"CLASSE_1",
     [](TFichierDBase& f, const char* c, TArticleEleve& e) {
       TTableDomaine::TPosition position(TableClasse());
       if (PositionnerClasseSurNom(TexteChampLum(f, c))) e.ClassePrecedente = TableClasse().NumeroCourant();
     }},
};
#undef KORVALE_TEXTE_ELEVE_LUM
#undef KORVALE_REFERENCE_ELEVE_LUM

// The first names of the export fill those the base student lacks.
void FusionnerPrenomsElevesLum(TArticleEleve& e, const std::string& prenom2, const std::string& prenom3) {
  if (e.Prenom2.Lire().empty() && !prenom2.empty()) e.Prenom2.Ecrire(prenom2);
  if (e.Prenom3.Lire().empty() && !prenom3.empty()) e.Prenom3.Ecrire(prenom3);
}

// A student's external identifier ("IDPRV") when below 99999.
bool IdentExterneEleveLum(TFichierDBase& f, int32_t& ident) {
  if (!EstRenseigneElevesLum(f, "IDPRV")) return false;
  const double v = NombreChampLum(f, "IDPRV");
  // Written so that a NaN fails too; 0 is accepted and 99999 is not.
  if (!(v >= 0 && v < 99999)) return false;
  ident = int32_t(v);
  return true;
}

// The group fields "IG1", "IG2" ... while they exist: the export groups the import knows.
std::vector<uint32_t> GroupesExportElevesLum(TFichierDBase& f) {
  std::vector<uint32_t> groupes;
  // The scan stops at the first missing number: with IG1, IG2 and IG4, only the first two are
  // read. Idents without a working row are dropped here, which lets `LireEleveMiseAJour` look each
  // group up again and use the result without a test.
  for (int n = 1;; ++n) {
    const std::string champ = "IG" + std::to_string(n);
    if (!ExisteChampDBase(f, champ.c_str())) break;
    const uint32_t groupe = EntierChampLum<uint32_t>(f, champ.c_str());
    if (groupe != 0 && LireImporte<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, groupe)) groupes.push_back(groupe);
  }
  return groupes;
}

void AjouterEleveExportLum(const TEleveImporte& e) {
  if (PXi table = TableImportation(TABLE_ELEVES_IMPORTES)) AjouterDepuisXi(table, &e);
}
// The groups hang on the base student when there is one, else on the incoming record that waits
// for the correspondence window; the other number is 0.
void AjouterGroupesEleveExportLum(const std::vector<uint32_t>& groupes, uint32_t eleve, uint32_t entrant) {
  PXi table = TableImportation(TABLE_GROUPES_ELEVES_IMPORTES);
  if (table == nullptr) return;
  for (uint32_t g : groupes) {
    const TGroupeEleveImporte ligne{g, eleve, entrant};
    AjouterDepuisXi(table, &ligne);
  }
}

// Keyed by export ident. The nodes of a `std::map` do not move, so the pointers
// `ResponsableExportLum` gives out stay valid while rows are added, until `LireResponsable` clears
// the map.
std::map<uint32_t, TResponsableExportLum>& ResponsablesExportLum() {
  static std::map<uint32_t, TResponsableExportLum> lignes;
  return lignes;
}

}  // namespace

const TResponsableExportLum* ResponsableExportLum(uint32_t ident) {
  const auto it = ResponsablesExportLum().find(ident);
  return it == ResponsablesExportLum().end() ? nullptr : &it->second;
}

// The day on which classes and groups are compared: today within the 365 days from the year's
// start, else the start itself. With a start of 45000, today 45100 gives 45100, while 44990 and
// 45365 both give 45000.
double DonnerDateReferenceElevesLum() {
  const double debut = std::floor(DonnerDebutAnneeScolaireClasses());
  const double aujourdhui = std::floor(MaintenantCalendrier());
  if (aujourdhui < debut) return debut;
  return aujourdhui < debut + 365 ? aujourdhui : debut;
}

// Fills the caller's copy and leaves saving the student to the caller. The field table goes first
// because both schooling blocks fall back on the `MEFCourant` it may set.
void LireDetailsEleve(TFichierDBase& f, TArticleEleve& eleve) {
  for (const TChampEleveLum& c : kChampsElevesLum)
    if (EstRenseigneElevesLum(f, c.Champ)) c.Lire(f, c.Champ, eleve);
  LireScolariteElevesLum(f, eleve, 1, "_1", eleve.MEFCourant);
  LireScolariteElevesLum(f, eleve, 0, "_0", eleve.MEFCourant);
}

// Prepares one full copy of the record before saving the student. Three ends follow: a student
// matched by name, first name and birth date is updated; one matched by national number becomes an
// incoming record; an unmatched one is created.
void LireEleveCreation(TFichierDBase& f) {
  const uint32_t ident = EntierChampLum<uint32_t>(f, "IDENT");
  VerifierIdentUniqueLum(f, ident);
  TArticleEleve article{};
  InitialiserArticleEleve(article);
  const std::string nom = TexteChampLum(f, "NOM", 25), prenom = TexteChampLum(f, "PRENOM", 25);
  const std::string ine = TexteChampLum(f, "NNA", 13);
  const double naissance = DateChampLum(f, "DATEN");
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  uint32_t existant = 0, entrant = 0;
  if (RechercherEleveParIdentite(nom, prenom, naissance)) {
    existant = eleves.NumeroCourant();
  } else if (EstOptionImportLum(OIL_NouveauxEleves) && !ine.empty() && RechercherEleveParIdentifiantNational(ine) &&
             !EstEleveSansInformation()) {
    existant = eleves.NumeroCourant();
    // The national number alone does not settle the match: the wider search has to accept the
    // names and birth date with it, or the student is treated as new.
    if (!RechercherEleveParIdentifiant(nom, prenom, 0, ine, naissance)) existant = 0;
    else entrant = 1;  // the incoming record is added below, once prepared
  }
  if (existant != 0) {
    // Starting from the base's copy keeps whatever the export does not fill, as the whole article
    // is written back later.
    eleves.SurReference(existant, [&] { article = EleveCourant(); return true; });
  } else {
    article.Nom.Ecrire(nom);
    article.Prenom.Ecrire(prenom);
    article.INE.Ecrire(ine);
    article.DateNaissance = naissance;
  }
  const std::string prenom2 = TexteChampLum(f, "PRENOM2", 25), prenom3 = TexteChampLum(f, "PRENOM3", 25);
  if (existant != 0) {
    FusionnerPrenomsElevesLum(article, prenom2, prenom3);
  } else {
    article.Prenom2.Ecrire(prenom2);
    article.Prenom3.Ecrire(prenom3);
  }
  // The leaving date is set to 0 before the details are read, so `sortie` holds only what the
  // export gave; the base's own date is kept aside to be put back.
  const double sortieBase = article.DateSortie;
  article.DateSortie = 0;
  LireDetailsEleve(f, article);
  if (EstRenseigneElevesLum(f, "NETAB")) article.ELENOET = EntierChampLum<uint32_t>(f, "NETAB");
  const double sortie = article.DateSortie;
  const uint32_t classe = EntierChampLum<uint32_t>(f, "ICLASSE");
  const bool classeConnue = classe != 0 && LireImporte<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, classe);
  const std::vector<uint32_t> groupes = GroupesExportElevesLum(f);

  if (existant != 0) {
    // The leaving date goes with the class row; without a class, into the record.
    article.DateSortie = !classeConnue && sortie > 0 ? sortie : sortieBase;
    // Until here `entrant` was a mere flag; it now becomes the number of the incoming record, and
    // the row below names either that record or the base student.
    if (entrant != 0) entrant = AjouterNouvelEleve(article);
    TEleveImporte ligne{};
    ligne.Ident = ident;
    ligne.Classe = classeConnue ? classe : 0;
    ligne.Eleve = entrant != 0 ? 0 : eleves.DonnerIdent(existant);
    ligne.EleveAMettreAJour = entrant;
    ligne.Correspondance = entrant;
    ligne.DateSortie = sortie > 0 ? sortie : 0;
    // A student matched by its identity takes the prepared record now; one matched by its
    // national number waits for the correspondence window.
    if (entrant == 0) eleves.SurReference(existant, [&] { return ModifierArticleEleve(article, false); });
    AjouterEleveExportLum(ligne);
    AjouterGroupesEleveExportLum(groupes, ligne.Eleve, entrant);
    return;
  }
  if (!CreerEleve(nom, prenom, 0, naissance)) return;
  const uint32_t cree = eleves.NumeroCourant();
  const TArticleEleve& nouveau = EleveCourant();
  // The prepared article replaces the whole record, so the logins and password of the student just
  // created are copied into it first, or they would be lost.
  article.Login = nouveau.Login;
  article.Login2 = nouveau.Login2;
  article.MotDePasse = nouveau.MotDePasse;
  article.DateSortie = 0;
  if (!ModifierArticleEleve(article, false)) return;
  int32_t externe = 0;
  if (IdentExterneEleveLum(f, externe)) AffecterIdentSconetEleve(externe, cree);
  const double debutAnnee = std::floor(DonnerDebutAnneeScolaireClasses());
  if (sortie > 0) ModifierDateSortieEleveDeReference(cree, true, false, sortie);
  // A student who left before this school year is created but gets no working row, and
  // `LireResponsablesEleve` will skip its guardians too. With a start of 45170, a leaving date of
  // 45100 stops here and 45200 goes on.
  if (sortie != 0 && sortie < debutAnnee) return;
  TEleveImporte ligne{};
  ligne.Ident = ident;
  ligne.Classe = classeConnue ? classe : 0;
  ligne.Eleve = eleves.DonnerIdent(cree);
  ligne.DateSortie = sortie;
  AjouterEleveExportLum(ligne);
  AjouterGroupesEleveExportLum(groupes, ligne.Eleve, 0);
}

// Creates no student: one the base does not hold is skipped, and `LireEleveSelonContenu` may then
// pass the same record to the creation reader. `exact` decides the rest: an identity match is
// written to the base, a national-number match only becomes an incoming record.
void LireEleveMiseAJour(TFichierDBase& f) {
  const uint32_t ident = EntierChampLum<uint32_t>(f, "IDENT");
  VerifierIdentUniqueLum(f, ident);
  const std::string nom = TexteChampLum(f, "NOM", 25), prenom = TexteChampLum(f, "PRENOM", 25);
  const std::string prenomLong = TexteChampLum(f, "PRENOM", 40), ine = TexteChampLum(f, "NNA", 13);
  const double naissance = DateChampLum(f, "DATEN");
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  bool exact = RechercherEleveParIdentite(nom, prenom, naissance);
  uint32_t eleve = exact ? eleves.NumeroCourant() : 0;
  // The national-number search runs twice because the identity check in between can move the
  // current record, and the number read below has to belong to the holder of the national number.
  if (!exact && !ine.empty() && RechercherEleveParIdentifiantNational(ine) && !EstEleveSansInformation() &&
      RechercherEleveParIdentifiant(nom, prenomLong, 0, ine, naissance) && RechercherEleveParIdentifiantNational(ine))
    eleve = eleves.NumeroCourant();
  if (eleve == 0 || !eleves.SurReference(eleve, [] { return !EstEleveSansInformation(); })) return;
  TArticleEleve article{};
  eleves.SurReference(eleve, [&] { article = EleveCourant(); return true; });

  TEleveImporte ligne{};
  ligne.Ident = ident;
  ligne.Eleve = eleves.DonnerIdent(eleve);
  ligne.Classe = EntierChampLum<uint32_t>(f, "ICLASSE");
  // A blank DATESORT keeps the base's leaving date. A filled one that reads as 0 cancels it for an
  // exact match, and the copy is then read again so that saving it does not bring back what the
  // cancellation changed.
  ligne.DateSortie = EstRenseigneElevesLum(f, "DATESORT") ? DateChampLum(f, "DATESORT") : article.DateSortie;
  if (exact && ligne.DateSortie == 0 && article.DateSortie > 0) {
    ModifierDateSortieEleveDeReference(eleve, true, false, 0);
    eleves.SurReference(eleve, [&] { article = EleveCourant(); return true; });
  }
  FusionnerPrenomsElevesLum(article, TexteChampLum(f, "PRENOM2", 25), TexteChampLum(f, "PRENOM3", 25));
  if (!ine.empty()) article.INE.Ecrire(ine);
  LireDetailsEleve(f, article);
  article.DateSortie = ligne.DateSortie;
  if (exact) {
    eleves.SurReference(eleve, [&] { return ModifierArticleEleve(article, false); });
    int32_t externe = 0;
    // A student without one (0, -1 or above 99999) takes the export's.
    if (IdentExterneEleveLum(f, externe) && (article.IdentSconetT <= 0 || article.IdentSconetT > 99999))
      AffecterIdentSconetEleve(externe, eleve);
  } else {
    ligne.Correspondance = ligne.EleveAMettreAJour = AjouterNouvelEleve(article);
    ligne.Eleve = 0;
  }
  AjouterEleveExportLum(ligne);

  const double r = DonnerDateReferenceElevesLum();
  // A student already gone on the reference day gets no class or group change.
  if (exact && ligne.DateSortie > 0 && ligne.DateSortie <= r) return;
  eleves.SurReference(eleve, [&] {
    // The class change: a heading row, then the change row.
    const uint32_t ancienne = DonnerClasseDeEleveALaDate(eleve, r + 1);
    uint32_t nouvelle = 0;
    bool aCreer = false, change = false;
    // An export class with no current namesake in the base has to be created, and `nouvelle` then
    // holds its export ident; a namesake other than the old class is given by its record number.
    // No export class takes the student out of the old one, and an export class without a working
    // row changes nothing.
    if (ligne.Classe != 0) {
      const auto exportee = LireImporte<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, ligne.Classe);
      if (exportee) {
        TTableDomaine::TPosition positionClasse(TableClasse());
        const bool trouvee = PositionnerClasseSurNom(exportee->Nom.Lire()) && !EstClasseHistorique();
        if (!trouvee) {
          nouvelle = ligne.Classe;
          aCreer = change = true;
        } else if (TableClasse().NumeroCourant() != ancienne) {
          nouvelle = TableClasse().NumeroCourant();
          change = true;
        }
      }
    } else if (ancienne != 0) {
      change = true;
    }
    if (change) {
      const double debutAnnee = std::floor(DonnerDebutAnneeScolaireClasses());
      // `d` is the last day of the old situation, and the entry falls on `d` + 1. Without an old
      // class, a reference day of 45200 in a year already begun gives `d` = 45199 and entry on
      // 45200. With one, the student's last test can push the change back: a test dated 45210.4
      // gives `d` = 45211 and entry on 45212.
      double d = std::max(debutAnnee, r - 1);
      if (ancienne != 0) {
        const double devoir = DonnerDateDernierDevoirEleve(eleve, 1e9);
        d = std::max(r, devoir > 0 ? std::floor(devoir) + 1 : 0);
      }
      TChangementClasseEleve entete{};
      entete.Eleve = ligne.Eleve;
      entete.Entete = 1;
      // The change row goes in only under its heading row; when the heading cannot be added, no
      // class change is recorded.
      if (AjouterChangementClasse(entete)) {
        TChangementClasseEleve c{};
        c.Eleve = ligne.Eleve;
        c.Ancien = ancienne;
        c.Nouveau = nouvelle;
        // Tells how to read `Nouveau`: 1 for the export ident of a class to create, 0 for a base
        // record number.
        c.CoteImport = aCreer ? 1 : 0;
        c.EstClasse = 1;
        c.DateSortie = c.DateSortieProposee = d;
        c.DateEntree = c.DateEntreeProposee = d + 1;
        c.Selectionne = 1;
        AjouterChangementClasse(c);
      }
    }
    // The groups: the current ones at R against the export's, found in the base by name or not.
    std::vector<uint32_t> actuels, trouves, aCreerGroupes;
    ParcourirGroupesDeEleve(eleve, true, r, r, [&] {
      actuels.push_back(RelationGroupeEleveCourante().Groupe);
      return false;
    });
    // Groups found on both sides are struck off `actuels`, which ends up holding the groups to
    // leave. With current groups 4 and 7 and an export giving 7, 9 and one unknown name, `trouves`
    // holds 9, `aCreerGroupes` the export ident of the unknown one, and `actuels` 4.
    for (uint32_t g : GroupesExportElevesLum(f)) {
      const auto exporte = LireImporte<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, g);
      const uint32_t groupe = DonnerNumeroGroupeDeNom(exporte->Nom.Lire());
      if (groupe == 0) {
        aCreerGroupes.push_back(g);
        continue;
      }
      // The name gives an ident while the student's relations hold record numbers, so it is
      // converted before the comparison.
      const uint32_t numero = TableGroupe().DonnerReference(groupe);
      const auto it = std::find(actuels.begin(), actuels.end(), numero);
      if (it != actuels.end())
        actuels.erase(it);
      else
        trouves.push_back(numero);
    }
    EnregistrerChangementsGroupesEleve(trouves, aCreerGroupes, actuels);
    return true;
  });
}

// With both options on, the update goes first and the creation runs only when it left no working
// row, so one record does not produce two. With neither option the record is ignored.
void LireEleveSelonContenu(TFichierDBase& f) {
  if (EstOptionImportLum(OIL_MajEleves)) LireEleveMiseAJour(f);
  if (EstOptionImportLum(OIL_NouveauxEleves)) {
    // The update's reader checked the record's ident already.
    if (EstOptionImportLum(OIL_MajEleves)) {
      if (LireEleveImporte(EntierChampLum<uint32_t>(f, "IDENT"))) return;
    }
    LireEleveCreation(f);
  }
}

void LireResponsable(TFichierDBase& f) {
  // The first record empties the map, so guardians of an earlier import cannot be linked to the
  // students of this one. Nothing is written to the base here; that waits until a student's link
  // names the guardian.
  if (f.NumeroArticle <= 1) ResponsablesExportLum().clear();
  TResponsableExportLum r;
  r.Ident = EntierChampLum<uint32_t>(f, "IDENT");
  VerifierIdentUniqueLum(f, r.Ident);
  r.Civilite = EntierChampLum<uint32_t>(f, "ICIVILIT");
  r.Nom = TexteChampLum(f, "NOM", 25);
  r.Prenoms = TexteChampLum(f, "PRENOMS", 25);
  const char* adresses[] = {"ADRESSE1", "ADRESSE2", "ADRESSE3", "ADRESSE4"};
  for (size_t i = 0; i < 4; ++i) r.Adresse[i] = TexteChampLum(f, adresses[i], 32);
  r.CodePostal = TexteChampLum(f, "CODEPOST", 10);
  r.Ville = NomVilleExportLum(EntierChampLum<uint32_t>(f, "IVILLE")).substr(0, 32);
  r.Pays = EntierChampLum<uint32_t>(f, "IPAYS");
  r.Situation = EntierChampLum<uint32_t>(f, "SITUATION");
  r.Profession = EntierChampLum<uint32_t>(f, "PROFESSION");
  r.EMail = TexteChampLum(f, "EMAIL", 60);
  // A mobile number given as the telephone goes to the mobile, the other to the landline.
  const TTelephonesLum telephones = TrierTelephonesLum(TexteChampLum(f, "TELEPHON", 20), TexteChampLum(f, "PORTABLE", 20));
  r.Telephone = telephones.Fixe;
  r.Portable = telephones.Portable;
  // Consent to text messages is dropped when there is no mobile number to send them to.
  r.AccordSMS = !r.Portable.empty() && EntierChampLum<int32_t>(f, "SMS") == 1;
  r.TelephoneBureau = TexteChampLum(f, "TELBUR", 20);
  r.SeulResponsable = EntierChampLum<uint8_t>(f, "SEULRESP");
  r.DestinataireBulletin = EntierChampLum<uint8_t>(f, "DESTBULL");
  r.EnfantsACharge = EntierChampLum<int32_t>(f, "NBENFCH");
  r.EnfantsSecondDegre = EntierChampLum<int32_t>(f, "NBENF2D");
  r.AdressePrivee = EntierChampLum<uint8_t>(f, "ADRPRIVEE");
  if (EstRenseigneElevesLum(f, "IDPRV")) {
    const double v = NombreChampLum(f, "IDPRV");
    // The bounds keep the conversion to `uint32_t` defined; a value outside them leaves
    // `IdentExterne` as it was initialised.
    if (v >= 0 && v < 4294967295.0) r.IdentExterne = uint32_t(v);
  }
  // "MOTPASSE" is not read: an export's password is never kept.
  ResponsablesExportLum()[r.Ident] = r;
}

// The names decide whether the slot still holds the same person. The same person keeps its login,
// its password and the contacts the export leaves blank; for another person the contacts are
// written even when empty, so none of the former one's remain. The postal address is replaced in
// both cases.
void RemplirPersonneResponsable(TPersonneResponsable& p, const TResponsableExportLum& r) {
  const bool nouvelle = SontLibellesDifferents(p.Nom.Lire(), r.Nom) || SontLibellesDifferents(p.Prenom.Lire(), r.Prenoms);
  if (nouvelle) {
    // A new person: no login nor password of the one it replaces; a drawn password follows.
    TPersonneResponsable vierge;
    InitialiserPersonneResponsable(vierge);
    p.Identifiant = vierge.Identifiant;
    p.IdentifiantENT = vierge.IdentifiantENT;
    p.MotDePasse = vierge.MotDePasse;
  }
  p.Nom.Ecrire(r.Nom);
  p.Prenom.Ecrire(r.Prenoms);
  p.Adresse1.Ecrire(r.Adresse[0]);
  p.Adresse2.Ecrire(r.Adresse[1]);
  p.Adresse3.Ecrire(r.Adresse[2]);
  p.Adresse4.Ecrire(r.Adresse[3]);
  p.CodePostal.Ecrire(r.CodePostal);
  p.Ville.Ecrire(r.Ville);
  p.Civilite = ReferenceElevesLum(".CIV", TABLE_CIVILITES_IMPORTEES, r.Civilite);
  p.SansSecondResponsable = r.SeulResponsable;
  p.IndicateurComplementaire = r.AdressePrivee;
  // Country, situation and profession keep their old value when the ident cannot be resolved,
  // whereas the title above becomes 0.
  if (const uint32_t pays = ReferenceElevesLum(".PAY", TABLE_PAYS_IMPORTES, r.Pays)) p.Pays = pays;
  if (const uint32_t s = ReferenceElevesLum(".SIT", TABLE_SITUATIONS_IMPORTEES, r.Situation)) p.Situation = s;
  if (const uint32_t s = ReferenceElevesLum(".PON", TABLE_PROFESSIONS_IMPORTEES, r.Profession)) p.Profession = s;
  if (nouvelle) {
    p.EMail.Ecrire(r.EMail);
    p.EMailPresent = r.EMail.empty() ? 0 : 1;
    p.TelephoneFixe.Ecrire(r.Telephone);
    p.TelephonePortable.Ecrire(r.Portable);
    p.TelephoneBureau.Ecrire(r.TelephoneBureau);
    p.DestinataireSMS = r.AccordSMS;
    p.MotDePasse.Ecrire(MotDePasseAleatoireCodeResponsable());
  } else {
    if (!r.EMail.empty()) {
      p.EMail.Ecrire(r.EMail);
      p.EMailPresent = 1;
    }
    if (!r.Telephone.empty()) p.TelephoneFixe.Ecrire(r.Telephone);
    if (!r.Portable.empty()) p.TelephonePortable.Ecrire(r.Portable);
    if (!r.TelephoneBureau.empty()) p.TelephoneBureau.Ecrire(r.TelephoneBureau);
    // The consent follows the mobile number: when the export gives none, the stored choice stays.
    if (!r.Portable.empty()) p.DestinataireSMS = r.AccordSMS;
  }
}

namespace {

// One record of "LUM_RESPONSABLESELEVE.DBF": what links a student to its guardians.
struct TResponsablesEleveLum {
  uint32_t Responsables[2] = {0, 0};  // "IRESP1", "IRESP2" (export idents)
  uint32_t Liens[2] = {0, 0};         // "ILIEN1", "ILIEN2" (export idents)
  bool AvecComptes = false;           // the record has family-count fields of its own
  int32_t EnfantsACharge = 0, EnfantsSecondDegre = 0, EnfantsEtablissement = 0;
  int32_t NumeroGEP = 0;
};

// The guardians-of-students records of students the correspondence window has still to place,
// by their incoming record in `NouveauxEleves`; the window's validation links them.
std::multimap<uint32_t, TResponsablesEleveLum>& ResponsablesElevesEnAttenteLum() {
  static std::multimap<uint32_t, TResponsablesEleveLum> lignes;
  return lignes;
}
// The validation handler is installed and withdrawn under this same key.
const char kUniteResponsablesElevesLum[] = "ElevesLum";

// Links base student `eleve` (record number) to the guardian records of row `l`: its own
// record, else the one an earlier student of the export took, else one of the same persons.
void LierResponsablesEleveLum(const TResponsablesEleveLum& l, uint32_t eleve) {
  TTableDomaine& eleves = TableEleve();
  TTableDomaine::TPosition position(eleves);
  TArticleEleve article{};
  eleves.SurReference(eleve, [&] { article = EleveCourant(); return true; });
  // The student's own guardian record, else the one an earlier student of this export took
  // for the same first person.
  uint32_t existant = article.Responsables != 0 && TableResponsable().Existe(article.Responsables) ? article.Responsables : 0;
  const TResponsableExportLum* lus[2] = {ResponsableExportLum(l.Responsables[0]), ResponsableExportLum(l.Responsables[1])};
  // When the first guardian is not in the map, the second stands in for it, as it also takes rank
  // 1 below. `Responsable` is filled at the end of this function, so brothers and sisters of one
  // export come to share a guardian record.
  const TResponsableExportLum* premier = lus[0] != nullptr ? lus[0] : lus[1];
  if (existant == 0 && premier != nullptr && premier->Responsable != 0)
    existant = TableResponsable().DonnerReference(premier->Responsable);

  TArticleResponsable responsable{};
  const TResponsableExportLum* personnes[2] = {nullptr, nullptr};
  // Fills `responsable` from the base record `depuis` (0: a blank one).
  const auto remplir = [&](uint32_t depuis) {
    // On the second call the record found in the base overwrites the whole blank attempt, so
    // nothing of the first filling remains in `responsable`.
    if (depuis != 0)
      TableResponsable().SurReference(depuis, [&] { responsable = ResponsableCourant(); return true; });
    else
      InitialiserArticleResponsable(responsable);
    personnes[0] = personnes[1] = nullptr;
    // `rang` counts the persons known, `k` the two places of the export: when only IRESP2 is
    // known, that person takes rank 1 with the link from ILIEN2, and no empty first person is
    // left.
    int32_t rang = 1;
    for (int k = 1; k <= 2; ++k) {
      const TResponsableExportLum* r = lus[k - 1];
      if (r == nullptr) continue;
      TPersonneResponsable& p = PersonneResponsable(responsable, rang);
      RemplirPersonneResponsable(p, *r);
      const uint32_t lien = ReferenceElevesLum(".LPA", TABLE_LIENS_PARENTE_IMPORTES, l.Liens[k - 1]);
      if (lien != 0) (rang == 1 ? article.LienParente1 : article.LienParente2) = lien;
      if (depuis == 0) {
        // A new record: the first person takes the mail and the report cards; the second the
        // mail when it lives elsewhere.
        const TPersonneResponsable& autre = PersonneResponsable(responsable, 1);
        const bool ailleurs = rang == 1 || p.Adresse1.Lire() != autre.Adresse1.Lire() ||
                              p.Adresse2.Lire() != autre.Adresse2.Lire() || p.Adresse3.Lire() != autre.Adresse3.Lire() ||
                              p.Adresse4.Lire() != autre.Adresse4.Lire() ||
                              p.CodePostal.Lire() != autre.CodePostal.Lire() || p.Ville.Lire() != autre.Ville.Lire();
        p.DestinataireCourrier = ailleurs ? 1 : 0;
        p.DestinataireBulletin = rang == 1 ? 1 : 0;
      }
      personnes[rang - 1] = r;
      ++rang;
    }
  };
  remplir(existant);
  if (existant == 0) {
    // A record of the same persons the base already holds keeps its logins and passwords.
    TTableDomaine::TPosition positionResponsable(TableResponsable());
    // The blank record had to be filled before this point, because the search goes by the names in
    // it.
    if (RechercherResponsableParNoms(responsable)) {
      existant = TableResponsable().NumeroCourant();
      remplir(existant);
    }
  }
  if (existant != 0) {
    // Someone takes the mail and the report cards.
    TPersonneResponsable &p1 = PersonneResponsable(responsable, 1), &p2 = PersonneResponsable(responsable, 2);
    if (!p1.DestinataireCourrier && !p2.DestinataireCourrier) p1.DestinataireCourrier = 1;
    if (!p1.DestinataireBulletin && !p2.DestinataireBulletin) p1.DestinataireBulletin = 1;
  }
  // With no known guardian nothing has been saved yet, and the student keeps the guardian record
  // it had.
  if (personnes[0] == nullptr) return;
  if (personnes[1] == nullptr) {
    // One known guardian blanks the second slot, even when the base record held someone there.
    InitialiserPersonneResponsable(PersonneResponsable(responsable, 2));
  } else {
    PersonneResponsable(responsable, 1).SansSecondResponsable = 0;
    PersonneResponsable(responsable, 2).SansSecondResponsable = 0;
  }
  // The family counts: the student's record's own fields, else the first person's row.
  TPersonneResponsable& premiere = PersonneResponsable(responsable, 1);
  // Counts from the student's own record replace the stored ones only when above 0; those of the
  // first person's row are written as they are, 0 included.
  if (l.AvecComptes) {
    if (l.EnfantsACharge > 0) premiere.NombreEnfantsACharge = l.EnfantsACharge;
    if (l.EnfantsSecondDegre > 0) premiere.NombreEnfantsSecondDegre = l.EnfantsSecondDegre;
    if (l.EnfantsEtablissement > 0) premiere.NombreEnfantsEtablissement = l.EnfantsEtablissement;
  } else {
    premiere.NombreEnfantsACharge = personnes[0]->EnfantsACharge;
    premiere.NombreEnfantsSecondDegre = personnes[0]->EnfantsSecondDegre;
  }
  if (l.NumeroGEP > 0) responsable.NumeroResponsableGEP = uint32_t(l.NumeroGEP);

  uint32_t numero = existant;
  if (existant != 0) {
    // A failed save or creation stops here, before the student is linked and before the map is
    // completed, so later students do not pick up a record that was not written.
    if (!TableResponsable().SurReference(existant, [&] { return ModifierArticleResponsable(responsable); })) return;
  } else {
    TTableDomaine::TPosition positionResponsable(TableResponsable());
    if (!CreerResponsable(responsable)) return;
    numero = TableResponsable().NumeroCourant();
  }
  // Each person's external identifier, when the stored record has none (above 99999 is none).
  TableResponsable().SurReference(numero, [&] {
    for (int32_t k = 1; k <= 2; ++k) {
      const int32_t stocke = PersonneResponsable(ResponsableCourant(), k).IdentSconetResp;
      if (personnes[k - 1] != nullptr && personnes[k - 1]->IdentExterne < 100000 && (stocke < 0 || stocke > 99999))
        ModifierIdentSconetResponsable(int32_t(personnes[k - 1]->IdentExterne), k);
    }
    return true;
  });
  eleves.SurReference(eleve, [&] {
    if (article.LienParente1 != EleveCourant().LienParente1 || article.LienParente2 != EleveCourant().LienParente2) {
      // A fresh copy is saved instead of `article`, so that only the two links differ from what
      // the table now holds.
      TArticleEleve avecLiens = EleveCourant();
      avecLiens.LienParente1 = article.LienParente1;
      avecLiens.LienParente2 = article.LienParente2;
      ModifierArticleEleve(avecLiens, false);
    }
    if (EleveCourant().Responsables != numero) ModifierResponsableEleve(numero, true);
    return true;
  });
  const uint32_t identResponsable = TableResponsable().DonnerIdent(numero);
  for (int32_t k = 1; k <= 2; ++k)
    if (personnes[k - 1] != nullptr) {
      // Notes where each person went, as a base ident and not a record number; the next student
      // with the same first person finds the record through it.
      TResponsableExportLum& ligne = ResponsablesExportLum()[personnes[k - 1]->Ident];
      ligne.Responsable = identResponsable;
      ligne.Rang = k;
    }
}

}  // namespace

// The waiting rows and their handler go together, so a later validation cannot link guardians left
// over from a finished import.
void OublierResponsablesElevesEnAttenteLum() {
  ResponsablesElevesEnAttenteLum().clear();
  ServicesCorrespondanceEleves().CompleterLigne.Retirer(kUniteResponsablesElevesLum);
}

// A student without a working row is skipped, one waiting for the correspondence window has its
// links kept for later, and one already in the base is normally linked at once.
void LireResponsablesEleve(TFichierDBase& f) {
  if (f.NumeroArticle <= 1) OublierResponsablesElevesEnAttenteLum();
  const auto importe = LireEleveImporte(EntierChampLum<uint32_t>(f, "IELEVE"));
  if (!importe) return;
  TResponsablesEleveLum l;
  l.Responsables[0] = EntierChampLum<uint32_t>(f, "IRESP1");
  l.Responsables[1] = EntierChampLum<uint32_t>(f, "IRESP2");
  l.Liens[0] = EntierChampLum<uint32_t>(f, "ILIEN1");
  l.Liens[1] = EntierChampLum<uint32_t>(f, "ILIEN2");
  // The presence of the fields decides, not their content: blank counts leave the stored ones
  // alone, while a file without these fields falls back on the first person's counts.
  l.AvecComptes = ExisteChampDBase(f, "NBENFCH") || ExisteChampDBase(f, "NBENF2D") || ExisteChampDBase(f, "NBENFET");
  l.EnfantsACharge = EntierChampLum<int32_t>(f, "NBENFCH");
  l.EnfantsSecondDegre = EntierChampLum<int32_t>(f, "NBENF2D");
  l.EnfantsEtablissement = EntierChampLum<int32_t>(f, "NBENFET");
  l.NumeroGEP = EntierChampLum<int32_t>(f, "NEREGEP");
  if (importe->Eleve == 0) {
    // A student matched by its national number has no base student until the correspondence
    // window places it: its guardians wait for that row's validation.
    if (importe->Correspondance == 0) return;
    ResponsablesElevesEnAttenteLum().emplace(importe->Correspondance, l);
    ServicesCorrespondanceEleves().CompleterLigne.Installer(
        kUniteResponsablesElevesLum, [](uint8_t source, uint32_t entrant, uint32_t eleve) {
          // The handler carries no rows itself: it looks up the incoming number when the window
          // validates a row, so links read after its installation are found too. Other import
          // sources are ignored.
          if (source != SE_EmploiDuTemps) return;
          const auto [premier, fin] = ResponsablesElevesEnAttenteLum().equal_range(entrant);
          for (auto it = premier; it != fin; ++it) LierResponsablesEleveLum(it->second, eleve);
        });
    return;
  }
  // A row tied to a correspondence is left alone when the import does not bring in new students.
  if (importe->Correspondance != 0 && !EstOptionImportLum(OIL_NouveauxEleves)) return;
  const uint32_t eleve = TableEleve().DonnerReference(importe->Eleve);
  if (eleve != 0) LierResponsablesEleveLum(l, eleve);
}

// The idents are kept as the export gives them, unresolved; without the working table the row is
// dropped.
void LireMatiereEleve(TFichierDBase& f) {
  TMatiereEleveImportee m{};
  m.Matiere = EntierChampLum<uint32_t>(f, "IMAT");
  m.Eleve = EntierChampLum<uint32_t>(f, "IELE");
  m.Ordre = EntierChampLum<uint32_t>(f, "ORDRE");
  if (PXi table = TableImportation(TABLE_MATIERES_ELEVES_IMPORTEES)) AjouterDepuisXi(table, &m);
}

// `LireEleveMiseAJour` has no entry of its own: it is reached through `LireEleveSelonContenu`,
// which looks at the options first. The creation reader is also installed directly, without that
// choice.
void InitialiserLecteursElevesLum() {
  InstallerLecteurLum(kLecteurCreationElevesLum, LireEleveCreation);
  InstallerLecteurLum(kLecteurAiguillageElevesLum, LireEleveSelonContenu);
  InstallerLecteurLum("LUM_RESPONSABLE.DBF", LireResponsable);
  InstallerLecteurLum("LUM_RESPONSABLESELEVE.DBF", LireResponsablesEleve);
  InstallerLecteurLum("LUM_MATIEREELEVE.DBF", LireMatiereEleve);
}

}  // namespace korvale
